#pragma once
// A location's daylight-saving rule and the decision whether a day lies inside its
// period. The decision is made per calendar day: no hour of change exists.
//
// A rule is two (order, day, month) triples, begin and end:
//   order 0     the day field is a day of the month, 1..31
//   order 1..4  the first..fourth such weekday of the month; day field 1 Sunday..7 Saturday
//   order 5     the last such weekday of the month
//   month       1..12; a begin month of 0 means the location has no daylight saving.
// The begin day belongs to the period, the end day does not. When the end month
// comes before the begin month the period runs across the new year.

#include <cstdint>

#include "timecalc/calendar.h"

// The six rule words of a location, in record order.
struct DaylightRule {
    std::int16_t beginOrder = 0;
    std::int16_t beginDay = 0;
    std::int16_t beginMonth = 0;
    std::int16_t endOrder = 0;
    std::int16_t endDay = 0;
    std::int16_t endMonth = 0;

    friend constexpr bool operator==(const DaylightRule&, const DaylightRule&) = default;
};

// Day of the month of the `order`-th (1..4) or last (5) weekday `weekday`
// (0 Sunday..6 Saturday) of `month` in `year`. Gives 0, no day, when any argument is
// out of range (order outside 1..5, weekday outside 0..6, invalid month or year).
std::int16_t RuleDay(std::int16_t order, std::int16_t weekday, std::int16_t month,
                     std::int16_t year);

// True when day `d` lies inside the period of the rule, evaluated in the year of d.
// A rule with begin month 0 is never in effect. So is a rule one of whose halves
// names no existing day in that year (order outside 0..5, weekday outside 1..7,
// month outside 1..12, an actual date the month lacks such as 31 April or 29 February
// of a common year), and so is an invalid `d`. The period last worked out is kept
// (per thread), since the display asks about the same rule and year again and again.
bool DaylightSavingOn(std::int16_t beginOrder, std::int16_t beginDay, std::int16_t beginMonth,
                      std::int16_t endOrder, std::int16_t endDay, std::int16_t endMonth,
                      DayNumber d);
bool DaylightSavingOn(const DaylightRule& rule, DayNumber d);
