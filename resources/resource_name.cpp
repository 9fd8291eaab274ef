/*
 * Compares two names byte by byte after an ASCII-only case fold, stopping at the first difference
 * or where either name ends.
 */
#include "resources/resource_name.h"

namespace {
constexpr char Folded(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

bool SameResourceName(const char* a, const char* b) {
    if (a == nullptr || b == nullptr)
        return false;
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (Folded(*a) != Folded(*b))
            return false;
    // True only if both ended together: "ORB" against "ORBIS" leaves 0 against 'I'.
    return *a == *b;
}
