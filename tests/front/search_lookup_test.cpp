// The search list's answers without the list control: the first match of typed
// text by a single pass, and the entries that begin with it through the list's
// own sorted entries.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "clock/search_entries.h"
#include "clock/search_lookup.h"
#include "front/terminal_answers.h"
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

// A text that is a location's whole name selects that location's entry before
// longer names that begin with it and sort first; where no name is the text
// whole, or an entry is the text itself, the first entry that begins with it.
TEST(SearchLookup, AWholeNameComesBeforeTheFirstEntryThatBeginsWithIt) {
    auto list = Locations({{"London, ON", "Ontario", "519"},
                           {"London", "United Kingdom", "44"},
                           {"Londonderry", "Northern Ireland", "44"},
                           {"Moscow, ID", "Idaho", "208"},
                           {"Moscow", "Russia", "7"},
                           {"Tokelau", "Fakaofo", "690"},
                           {"Tokyo", "Japan", "81"},
                           {"S\xE3o Paulo", "Brazil", "55"},
                           {"Sao Paulo, Minas", "Brazil", "55"}});
    const struct {
        const char* typed;
        const char* entry;
    } cases[] = {
        {"London", "London, United Kingdom (44)"},
        {"LONDON", "London, United Kingdom (44)"}, // any case
        {"Lond", "London, ON, Ontario (519)"},     // no whole name: the first
        {"London, O", "London, ON, Ontario (519)"},
        {"Londonderry", "Londonderry, Northern Ireland (44)"},
        {"moscow", "Moscow, Russia (7)"},
        {"tok", "Tokelau, Fakaofo (690)"},
        {"Tokyo", "Tokyo, Japan (81)"},
        {"sao paulo", "S\xE3o Paulo, Brazil (55)"}, // without its accent
        {"Russia", "Russia, Moscow (7)"},           // a region: as it begins
        {"London, United Kingdom (44)", "London, United Kingdom (44)"},
    };
    for (const auto& c : cases) {
        const SearchMatch match = FirstSearchMatch(*list, c.typed);
        EXPECT_EQ(match.entry, c.entry) << c.typed;
        EXPECT_GE(match.location, 0) << c.typed;
    }
    EXPECT_EQ(LocationNamedWhole(*list, "London"), IndexOfName(*list, "London"));
    EXPECT_EQ(LocationNamedWhole(*list, "Lond"), -1);
    EXPECT_EQ(LocationNamedWhole(*list, ""), -1);
}

// The single pass must agree with the sorted list for every text a user starts
// with: every prefix of one to three characters of every entry of the built-in
// list, in both cases.
TEST(SearchLookup, FirstMatchIsTheSortedListsFirstForEveryShortPrefix) {
    const std::unique_ptr<TLocationCollection> list = MakeBuiltinLocations();
    std::set<std::string> prefixes;
    ForEachSearchEntry(*list, [&](const std::string& text, int) {
        for (std::size_t n = 1; n <= 3 && n <= text.size(); ++n)
            prefixes.insert(text.substr(0, n));
    });
    ASSERT_GT(prefixes.size(), 500u);
    for (std::string prefix : prefixes) {
        for (int pass = 0; pass < 2; ++pass) {
            SearchMatch first = FirstSearchMatch(*list, prefix);
            auto all = SearchMatches(*list, prefix);
            ASSERT_FALSE(all.empty()) << prefix;
            EXPECT_EQ(first.entry, all[0].entry) << prefix;
            EXPECT_EQ(first.location, all[0].location) << prefix;
            for (char& c : prefix)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    EXPECT_EQ(SearchMatches(*list, "").size(), 3u * list->Count());
    EXPECT_EQ(FirstSearchMatch(*list, "").location, -1);
    EXPECT_EQ(FirstSearchMatch(*list, "zzq").location, -1);
    EXPECT_TRUE(SearchMatches(*list, "zzq").empty());
}

// Typed text is UTF-8; the field holds code page 1252, refuses what that cannot
// hold, and keeps 39 characters.
TEST(SearchLookup, TheFieldHoldsWhatTheWindowsFieldWouldHold) {
    EXPECT_EQ(SearchFieldText(std::string(40, 'a')), std::string(39, 'a'));
    EXPECT_EQ(SearchFieldText("Albany"), "Albany");
    // "é" is two bytes of UTF-8 and one of the field: 38 of them and an "x" stay.
    std::string accents;
    for (int i = 0; i < 38; ++i)
        accents += "\xC3\xA9";
    EXPECT_EQ(SearchFieldText(accents + "xyz"), std::string(38, '\xE9') + "x");
    // "Łódź": Ł and ź are not in the code page; a stray byte is no character.
    EXPECT_EQ(SearchFieldText("\xC5\x81\xC3\xB3"
                              "d\xC5\xBA"),
              "\xF3"
              "d");
    EXPECT_EQ(SearchFieldText("a\xFF"
                              "b"),
              "ab");
}

// Names in the program's character set are found by UTF-8 text and printed as
// UTF-8.
TEST(SearchLookup, AnswersSpeakUtf8) {
    const LocationBook book(
        Locations({{"Z\xFCrich Test", "Schweiz", "41"}, {"Zug", "Schweiz", "41"}}));
    TerminalAnswer time = AnswerTime(book, "z\xC3\xBCr", false);
    EXPECT_EQ(time.status, 0);
    EXPECT_EQ(time.out.rfind("The time in Z\xC3\xBCrich Test is ", 0), 0u) << time.out;
    TerminalAnswer list41 = AnswerList(book, "41 Z\xC3\xBCr", false);
    EXPECT_EQ(list41.out.rfind("41 Z\xC3\xBCrich Test, Schweiz  ", 0), 0u) << list41.out;
    TerminalAnswer none = AnswerTime(book, "Z\xC3\xB6", false);
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("\"Z\xC3\xB6\""), std::string::npos) << none.err;
}

} // namespace
