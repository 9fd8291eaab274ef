// Day numbers against an independent calendar (the standard library's civil
// calendar), the fixed values the rest of the program relies on, and invalid dates.
#include <chrono>

#include <gtest/gtest.h>

#include "timecalc/calendar.h"

namespace {

namespace chr = std::chrono;

// Checks the conversions between day numbers and dates by walking the calendar from 1 January 1600
// to 31 December 3999 with a counter that goes up by one per day. At each step the counter, the
// standard library's civil date and the functions under test have to agree in both directions.
// Shorter tables then pin known numbers, dates that don't exist, numbers outside the range, and
// shifts that cross either end. Date just carries the three 16-bit words that DecodeDay fills
// through references.
struct Date {
    std::int16_t day, month, year;
};

// The library takes month and day as unsigned, hence the casts; a negative value would turn into a
// huge one, so pass real dates only. The tables of invalid dates don't go through here.
chr::sys_days Civil(int day, int month, int year) {
    return chr::sys_days{chr::year{year} / chr::month{static_cast<unsigned>(month)} /
                         chr::day{static_cast<unsigned>(day)}};
}

TEST(Calendar, EveryDayFrom1600To3999MatchesTheCivilCalendar) {
    const chr::sys_days origin = Civil(1, 1, 1600);
    // 1 January 1600 is day 0. The counter moves on in the innermost loop alone, so it depends on
    // the month lengths and on nothing else.
    DayNumber expected = 0;
    for (std::int16_t year = 1600; year <= 3999; ++year) {
        for (std::int16_t month = 1; month <= 12; ++month) {
            const std::int16_t length = MonthLength(month, year);
            const unsigned civilLength = static_cast<unsigned>(
                (chr::year_month_day_last{chr::year{year} / chr::month{unsigned(month)} /
                                          chr::last})
                    .day());
            // Checked before the days are walked, because length bounds the next loop: one wrong
            // month would shift every later number. ASSERT ends the test at the first mismatch
            // instead of reporting it for hundreds of thousands of days.
            ASSERT_EQ(length, static_cast<std::int16_t>(civilLength)) << month << "/" << year;
            for (std::int16_t day = 1; day <= length; ++day, ++expected) {
                const chr::sys_days civil = Civil(day, month, year);
                ASSERT_EQ((civil - origin).count(), expected);
                ASSERT_EQ(EncodeDay(day, month, year), expected)
                    << day << "." << month << "." << year;
                // Cleared for each day, so a field DecodeDay failed to write can't pass with the
                // previous day's value.
                Date back{};
                DecodeDay(expected, back.day, back.month, back.year);
                ASSERT_EQ(back.day, day) << expected;
                ASSERT_EQ(back.month, month) << expected;
                ASSERT_EQ(back.year, year) << expected;
                // c_encoding counts from Sunday 0 to Saturday 6, the numbering WeekdayOf has to
                // share.
                ASSERT_EQ(WeekdayOf(expected), static_cast<int>(chr::weekday{civil}.c_encoding()))
                    << expected;
            }
        }
    }
    // The counter ends one past the last day, so LastDay is one less: 876581.
    EXPECT_EQ(expected - 1, LastDay);
}

TEST(Calendar, KnownDayNumbers) {
    struct Case {
        Date date;
        DayNumber number;
    };
    // 1 January 1995 by hand: 395 years of 365 days are 144175, plus 96 leap days (99 multiples of
    // four from 1600 to 1992, less 1700, 1800 and 1900), which gives 144271. 4 July is 184 days
    // later, 144455.
    const Case cases[] = {
        {{1, 1, 1600}, 0},        {{31, 1, 1600}, 30},    {{1, 2, 1600}, 31},
        {{29, 2, 1600}, 59},      {{1, 3, 1600}, 60},     {{1, 1, 1601}, 366},
        {{1, 1, 1995}, 144271},   {{4, 7, 1995}, 144455}, {{29, 2, 2000}, 146156},
        {{31, 12, 3999}, 876581},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeDay(c.date.day, c.date.month, c.date.year), c.number)
            << c.date.day << "." << c.date.month << "." << c.date.year;
        Date back{};
        DecodeDay(c.number, back.day, back.month, back.year);
        EXPECT_EQ(back.day, c.date.day) << c.number;
        EXPECT_EQ(back.month, c.date.month) << c.number;
        EXPECT_EQ(back.year, c.date.year) << c.number;
    }
}

