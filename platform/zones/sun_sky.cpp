#include "platform/zones/sun_sky.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <dlfcn.h>

#include <libnova/dynamical_time.h>
#include <libnova/nutation.h>
#include <libnova/precession.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>

namespace {

// libnova is loaded when the sun is first asked for, so that a program that never
// shows the sun (a terminal answer, the window's first picture) does not load it.
constexpr const char* kNovaLibrary = "libnova-0.16.so.0";

struct Nova {
    decltype(&ln_get_jde) jde = nullptr;
    decltype(&ln_get_solar_geom_coords) solarGeometric = nullptr;
    decltype(&ln_get_equ_prec) precession = nullptr;
    decltype(&ln_get_nutation) nutation = nullptr;
    decltype(&ln_get_apparent_sidereal_time) siderealTime = nullptr;
};

template <typename F> bool Resolve(void* handle, const char* symbol, F& f) {
    f = reinterpret_cast<F>(dlsym(handle, symbol));
    return f != nullptr;
}

// The library's functions, or nullptr where it cannot be loaded (the almanac's
// short formulas stand in then).
const Nova* TheNova() {
    static const Nova* const loaded = []() -> const Nova* {
        void* handle = dlopen(kNovaLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            return nullptr;
        static Nova nova;
        if (!Resolve(handle, "ln_get_jde", nova.jde) ||
            !Resolve(handle, "ln_get_solar_geom_coords", nova.solarGeometric) ||
            !Resolve(handle, "ln_get_equ_prec", nova.precession) ||
            !Resolve(handle, "ln_get_nutation", nova.nutation) ||
            !Resolve(handle, "ln_get_apparent_sidereal_time", nova.siderealTime))
            return nullptr;
        return &nova;
    }();
    return loaded;
}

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

GridPoint Compute(const Nova& nova, std::int64_t index) {
    GridPoint p;
    p.index = index;
    const double jd = static_cast<double>(index) * kStep / 86400 + kUnixEpochJulianDay;
    // The planetary theory runs on dynamical time; the Earth turns on universal time.
    const double jde = nova.jde(jd);
    // The sun's geometric place on the ecliptic and equinox of J2000 (libnova's
    // VSOP87 is referred to them), less the aberration of its light.
    ln_helio_posn sun;
    nova.solarGeometric(jde, &sun);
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
    nova.precession(&j2000, jde, &mean);
    // Nutation moves the equator and equinox of the date (in right ascension and
    // declination, to first order).
    ln_nutation nutation;
    nova.nutation(jde, &nutation);
    const double e = (nutation.ecliptic + nutation.obliquity) * kRadian;
    const double ra = mean.ra * kRadian, dec = mean.dec * kRadian;
    p.rightAscension = Wrap360(
        mean.ra + (std::cos(e) + std::sin(e) * std::sin(ra) * std::tan(dec)) * nutation.longitude -
        std::cos(ra) * std::tan(dec) * nutation.obliquity);
    p.declination = mean.dec + std::sin(e) * std::cos(ra) * nutation.longitude +
                    std::sin(ra) * nutation.obliquity;
    p.siderealTime = nova.siderealTime(jd) * 15;
    p.distance = sun.R;
    return p;
}

const GridPoint& At(const Nova& nova, std::int64_t index) {
    thread_local std::array<GridPoint, 16> kept;
    GridPoint& slot = kept[static_cast<std::size_t>(index & 15)];
    if (slot.index != index)
        slot = Compute(nova, index);
    return slot;
}

} // namespace

SunSky ShortFormulaSunSkyAt(double utc) {
    // The Astronomical Almanac's low-precision sun, to about 0.01 degree from
    // 1950 to 2050, and the Earth's mean rotation.
    const double n = utc / 86400 + kUnixEpochJulianDay - 2451545.0;
    const double g = (357.528 + 0.9856003 * n) * kRadian;
    const double longitude =
        (280.460 + 0.9856474 * n + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * kRadian;
    const double obliquity = (23.439 - 0.0000004 * n) * kRadian;
    SunSky sky;
    sky.rightAscension = Wrap360(
        std::atan2(std::cos(obliquity) * std::sin(longitude), std::cos(longitude)) / kRadian);
    sky.declination = std::asin(std::sin(obliquity) * std::sin(longitude)) / kRadian;
    sky.siderealTime = Wrap360(280.46061837 + 360.98564736629 * n);
    const double distance = 1.00014 - 0.01671 * std::cos(g) - 0.00014 * std::cos(2 * g);
    sky.semidiameter = kSemidiameterAtOneUnit / 3600 / distance;
    return sky;
}

SunSky SunSkyAt(double utc) {
    const Nova* nova = TheNova();
    if (!nova)
        return ShortFormulaSunSkyAt(utc);
    const auto k = static_cast<std::int64_t>(std::floor(utc / kStep));
    const double u = utc / kStep - static_cast<double>(k);
    // Lagrange weights for the points k-1, k, k+1, k+2 at k + u.
    const double w[4] = {-u * (u - 1) * (u - 2) / 6, (u + 1) * (u - 1) * (u - 2) / 2,
                         -(u + 1) * u * (u - 2) / 2, (u + 1) * u * (u - 1) / 6};
    const GridPoint& base = At(*nova, k);
    double ra = 0, dec = 0, sidereal = 0, distance = 0;
    for (int i = 0; i < 4; ++i) {
        const GridPoint& p = i == 1 ? base : At(*nova, k - 1 + i);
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
