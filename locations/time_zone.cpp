/*
 * Turns a fixed table of zones into the collection ZoneList, which stays null until BuildZoneList
 * has run. Each row becomes one heap object handed to the collection, with its own copy of the
 * caption, so the rows stay constant and the list keeps their order.
 */
#include "locations/time_zone.h"

std::unique_ptr<TCollection<TTimeZone>> ZoneList;

namespace {
// Hours and minutes carry the same sign, so the difference from Greenwich is hours * 60 + minutes
// with no special case: {-3, -30} is -210 minutes, {3, 45} is 225. The sign in the caption is the
// opposite one.
struct ZoneRow {
    const char* caption;
    std::int16_t hours, minutes, id;
};

// Whole-hour zones from Greenwich westward to the date line, then back from the east;
// the fractional zones follow. Trailing blanks are part of the captions.
// clang-format off
const ZoneRow kZones[kZoneCount] = {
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
// clang-format on
} // namespace

void BuildZoneList() {
    // The new, empty collection replaces the old one before the fill, so pointers to entries of an
    // earlier table are dead from here on. The 39 rows exceed the starting capacity of 24, so the
    // collection grows during the fill.
    ZoneList = std::make_unique<TCollection<TTimeZone>>(24, 1);
    for (const ZoneRow& z : kZones)
        ZoneList->Insert(std::make_unique<TTimeZone>(z.caption, z.hours, z.minutes, z.id));
}
