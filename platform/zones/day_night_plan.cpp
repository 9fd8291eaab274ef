/*
 * Works out where daylight falls on a map, row by row, and answers for single pixels or fills a
 * whole image. The constructor does the trigonometry once per row and keeps the widths of day and
 * twilight in pixels. At compares a pixel's distance from the sub-solar meridian with those
 * widths, and only twilight pixels need the sun's altitude worked out again.
 */
#include "platform/zones/day_night_plan.h"

#include <cmath>

#include "platform/zones/map_projection.h"
#include "platform/zones/sun_position.h"

namespace {

constexpr double kRadian = 3.14159265358979323846 / 180;

// The half width, degrees of longitude, of the stretch of a parallel where the
// sun stands above `altitude`, given sin(altitude of the sun) = a + b cos(hour angle).
double HalfWidth(double a, double b, double altitude) {
    const double s = std::sin(altitude * kRadian);
    // At a pole, or with the sun over one, the altitude hardly changes along the parallel: it is
    // all lit or all dark, and dividing by b would fail.
    if (b <= 1e-12)
        return a > s ? 180 : 0;
    // The sun is higher than `altitude` where cos(hour angle) exceeds c. On the equator at an
    // equinox a = 0 and b = 1, so altitude 0 gives 90 degrees and -6 gives about 96.
    const double c = (s - a) / b;
    if (c <= -1)
        return 180;
    if (c >= 1)
        return 0;
    return std::acos(c) / kRadian;
}

} // namespace

DayNightPlan::DayNightPlan(std::int64_t utc, int width, int height)
    : DayNightPlan(SubsolarPoint(utc), width, height) {}

// If either size is not positive both become 0, so At finds every pixel outside and no row is
// read.
DayNightPlan::DayNightPlan(EarthPosition subsolar, int width, int height)
    : width_(width > 0 && height > 0 ? width : 0), height_(width > 0 && height > 0 ? height : 0),
      subsolar_(subsolar) {
    if (!width_)
        return;
    subsolarColumn_ = MapPointOf(subsolar, width_, height_).x;
    const double delta = subsolar.latitude * kRadian;
    const double pixelsPerDegree = width_ / 360.0;
    rows_.resize(static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        const double phi = PositionAt({0, y + 0.5}, width_, height_).latitude * kRadian;
        Row& r = rows_[static_cast<std::size_t>(y)];
        r.a = std::sin(phi) * std::sin(delta);
        r.b = std::cos(phi) * std::cos(delta);
        r.day = HalfWidth(r.a, r.b, 0) * pixelsPerDegree;
        r.twilight = HalfWidth(r.a, r.b, -kTwilightDepth) * pixelsPerDegree;
    }
}

double DayNightPlan::Distance(int x) const {
    // On a map 360 wide with the sun at column 10, pixel 350 is 340.5 away one way and so 19.5 the
    // other.
    const double d = std::fabs(std::fmod(x + 0.5 - subsolarColumn_, width_));
    return d > width_ / 2.0 ? width_ - d : d;
}

Light DayNightPlan::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return Light::kNight;
    const Row& r = rows_[static_cast<std::size_t>(y)];
    const double d = Distance(x);
    // The twilight's width includes the day's, so the day must be tested first.
    return d < r.day ? Light::kDay : d < r.twilight ? Light::kTwilight : Light::kNight;
}

double DayNightPlan::Daylight(int x, int y) const {
    switch (At(x, y)) {
    case Light::kDay:
        return 1;
    case Light::kNight:
        return 0;
    case Light::kTwilight:
        break;
    }
    return TwilightLight(rows_[static_cast<std::size_t>(y)], Distance(x));
}

double DayNightPlan::TwilightLight(const Row& r, double distance) const {
    const double hourAngle = distance * 360.0 / width_ * kRadian;
    // Rounding can push the sine just past 1, where asin would give no number.
    const double altitude =
        std::asin(std::fmax(-1.0, std::fmin(1.0, r.a + r.b * std::cos(hourAngle)))) / kRadian;
    // At 3 degrees below the horizon this gives 1 - 3 / 6 = 0.5.
    return std::fmax(0.0, std::fmin(1.0, 1 + altitude / kTwilightDepth));
}

void DayNightPlan::FillDaylight(std::uint8_t* levels) const {
    const double half = width_ / 2.0;
    for (int y = 0; y < height_; ++y) {
        const Row& r = rows_[static_cast<std::size_t>(y)];
        std::uint8_t* out = levels + static_cast<std::size_t>(y) * width_;
        for (int x = 0; x < width_; ++x) {
            // The distance to the sub-solar meridian, the short way round.
            double v = x + 0.5 - subsolarColumn_;
            // One step of the map's width replaces the fmod of Distance, which is enough while the
            // sub-solar column lies within the map.
            v += v > half ? -width_ : v < -half ? width_ : 0;
            const double d = std::fabs(v);
            out[x] = d < r.day ? 255
                     : d < r.twilight
                         ? static_cast<std::uint8_t>(std::lround(255 * TwilightLight(r, d)))
                         : 0;
        }
    }
}

double DayNightPlan::DayHalfWidth(int y) const {
    return y < 0 || y >= height_ ? 0 : rows_[static_cast<std::size_t>(y)].day;
}

double DayNightPlan::TwilightHalfWidth(int y) const {
    return y < 0 || y >= height_ ? 0 : rows_[static_cast<std::size_t>(y)].twilight;
}
