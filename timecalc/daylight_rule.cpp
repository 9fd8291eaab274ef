#include "timecalc/daylight_rule.h"

std::int16_t RuleDay(std::int16_t order, std::int16_t weekday, std::int16_t month,
                     std::int16_t year) {
    if (order < 1 || order > 5 || weekday < 0 || weekday > 6 || !DateIsValid(1, month, year))
        return 0;
    const int w = weekday;
    if (order == 5) {
        const int n = MonthLength(month, year);
        const int g = WeekdayOfDate(static_cast<std::int16_t>(n), month, year);
        const int day = g >= w ? n - (g - w) : n - (g - w + 7);
        return static_cast<std::int16_t>(day);
    }
    const int f = WeekdayOfDate(1, month, year);
    const int k = 7 * (order - 1);
    int day;
    if (f == w)
        day = 1 + k;
    else if (f > w)
        day = 8 - f + w + k;
    else
        day = w - f + 1 + k;
    return static_cast<std::int16_t>(day);
}

namespace {

// The day number one half of a rule names in `year`, or InvalidDay when it names none.
DayNumber RuleHalfDay(std::int16_t order, std::int16_t day, std::int16_t month, std::int16_t year) {
    if (order == 0)
        return EncodeDay(day, month, year);
    // The rule counts weekdays from 1 (Sunday); the calendar from 0.
    const std::int16_t monthDay = RuleDay(order, static_cast<std::int16_t>(day - 1), month, year);
    return monthDay == 0 ? InvalidDay : EncodeDay(monthDay, month, year);
}

} // namespace

bool DaylightSavingOn(std::int16_t beginOrder, std::int16_t beginDay, std::int16_t beginMonth,
                      std::int16_t endOrder, std::int16_t endDay, std::int16_t endMonth,
                      DayNumber d) {
    if (beginMonth == 0)
        return false;
    std::int16_t dd, mm, year;
    DecodeDay(d, dd, mm, year);
    if (year == 0)
        return false;
    const DayNumber begin = RuleHalfDay(beginOrder, beginDay, beginMonth, year);
    const DayNumber end = RuleHalfDay(endOrder, endDay, endMonth, year);
    if (begin == InvalidDay || end == InvalidDay)
        return false;
    if (endMonth >= beginMonth)
        return begin <= d && d < end;
    return d < end || d >= begin;
}

bool DaylightSavingOn(const DaylightRule& rule, DayNumber d) {
    return DaylightSavingOn(rule.beginOrder, rule.beginDay, rule.beginMonth, rule.endOrder,
                            rule.endDay, rule.endMonth, d);
}
