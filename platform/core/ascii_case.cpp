/*
 * Folds and compares texts byte by byte through AsciiFold; equality is a length check followed by
 * the prefix test, so a byte outside A to Z matches under its own value.
 */
#include "platform/core/ascii_case.h"

std::string AsciiFolded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
        c = AsciiFold(c);
    return folded;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && StartsWithIgnoringCase(a, b);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (AsciiFold(text[i]) != AsciiFold(prefix[i]))
            return false;
    return true;
}