TEST(Calendar, InvalidDatesGiveInvalidDay) {
    // Both years next to the range are here, as are zero and negative words; 1900 is no leap year,
    // being divisible by 100 but not by 400.
    const Date invalid[] = {
        {29, 2, 1900},  {29, 2, 1995}, {31, 4, 1995}, {31, 6, 1995}, {1, 1, 1599},
        {31, 12, 1599}, {1, 1, 4000},  {0, 1, 1995},  {-1, 1, 1995}, {32, 1, 1995},
        {1, 0, 1995},   {1, 13, 1995}, {1, -1, 1995}, {1, 1, -1600},
    };
    for (const Date& d : invalid) {
        EXPECT_FALSE(DateIsValid(d.day, d.month, d.year))
            << d.day << "." << d.month << "." << d.year;
        EXPECT_EQ(EncodeDay(d.day, d.month, d.year), InvalidDay)
            << d.day << "." << d.month << "." << d.year;
        // 7 is one past Saturday and stands for "no weekday".
        EXPECT_EQ(WeekdayOfDate(d.day, d.month, d.year), 7)
            << d.day << "." << d.month << "." << d.year;
    }
    EXPECT_TRUE(DateIsValid(29, 2, 2000));
    EXPECT_TRUE(DateIsValid(29, 2, 1600));
    EXPECT_TRUE(DateIsValid(31, 12, 3999));
}

TEST(Calendar, NumbersOutsideTheCalendarDecodeToZero) {
    for (DayNumber n : {InvalidDay, -2, LastDay + 1, 2'000'000'000}) {
        // Starts at nines, so a DecodeDay that left its outputs alone for a bad number would fail.
        Date d{9, 9, 9};
        DecodeDay(n, d.day, d.month, d.year);
        EXPECT_EQ(d.day, 0) << n;
        EXPECT_EQ(d.month, 0) << n;
        EXPECT_EQ(d.year, 0) << n;
        EXPECT_EQ(WeekdayOf(n), 7) << n;
    }
}

TEST(Calendar, LeapYearsAndMonthLengths) {
    struct Case {
        std::int16_t year;
        bool leap;
    };
    for (const Case& c :
         {Case{1600, true}, Case{1700, false}, Case{1900, false}, Case{1995, false},
          Case{1996, true}, Case{2000, true}, Case{2100, false}, Case{2400, true}}) {
        EXPECT_EQ(YearIsLeap(c.year), c.leap) << c.year;
        EXPECT_EQ(MonthLength(2, c.year), c.leap ? 29 : 28) << c.year;
    }
    const std::int16_t lengths1995[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (std::int16_t m = 1; m <= 12; ++m)
        EXPECT_EQ(MonthLength(m, 1995), lengths1995[m - 1]) << m;
    // A month that doesn't exist has length 0, not an error value.
    for (std::int16_t m : {0, 13, -1, 255})
        EXPECT_EQ(MonthLength(m, 1995), 0) << m;
}

TEST(Calendar, ShiftDate) {
    struct Case {
        DayNumber from;
        std::int16_t days;
        DayNumber to;
    };
    // InvalidDay stays InvalidDay whatever is added. Other numbers are plainly summed, so one
    // outside the calendar can come back in: -2 plus 2 is FirstDay. The last case expects the sum
    // to wrap around at the top of 32 bits.
    const Case cases[] = {
        {EncodeDay(31, 12, 1995), 1, EncodeDay(1, 1, 1996)},
        {EncodeDay(1, 3, 1996), -1, EncodeDay(29, 2, 1996)},
        {EncodeDay(1, 3, 1995), -1, EncodeDay(28, 2, 1995)},
        {EncodeDay(4, 7, 1995), 0, EncodeDay(4, 7, 1995)},
        {EncodeDay(1, 1, 1995), 365, EncodeDay(1, 1, 1996)},
        {InvalidDay, 1, InvalidDay},
        {InvalidDay, -1, InvalidDay},
        {InvalidDay, 0, InvalidDay},
        // The day number plus the days, also where the sum names no date.
        {FirstDay, -1, -1},
        {FirstDay, -2, -2},
        {LastDay, 1, LastDay + 1},
        {LastDay, 32767, LastDay + 32767},
        {LastDay + 5, -10, LastDay - 5},
        {-5, 3, -2},
        {-2, 2, FirstDay},
        {2147483647, 1, -2147483647 - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShiftDate(c.from, c.days), c.to) << c.from << " " << c.days;
}

TEST(Calendar, Weekdays) {
    EXPECT_EQ(WeekdayOf(0), 6); // 1 January 1600, a Saturday
    EXPECT_EQ(WeekdayOfDate(2, 4, 1995), 0);
    EXPECT_EQ(WeekdayOfDate(1, 4, 1995), 6);
    EXPECT_EQ(WeekdayOfDate(4, 7, 1995), 2);
    EXPECT_EQ(WeekdayOfDate(31, 12, 3999), 5);
    EXPECT_EQ(WeekdayOf(InvalidDay), 7);
}

} // namespace
