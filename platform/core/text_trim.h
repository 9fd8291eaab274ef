#pragma once
// Blank trimming for the line-based text files the layer reads (help files,
// profile sections): blanks and tabs at both ends, and a carriage return left
// at the end by a CR LF line ending.

#include <string_view>

inline std::string_view TrimLine(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}
