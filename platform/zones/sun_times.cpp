#include "platform/zones/sun_times.h"

#include <cmath>

#include "platform/zones/sun_sky.h"

namespace {

constexpr double kCivilDepression = 6;
// The sun's mean motion in hour angle, degrees per second.
constexpr double kHourAngleRate = 360.0 / 86400;
// Crossings are found to a fraction of a second.
constexpr double kPrecision = 0.1;

// The altitude that the sun's centre stands at when the day's event happens.
enum class Event { kSunriseSunset, kCivilTwilight };

double Threshold(Event event, const SunSky& sky) {
    return event == Event::kSunriseSunset ? -(kStandardRefraction + sky.semidiameter)
                                          : -kCivilDepression;
}

// How far the sun is above the event's altitude at `t`, in degrees.
double Above(EarthPosition where, Event event, double t) {
    const SunSky sky = SunSkyAt(t);
    return AltitudeFor(sky, where.latitude, SunHourAngle(sky, where.longitude)) -
           Threshold(event, sky);
}

double HourAngleAt(double longitude, double t) {
    return SunHourAngle(SunSkyAt(t), longitude);
}

// The instant nearest `t` when the sun's hour angle is `target` (0: it stands on
// the meridian, at its highest; 180: opposite, at its lowest).
double Culmination(double longitude, double t, double target) {
    for (int i = 0; i < 5; ++i) {
        double miss = std::fmod(HourAngleAt(longitude, t) - target, 360.0);
        miss += miss > 180 ? -360 : miss <= -180 ? 360 : 0;
        t -= miss / kHourAngleRate;
        if (std::fabs(miss) < kHourAngleRate * kPrecision / 10)
            break; // a hundredth of a second: the next step would not move it
    }
    return t;
}

// The instant in [a, b] where the sun crosses the altitude, its height above it
// being `fa` at a, the other sign at b, and changing one way between: false
// position with the Illinois step, which keeps the crossing bracketed as
// bisection does and reaches a tenth of a second in a few steps on the smooth
// curve of the sun's altitude.
double Crossing(EarthPosition where, Event event, double a, double b, double fa) {
    double fb = Above(where, event, b);
    int side = 0; // which end stayed put the step before: -1 a, 1 b
    while (b - a > kPrecision) {
        double m = fa == fb ? (a + b) / 2 : b - fb * (b - a) / (fb - fa);
        // A step that lands at an end (or beyond, by rounding) halves instead.
        if (!(m > a + kPrecision / 4 && m < b - kPrecision / 4))
            m = (a + b) / 2;
        const double fm = Above(where, event, m);
        if ((fm > 0) == (fa > 0)) {
            a = m;
            fa = fm;
            if (side == -1)
                fb /= 2;
            side = -1;
        } else {
            b = m;
            fb = fm;
            if (side == 1)
                fa /= 2;
            side = 1;
        }
        // Once the crossing is this close, the next step lands on it: bracket it.
        if (std::fabs(fm) < 1e-7 && b - a > kPrecision) {
            const double lo = std::fmax(a, m - kPrecision / 2),
                         hi = std::fmin(b, m + kPrecision / 2);
            const double flo = Above(where, event, lo);
            if ((flo > 0) == (fa > 0) && ((Above(where, event, hi) > 0) != (fa > 0)))
                return (lo + hi) / 2;
        }
    }
    return (a + b) / 2;
}

std::int64_t Whole(double t) {
    return static_cast<std::int64_t>(std::llround(t));
}

// The sun's day around one noon: from its lowest before to its lowest after, the
// altitude rising to noon and falling from it, each way at most once through the
// event's altitude.
struct SolarDay {
    double lowBefore, noon, lowAfter;
};

SunCrossings Cross(EarthPosition where, Event event, const SolarDay& d) {
    SunCrossings c;
    const double atNoon = Above(where, event, d.noon);
    if (atNoon <= 0) {
        c.path = SunPath::kDownAllDay;
        return c;
    }
    const double before = Above(where, event, d.lowBefore);
    const double after = Above(where, event, d.lowAfter);
    if (before <= 0)
        c.rise = Whole(Crossing(where, event, d.lowBefore, d.noon, before));
    if (after <= 0)
        c.set = Whole(Crossing(where, event, d.noon, d.lowAfter, atNoon));
    c.path = c.rise || c.set ? SunPath::kRisesOrSets : SunPath::kUpAllDay;
    return c;
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int year, int month, int day) {
    const std::int64_t y = year - (month <= 2);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

SunDay SunDayBetween(EarthPosition where, std::int64_t start, std::int64_t end) {
    SunDay day;
    if (end <= start)
        return day;
    // The day's noon is the sun's culmination nearest the middle of the day.
    SolarDay solar;
    solar.noon = Culmination(where.longitude, static_cast<double>(start + (end - start) / 2), 0);
    solar.lowBefore = Culmination(where.longitude, solar.noon - 43200, 180);
    solar.lowAfter = Culmination(where.longitude, solar.noon + 43200, 180);
    day.sun = Cross(where, Event::kSunriseSunset, solar);
    day.civil = Cross(where, Event::kCivilTwilight, solar);
    switch (day.sun.path) {
    case SunPath::kUpAllDay:
        day.length = 86400;
        break;
    case SunPath::kDownAllDay:
        day.length = 0;
        break;
    case SunPath::kRisesOrSets:
        day.length = day.sun.set.value_or(Whole(solar.lowAfter)) -
                     day.sun.rise.value_or(Whole(solar.lowBefore));
        break;
    }
    return day;
}

SunDay SunDayOn(EarthPosition where, int year, int month, int day, int utcOffset) {
    const std::int64_t start = DaysFromCivil(year, month, day) * 86400 - utcOffset;
    return SunDayBetween(where, start, start + 86400);
}
