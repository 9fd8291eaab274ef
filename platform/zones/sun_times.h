#pragma once
// The sun's day at a place: sunrise and sunset (the upper limb of the disc at
// the horizon, with the standard 34' of refraction), civil dawn and dusk (the
// centre 6 degrees below the horizon) and the day's length, with the polar day
// and the polar night said as such. Instants are seconds since 1970-01-01 00:00
// UTC; the sun's positions are those of sun_position.h.

#include <cstdint>
#include <optional>

#include "platform/zones/earth_position.h"

// How the sun passes one altitude during a day.
enum class SunPath {
    kRisesOrSets, // it rises or sets, or both
    kUpAllDay,    // it stays above it the whole day (at the horizon: the polar day)
    kDownAllDay,  // it stays below it the whole day (at the horizon: the polar night)
};

// The sun's crossings of one altitude in a day: the rise before the day's noon
// (the sun's culmination) and the set after it, as an almanac lists them. Where
// the sun sets late the set can fall after midnight, in the next civil day; on
// the first day after a polar day there is a set and no rise, on the last day
// before one a rise and no set.
struct SunCrossings {
    SunPath path = SunPath::kDownAllDay;
    std::optional<std::int64_t> rise;
    std::optional<std::int64_t> set;
};

struct SunDay {
    SunCrossings sun;        // sunrise and sunset
    SunCrossings civil;      // civil dawn (rise) and dusk (set)
    std::int64_t length = 0; // seconds from sunrise to sunset: 0 or 86400 in the polar cases
};

// The sun's day at `where` whose noon falls in the day from `start` to `end` (a
// place's civil day: local midnight to the next, 23 or 25 hours on a day its
// clock changes). A day that lacks a rise or a set counts its length from or to
// the sun's lowest point.
SunDay SunDayBetween(EarthPosition where, std::int64_t start, std::int64_t end);

// The civil date `year`-`month`-`day` at `where`, for a clock `utcOffset` seconds
// east of UTC all day.
SunDay SunDayOn(EarthPosition where, int year, int month, int day, int utcOffset);
