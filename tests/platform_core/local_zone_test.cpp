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

TEST(LocalZone, AReadingThatIsNoDateGivesNoZone) {
    ScopedTimeZone tz("Europe/London");
    for (const PcClockReading& at :
         {PcClockReading{}, At(2027, 13, 1, 0, 0), At(2027, 2, 30, 0, 0), At(2027, 1, 1, 24, 0)}) {
        SCOPED_TRACE(Text(at));
        EXPECT_FALSE(ReadLocalZone(at).known);
    }
}

} // namespace
