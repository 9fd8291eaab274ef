/*
 * Each answer takes one SunSkyAt reading for its instant and derives the angles it needs from that
 * reading alone, with nothing kept between calls.
 */
#include "platform/zones/sun_position.h"

#include <cmath>

#include "platform/zones/sun_sky.h"

EarthPosition SubsolarPoint(std::int64_t utc) {
    const SunSky sky = SunSkyAt(static_cast<double>(utc));
    // The meridian where the sun's hour angle is 0.
    return {sky.declination, -SunHourAngle(sky, 0)};
}

double SunAltitude(EarthPosition where, std::int64_t utc) {
    const SunSky sky = SunSkyAt(static_cast<double>(utc));
    return AltitudeFor(sky, where.latitude, SunHourAngle(sky, where.longitude));
}

bool SunIsUp(EarthPosition where, std::int64_t utc) {
    const SunSky sky = SunSkyAt(static_cast<double>(utc));
    // The centre may stand about 0.83 degrees below the horizon: 0.57 of refraction plus 0.27 of
    // semidiameter.
    return AltitudeFor(sky, where.latitude, SunHourAngle(sky, where.longitude)) >
           -(kStandardRefraction + sky.semidiameter);
}
