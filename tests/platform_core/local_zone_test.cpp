// The system's local zone: offsets and daylight flag at a wall-clock reading, for
// zones named by TZ and for /etc/localtime, checked against the C library, which
// keeps the clock by the same zone.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/core/local_zone.h"
#include "tests/support/clock_reading.h"
#include "tests/support/time_zone_env.h"

namespace {

std::string Text(const PcClockReading& r) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", r.year, r.month, r.day,
                  r.hours, r.minutes, r.seconds);
    return text;
}

// The C library's offset and daylight flag for the reading, as TZ stands now.
struct CView {
    long offset;
    bool daylight;
};
CView CLibrary(const PcClockReading& r) {
    std::tm local = LocalTmOf(r);
    std::mktime(&local);
    return {local.tm_gmtoff, local.tm_isdst > 0};
}

struct ZoneCase {
    const char* tz;
    PcClockReading at;
    int standardOffset;
    int currentOffset;
    bool daylight;
};

TEST(LocalZone, OffsetsAndDaylightOfNamedZones) {
    const ZoneCase cases[] = {
        {"Asia/Kathmandu", At(2027, 3, 20, 17, 45), 20700, 20700, false},   // +5:45
        {"Australia/Eucla", At(2027, 1, 15, 12, 0), 31500, 31500, false},   // +8:45
        {"Pacific/Marquesas", At(2027, 7, 1, 8, 0), -34200, -34200, false}, // -9:30
        {"America/New_York", At(2027, 1, 10, 9, 0), -18000, -18000, false},
        {"America/New_York", At(2027, 7, 4, 10, 0), -18000, -14400, true},
        {"Australia/Adelaide", At(2027, 1, 1, 12, 0), 34200, 37800, true},
        {"Australia/Lord_Howe", At(2027, 1, 15, 12, 0), 37800, 39600, true}, // 30 minutes
        {"Australia/Lord_Howe", At(2027, 7, 15, 12, 0), 37800, 37800, false},
        {"America/St_Johns", At(2027, 7, 4, 12, 0), -12600, -9000, true},
        {"Asia/Tokyo", At(2027, 7, 4, 12, 0), 32400, 32400, false},
        {"UTC", At(2027, 7, 4, 12, 0), 0, 0, false},
        {":Europe/Berlin", At(2027, 7, 4, 12, 0), 3600, 7200, true},
        // Rules spelt out in TZ itself, with no file behind them.
        {"<+0545>-5:45", At(2027, 7, 4, 12, 0), 20700, 20700, false},
        {"EST5EDT,M3.2.0,M11.1.0", At(2027, 7, 4, 12, 0), -18000, -14400, true},
        {"PST8", At(1995, 7, 4, 10, 0), -28800, -28800, false},
        // The C library keeps the clock on Greenwich time for these.
        {"", At(2027, 7, 4, 12, 0), 0, 0, false},
        {"Nowhere/Else", At(2027, 7, 4, 12, 0), 0, 0, false},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(std::string("TZ=\"") + c.tz + "\" at " + Text(c.at));
        ScopedTimeZone tz(c.tz);
        const LocalZoneReading z = ReadLocalZone(c.at);
        ASSERT_TRUE(z.known);
        EXPECT_EQ(z.standardOffset, c.standardOffset);
        EXPECT_EQ(z.currentOffset, c.currentOffset);
        EXPECT_EQ(z.daylight, c.daylight);
    }
}

// The offset the clock keeps and the daylight flag agree with the C library for
// every zone, every month, and the system's own zone (TZ unset).
TEST(LocalZone, AgreesWithTheCLibraryAllYear) {
    const char* zones[] = {nullptr,
                           "Europe/London",
                           "Europe/Dublin",
                           "America/Santiago",
                           "Australia/Lord_Howe",
                           "Antarctica/Troll",
                           "America/Sao_Paulo",
                           "Pacific/Chatham",
                           "Asia/Tehran",
                           "Africa/Casablanca"};
    for (const char* name : zones) {
        ScopedTimeZone tz(name);
        for (int year : {1995, 2027}) {
            for (int month = 1; month <= 12; ++month) {
                const PcClockReading at = At(year, month, 15, 12, 0);
                SCOPED_TRACE(std::string("TZ=") + (name ? name : "(unset)") + " at " + Text(at));
                const LocalZoneReading z = ReadLocalZone(at);
                const CView c = CLibrary(at);
                ASSERT_TRUE(z.known);
                EXPECT_EQ(z.currentOffset, c.offset);
                EXPECT_EQ(z.daylight, c.daylight);
            }
        }
    }
}

