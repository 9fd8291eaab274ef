// The day a rule names, and whether a day lies in a rule's daylight-saving period.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "timecalc/calendar.h"
#include "timecalc/daylight_rule.h"

namespace {

namespace chr = std::chrono;

// Tests RuleDay, which turns an order, weekday, month and year into a day of the month, and
// DaylightSavingOn, which judges a day number against a rule's begin and end. RuleDay is compared
// with a short table and then with the standard library over the whole calendar. For
// DaylightSavingOn, each table row lists the spans of days expected inside the period, and
// ExpectPeriods sweeps that row's year against them. The two number weekdays differently: RuleDay
// takes Sunday as 0, a DaylightRule holds it as 1.
TEST(RuleDay, KnownDays) {
    struct Case {
        int order, weekday, month, year, day;
    };
    // Order 5 means the last such weekday, not a fifth one. October 1995 has Sundays on 1, 8, 15,
    // 22 and 29, so order 4 gives 22 and order 5 gives 29; February 1995 has just four Wednesdays,
    // so order 5 gives the fourth, 22.
    const Case cases[] = {
        {1, 0, 4, 1995, 2},   {5, 0, 10, 1995, 29}, {5, 0, 3, 1995, 26}, {2, 0, 10, 1995, 8},
        {4, 0, 10, 1995, 22}, {1, 6, 4, 1995, 1},   {5, 6, 9, 1995, 30}, {1, 0, 4, 1996, 7},
        {5, 4, 2, 1996, 29}, // last Thursday of February 1996 is the leap day
        {5, 3, 2, 1995, 22},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RuleDay(std::int16_t(c.order), std::int16_t(c.weekday), std::int16_t(c.month),
                          std::int16_t(c.year)),
                  c.day)
            << c.order << " " << c.weekday << " " << c.month << " " << c.year;
}

// Every order, weekday and month of every year against the standard library's
// indexed and last weekdays.
TEST(RuleDay, AgreesWithTheCivilCalendarFrom1600To3999) {
    for (int year = 1600; year <= 3999; ++year)
        for (unsigned month = 1; month <= 12; ++month)
            for (unsigned w = 0; w <= 6; ++w) {
                const chr::year_month ym{chr::year{year}, chr::month{month}};
                // Orders 1 to 4 exist in every month, since even 28 days hold each weekday four
                // times. A fifth may be absent, so order 5 is compared with the library's "last"
                // below.
                for (unsigned order = 1; order <= 4; ++order) {
                    const chr::year_month_day expected{
                        chr::year_month_weekday{ym / chr::weekday{w}[order]}};
                    ASSERT_EQ(RuleDay(std::int16_t(order), std::int16_t(w), std::int16_t(month),
                                      std::int16_t(year)),
                              static_cast<int>(unsigned(expected.day())))
                        << order << " " << w << " " << month << " " << year;
                }
                const chr::year_month_day last{
                    chr::year_month_weekday_last{ym / chr::weekday{w}[chr::last]}};
                ASSERT_EQ(RuleDay(5, std::int16_t(w), std::int16_t(month), std::int16_t(year)),
                          static_cast<int>(unsigned(last.day())))
                    << "last " << w << " " << month << " " << year;
            }
}

TEST(RuleDay, ArgumentsNamingNoDayGiveZero) {
    struct Case {
        int order, weekday, month, year;
    };
    // Each row breaks one argument. Order 0 names no day here, although in a DaylightRule it marks
    // a fixed day of the month; that case has to be handled outside RuleDay.
    const Case cases[] = {
        {0, 0, 4, 1995}, {6, 0, 4, 1995},  {-1, 0, 4, 1995}, {1, -1, 4, 1995}, {1, 7, 4, 1995},
        {1, 0, 0, 1995}, {5, 0, 13, 1995}, {1, 0, 4, 1599},  {5, 0, 1, 4000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RuleDay(std::int16_t(c.order), std::int16_t(c.weekday), std::int16_t(c.month),
                          std::int16_t(c.year)),
                  0)
            << c.order << " " << c.weekday << " " << c.month << " " << c.year;
}

// Both days belong to the year of the PeriodCase, so a period running over New Year takes two
// spans: one from 1 January and one up to 31 December.
struct Span {
    int firstDay, firstMonth, lastDay, lastMonth; // both inside the period
};

// The six numbers of a rule are order, day and month of the begin, then the same of the end. With
// order 0 the day field is a day of the month; with 1 to 5 it is a weekday, Sunday being 1.
struct PeriodCase {
    const char* what;
    DaylightRule rule;
    int year;
    std::vector<Span> inside; // empty: never in effect
};

// Used in failure messages. A number outside the calendar shows as 0.0.0, because DecodeDay gives
// zeros for it.
std::string DateText(DayNumber d) {
    std::int16_t day, month, year;
    DecodeDay(d, day, month, year);
    return std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(year);
}

// Sweeps the whole year: a day is in effect exactly when one of the spans holds it,
// which covers the first and last day of each span and the days just outside.
void ExpectPeriods(const PeriodCase& c) {
    const auto y = std::int16_t(c.year);
    for (DayNumber d = EncodeDay(1, 1, y); d <= EncodeDay(31, 12, y); ++d) {
        bool expected = false;
        // A day counts when any span holds it; with no spans the expectation stays false all year.
        for (const Span& s : c.inside)
            expected = expected ||
                       (d >= EncodeDay(std::int16_t(s.firstDay), std::int16_t(s.firstMonth), y) &&
                        d <= EncodeDay(std::int16_t(s.lastDay), std::int16_t(s.lastMonth), y));
        ASSERT_EQ(DaylightSavingOn(c.rule, d), expected) << c.what << " on " << DateText(d);
        const DaylightRule& r = c.rule;
        // The overload taking six separate words must give the same answer as the one taking the
        // struct, so a change to one has to be carried to the other.
        ASSERT_EQ(DaylightSavingOn(r.beginOrder, r.beginDay, r.beginMonth, r.endOrder, r.endDay,
                                   r.endMonth, d),
                  expected)
            << c.what << " (six words) on " << DateText(d);
    }
}

TEST(DaylightSavingOn, PeriodsOfTheBuiltInRules) {
    // The begin day is inside the period and the end day is not. Rule A in 1995 begins on Sunday 2
    // April and ends on Sunday 29 October, so its last day inside is 28 October. A begin month
    // later than the end month wraps over New Year: rule D in 1995 covers 1 January to 4 March,
    // the day before the first Sunday, and again 29 October to 31 December. Two years are needed
    // to tell "fourth" from "last": A and E end a week apart in 1995 but on the same day in 1996.
    const PeriodCase cases[] = {
        {"A first Sun Apr - last Sun Oct", {1, 1, 4, 5, 1, 10}, 1995, {{2, 4, 28, 10}}},
        {"A first Sun Apr - last Sun Oct", {1, 1, 4, 5, 1, 10}, 1996, {{7, 4, 26, 10}}},
        {"B last Sun Apr - last Sun Oct", {5, 1, 4, 5, 1, 10}, 1995, {{30, 4, 28, 10}}},
        {"B last Sun Apr - last Sun Oct", {5, 1, 4, 5, 1, 10}, 1996, {{28, 4, 26, 10}}},
        {"C last Sun Mar - last Sun Sep", {5, 1, 3, 5, 1, 9}, 1995, {{26, 3, 23, 9}}},
        {"C last Sun Mar - last Sun Sep", {5, 1, 3, 5, 1, 9}, 1996, {{31, 3, 28, 9}}},
        {"E last Sun Mar - fourth Sun Oct", {5, 1, 3, 4, 1, 10}, 1995, {{26, 3, 21, 10}}},
        {"E last Sun Mar - fourth Sun Oct", {5, 1, 3, 4, 1, 10}, 1996, {{31, 3, 26, 10}}},
        {"D last Sun Oct - first Sun Mar",
         {5, 1, 10, 1, 1, 3},
         1995,
         {{1, 1, 4, 3}, {29, 10, 31, 12}}},
        {"D last Sun Oct - first Sun Mar",
         {5, 1, 10, 1, 1, 3},
         1996,
         {{1, 1, 2, 3}, {27, 10, 31, 12}}},
        {"F second Sun Oct - second Sun Mar",
         {2, 1, 10, 2, 1, 3},
         1995,
         {{1, 1, 11, 3}, {8, 10, 31, 12}}},
        {"F second Sun Oct - second Sun Mar",
         {2, 1, 10, 2, 1, 3},
         1996,
         {{1, 1, 9, 3}, {13, 10, 31, 12}}},
        {"G last Sun Sep - last Sun Mar",
         {5, 1, 9, 5, 1, 3},
         1995,
         {{1, 1, 25, 3}, {24, 9, 31, 12}}},
        {"G last Sun Sep - last Sun Mar",
         {5, 1, 9, 5, 1, 3},
         1996,
         {{1, 1, 30, 3}, {29, 9, 31, 12}}},
        {"H second Sun Sep - third Sun Apr",
         {2, 1, 9, 3, 1, 4},
         1995,
         {{1, 1, 15, 4}, {10, 9, 31, 12}}},
        {"H second Sun Sep - third Sun Apr",
         {2, 1, 9, 3, 1, 4},
         1996,
         {{1, 1, 20, 4}, {8, 9, 31, 12}}},
        {"I second Sun Dec - last Sun Feb",
         {2, 1, 12, 5, 1, 2},
         1995,
         {{1, 1, 25, 2}, {10, 12, 31, 12}}},
        {"I second Sun Dec - last Sun Feb",
         {2, 1, 12, 5, 1, 2},
         1996,
         {{1, 1, 24, 2}, {8, 12, 31, 12}}},
        {"no rule", {0, 0, 0, 0, 0, 0}, 1995, {}},
        {"no rule", {0, 0, 0, 0, 0, 0}, 1996, {}},
    };
    for (const PeriodCase& c : cases)
        ExpectPeriods(c);
}

TEST(DaylightSavingOn, RulesOfOtherShapes) {
    // Wrapping over New Year depends on the months alone. From 20 May to 10 May the months are
    // equal, so the period is empty rather than nearly a whole year. As the end day is left out, 1
    // January to 31 December stops at 30 December.
    const PeriodCase cases[] = {
        // Each half reads its day field by its own order.
        {"15 Apr - last Sun Oct", {0, 15, 4, 5, 1, 10}, 1995, {{15, 4, 28, 10}}},
        {"first Sun Apr - 1 Oct", {1, 1, 4, 0, 1, 10}, 1995, {{2, 4, 30, 9}}},
        {"1 Nov - 1 Mar", {0, 1, 11, 0, 1, 3}, 1996, {{1, 1, 29, 2}, {1, 11, 31, 12}}},
        // Begin and end in one month count as a period inside the year.
        {"10 May - 20 May", {0, 10, 5, 0, 20, 5}, 1995, {{10, 5, 19, 5}}},
        {"20 May - 10 May", {0, 20, 5, 0, 10, 5}, 1995, {}},
        {"1 Jan - 31 Dec", {0, 1, 1, 0, 31, 12}, 1995, {{1, 1, 30, 12}}},
        // Begin month 0 turns the rule off whatever the other words hold.
        {"begin month 0", {1, 1, 0, 5, 1, 10}, 1995, {}},
        {"begin month 0, end in Mar", {5, 1, 0, 1, 1, 3}, 1996, {}},
        // A leap day exists only in leap years.
        {"29 Feb - 1 Oct, leap year", {0, 29, 2, 0, 1, 10}, 1996, {{29, 2, 30, 9}}},
    };
    for (const PeriodCase& c : cases)
        ExpectPeriods(c);
}

TEST(DaylightSavingOn, RulesNamingNoDayAreNeverInEffect) {
    // One half that names no day is enough to switch the whole rule off, even when the other half
    // is good. The same 29 February rule that works in 1996 above is off for all of 1995. The last
    // row puts the limits of a 16-bit word in each field.
    const PeriodCase cases[] = {
        {"begin order 6", {6, 1, 4, 5, 1, 10}, 1995, {}},
        {"end order -1", {1, 1, 4, -1, 1, 10}, 1995, {}},
        {"begin weekday 0", {1, 0, 4, 5, 1, 10}, 1995, {}},
        {"end weekday 8", {1, 1, 4, 5, 8, 10}, 1995, {}},
        {"begin month 13", {1, 1, 13, 5, 1, 10}, 1995, {}},
        {"begin month -4", {1, 1, -4, 5, 1, 10}, 1995, {}},
        {"end month 0", {1, 1, 4, 5, 1, 0}, 1995, {}},
        {"end month 13", {5, 1, 10, 1, 1, 13}, 1995, {}},
        {"31 Apr", {0, 31, 4, 5, 1, 10}, 1995, {}},
        {"end on day 0", {1, 1, 4, 0, 0, 10}, 1995, {}},
        {"29 Feb, common year", {0, 29, 2, 0, 1, 10}, 1995, {}},
        {"extreme words", {-32768, -32768, 32767, 32767, 32767, -32768}, 1995, {}},
    };
    for (const PeriodCase& c : cases)
        ExpectPeriods(c);
}

// Two rules that split every year at its last day: one is in effect from 1 January
// up to 31 December, the other on 31 December alone. Each day of the calendar must
// be in exactly the one its own date says, which needs the right year for it.
TEST(DaylightSavingOn, EveryDayOfTheCalendarIsJudgedInItsOwnYear) {
    // The end is excluded, so this rule covers 1 January to 30 December.
    const DaylightRule toLastDay{0, 1, 1, 0, 31, 12};
    // Begin month 12 is later than end month 1, so this one wraps: it starts on 31 December and
    // ends before 1 January, leaving a single day in each year.
    const DaylightRule lastDayOnly{0, 31, 12, 0, 1, 1};
    for (DayNumber d = FirstDay; d <= LastDay; ++d) {
        std::int16_t day, month, year;
        DecodeDay(d, day, month, year);
        // Taken from the decoded date, not from the rules. Day 144635 is 31 December 1995 and
        // belongs to the second rule; 144636 is 1 January 1996 and belongs to the first. A year
        // wrong by one at that border would fail here.
        const bool lastDay = day == 31 && month == 12;
        ASSERT_EQ(DaylightSavingOn(toLastDay, d), !lastDay) << DateText(d);
        ASSERT_EQ(DaylightSavingOn(lastDayOnly, d), lastDay) << DateText(d);
    }
}

TEST(DaylightSavingOn, DaysOutsideTheCalendarAreNeverInEffect) {
    const DaylightRule allYear{0, 1, 1, 0, 31, 12};
    // These two show that the rule does apply at both ends of the calendar, so the false results
    // below come from the day numbers. The upper one is 30 December because the end day itself is
    // outside.
    EXPECT_TRUE(DaylightSavingOn(allYear, EncodeDay(1, 1, 1600)));
    EXPECT_TRUE(DaylightSavingOn(allYear, EncodeDay(30, 12, 3999)));
    for (DayNumber d : {InvalidDay, -100, LastDay + 1})
        EXPECT_FALSE(DaylightSavingOn(allYear, d)) << d;
}

} // namespace
