// Seconds-of-day arithmetic and the PC clock as a day number and time.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "timecalc/pc_clock.h"
#include "timecalc/time_of_day.h"

namespace {

// The parts are summed as seconds and whole days dropped, with no part rejected for being too
// large: 255:255:255 is 933555 seconds, and taking off ten days leaves 69555.
TEST(TimeOfDay, Encode) {
    struct Case {
        // Kept as int so that a failure message prints numbers; a std::uint8_t would usually be
        // streamed as a character.
        int h, m, s;
        TimeOfDay t;
    };
    const Case cases[] = {
        {0, 0, 0, 0},           {23, 59, 59, 86399},   {25, 0, 0, 3600},
        {24, 0, 0, 0},          {0, 75, 0, 4500},      {0, 0, 90, 90},
        {12, 30, 15, 45015},    {23, 255, 255, 11955}, // 82800 + 15300 + 255 wraps past midnight
        {255, 255, 255, 69555},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeTime(std::uint8_t(c.h), std::uint8_t(c.m), std::uint8_t(c.s)), c.t)
            << c.h << ":" << c.m << ":" << c.s;
}

TEST(TimeOfDay, DecodeEverySecondOfTheDay) {
    for (TimeOfDay t = 0; t < SecondsPerDay; ++t) {
        // 99 is out of range for all three, so an output left unwritten fails the checks below.
        std::uint8_t h = 99, m = 99, s = 99;
        DecodeTime(t, h, m, s);
        ASSERT_LT(h, 24) << t;
        ASSERT_LT(m, 60) << t;
        ASSERT_LT(s, 60) << t;
        ASSERT_EQ(EncodeTime(h, m, s), t);
    }
}

// SecondsPerDay is the first value past the valid range. The outputs start at 9 to show that they
// are really set to 0.
TEST(TimeOfDay, InvalidTimesDecodeToZero) {
    for (TimeOfDay t : {InvalidTime, -3600, SecondsPerDay, 1'000'000}) {
        std::uint8_t h = 9, m = 9, s = 9;
        DecodeTime(t, h, m, s);
        EXPECT_EQ(h, 0) << t;
        EXPECT_EQ(m, 0) << t;
        EXPECT_EQ(s, 0) << t;
    }
}

// Only the result wraps: 100 less 300 seconds is -200, which becomes 86200. A starting time
// outside the day is not brought into range but gives InvalidTime, even when nothing is added.
TEST(TimeOfDay, AddAndSubtractWrapAtMidnight) {
    struct Case {
        bool add;
        TimeOfDay t;
        int h, m, s;
        TimeOfDay result;
    };
    const Case cases[] = {
        {true, 86000, 0, 10, 0, 200},
        {true, 36000, 8, 0, 0, 64800},
        {true, 0, 24, 0, 0, 0},
        {true, 86399, 0, 0, 1, 0},
        {true, 43200, 23, 59, 59, 43199},
        {false, 100, 0, 5, 0, 86200},
        {false, 64800, 5, 0, 0, 46800},
        {false, 3600, 25, 0, 0, 0}, // 25 hours count as 1
        {false, 0, 0, 0, 0, 0},
        {false, 0, 0, 0, 1, 86399},
        {true, InvalidTime, 1, 0, 0, InvalidTime},
        {false, InvalidTime, 1, 0, 0, InvalidTime},
        {true, SecondsPerDay, 0, 0, 0, InvalidTime},
    };
    for (const Case& c : cases) {
        const auto h = std::uint8_t(c.h), m = std::uint8_t(c.m), s = std::uint8_t(c.s);
        EXPECT_EQ(c.add ? AddToTime(c.t, h, m, s) : SubtractFromTime(c.t, h, m, s), c.result)
            << (c.add ? "add " : "subtract ") << c.t << " " << c.h << ":" << c.m << ":" << c.s;
    }
}

TEST(PcClock, DayAndTimeOfAReading) {
    const PcClockReading reading{1995, 7, 4, 10, 0, 0, 99};
    // Day 0 is 1 January 1600. From there to 1 January 1995 is 144271 days, and 4 July is 184 days
    // further on.
    EXPECT_EQ(ClockDay(reading), 144455);
    EXPECT_EQ(ClockTime(reading), 36000); // hundredths dropped
    EXPECT_EQ(ClockTime(PcClockReading{1995, 7, 4, 23, 59, 59, 0}), 86399);
}

TEST(PcClock, ReadingsOutsideTheCalendarOrTheDay) {
    // The values must be checked at full width: day 65537 cut to 16 bits would pass as day 1.
    const PcClockReading badDates[] = {
        {1599, 12, 31, 0, 0, 0, 0}, {4000, 1, 1, 0, 0, 0, 0},  {70000, 1, 1, 0, 0, 0, 0},
        {1995, 2, 29, 0, 0, 0, 0},  {1995, 13, 1, 0, 0, 0, 0}, {1995, 1, 65537, 0, 0, 0, 0},
    };
    for (const PcClockReading& r : badDates)
        EXPECT_EQ(ClockDay(r), InvalidDay) << r.year << "-" << r.month << "-" << r.day;
    // The date is valid in all of these, so the time is rejected on its own account.
    const PcClockReading badTimes[] = {
        {1995, 7, 4, 24, 0, 0, 0}, {1995, 7, 4, -1, 0, 0, 0},  {1995, 7, 4, 0, 60, 0, 0},
        {1995, 7, 4, 0, 0, 60, 0}, {1995, 7, 4, 280, 0, 0, 0},
    };
    for (const PcClockReading& r : badTimes)
        EXPECT_EQ(ClockTime(r), InvalidTime) << r.hours << ":" << r.minutes << ":" << r.seconds;
}

TEST(PcClock, ReadsTheClock) {
    SetTestClock(PcClockReading{1996, 1, 1, 4, 30, 15, 50});
    EXPECT_EQ(ClockDay(), EncodeDay(1, 1, 1996));
    EXPECT_EQ(ClockTime(), EncodeTime(4, 30, 15));
    SetTestClock(PcClockReading{1600, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(ClockDay(), 0);
    EXPECT_EQ(ClockTime(), 0);
    // There is no fixture to do this here. The checks above are EXPECTs, so this line is reached
    // even when one fails.
    ClearTestClock();
}

} // namespace
