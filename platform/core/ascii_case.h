#pragma once
// Texts compared without regard to case the way names are in this program
// (profile sections and keys, resource names, help fields, file names, the
// entries of a list): the ASCII letters only, every other byte exactly as it is.
// One folding for all of them, to lower case, so that folded texts also sort alike.

#include <string>
#include <string_view>

// 'A'..'Z' to 'a'..'z'; every other byte unchanged.
constexpr char AsciiFold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// `text` with every byte folded.
std::string AsciiFolded(std::string_view text);

bool EqualIgnoringCase(std::string_view a, std::string_view b);

// Whether `text` begins with `prefix` (the empty prefix begins every text).
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);
