// The folding of typed searches: accents, case and apostrophes fold away, ASCII
// folds as it always did, and a sorted list finds and orders by the folded text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/ascii_case.h"
#include "platform/core/cp1252.h"
#include "platform/core/entry_list.h"
#include "platform/core/search_fold.h"

namespace {

// Code page 1252 of a UTF-8 literal.
std::string Cp(const char* utf8) {
    std::string out;
    // A literal whose conversion does not return 0 fails the test and is named, instead of being
    // compared in a damaged form.
    EXPECT_EQ(Utf8ToCp1252(utf8, out), 0) << utf8;
    return out;
}

TEST(SearchFold, AsciiFoldsAsItAlwaysDid) {
    // Only the lower half is compared; from 0x80 on the two folds may differ, since that is where
    // the accented letters lie.
    for (int b = 0; b < 0x80; ++b)
        EXPECT_EQ(SearchFoldByte(static_cast<char>(b)), AsciiFold(static_cast<char>(b))) << b;
}

TEST(SearchFold, EveryByteFoldsToOneByte) {
    for (int b = 0; b < 256; ++b) {
        const char folded = SearchFoldByte(static_cast<char>(b));
        // Text that is already folded must not change when folded again, otherwise a match could
        // depend on how often each side had been folded.
        EXPECT_EQ(SearchFoldByte(folded), folded) << "folding twice changes byte " << b;
    }
}

struct PrefixCase {
    const char* text;  // UTF-8
    const char* typed; // UTF-8
    bool begins;
};

// Each row runs twice, on code page bytes and on UTF-8, and both must agree. One byte folds to one
// byte, so "ß" cannot become "ss" and "strasse" does not find "Straße".
TEST(SearchFold, TypedTextBeginsNamesWhateverTheirAccentsCaseAndApostrophes) {
    const PrefixCase cases[] = {
        {"São Paulo", "Sao Paulo", true},
        {"Sao Paulo", "São", true},
        {"Côte d\u2019Ivoire", "Cote d'Ivoire", true},
        {"Cote d'Ivoire", "CÔTE D\u2019", true},
        {"Zürich", "zurich", true},
        {"Åland", "Aland", true},
        {"Œland", "œl", true},
        {"Ærø", "ær", true},
        {"Ærø", "ar", false}, // a letter without a base letter keeps it
        {"Straße", "strasse", false},
        {"Zürich", "zurig", false},
        {"Šibenik", "sib", true},
        {"Ÿ", "y", true},
    };
    for (const PrefixCase& c : cases) {
        EXPECT_EQ(StartsWithFolded(Cp(c.text), Cp(c.typed)), c.begins)
            << c.text << " / " << c.typed;
        std::string text, typed;
        SearchFoldUtf8(c.text, text);
        SearchFoldUtf8(c.typed, typed);
        // rfind with position 0 looks only at the start, so a match further inside the text does
        // not count.
        EXPECT_EQ(text.rfind(typed, 0) == 0, c.begins) << "UTF-8: " << c.text << " / " << c.typed;
    }
}

TEST(SearchFold, Utf8FoldsLettersBeyondTheCodePage) {
    std::string out;
    // The Polish and Romanian letters lose their marks, the modifier apostrophe U+02BC becomes the
    // ASCII one, and the Cyrillic letters are only lowered.
    SearchFoldUtf8("\u0141\u00f3d\u017a \u0218tefan N\u02bcDjamena \u041c\u043e", out);
    EXPECT_EQ(out, "lodz stefan n'djamena \u043c\u043e");
    // The byte FF cannot occur in UTF-8; it becomes the replacement character instead of ending
    // the fold or being dropped.
    SearchFoldUtf8("a\xff", out);
    EXPECT_EQ(out, "a\uFFFD");
}

TEST(SearchFold, ASortedListFindsAndOrdersByTheFoldedText) {
    EntryList list(true);
    for (const char* name : {"Zürich", "Zug", "Zurich Lake", "Aland", "Åland Islands", "Bern"})
        list.Add(Cp(name));
    std::vector<std::string> order;
    for (int i = 0; i < list.Count(); ++i)
        order.push_back(Cp1252ToUtf8(list.Text(i)));
    // Folded, "zug" comes before "zurich", and "zurich" before "zurich lake", of which it is a
    // prefix. Ordered by raw bytes, the names with Å and ü would stand after their plain
    // neighbours.
    EXPECT_EQ(order, (std::vector<std::string>{"Aland", "Åland Islands", "Bern", "Zug", "Zürich",
                                               "Zurich Lake"}));
    EXPECT_EQ(Cp1252ToUtf8(list.Text(list.FindPrefix("zuri"))), "Zürich");
    // The typed text folds to "ala", so the first entry in order wins, even though only "Åland
    // Islands" is spelled with the ring.
    EXPECT_EQ(Cp1252ToUtf8(list.Text(list.FindPrefix(Cp("Åla")))), "Aland");
}

} // namespace
