#pragma once
// The entry points of a fuzz target, as libFuzzer calls them (and replay_main.cpp
// where libFuzzer is not linked).

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Optional: a target without set-up does not define it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));
