#pragma once
// A record's daylight-saving rule from what a zone does in one year.
//
// The record decides daylight saving per day of the location's standard time:
// in effect from midnight of the begin day to midnight of the end day. So the day
// of a change is the standard-time day whose midnight lies nearest to it: the day
// itself for a change at 02:00, the next day for one at 23:00. Each day becomes an
// (order, day, month) triple: first to fourth or last such weekday of its month
// where it is one, otherwise the day of the month.
//
// Standard time is the lower of the year's two offsets and daylight saving the
// higher one, whatever the data calls them: a zone that writes its winter as a
// negative daylight saving (Europe/Dublin) comes out as the clocks show it.
//
// A year this format cannot hold is refused with the reason: more than one
// daylight-saving period, an offset change that does not return, a shift that is
// not whole hours, an offset the record's hours and minutes cannot carry. So is
// a year whose rule does not hold in the following year (when that is known): a
// rule that moves with the lunar calendar, or one that changes by law.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/zones/zone_source.h"

struct ZoneRule {
    bool representable = false;
    std::string reason;    // why not, when not representable
    double zoneOffset = 0; // standard offset in hours, positive east
    std::int16_t beginOrder = 0, beginDay = 0, beginMonth = 0;
    std::int16_t endOrder = 0, endDay = 0, endMonth = 0;
    double dstShift = 0; // hours; 0 with all six words 0 for no daylight saving
    // Not representable, yet the fields hold the rule nearest to what the zone does
    // (ComingZoneRule): right for the most hours, though not for all.
    bool nearest = false;

    bool HasDaylightSaving() const { return beginMonth != 0; }
};

// The rule for `year`. `next`, the zone's following year when known, settles days
// that are two things at once (the fourth Sunday that is also the last) in favour
// of the reading that holds in both years.
ZoneRule DeriveZoneRule(const ZoneYear& year, const ZoneYear* next = nullptr);

// The rule for the 12 months from `fromUtc` (seconds since 1970), not a calendar
// year: what a save or an update stores for a zone. Representable when the rule
// gives the zone's offset at every hour of those months but within a day of each
// change (the record decides per standard day, so a change lands at midnight);
// otherwise, where any rule or plain offset can be stored, `nearest` is set and
// the fields hold the one right for the most hours, `reason` says why no rule is
// exact. Not representable and not nearest when the zone is unknown.
ZoneRule ComingZoneRule(const ZoneSource& zones, std::string_view zone, std::int64_t fromUtc);

// "First Sunday April - Last Sunday October", "No DST"; an order-0 half reads
// "15 April". In the user's language, as the reasons of ZoneRule are.
std::string DescribeRule(std::int16_t beginOrder, std::int16_t beginDay, std::int16_t beginMonth,
                         std::int16_t endOrder, std::int16_t endDay, std::int16_t endMonth);
std::string DescribeRule(const ZoneRule& rule);

// "GMT+9", "GMT-3:30", "GMT+5:45", "GMT+0".
std::string DescribeOffset(double hours);
