#include "platform/zones/sun_sky.h"

#include <array>
#include <cmath>
#include <cstdint>

#include <libnova/dynamical_time.h>
#include <libnova/nutation.h>
#include <libnova/precession.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>

namespace {

// Positions are computed every half day and interpolated between: the sun moves
// about a degree a day along a smooth path, which four points of a cubic follow
// to far better than an arcsecond.
constexpr double kStep = 43200;
constexpr double kUnixEpochJulianDay = 2440587.5;
// The Earth's mean rotation against the equinox, degrees per second.
constexpr double kSiderealRate = 360.98564736629 / 86400;
// The sun's disc at one astronomical unit (arcseconds), and the constant of
// aberration over the distance (arcseconds per astronomical unit).
constexpr double kSemidiameterAtOneUnit = 959.63;
constexpr double kAberration = 20.4898;
// The mean obliquity of the ecliptic at J2000, degrees.
constexpr double kObliquityJ2000 = 23.4392911;
constexpr double kRadian = 3.14159265358979323846 / 180;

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

struct GridPoint {
    std::int64_t index = INT64_MIN;
    double rightAscension = 0, declination = 0, siderealTime = 0, distance = 1;
};

GridPoint Compute(std::int64_t index) {
    GridPoint p;
    p.index = index;
    const double jd = static_cast<double>(index) * kStep / 86400 + kUnixEpochJulianDay;
    // The planetary theory runs on dynamical time; the Earth turns on universal time.
    const double jde = ln_get_jde(jd);
    // The sun's geometric place on the ecliptic and equinox of J2000 (libnova's
    // VSOP87 is referred to them), less the aberration of its light.
    ln_helio_posn sun;
    ln_get_solar_geom_coords(jde, &sun);
    const double longitude = (sun.L - kAberration / 3600 / sun.R) * kRadian;
    const double latitude = sun.B * kRadian;
    // On the equator of J2000, then carried to the mean equator and equinox of
    // the date: libnova's own apparent place of the sun leaves out precession,
    // 50" a year, a third of a degree by 2025.
    const double e0 = kObliquityJ2000 * kRadian;
    ln_equ_posn j2000;
    j2000.ra =
        Wrap360(std::atan2(std::sin(longitude) * std::cos(e0) - std::tan(latitude) * std::sin(e0),
                           std::cos(longitude)) /
                kRadian);
    j2000.dec = std::asin(std::sin(latitude) * std::cos(e0) +
                          std::cos(latitude) * std::sin(e0) * std::sin(longitude)) /
                kRadian;
    ln_equ_posn mean;
    ln_get_equ_prec(&j2000, jde, &mean);
    // Nutation moves the equator and equinox of the date (in right ascension and
    // declination, to first order).
    ln_nutation nutation;
    ln_get_nutation(jde, &nutation);
    const double e = (nutation.ecliptic + nutation.obliquity) * kRadian;
    const double ra = mean.ra * kRadian, dec = mean.dec * kRadian;
    p.rightAscension = Wrap360(
        mean.ra + (std::cos(e) + std::sin(e) * std::sin(ra) * std::tan(dec)) * nutation.longitude -
        std::cos(ra) * std::tan(dec) * nutation.obliquity);
    p.declination = mean.dec + std::sin(e) * std::cos(ra) * nutation.longitude +
                    std::sin(ra) * nutation.obliquity;
    p.siderealTime = ln_get_apparent_sidereal_time(jd) * 15;
    p.distance = sun.R;
    return p;
}

const GridPoint& At(std::int64_t index) {
    thread_local std::array<GridPoint, 16> kept;
    GridPoint& slot = kept[static_cast<std::size_t>(index & 15)];
    if (slot.index != index)
        slot = Compute(index);
    return slot;
}

} // namespace

SunSky SunSkyAt(double utc) {
    const auto k = static_cast<std::int64_t>(std::floor(utc / kStep));
    const double u = utc / kStep - static_cast<double>(k);
    // Lagrange weights for the points k-1, k, k+1, k+2 at k + u.
    const double w[4] = {-u * (u - 1) * (u - 2) / 6, (u + 1) * (u - 1) * (u - 2) / 2,
                         -(u + 1) * u * (u - 2) / 2, (u + 1) * u * (u - 1) / 6};
    const GridPoint& base = At(k);
    double ra = 0, dec = 0, sidereal = 0, distance = 0;
    for (int i = 0; i < 4; ++i) {
        const GridPoint& p = i == 1 ? base : At(k - 1 + i);
        const double elapsed = static_cast<double>(i - 1) * kStep;
        ra += w[i] * Wrap180(p.rightAscension - base.rightAscension);
        // What the rotation leaves: nutation's slow swing of the equinox.
        sidereal += w[i] * Wrap180(p.siderealTime - base.siderealTime - kSiderealRate * elapsed);
        dec += w[i] * p.declination;
        distance += w[i] * p.distance;
    }
    SunSky sky;
    sky.rightAscension = Wrap360(base.rightAscension + ra);
    sky.declination = dec;
    sky.siderealTime = Wrap360(base.siderealTime + sidereal + kSiderealRate * u * kStep);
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
    return std::asin(std::fmax(-1.0, std::fmin(1.0, s))) / kRadian;
}
