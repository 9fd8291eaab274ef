// Code page 1252: every byte one character and back, the characters it lacks, and
// the conversions from and to UTF-8.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/cp1252.h"

namespace {

TEST(Cp1252, EveryByteIsOneCharacterAndBack) {
    std::set<char32_t> seen;
    for (int b = 0; b < 256; ++b) {
        const char32_t c = Cp1252ToUnicode(static_cast<unsigned char>(b));
        EXPECT_EQ(UnicodeToCp1252(c), b) << std::hex << b;
        seen.insert(c);
    }
    EXPECT_EQ(seen.size(), 256u);
}

TEST(Cp1252, CharactersOfTheTable) {
    struct Case {
        unsigned char byte;
        char32_t character;
    };
    const Case cases[] = {
        {0x41, U'A'},
        {0x80, 0x20AC},
        {0x8A, 0x0160},
        {0x92, 0x2019},
        {0x9F, 0x0178},
        {0xA0, 0x00A0},
        {0xE9, 0x00E9},
        {0xFC, 0x00FC},
        {0xFF, 0x00FF},
        // The five bytes the code page leaves undefined keep their own number.
        {0x81, 0x0081},
        {0x8D, 0x008D},
        {0x8F, 0x008F},
        {0x90, 0x0090},
        {0x9D, 0x009D},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cp1252ToUnicode(c.byte), c.character) << std::hex << int(c.byte);
}

TEST(Cp1252, CharactersItCannotHold) {
    // U+0080 and U+009F are control characters whose bytes stand for other
    // characters here.
    for (char32_t c : {char32_t(0x0080), char32_t(0x009F), char32_t(0x0100), char32_t(0x0141),
                       char32_t(0x20AB), char32_t(0xFFFD), char32_t(0x1F600), char32_t(0x110000)}) {
        EXPECT_EQ(UnicodeToCp1252(c), -1) << std::hex << static_cast<unsigned>(c);
        EXPECT_FALSE(Cp1252Holds(c));
    }
    EXPECT_EQ(UnicodeName(0x0141), "U+0141");
    EXPECT_EQ(UnicodeName(0x00E9), "U+00E9");
    EXPECT_EQ(UnicodeName(0x1F600), "U+1F600");
}

TEST(Cp1252, Utf8BothWays) {
    EXPECT_EQ(Cp1252ToUtf8("Montr\xE9"
                           "al \x80"),
              "Montr\u00E9al \u20AC");
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    std::string back;
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all), back), 0);
    EXPECT_EQ(back, all);
}

TEST(Cp1252, Utf8ThatDoesNotConvert) {
    struct Case {
        const char* utf8;
        const char* text;
        int substituted;
    };
    const Case cases[] = {
        {"\u0141\u00F3d\u017A",
         "?\xF3"
         "d?",
         2},                            // a character without a byte
        {"\xF0\x9F\x98\x80!", "?!", 1}, // four bytes, one character
        {"a\xC3", "a?", 1},             // cut short
        {"\xC0\xAF", "??", 2},          // overlong
        {"\xED\xA0\x80", "???", 3},     // a surrogate
        {"\xBF"
         "b",
         "?b", 1},                       // a stray continuation byte
        {"\xF4\x90\x80\x80", "????", 4}, // past U+10FFFF
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(Utf8ToCp1252(c.utf8, out), c.substituted) << c.text;
        EXPECT_EQ(out, c.text);
    }
}

} // namespace
