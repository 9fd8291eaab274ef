// The search list's answers without the list control: the first match of typed
// text by a single pass, and the entries that begin with it through the list's
// own sorted entries.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/core/search_entries.h"
#include "app/core/search_lookup.h"
#include "locations/builtin_locations.h"
#include "locations/location_collection.h"

namespace {

std::unique_ptr<TLocationCollection>
Locations(std::initializer_list<std::tuple<const char*, const char*, const char*>> rows) {
    auto list = std::make_unique<TLocationCollection>(10, 10);
    for (const auto& [name, region, code] : rows)
        list->Insert(std::make_unique<TLocation>(name, 0.0, 0, 0, 0.0, 0.0, 0, 0, 0, 0, 0, 0, 0.0,
                                                 region, code));
    return list;
}

int IndexOfName(const TLocationCollection& list, const char* name) {
    for (int i = 0; i < list.Count(); ++i)
        if (std::string(list.At(i)->Name) == name)
            return i;
    return -1;
}

// Equal texts (also equal but for case) keep the order the fill adds them in:
// name-first entries before region-first ones, so of two identical texts the
// name-first one's location is chosen.
TEST(SearchLookup, EqualTextsGoToTheEntryAddedFirst) {
    auto list = Locations(
        {{"Paris", "France", "33"}, {"france", "paris", "33"}, {"FRANCE, PARIS (33)", "x", "1"}});
    SearchMatch paris = FirstSearchMatch(*list, "paris, f");
    EXPECT_EQ(paris.location, IndexOfName(*list, "Paris"));
    EXPECT_EQ(paris.entry, "Paris, France (33)");
    // Name-first "france, paris (33)" and region-first "France, Paris (33)" are
    // equal but for case; "FRANCE, PARIS (33), x (1)" only begins the same.
    SearchMatch france = FirstSearchMatch(*list, "FRANCE, PARIS (33)");
    EXPECT_EQ(france.location, IndexOfName(*list, "france"));

    auto all = SearchMatches(*list, "paris, france (33)");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].location, IndexOfName(*list, "Paris"));
    EXPECT_EQ(all[1].location, IndexOfName(*list, "france"));
    EXPECT_EQ(all[1].entry, "paris, france (33)");
}

// The single pass must agree with the sorted list for every text a user starts
// with: every prefix of one to three characters of every entry of the built-in
// list, in both cases.
TEST(SearchLookup, FirstMatchIsTheSortedListsFirstForEveryShortPrefix) {
    BuildBuiltinLocations();
    std::set<std::string> prefixes;
    ForEachSearchEntry(*LocationList, [&](const std::string& text, int) {
        for (std::size_t n = 1; n <= 3 && n <= text.size(); ++n)
            prefixes.insert(text.substr(0, n));
    });
    ASSERT_GT(prefixes.size(), 500u);
    for (std::string prefix : prefixes) {
        for (int pass = 0; pass < 2; ++pass) {
            SearchMatch first = FirstSearchMatch(*LocationList, prefix);
            auto all = SearchMatches(*LocationList, prefix);
            ASSERT_FALSE(all.empty()) << prefix;
            EXPECT_EQ(first.entry, all[0].entry) << prefix;
            EXPECT_EQ(first.location, all[0].location) << prefix;
            for (char& c : prefix)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    EXPECT_EQ(SearchMatches(*LocationList, "").size(), 3u * LocationList->Count());
    EXPECT_EQ(FirstSearchMatch(*LocationList, "").location, -1);
    EXPECT_EQ(FirstSearchMatch(*LocationList, "zzq").location, -1);
    EXPECT_TRUE(SearchMatches(*LocationList, "zzq").empty());
    LocationList.reset();
}

TEST(SearchLookup, TheFieldKeepsThirtyNineCharacters) {
    const std::string forty(40, 'a');
    EXPECT_EQ(SearchFieldText(forty), std::string(39, 'a'));
    EXPECT_EQ(SearchFieldText("Albany"), "Albany");
    // "é" is two bytes and one character: 38 of them and an "x" stay, the rest goes.
    std::string accents;
    for (int i = 0; i < 38; ++i)
        accents += "\xC3\xA9";
    EXPECT_EQ(SearchFieldText(accents + "xyz"), accents + "x");
}

} // namespace