// Readings that walk across a change of the zone, and a change of TZ between two
// readings, are answered for the moment and zone they name, not from the answer
// before.
TEST(LocalZone, KeptAnswerEndsAtTheZonesChangeAndAtAChangeOfTz) {
    ScopedTimeZone tz("America/New_York");
    struct Step {
        PcClockReading at;
        int currentOffset;
    };
    // Daylight saving starts 14 March 2027 at 02:00 and ends 7 November at 02:00.
    const Step steps[] = {
        {At(2027, 3, 14, 1, 0), -18000},    {At(2027, 3, 14, 1, 59, 59), -18000},
        {At(2027, 3, 14, 3, 0), -14400},    {At(2027, 3, 14, 1, 59, 59), -18000},
        {At(2027, 3, 14, 3, 0, 1), -14400}, {At(2027, 11, 7, 0, 59, 59), -14400},
        {At(2027, 11, 7, 3, 0), -18000},    {At(2027, 7, 4, 12, 0), -14400},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(Text(s.at));
        EXPECT_EQ(ReadLocalZone(s.at).currentOffset, s.currentOffset);
    }
    ScopedTimeZone::Set("Asia/Kathmandu");
    EXPECT_EQ(ReadLocalZone(At(2027, 7, 4, 12, 0)).currentOffset, 20700);
    ScopedTimeZone::Set(nullptr);
    EXPECT_EQ(ReadLocalZone(At(2027, 7, 4, 12, 0)).currentOffset,
              CLibrary(At(2027, 7, 4, 12, 0)).offset);
    ScopedTimeZone::Set("Asia/Tokyo");
    EXPECT_EQ(ReadLocalZone(At(2027, 7, 4, 12, 0)).currentOffset, 32400);
}

// The hour skipped when daylight saving starts and the one repeated when it ends
// still give one of the two offsets around them.
TEST(LocalZone, ReadingsAroundAChangeGiveAnOffsetOfEitherSide) {
    ScopedTimeZone tz("America/New_York");
    for (const PcClockReading& at : {At(2027, 3, 14, 2, 30), At(2027, 11, 7, 1, 30)}) {
        SCOPED_TRACE(Text(at));
        const LocalZoneReading z = ReadLocalZone(at);
        ASSERT_TRUE(z.known);
        EXPECT_TRUE(z.currentOffset == -18000 || z.currentOffset == -14400) << z.currentOffset;
        EXPECT_EQ(z.standardOffset, -18000);
        EXPECT_EQ(z.daylight, z.currentOffset == -14400);
    }
    // And the next reading past the change is right again.
    EXPECT_EQ(ReadLocalZone(At(2027, 3, 14, 3, 30)).currentOffset, -14400);
    EXPECT_EQ(ReadLocalZone(At(2027, 11, 7, 2, 30)).currentOffset, -18000);
}

// A reading of the system's clock is answered for its instant: the two
// occurrences of New York's repeated 01:30 get their own offsets, in either
// order, and a date and time alone get the first.
TEST(LocalZone, AReadingThatKnowsItsInstantIsAnsweredForIt) {
    ScopedTimeZone tz("America/New_York");
    const long long change = 1825567200; // 7 November 2027 06:00 Greenwich
    const struct {
        long long instant;
        int currentOffset;
    } steps[] = {{change + 1800, -18000}, {change - 1800, -14400}, {change + 1800, -18000},
                 {change - 1, -14400},    {change, -18000},        {change - 1800, -14400}};
    for (const auto& s : steps) {
        const PcClockReading r = ReadingAt(s.instant);
        ASSERT_TRUE(r.instantKnown);
        const LocalZoneReading z = ReadLocalZone(r);
        EXPECT_EQ(z.currentOffset, s.currentOffset) << s.instant;
        EXPECT_EQ(z.standardOffset, -18000);
        EXPECT_EQ(z.daylight, s.currentOffset == -14400);
        // The same date and time without the instant: the first occurrence.
        PcClockReading wall = r;
        wall.instantKnown = false;
        EXPECT_EQ(ReadLocalZone(wall).currentOffset,
                  Text(r) >= "2027-11-07 01:00:00" && Text(r) < "2027-11-07 02:00:00"
                      ? -14400
                      : s.currentOffset)
            << Text(r);
    }
}

