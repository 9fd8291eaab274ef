// The map's day and night: pixels on either side of the terminator at the
// solstices and the equinox, and the projection between positions and pixels.
// The instants' sub-solar points are PyEphem 4.1.4's (Debian python3-ephem, as in
// sun_times_test.cpp); the terminator's longitude on a parallel follows from them
// (cos of the half width = -tan(latitude) tan(declination)).
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/zones/day_night_plan.h"
#include "platform/zones/map_projection.h"

namespace {

constexpr double kRadian = 3.14159265358979323846 / 180;
constexpr int kWidth = 2048, kHeight = 1024;

struct Instant {
    const char* what;
    std::int64_t utc;
    EarthPosition almanacSubsolar;
};
const Instant kInstants[] = {
    {"June solstice 2030", 1908257460, {23.434725, 67.699393}},
    {"March equinox 2030", 1900245120, {-0.000101, -26.145854}},
    {"December solstice 2030", 1924114140, {-23.434131, -122.692569}},
};

double Wrap180(double longitude) {
    return std::remainder(longitude, 360.0);
}

Light LightAt(const DayNightPlan& plan, EarthPosition p) {
    const MapPoint m = MapPointOf(p, plan.width(), plan.height());
    return plan.At(static_cast<int>(std::floor(m.x)) % plan.width(),
                   static_cast<int>(std::floor(m.y)));
}

TEST(DayNightPlan, EitherSideOfTheTerminatorAtTheSolsticesAndTheEquinox) {
    for (const Instant& instant : kInstants) {
        SCOPED_TRACE(instant.what);
        const DayNightPlan plan(instant.utc, kWidth, kHeight);
        const EarthPosition sun = instant.almanacSubsolar;
        for (double latitude : {-60.0, -45.0, -20.0, 0.0, 20.0, 45.0, 60.0}) {
            SCOPED_TRACE(latitude);
            const double c = -std::tan(latitude * kRadian) * std::tan(sun.latitude * kRadian);
            const double half = std::acos(c) / kRadian;
            for (double side : {-1.0, 1.0}) {
                const double terminator = sun.longitude + side * half;
                // Half a degree towards the sun is day, half a degree away twilight.
                EXPECT_EQ(LightAt(plan, {latitude, Wrap180(terminator - side * 0.5)}), Light::kDay);
                EXPECT_EQ(LightAt(plan, {latitude, Wrap180(terminator + side * 0.5)}),
                          Light::kTwilight);
            }
        }
        EXPECT_EQ(LightAt(plan, sun), Light::kDay);
        EXPECT_EQ(LightAt(plan, {-sun.latitude, Wrap180(sun.longitude + 180)}), Light::kNight);
    }
}

TEST(DayNightPlan, PolarDayAndNightAtTheSolstices) {
    const DayNightPlan june(kInstants[0].utc, kWidth, kHeight);
    const DayNightPlan december(kInstants[2].utc, kWidth, kHeight);
    for (int x = 0; x < kWidth; x += 31) {
        // Beyond the polar circles the whole parallel is lit or dark; 6 degrees
        // further from the lit pole the twilight ends as well.
        for (double latitude : {68.0, 80.0, 89.9}) {
            const int north = static_cast<int>(MapPointOf({latitude, 0}, kWidth, kHeight).y);
            const int south = static_cast<int>(MapPointOf({-latitude, 0}, kWidth, kHeight).y);
            EXPECT_EQ(june.At(x, north), Light::kDay) << x << " " << latitude;
            EXPECT_EQ(december.At(x, south), Light::kDay) << x << " " << latitude;
        }
        for (double latitude : {74.0, 80.0, 89.9}) {
            const int north = static_cast<int>(MapPointOf({latitude, 0}, kWidth, kHeight).y);
            const int south = static_cast<int>(MapPointOf({-latitude, 0}, kWidth, kHeight).y);
            EXPECT_EQ(june.At(x, south), Light::kNight) << x << " " << latitude;
            EXPECT_EQ(december.At(x, north), Light::kNight) << x << " " << latitude;
        }
    }
}

TEST(DayNightPlan, DaylightFadesThroughTheTwilight) {
    // Along the equator at the equinox, from the sub-solar meridian to the
    // antipode: full light, a fall through the twilight band, then darkness.
    const DayNightPlan plan(kInstants[1].utc, kWidth, kHeight);
    const int y = kHeight / 2;
    const int sunColumn = static_cast<int>(plan.SubsolarColumn());
    double previous = 1;
    int twilightPixels = 0;
    for (int step = 0; step <= kWidth / 2; ++step) {
        const int x = (sunColumn + step) % kWidth;
        const double light = plan.Daylight(x, y);
        EXPECT_LE(light, previous + 1e-12) << step;
        if (plan.At(x, y) == Light::kTwilight) {
            ++twilightPixels;
            EXPECT_GT(light, 0);
            EXPECT_LT(light, 1);
        }
        previous = light;
    }
    EXPECT_EQ(plan.Daylight(sunColumn, y), 1);
    EXPECT_EQ(previous, 0);
    // Six degrees of the equator at 2048 pixels for 360 degrees.
    EXPECT_NEAR(twilightPixels, 6 * kWidth / 360, 2);
}

TEST(DayNightPlan, TheLevelsOfTheWholeMapAreEachPixelsDaylight) {
    for (const Instant& instant : kInstants) {
        const DayNightPlan plan(instant.utc, 360, 180);
        std::vector<std::uint8_t> levels(360 * 180, 7);
        plan.FillDaylight(levels.data());
        int day = 0, night = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 360; ++x) {
                const std::uint8_t level = levels[static_cast<std::size_t>(y) * 360 + x];
                ASSERT_NEAR(level, 255 * plan.Daylight(x, y), 0.5) << x << "," << y;
                day += level == 255;
                night += level == 0;
            }
        // Half the Earth is lit; the twilight takes six degrees of the rest.
        EXPECT_NEAR(day, 360 * 180 / 2, 360 * 180 / 50) << instant.what;
        EXPECT_GT(night, 360 * 180 * 4 / 10) << instant.what;
    }
}

