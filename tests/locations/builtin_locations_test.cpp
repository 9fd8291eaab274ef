/*
 * Checks the built-in list of 340 locations against values written out here: its order, flags,
 * daylight rules, zone offsets and texts. The fixture builds the list anew in the global
 * LocationList before each test and drops it afterwards. Checks on a whole column walk the list
 * with ForEach and gather what they meet in a set, a map or a count, so a missing entry fails just
 * as an extra one does. Single entries are fetched by name or by position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "locations/builtin_locations.h"
#include "locations/builtin_rows.h"
#include "locations/location_collection.h"

namespace {

class BuiltinListTest : public ::testing::Test {
  protected:
    void SetUp() override { BuildBuiltinLocations(); }
    void TearDown() override { LocationList.reset(); }

    // Search writes the position into index and At turns it into the entry. The reference points
    // into LocationList, so it must not be used after a reset or another build.
    static const TLocation& Find(const char* name) {
        int index = -1;
        EXPECT_TRUE(LocationList->Search(name, index)) << name;
        return *LocationList->At(index);
    }
};

TEST_F(BuiltinListTest, HeaderAndEnds) {
    ASSERT_NE(LocationList, nullptr);
    EXPECT_EQ(LocationList->Count(), 340);
    // Capacity equals the count: the list is exactly full, with positions 0 to 339 and no spare
    // place.
    EXPECT_EQ(LocationList->Limit(), 340);
    EXPECT_EQ(LocationList->Delta(), 1);
    EXPECT_FALSE(LocationList->Duplicates);
    EXPECT_STREQ(LocationList->At(0)->Name, "Adelaide, Austl.");
    EXPECT_STREQ(LocationList->At(339)->Name, "Zimbabwe");
}

// These neighbours show which character order the list keeps. A space (0x20) sorts before a comma
// (0x2C), so "Jersey City, NJ" at 151 comes before "Jersey, U.K." at 152, and the two Kansas
// entries follow the same pattern.
TEST_F(BuiltinListTest, TellingIndexes) {
    const struct {
        int index;
        const char* name;
    } cases[] = {{151, "Jersey City, NJ"},
                 {152, "Jersey, U.K."},
                 {156, "Kansas City, MO"},
                 {157, "Kansas, (Mtn.)"},
                 {228, "Oslo, Nor."}};
    for (const auto& c : cases)
        EXPECT_STREQ(LocationList->At(c.index)->Name, c.name);
}

TEST_F(BuiltinListTest, StrictlyAscendingAndInTableOrder) {
    for (int i = 0; i < 340; ++i) {
        // The table is itself in sorted order, so a row's number is also its position in the list.
        // A row added to the table out of order would fail here.
        EXPECT_STREQ(LocationList->At(i)->Name, kBuiltinRows[i].name) << i;
        if (i > 0) {
            // Strictly below 0: two names that compare as equal would give 0 and fail. Entry 0 has
            // nothing before it, hence the guard on i.
            EXPECT_LT(
                CompareLocationNames(LocationList->At(i - 1)->Name, LocationList->At(i)->Name), 0)
                << i;
        }
    }
}

TEST_F(BuiltinListTest, Flags) {
    const std::set<std::string> flag1 = {
        "Albuquerque, NM", "Altoona, PA",          "Amsterdam, Neth.", "Bangladesh",
        "Bombay, India",   "Cayman Islands",       "Istanbul, Tur.",   "Kabul, Afg.",
        "Karachi, Pak.",   "Kyrgyzstan",           "Los Angeles, CA",  "Palm Springs, CA",
        "Phoenix, AZ",     "Pitcairn Island, U.K."};
    const std::set<std::string> flag2 = {
        "Adelaide, Austl.", "Bangkok, Thai.", "Juneau, AK", "Montevideo, Ur.",
        "Montreal, PQ",     "Qatar",          "Zambia"};
    std::set<std::string> seen1, seen2;
    LocationList->ForEach([&](const TLocation& l) {
        // The sets below record only whether a flag is nonzero, so a value such as 2 would go
        // unnoticed without this check.
        EXPECT_LE(l.Flag1, 1);
        EXPECT_LE(l.Flag2, 1);
        if (l.Flag1)
            seen1.insert(l.Name);
        if (l.Flag2)
            seen2.insert(l.Name);
    });
    EXPECT_EQ(seen1, flag1);
    EXPECT_EQ(seen2, flag2);
}

using Rule = std::tuple<int, int, int, int, int, int>;

// All six parts are ints, so the compiler would not notice two of them swapped. The order here
// must match the rules written out in the tests: order, day and month of the beginning, then of
// the end.
Rule RuleOf(const TLocation& l) {
    return {l.BeginOrder, l.BeginDay, l.BeginMonth, l.EndOrder, l.EndDay, l.EndMonth};
}

TEST_F(BuiltinListTest, RuleCountsPerLetter) {
    // The counts add up to 340, so every entry falls under one of these ten rules; 56 of them have
    // none, shown as all zeros. A begin month may be greater than the end month, as in 10 to 3.
    const std::map<Rule, int> expected = {{{1, 1, 4, 5, 1, 10}, 230}, {{5, 1, 4, 5, 1, 10}, 22},
                                          {{5, 1, 3, 5, 1, 9}, 21},   {{5, 1, 10, 1, 1, 3}, 3},
                                          {{5, 1, 3, 4, 1, 10}, 2},   {{2, 1, 10, 2, 1, 3}, 2},
                                          {{5, 1, 9, 5, 1, 3}, 2},    {{2, 1, 9, 3, 1, 4}, 1},
                                          {{2, 1, 12, 5, 1, 2}, 1},   {{0, 0, 0, 0, 0, 0}, 56}};
    std::map<Rule, int> counts;
    LocationList->ForEach([&](const TLocation& l) { ++counts[RuleOf(l)]; });
    EXPECT_EQ(counts, expected);
}

TEST_F(BuiltinListTest, DaylightShift) {
    // Normally an entry has a shift of 1 exactly when it has a rule. These three have the shift
    // without a rule, so of the 56 entries without a rule 53 have shift 0, "Phoenix, AZ" among
    // them.
    const std::set<std::string> shiftWithoutRule = {"Arizona", "Tempe, AZ", "Yuma, AZ"};
    LocationList->ForEach([&](const TLocation& l) {
        bool hasRule = l.BeginMonth != 0;
        bool expectShift = hasRule || shiftWithoutRule.count(l.Name) != 0;
        EXPECT_EQ(l.DSTShift, expectShift ? 1.0 : 0.0) << l.Name;
    });
    for (const char* name : {"Arizona", "Tempe, AZ", "Yuma, AZ", "Phoenix, AZ"})
        EXPECT_EQ(Find(name).BeginMonth, 0) << name;
    EXPECT_EQ(Find("Phoenix, AZ").DSTShift, 0.0);
}

TEST_F(BuiltinListTest, FractionalOffsets) {
    const std::map<std::string, double> expected = {{"Cook Island, N.Z.", -10.5},
                                                    {"Marquesas Islands, Fr.", -9.5},
                                                    {"Pitcairn Island, U.K.", -8.5},
                                                    {"St. John's, NF", -3.5},
                                                    {"Kabul, Afg.", 4.5},
                                                    {"Bhutan", 5.5},
                                                    {"Bombay, India", 5.5},
                                                    {"Delhi, India", 5.5},
                                                    {"Cocos Is., Austl.", 6.5},
                                                    {"Adelaide, Austl.", 9.5},
                                                    {"Northern Territory, Austl.", 9.5},
                                                    {"Nauru", 11.5},
                                                    {"Chatham Island, N.Z.", 12.75}};
    std::map<std::string, double> seen;
    LocationList->ForEach([&](const TLocation& l) {
        // trunc drops the fraction toward zero for either sign: -3.5 becomes -3 and differs, while
        // -7 stays -7 and is left out.
        if (l.ZoneOffset != std::trunc(l.ZoneOffset))
            seen[l.Name] = l.ZoneOffset;
    });
    // Comparing doubles exactly works here because halves and quarters have exact binary values.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(RuleOf(Find("St. John's, NF")), (Rule{5, 1, 4, 5, 1, 10}));       // B
    EXPECT_EQ(RuleOf(Find("Chatham Island, N.Z.")), (Rule{5, 1, 10, 1, 1, 3})); // D
}

TEST_F(BuiltinListTest, TellingTexts) {
    int allLocations = 0, opr = 0;
    LocationList->ForEach([&](const TLocation& l) {
        // The whole text must match, so "Arizona (All Locations)" is not among the 24. The
        // comparison adds 1 when it holds and 0 otherwise.
        allLocations += std::string(l.Region) == "(All Locations)";
        opr += std::string(l.Code) == "OPR";
    });
    EXPECT_EQ(allLocations, 24);
    EXPECT_EQ(opr, 24);
    EXPECT_STREQ(Find("Arizona").Region, "Arizona (All Locations)");
    EXPECT_STREQ(Find("Kentucky, (East)").Region, "Search by City/Zonebook");
    EXPECT_STREQ(Find("Kentucky, (East)").Code, "OPR");
    // The space at the end belongs to the data; trimming the texts would break this.
    EXPECT_STREQ(Find("Ottawa, ON").Region, "Ottawa ");
    EXPECT_STREQ(Find("Qatar").Code, "974");
    EXPECT_EQ(Find("Idaho, (Mtn.)").ZoneOffset, -7);
    EXPECT_EQ(Find("Idaho, (Pacific)").ZoneOffset, -8);
}

TEST_F(BuiltinListTest, BuildingAgainDiscardsWhatWasLeftBehind) {
    // A partial list, as a failed read might leave.
    LocationList = std::make_unique<TLocationCollection>(5, 3);
    LocationList->Insert(
        std::make_unique<TLocation>("Atlantis", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", ""));
    // The build must replace the list rather than add to it: the entry, the capacity of 5 and the
    // step of 3 from above all have to be gone. The second build below starts from a full list and
    // must not double it.
    BuildBuiltinLocations();
    EXPECT_EQ(LocationList->Count(), 340);
    EXPECT_EQ(LocationList->Limit(), 340);
    EXPECT_EQ(LocationList->Delta(), 1);
    int index = -1;
    EXPECT_FALSE(LocationList->Search("Atlantis", index));
    BuildBuiltinLocations();
    EXPECT_EQ(LocationList->Count(), 340);
}

} // namespace
