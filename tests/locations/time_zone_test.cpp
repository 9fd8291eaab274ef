/*
 * Checks the global ZoneList, which BuildZoneList fills, against a table of captions, offsets and
 * ids in the same order. Each test builds the list itself and the fixture drops it afterwards, so
 * no test starts with another's list. One test compares entry by entry, one checks rules that hold
 * across the list, and one builds twice in a row.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "locations/time_zone.h"

namespace {

// Hours and minutes are what must be added to local time to reach GMT, so their sign is the
// opposite of the caption's: GMT-3:30 is 3 and 30, GMT+5:40 is -5 and -40.
struct ExpectedZone {
    const char* caption;
    int hours, minutes, id;
};

// The zone dialog's list, in order.
const ExpectedZone kExpected[] = {
    {"GMT-0 Greenwich, U.K./Prime Meridian", 0, 0, 18},
    {"GMT-1 Azores/Cape Verde Islands", 1, 0, 17},
    {"GMT-2 Greenland Sea", 2, 0, 16},
    {"GMT-3 Central Greenland/Argentina", 3, 0, 15},
    {"GMT-4 U.S. Atlantic Seaboard", 4, 0, 14},
    {"GMT-5 U.S. Eastern ", 5, 0, 13},
    {"GMT-6 U.S. Central ", 6, 0, 12},
    {"GMT-7 U.S. Mountain ", 7, 0, 11},
    {"GMT-8 U.S. Pacific ", 8, 0, 10},
    {"GMT-9 U.S. Alaskan ", 9, 0, 9},
    {"GMT-10 W. Aleutian/Hawaiian Islands", 10, 0, 8},
    {"GMT-11 Bering Sea/Midway Island", 11, 0, 7},
    {"GMT-12 International Date Line", 12, 0, 25},
    {"GMT+12 International Date Line", -12, 0, 6},
    {"GMT+11 E. Siberia/Caroline Islands", -11, 0, 5},
    {"GMT+10 E. Australia/Sydney/Melbourne", -10, 0, 4},
    {"GMT+9 Japan/Korea", -9, 0, 3},
    {"GMT+8 China/Singapore/Philippines", -8, 0, 2},
    {"GMT+7 Indonesia/Thailand/Vietnam", -7, 0, 1},
    {"GMT+6 Central Asia/ Bangladesh", -6, 0, 0},
    {"GMT+5 Central Asia/ Pakistan", -5, 0, 23},
    {"GMT+4 Urals/Oman/Mauritius", -4, 0, 22},
    {"GMT+3 E. Europe/Moscow/Saudi Arabia", -3, 0, 21},
    {"GMT+2 Finland/Greece/South Africa", -2, 0, 20},
    {"GMT+1 Western/Central Europe", -1, 0, 19},
    {"GMT-3:30 Suriname/New Foundland", 3, 30, 26},
    {"GMT-3:45 Guyana", 3, 45, 27},
    {"GMT-8:30 Pitcairn Island", 8, 30, 28},
    {"GMT-9:30 Marquesas Islands", 9, 30, 29},
    {"GMT-10:30 Cook Islands", 10, 30, 30},
    {"GMT+3:30 Iran", -3, -30, 31},
    {"GMT+4:30 Afganistan", -4, -30, 32},
    {"GMT+5:30 India/Sri Lanka", -5, -30, 33},
    {"GMT+5:40 Nepal", -5, -40, 34},
    {"GMT+6:30 Burma/Cocos Islands", -6, -30, 35},
    {"GMT +9:30 South Australia", -9, -30, 36},
    {"GMT+10:30 Lord Howe Island", -10, -30, 37},
    {"GMT+11:30 Nauru/Norfolk Island", -11, -30, 38},
    {"GMT+12:45 Chatham Islands", -12, -45, 39},
};

class ZoneListTest : public ::testing::Test {
  protected:
    void TearDown() override { ZoneList.reset(); }
};

TEST_F(ZoneListTest, HoldsTheThirtyNineZonesInDialogOrder) {
    BuildZoneList();
    ASSERT_NE(ZoneList, nullptr);
    // A wrong count stops the test here, because the loop below reads 39 entries from both the
    // list and the table.
    ASSERT_EQ(ZoneList->Count(), 39);
    for (int i = 0; i < 39; ++i) {
        const TTimeZone& z = *ZoneList->At(i);
        EXPECT_EQ(z.Name, kExpected[i].caption) << i;
        EXPECT_EQ(z.Hours, kExpected[i].hours) << i;
        EXPECT_EQ(z.Minutes, kExpected[i].minutes) << i;
        EXPECT_EQ(z.Id, kExpected[i].id) << i;
    }
}

TEST_F(ZoneListTest, EntriesKeepTheirShapes) {
    BuildZoneList();
    EXPECT_EQ(ZoneList->At(5)->Name.size(), 19u); // "GMT-5 U.S. Eastern " with its blank
    std::set<int> ids;
    for (int i = 0; i < ZoneList->Count(); ++i) {
        const TTimeZone& z = *ZoneList->At(i);
        ids.insert(z.Id);
        // Minutes carry the sign of the hours.
        EXPECT_TRUE(z.Minutes == 0 || (z.Minutes > 0) == (z.Hours > 0)) << z.Name;
    }
    std::set<int> expected;
    for (int id = 0; id <= 39; ++id)
        if (id != 24)
            expected.insert(id);
    // The set drops duplicates, so an id used twice among 39 entries would leave it short of the
    // 39 expected values, 0 to 39 without 24.
    EXPECT_EQ(ids, expected);
    // Made with capacity 24 and grown one entry at a time.
    EXPECT_EQ(ZoneList->Limit(), 39);
    // With steps of 1, fifteen growths take the capacity from 24 to 39, so the limit ends equal to
    // the count.
    EXPECT_EQ(ZoneList->Delta(), 1);
}

TEST_F(ZoneListTest, BuildingAgainGivesTheSameTable) {
    BuildZoneList();
    // The second call has to replace the first table; if it appended, the count would be 78.
    BuildZoneList();
    ASSERT_EQ(ZoneList->Count(), 39);
    EXPECT_EQ(ZoneList->At(0)->Name, "GMT-0 Greenwich, U.K./Prime Meridian");
    EXPECT_EQ(ZoneList->At(38)->Name, "GMT+12:45 Chatham Islands");
}

} // namespace