TEST(DayNightPlan, AMapOfNoSizeIsAllNight) {
    const DayNightPlan plan(kInstants[0].utc, 0, 10);
    EXPECT_EQ(plan.width(), 0);
    EXPECT_EQ(plan.At(0, 0), Light::kNight);
    EXPECT_EQ(plan.Daylight(0, 0), 0);
    EXPECT_EQ(plan.DayHalfWidth(0), 0);
    const DayNightPlan plain;
    EXPECT_EQ(plain.At(3, 3), Light::kNight);
}

TEST(MapProjection, KnownPointsAndTheRoundTrip) {
    const MapPoint centre = MapPointOf({0, 0}, 720, 360);
    EXPECT_DOUBLE_EQ(centre.x, 360);
    EXPECT_DOUBLE_EQ(centre.y, 180);
    const MapPoint corner = MapPointOf({90, -180}, 720, 360);
    EXPECT_DOUBLE_EQ(corner.x, 0);
    EXPECT_DOUBLE_EQ(corner.y, 0);
    const MapPoint southEast = MapPointOf({-90, 180}, 720, 360);
    EXPECT_DOUBLE_EQ(southEast.x, 720);
    EXPECT_DOUBLE_EQ(southEast.y, 360);

    for (EarthPosition p :
         {EarthPosition{0, 0}, EarthPosition{51.4779, -0.0015}, EarthPosition{-33.8688, 151.2093},
          EarthPosition{1.8721, -157.4278}, EarthPosition{-77.8419, 166.6863}, EarthPosition{90, 0},
          EarthPosition{-90, -179.999}}) {
        for (auto [w, h] : {std::pair{2048, 1024}, std::pair{733, 411}}) {
            const EarthPosition back = PositionAt(MapPointOf(p, w, h), w, h);
            EXPECT_NEAR(back.latitude, p.latitude, 1e-9) << w;
            EXPECT_NEAR(back.longitude, p.longitude, 1e-9) << w;
        }
    }
    // The date line's two sides are one meridian; points off the picture are
    // taken round the Earth and held at the poles.
    EXPECT_NEAR(PositionAt(MapPointOf({10, 180}, 720, 360), 720, 360).longitude, -180, 1e-9);
    EXPECT_NEAR(PositionAt({-2, 0}, 720, 360).longitude, 179, 1e-9);
    EXPECT_EQ(PositionAt({0, -50}, 720, 360).latitude, 90);
    EXPECT_EQ(PositionAt({0, 500}, 720, 360).latitude, -90);
    EXPECT_EQ(PositionAt({5, 5}, 0, 0).latitude, 0);

    // Every pixel centre of a small map comes back to itself.
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 180; ++x) {
            const MapPoint m = MapPointOf(PositionAt({x + 0.5, y + 0.5}, 180, 90), 180, 90);
            ASSERT_NEAR(m.x, x + 0.5, 1e-9);
            ASSERT_NEAR(m.y, y + 0.5, 1e-9);
        }
}

} // namespace