// Local times as instants: the first of two where the clock is put back, moved
// on by the jump where it skips, in zones on both sides of Greenwich and with a
// half-hour change (the suite's zone data, 2027).
TEST(LocalZone, ResolvedLocalTimesTakeTheFirstOfTwoAndMoveOverAGap) {
    struct Case {
        const char* tz;
        PcClockReading at;
        long long instant;
        bool firstOfTwo;
        int skipped;
    };
    const Case cases[] = {
        // New York: back from 02:00 EDT to 01:00 EST on 7 November, on from 02:00 to
        // 03:00 on 14 March.
        {"America/New_York", At(2027, 11, 7, 0, 59), 1825567200 - 3660, false, 0},
        {"America/New_York", At(2027, 11, 7, 1, 0), 1825567200 - 3600, true, 0},
        {"America/New_York", At(2027, 11, 7, 1, 30), 1825567200 - 1800, true, 0},
        {"America/New_York", At(2027, 11, 7, 1, 59, 59), 1825567200 - 1, true, 0},
        {"America/New_York", At(2027, 11, 7, 2, 0), 1825567200 + 3600, false, 0},
        {"America/New_York", At(2027, 3, 14, 1, 59), 1805007600 - 60, false, 0},
        {"America/New_York", At(2027, 3, 14, 2, 0), 1805007600, false, 3600},
        {"America/New_York", At(2027, 3, 14, 2, 30), 1805007600 + 1800, false, 3600},
        {"America/New_York", At(2027, 3, 14, 3, 0), 1805007600, false, 0},
        // Berlin: back from 03:00 to 02:00 on 31 October, on from 02:00 to 03:00 on
        // 28 March.
        {"Europe/Berlin", At(2027, 10, 31, 2, 30), 1824944400 - 1800, true, 0},
        {"Europe/Berlin", At(2027, 10, 31, 3, 0), 1824944400 + 3600, false, 0},
        {"Europe/Berlin", At(2027, 3, 28, 2, 30), 1806195600 + 1800, false, 3600},
        // Lord Howe: back from 02:00 to 01:30 on 4 April, on from 02:00 to 02:30 on
        // 3 October.
        {"Australia/Lord_Howe", At(2027, 4, 4, 1, 29), 1806764400 - 1860, false, 0},
        {"Australia/Lord_Howe", At(2027, 4, 4, 1, 45), 1806764400 - 900, true, 0},
        {"Australia/Lord_Howe", At(2027, 4, 4, 2, 0), 1806764400 + 1800, false, 0},
        {"Australia/Lord_Howe", At(2027, 10, 3, 2, 15), 1822491000 + 900, false, 1800},
        {"Australia/Lord_Howe", At(2027, 10, 3, 2, 30), 1822491000, false, 0},
        // Santiago: back from midnight to 23:00 on 3 April, on from midnight to
        // 01:00 on 5 September.
        {"America/Santiago", At(2027, 4, 3, 23, 30), 1806807600 - 1800, true, 0},
        {"America/Santiago", At(2027, 4, 4, 0, 0), 1806807600 + 3600, false, 0},
        {"America/Santiago", At(2027, 9, 5, 0, 30), 1820116800 + 1800, false, 3600},
        // St. John's, three and a half hours behind: back at 02:00 on 7 November.
        {"America/St_Johns", At(2027, 11, 7, 1, 30), 1825560000, true, 0},
        {"Asia/Tokyo", At(2027, 11, 7, 1, 30), 1825518600, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tz) + " at " + Text(c.at));
        ScopedTimeZone tz(c.tz);
        const LocalTime t = ResolveLocalTime(c.at);
        ASSERT_TRUE(t.known);
        EXPECT_EQ(t.instant, c.instant);
        EXPECT_EQ(t.firstOfTwo, c.firstOfTwo);
        EXPECT_EQ(t.skippedSeconds, c.skipped);
        // The instant read back is the time asked for, moved on by the jump.
        const PcClockReading back = ReadingAt(t.instant);
        EXPECT_EQ(WallSeconds(back) - WallSeconds(c.at), c.skipped);
        EXPECT_EQ(back.utcOffset, t.offset);
    }
    EXPECT_FALSE(ResolveLocalTime(At(2027, 2, 30, 1, 0)).known);
}

TEST(LocalZone, AReadingThatIsNoDateGivesNoZone) {
    ScopedTimeZone tz("Europe/London");
    for (const PcClockReading& at :
         {PcClockReading{}, At(2027, 13, 1, 0, 0), At(2027, 2, 30, 0, 0), At(2027, 1, 1, 24, 0)}) {
        SCOPED_TRACE(Text(at));
        EXPECT_FALSE(ReadLocalZone(at).known);
    }
}

} // namespace
