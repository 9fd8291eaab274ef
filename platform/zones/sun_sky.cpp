/*
 * Turns an instant into the sun's coordinates and the Earth's rotation angle, then those into an
 * altitude at a place. SunSkyAt does the part that depends on time alone; SunHourAngle adds the
 * longitude, and AltitudeFor the latitude.
 */
#include "platform/zones/sun_sky.h"

#include <cmath>

namespace {

constexpr double kUnixEpochJulianDay = 2440587.5;
// The sun's disc at one astronomical unit, arcseconds.
constexpr double kSemidiameterAtOneUnit = 959.63;
constexpr double kRadian = 3.14159265358979323846 / 180;

// The result lies above -180 and up to 180: 190 becomes -170, and -180 becomes 180.
double Wrap180(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d > 180)
        d -= 360;
    else if (d <= -180)
        d += 360;
    return d;
}

double Wrap360(double degrees) {
    const double d = std::fmod(degrees, 360.0);
    return d < 0 ? d + 360 : d;
}

} // namespace

SunSky SunSkyAt(double utc) {
    // The Astronomical Almanac's low-precision sun, to about 0.01 degree from
    // 1950 to 2050, and the Earth's mean rotation.
    const double n = utc / 86400 + kUnixEpochJulianDay - 2451545.0;
    const double g = (357.528 + 0.9856003 * n) * kRadian;
    const double longitude =
        (280.460 + 0.9856474 * n + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * kRadian;
    const double obliquity = (23.439 - 0.0000004 * n) * kRadian;
    SunSky sky;
    // atan2 keeps the quadrant that a plain arctangent would lose; its negative half is then
    // wrapped into 180 to 360.
    sky.rightAscension = Wrap360(
        std::atan2(std::cos(obliquity) * std::sin(longitude), std::cos(longitude)) / kRadian);
    sky.declination = std::asin(std::sin(obliquity) * std::sin(longitude)) / kRadian;
    sky.siderealTime = Wrap360(280.46061837 + 360.98564736629 * n);
    // At g = 0 this is 0.98329, the least distance, and so the largest disc.
    const double distance = 1.00014 - 0.01671 * std::cos(g) - 0.00014 * std::cos(2 * g);
    sky.semidiameter = kSemidiameterAtOneUnit / 3600 / distance;
    return sky;
}

double SunHourAngle(const SunSky& sky, double longitude) {
    return Wrap180(sky.siderealTime + longitude - sky.rightAscension);
}

double AltitudeFor(const SunSky& sky, double latitude, double hourAngle) {
    const double phi = latitude * kRadian, delta = sky.declination * kRadian;
    const double s = std::sin(phi) * std::sin(delta) +
                     std::cos(phi) * std::cos(delta) * std::cos(hourAngle * kRadian);
    // Rounding can push s just past 1 with the sun at the zenith, where asin would give NaN.
    return std::asin(std::fmax(-1.0, std::fmin(1.0, s))) / kRadian;
}
