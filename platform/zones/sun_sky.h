#pragma once
// Inside platform/zones: the sun's apparent place in the sky at an instant, from
// the almanac's low-precision formulas: a hundredth of a degree from 1950 to
// 2050, a few seconds of sunrise, for a few sines a place (the full planetary
// theory costs some 350,000 instructions a position, and every terminal answer
// would pay it).

// Degrees, at an instant in seconds since 1970-01-01 00:00 UTC.
struct SunSky {
    double rightAscension = 0; // 0 to 360
    double declination = 0;    // -90 to 90
    double siderealTime = 0;   // Greenwich apparent sidereal time, 0 to 360
    double semidiameter = 0;   // the disc's apparent radius
};

SunSky SunSkyAt(double utc);

// The refraction at the horizon that sunrise and sunset are reckoned with, degrees.
inline constexpr double kStandardRefraction = 34.0 / 60;

// The hour angle of the sun west of the meridian of `longitude`, -180 to 180.
double SunHourAngle(const SunSky& sky, double longitude);

// The altitude of the sun's centre at `latitude` for hour angle `hourAngle`.
double AltitudeFor(const SunSky& sky, double latitude, double hourAngle);
