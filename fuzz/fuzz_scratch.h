#pragma once
// A private directory for one fuzz target's files, made on first use and removed
// with everything in it when the process ends.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_check.h"

inline const std::string& FuzzScratchDir(const char* target) {
    static std::string dir;
    if (dir.empty()) {
        std::string pattern = std::string("/tmp/horalux-") + target + "-fuzz-XXXXXX";
        FUZZ_CHECK(mkdtemp(pattern.data()) != nullptr);
        dir = pattern;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        });
    }
    return dir;
}
