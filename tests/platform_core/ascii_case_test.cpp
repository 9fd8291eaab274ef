// Names match without regard to the case of ASCII letters only: the bytes of
// code page letters, and the signs between 'Z' and 'a', match only themselves.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/ascii_case.h"

namespace {

struct CaseCase {
    std::string_view a;
    std::string_view b;
    bool equal;
    bool aStartsWithB;
};

TEST(AsciiCase, LettersFoldOtherBytesMatchOnlyThemselves) {
    const CaseCase cases[] = {
        {"Intl", "intl", true, true},
        {"ORBIS", "OrBiS", true, true},
        {"", "", true, true},
        {"Zone", "", false, true},
        {"Zo", "Zone", false, false},
        {"Zonebook", "ZONE", false, true},
        {"\xC9t\xE9", "\xE9t\xE9", false, false}, // code page 1252 letters keep their case
        {"[", "{", false, false},                 // 0x5B and 0x7B are no letters
        {"@", "`", false, false},
        {std::string_view("a\0b", 3), std::string_view("A\0B", 3), true, true},
        {std::string_view("a\0b", 3), "a", false, true},
    };
    for (const CaseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.a << "\" vs \"" << c.b << '"');
        EXPECT_EQ(EqualIgnoringCase(c.a, c.b), c.equal);
        EXPECT_EQ(EqualIgnoringCase(c.b, c.a), c.equal);
        EXPECT_EQ(StartsWithIgnoringCase(c.a, c.b), c.aStartsWithB);
    }
}

TEST(AsciiCase, FoldsToLowerCaseSoFoldedTextsSortAlike) {
    // Lower, not upper: the signs between 'Z' and 'a' ('[', '_') sort before every
    // folded letter, which the order of sorted lists depends on.
    EXPECT_EQ(AsciiFolded("Mixed_CASE [1252 \xC9]"), "mixed_case [1252 \xC9]");
    EXPECT_LT(AsciiFolded("_"), AsciiFolded("A"));
}

} // namespace
