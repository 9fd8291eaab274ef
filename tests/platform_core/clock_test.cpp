// The PC clock, the test clock and the clock text of the environment.
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "tests/support/clock_reading.h"
#include "tests/support/time_zone_env.h"

namespace {

// The system clock's second, read as the program reads it: time(2) may come from a
// coarser clock that lags a precise reading by a tick.
std::time_t Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
}

// Hundredths count too, so a test clock that ran on even slightly would be noticed.
bool Same(const PcClockReading& a, const PcClockReading& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hours == b.hours &&
           a.minutes == b.minutes && a.seconds == b.seconds && a.hundredths == b.hundredths;
}

// Whole seconds only, since the hundredths have no place in a time_t. mktime may adjust its
// argument, hence the local copy.
std::time_t AsLocalTime(const PcClockReading& r) {
    std::tm t = LocalTmOf(r);
    return std::mktime(&t);
}

// Leaves no test clock behind, from either source.
class ClockTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    // The variable must be removed before the environment is read again, or the old clock would be
    // taken up once more. SetUp needs this as well, for a value the test process was started with.
    static void Reset() {
        ClearTestClock();
        unsetenv("HORALUX_TEST_CLOCK");
        RereadTestClockEnvironment();
    }
};

TEST_F(ClockTest, RealClockIsTheLocalTimeNow) {
    std::time_t before = Now();
    PcClockReading r = ReadPcClock();
    std::time_t after = Now();
    std::time_t read = AsLocalTime(r);
    EXPECT_GE(read, before - 1);
    EXPECT_LE(read, after);
    EXPECT_GE(r.hundredths, 0);
    EXPECT_LE(r.hundredths, 99);
}

// The system's clock gives the instant it read and the zone's offset then, and
// the date and time are that instant's in the zone.
TEST_F(ClockTest, RealClockKnowsItsInstantAndOffset) {
    ScopedTimeZone tz("America/New_York");
    const std::time_t before = Now();
    const PcClockReading r = ReadPcClock();
    const std::time_t after = Now();
    ASSERT_TRUE(r.instantKnown);
    EXPECT_GE(r.instant, before);
    EXPECT_LE(r.instant, after);
    EXPECT_TRUE(r.utcOffset == -18000 || r.utcOffset == -14400) << r.utcOffset;
    EXPECT_EQ(WallSeconds(r) - r.instant, r.utcOffset);
}

// A test instant reads as the system's zone has it at each reading: the hour
// New York repeats on 7 November 2027 (the change at 06:00 Greenwich) reads
// 01:30 twice, with two offsets.
TEST_F(ClockTest, TestInstantReadsThroughTheSystemsZone) {
    ScopedTimeZone tz("America/New_York");
    const struct {
        long long instant;
        PcClockReading wall;
        int offset;
    } cases[] = {
        {1825567200 - 1800, {2027, 11, 7, 1, 30, 0, 0}, -14400},
        {1825567200 + 1800, {2027, 11, 7, 1, 30, 0, 0}, -18000},
        {1825567200 - 1, {2027, 11, 7, 1, 59, 59, 0}, -14400},
        {1825567200, {2027, 11, 7, 1, 0, 0, 0}, -18000},
    };
    for (const auto& c : cases) {
        SetTestInstant(c.instant);
        const PcClockReading r = ReadPcClock();
        EXPECT_TRUE(Same(r, c.wall)) << c.instant;
        EXPECT_TRUE(r.instantKnown);
        EXPECT_EQ(r.instant, c.instant);
        EXPECT_EQ(r.utcOffset, c.offset) << c.instant;
        EXPECT_TRUE(Same(ReadingAt(c.instant), c.wall));
    }
    ScopedTimeZone::Set("Asia/Tokyo"); // read again at the next reading
    EXPECT_TRUE(Same(ReadPcClock(), PcClockReading{2027, 11, 7, 15, 0, 0, 0}));
    EXPECT_EQ(ReadPcClock().utcOffset, 32400);
    // A clock set by its date and time knows no instant; it replaces the instant.
    SetTestClock(At(1995, 7, 4, 10, 0));
    EXPECT_FALSE(ReadPcClock().instantKnown);
    SetTestInstant(0);
    ClearTestClock();
    EXPECT_NE(ReadPcClock().year, 1970);
}

