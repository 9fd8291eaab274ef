// The search list folds accents and apostrophes as typing does: names in plain
// ASCII keep the order of the ASCII-folded sort, accented ones take the place of
// their folded text, and typing finds them without their accents.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "clock/search_list_entries.h"
#include "clock/search_lookup.h"
#include "locations/builtin_locations.h"
#include "locations/location_collection.h"
#include "platform/core/ascii_case.h"
#include "platform/core/cp1252.h"
#include "platform/core/entry_list.h"

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

class BuiltinSearchList : public testing::Test {
  protected:
    const std::unique_ptr<TLocationCollection> list_ = MakeBuiltinLocations();
};

TEST_F(BuiltinSearchList, AsciiEntriesKeepTheOrderOfTheAsciiFoldedSort) {
    std::string texts;
    const std::vector<ListEntry> all = SearchListEntries(*list_, texts);
    EntryList sorted(true);
    sorted.AddAll(all.data(), static_cast<int>(all.size()));
    std::vector<std::string> shown;
    for (int i = 0; i < sorted.Count(); ++i)
        if (IsAscii(sorted.Text(i)))
            shown.emplace_back(sorted.Text(i));

    // The list's order: case-insensitive for ASCII letters, equal texts in
    // the order of the fill.
    std::vector<std::string> expected;
    for (const ListEntry& e : all)
        if (IsAscii(e.text))
            expected.emplace_back(e.text);
    std::stable_sort(
        expected.begin(), expected.end(),
        [](const std::string& a, const std::string& b) { return AsciiFolded(a) < AsciiFolded(b); });
    ASSERT_GT(shown.size(), 900u);
    EXPECT_EQ(shown, expected);
}

TEST(FoldedSearchList, TypingWithoutAccentsOrWithOtherApostrophesFindsTheEntry) {
    auto list = std::make_unique<TLocationCollection>(10, 10);
    std::string zurich, ivoire, aland;
    Utf8ToCp1252("Z\u00fcrich, Switzerland", zurich);
    Utf8ToCp1252("C\u00f4te d\u2019Ivoire", ivoire);
    Utf8ToCp1252("\u00c5land Islands", aland);
    for (const std::string* name : {&zurich, &ivoire, &aland})
        list->Insert(std::make_unique<TLocation>(name->c_str(), 0.0, 0, 0, 0.0, 0.0, 0, 0, 0, 0, 0,
                                                 0, 0.0, "Europe", "1"));
    EXPECT_EQ(FirstSearchMatch(*list, "zurich").entry.rfind(zurich, 0), 0u);
    EXPECT_EQ(FirstSearchMatch(*list, "Cote d'Ivoire").entry.rfind(ivoire, 0), 0u);
    EXPECT_EQ(FirstSearchMatch(*list, "Aland").entry.rfind(aland, 0), 0u);
    EXPECT_EQ(SearchMatches(*list, "aland").size(), 1u);
    EXPECT_EQ(FirstSearchMatch(*list, "Zurig").location, -1);
}

} // namespace
