// The PC clock, the test clock and the clock text of the environment.
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "tests/support/clock_reading.h"

namespace {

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
    std::time_t before = std::time(nullptr);
    PcClockReading r = ReadPcClock();
    std::time_t after = std::time(nullptr);
    std::time_t read = AsLocalTime(r);
    // The reading must fall between the two times taken around it, with one second of slack at the
    // lower end.
    EXPECT_GE(read, before - 1);
    EXPECT_LE(read, after);
    EXPECT_GE(r.hundredths, 0);
    EXPECT_LE(r.hundredths, 99);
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
    std::time_t before = std::time(nullptr);
    // A clock fixed at some default past reading would lie far below this bound.
    EXPECT_GE(AsLocalTime(ReadPcClock()), before - 1);
}

} // namespace