TEST_F(ClockTest, TestClockStandsInUntilCleared) {
    const PcClockReading fixed{1995, 3, 26, 1, 59, 58, 42};
    SetTestClock(fixed);
    EXPECT_TRUE(Same(ReadPcClock(), fixed));
    EXPECT_TRUE(Same(ReadPcClock(), fixed)); // it does not run on
    ClearTestClock();
    EXPECT_NE(ReadPcClock().year, 1995);
}

// Century years are leap years only when divisible by 400, so February 29 passes in 2000 and fails
// in 1900. Fields have fixed widths, so a one-digit month or an outer space is refused.
TEST_F(ClockTest, ClockTextParsesOnlyRealDatesAndTimes) {
    struct Case {
        const char* text;
        bool ok;
        PcClockReading expected;
    } cases[] = {
        {"1995-07-04 14:05:09", true, {1995, 7, 4, 14, 5, 9, 0}},
        {"2024-02-29 23:59:59", true, {2024, 2, 29, 23, 59, 59, 0}},
        {"2000-02-29 00:00:00", true, {2000, 2, 29, 0, 0, 0, 0}},
        {"1900-02-29 00:00:00", false, {}},
        {"2023-02-29 00:00:00", false, {}},
        {"2023-04-31 00:00:00", false, {}},
        {"2023-13-01 00:00:00", false, {}},
        {"2023-00-10 00:00:00", false, {}},
        {"2023-01-00 00:00:00", false, {}},
        {"2023-01-01 24:00:00", false, {}},
        {"2023-01-01 12:60:00", false, {}},
        {"2023-01-01 12:00:60", false, {}},
        {"2023-1-01 12:00:00", false, {}},
        {" 2023-01-01 12:00:00", false, {}},
        {"2023-01-01 12:00:00 ", false, {}},
        {"2023-01-01T12:00:00", false, {}},
        {"+023-01-01 12:00:00", false, {}},
        {"2023-01-01", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        // The start value differs from every expected one: a refused text must leave all seven
        // fields as they were, and an accepted one must also replace the 7 hundredths by 0.
        PcClockReading r{1, 2, 3, 4, 5, 6, 7};
        EXPECT_EQ(ParseClockText(c.text, &r), c.ok) << "\"" << c.text << "\"";
        EXPECT_TRUE(Same(r, c.ok ? c.expected : PcClockReading{1, 2, 3, 4, 5, 6, 7}))
            << "\"" << c.text << "\"";
    }
    PcClockReading r;
    // Null is what getenv gives for a variable that isn't set.
    EXPECT_FALSE(ParseClockText(nullptr, &r));
}

TEST_F(ClockTest, EnvironmentClockHoldsForTheProcess) {
    setenv("HORALUX_TEST_CLOCK", "1999-12-31 23:59:30", 1);
    RereadTestClockEnvironment();
    const PcClockReading expected{1999, 12, 31, 23, 59, 30, 0};
    EXPECT_TRUE(Same(ReadPcClock(), expected));

    unsetenv("HORALUX_TEST_CLOCK"); // read once: a later change does not count
    EXPECT_TRUE(Same(ReadPcClock(), expected));

    const PcClockReading fixed{2001, 1, 1, 0, 0, 0, 0};
    SetTestClock(fixed); // the set clock goes first
    EXPECT_TRUE(Same(ReadPcClock(), fixed));
    // Clearing removes only the set clock; the environment's clock beneath it shows again.
    ClearTestClock();
    EXPECT_TRUE(Same(ReadPcClock(), expected));
}

TEST_F(ClockTest, MalformedEnvironmentClockLeavesTheRealClock) {
    setenv("HORALUX_TEST_CLOCK", "yesterday", 1);
    RereadTestClockEnvironment();
    std::time_t before = Now();
    EXPECT_GE(AsLocalTime(ReadPcClock()), before - 1);
}

} // namespace
