#pragma once
// Inside platform/zones: the sun's apparent place in the sky at an instant,
// interpolated from positions that libnova computes on a grid of half days.
// libnova is loaded when first needed; where it cannot be, the almanac's short
// formulas give the sun to about a hundredth of a degree.

// Degrees, at an instant in seconds since 1970-01-01 00:00 UTC.
struct SunSky {
    double rightAscension = 0; // 0 to 360
    double declination = 0;    // -90 to 90
    double siderealTime = 0;   // Greenwich apparent sidereal time, 0 to 360
    double semidiameter = 0;   // the disc's apparent radius
};

SunSky SunSkyAt(double utc);

// The same from the almanac's short formulas alone.
SunSky ShortFormulaSunSkyAt(double utc);

// The refraction at the horizon that sunrise and sunset are reckoned with, degrees.
inline constexpr double kStandardRefraction = 34.0 / 60;

// The hour angle of the sun west of the meridian of `longitude`, -180 to 180.
double SunHourAngle(const SunSky& sky, double longitude);

// The altitude of the sun's centre at `latitude` for hour angle `hourAngle`.
double AltitudeFor(const SunSky& sky, double latitude, double hourAngle);
