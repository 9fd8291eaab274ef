#include "timecalc/daylight_rule.h"

namespace {

// Days of the year before the 1st of each month, and the month lengths, for common
// and leap years.
constexpr int kDaysBefore[2][12] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
};
constexpr int kMonthLength[2][12] = {
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

// A year of the calendar: its number and the day number of its 1 January.
struct CalendarYear {
    std::int16_t year;
    DayNumber newYear;
    int leap; // 1 in a leap year
};

// Day number of 1 January of the year `y` (0..2399) years after 1600: 365 days a
// year and one more for each leap year before it (1600 itself is one).
constexpr DayNumber NewYearAfter(std::uint32_t y) {
    return static_cast<DayNumber>(365 * y + (y + 3) / 4 - (y + 99) / 100 + (y + 399) / 400);
}

// The year holding the valid day `d`.
CalendarYear YearOf(DayNumber d) {
    // 400 years have 146097 days; the estimate is at most one year off either way.
    std::uint32_t y = static_cast<std::uint32_t>(d) * 400u / 146097u;
    DayNumber newYear = NewYearAfter(y);
    DayNumber next = NewYearAfter(y + 1);
    if (newYear > d) {
        --y;
        next = newYear;
        newYear = NewYearAfter(y);
    } else if (next <= d) {
        ++y;
        newYear = next;
        next = NewYearAfter(y + 1);
    }
    return {static_cast<std::int16_t>(FirstYear + static_cast<int>(y)), newYear,
            next - newYear == 366 ? 1 : 0};
}

bool WeekdayRuleValid(std::int16_t order, std::int16_t weekday) {
    return order >= 1 && order <= 5 && weekday >= 0 && weekday <= 6;
}

// The day of the month of a weekday rule (order 1..5, weekday w 0..6, both checked)
// in a month of `length` days whose 1st falls on weekday f.
int WeekdayRuleDay(int order, int w, int f, int length) {
    if (order == 5) {
        const int g = (f + length - 1) % 7; // weekday of the last day
        return g >= w ? length - (g - w) : length - (g - w + 7);
    }
    const int k = 7 * (order - 1);
    if (f == w)
        return 1 + k;
    if (f > w)
        return 8 - f + w + k;
    return w - f + 1 + k;
}

// The day number one half of a rule names in year `y`, or InvalidDay when it
// names none.
DayNumber RuleHalfDay(std::int16_t order, std::int16_t day, std::int16_t month,
                      const CalendarYear& y) {
    if (month < 1 || month > 12)
        return InvalidDay;
    const DayNumber first = y.newYear + kDaysBefore[y.leap][month - 1];
    const int length = kMonthLength[y.leap][month - 1];
    if (order == 0)
        return day >= 1 && day <= length ? first + day - 1 : InvalidDay;
    // The rule counts weekdays from 1 (Sunday), the calendar from 0.
    const std::int16_t weekday = static_cast<std::int16_t>(day - 1);
    if (!WeekdayRuleValid(order, weekday))
        return InvalidDay;
    const int f = static_cast<int>(static_cast<std::uint32_t>(first + 6) % 7u); // first is valid
    return first + WeekdayRuleDay(order, weekday, f, length) - 1;
}

} // namespace

std::int16_t RuleDay(std::int16_t order, std::int16_t weekday, std::int16_t month,
                     std::int16_t year) {
    if (!WeekdayRuleValid(order, weekday))
        return 0;
    const DayNumber first = EncodeDay(1, month, year);
    if (first == InvalidDay)
        return 0;
    return static_cast<std::int16_t>(
        WeekdayRuleDay(order, weekday, WeekdayOf(first), MonthLength(month, year)));
}

namespace {

// A rule's first and last day in one year, and that year.
struct RulePeriod {
    DaylightRule rule;
    DayNumber newYear = 0;     // the year runs from here
    DayNumber nextNewYear = 0; // up to here
    DayNumber begin = InvalidDay;
    DayNumber end = InvalidDay;
    bool made = false;
};

// The period of `rule` in the year of the valid day `d`. The last answer is kept:
// the display asks about one location again and again, and a rule's days change
// only with the year.
const RulePeriod& PeriodFor(const DaylightRule& rule, DayNumber d) {
    thread_local RulePeriod last;
    if (last.made && last.rule == rule && last.newYear <= d && d < last.nextNewYear)
        return last;
    const CalendarYear year = YearOf(d);
    last.rule = rule;
    last.newYear = year.newYear;
    last.nextNewYear = year.newYear + 365 + year.leap;
    last.begin = RuleHalfDay(rule.beginOrder, rule.beginDay, rule.beginMonth, year);
    last.end = RuleHalfDay(rule.endOrder, rule.endDay, rule.endMonth, year);
    last.made = true;
    return last;
}

} // namespace

bool DaylightSavingOn(const DaylightRule& rule, DayNumber d) {
    if (rule.beginMonth == 0 || !DayIsValid(d))
        return false;
    // The rule is evaluated in the year of d.
    const RulePeriod& period = PeriodFor(rule, d);
    if (period.begin == InvalidDay || period.end == InvalidDay)
        return false;
    if (rule.endMonth >= rule.beginMonth)
        return period.begin <= d && d < period.end;
    return d < period.end || d >= period.begin;
}

bool DaylightSavingOn(std::int16_t beginOrder, std::int16_t beginDay, std::int16_t beginMonth,
                      std::int16_t endOrder, std::int16_t endDay, std::int16_t endMonth,
                      DayNumber d) {
    return DaylightSavingOn(
        DaylightRule{beginOrder, beginDay, beginMonth, endOrder, endDay, endMonth}, d);
}
