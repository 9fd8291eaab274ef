#pragma once
// Where the sun stands, for the map and for a place's day and night: the apparent
// position of the sun (the almanac's low-precision formulas, a hundredth of a
// degree) and the Earth's rotation. Instants are seconds since 1970-01-01 00:00
// UTC.

#include <cstdint>

#include "platform/zones/earth_position.h"

// The point where the sun stands at the zenith at `utc`: its latitude is the sun's
// declination, its longitude the sun's hour angle west of Greenwich, negated.
EarthPosition SubsolarPoint(std::int64_t utc);

// The altitude of the sun's centre above the horizon of `where` at `utc`, in
// degrees (-90 to 90), as the sun's true direction (without refraction).
double SunAltitude(EarthPosition where, std::int64_t utc);

// Whether the sun is up at `where` at `utc`: its upper limb above the horizon
// with the standard 34' of refraction, as at sunrise and sunset (sun_times.h).
bool SunIsUp(EarthPosition where, std::int64_t utc);
