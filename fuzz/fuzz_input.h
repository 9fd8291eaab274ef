#pragma once
// Splits a fuzz input into NUL-separated fields: the first `count` - 1 fields end
// at a NUL byte; the last field is the rest of the input. Missing fields are empty.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline std::vector<std::string> SplitFuzzInput(const std::uint8_t* data, std::size_t size,
                                               std::size_t count) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (fields.size() + 1 < count && pos <= size) {
        std::size_t end = pos;
        while (end < size && data[end] != 0)
            ++end;
        fields.emplace_back(reinterpret_cast<const char*>(data) + pos, end - pos);
        pos = end + 1;
    }
    if (pos < size)
        fields.emplace_back(reinterpret_cast<const char*>(data) + pos, size - pos);
    fields.resize(count);
    return fields;
}
