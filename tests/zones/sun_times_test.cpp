// The sun's day and position against an almanac: every value below was computed
// with PyEphem 4.1.4 (Debian python3-ephem, its own libastro ephemeris) as
// bench/sun_almanac.py computes it: sunrise and sunset with the upper limb at
// -34' (refraction) and no further refraction, civil dawn and dusk with the
// centre at -6 degrees, the rise before the day's culmination and the set after
// it; the sub-solar point from the sun's apparent place and apparent sidereal
// time; altitudes geometric, of the centre.
#include <cmath>
#include <cstdint>
#include <optional>

#include <gtest/gtest.h>

#include "platform/zones/sun_position.h"
#include "platform/zones/sun_sky.h"
#include "platform/zones/sun_times.h"

namespace {

constexpr std::int64_t kNone = -1;

struct AlmanacDay {
    const char* what;
    EarthPosition where;
    int year, month, day, utcOffsetHours;
    SunPath sun;
    std::int64_t sunrise, sunset; // UTC seconds; kNone where there is none
    SunPath civil;
    std::int64_t dawn, dusk;
    int toleranceSeconds; // the two ephemerides agree to seconds, less near the polar circles
};

constexpr EarthPosition kQuito{-0.1807, -78.4678}, kBerlin{52.52, 13.405},
    kSydney{-33.8688, 151.2093}, kTromso{69.6492, 18.9553}, kReykjavik{64.1466, -21.9426},
    kMcMurdo{-77.8419, 166.6863}, kKiritimati{1.8721, -157.4278}, kApia{-13.8333, -171.7667};

constexpr SunPath X = SunPath::kRisesOrSets, U = SunPath::kUpAllDay, D = SunPath::kDownAllDay;

const AlmanacDay kDays[] = {
    {"equinox on the equator", kQuito, 2030, 3, 20, -5, X, 1900235879, 1900279470, X, 1900234640,
     1900280709, 10},
    {"June solstice, summer time", kBerlin, 2030, 6, 21, 2, X, 1908240191, 1908300794, X,
     1908237175, 1908303810, 10},
    {"December solstice in the south", kSydney, 2030, 12, 21, 11, X, 1924022438, 1924074325, X,
     1924020689, 1924076073, 10},
    {"date line, first day of the year there", kKiritimati, 2030, 1, 1, 14, X, 1893429147,
     1893472416, X, 1893427801, 1893473762, 10},
    {"date line, west of it", kApia, 2030, 7, 1, 13, X, 1909072277, 1909113033, X, 1909070888,
     1909114421, 10},
    {"sunset after midnight, light all night", kReykjavik, 2030, 6, 21, 0, X, 1908240926,
     1908317026, U, kNone, kNone, 60},
    {"polar day", kTromso, 2030, 6, 21, 2, U, kNone, kNone, U, kNone, kNone, 60},
    {"polar night with civil twilight at noon", kTromso, 2030, 12, 21, 1, D, kNone, kNone, X,
     1924072271, 1924087994, 60},
    {"last day before the polar day: a rise, no set", kTromso, 2030, 5, 18, 2, X, 1905288686, kNone,
     U, kNone, kNone, 60},
    {"first day after the polar day: a set, no rise", kTromso, 2030, 7, 25, 2, X, kNone, 1911249267,
     U, kNone, kNone, 60},
    {"polar night in the south, no twilight", kMcMurdo, 2030, 6, 21, 12, D, kNone, kNone, D, kNone,
     kNone, 60},
    {"polar day in the south", kMcMurdo, 2030, 12, 21, 13, U, kNone, kNone, U, kNone, kNone, 60},
};

void ExpectInstant(const std::optional<std::int64_t>& got, std::int64_t almanac, int tolerance,
                   const char* what) {
    if (almanac == kNone) {
        EXPECT_FALSE(got.has_value()) << what << " at " << got.value_or(0);
        return;
    }
    ASSERT_TRUE(got.has_value()) << what;
    EXPECT_NEAR(static_cast<double>(*got), static_cast<double>(almanac), tolerance) << what;
}

TEST(SunTimes, DaysOfTheAlmanacFromTheEquatorToThePolarDayAndNight) {
    for (const AlmanacDay& a : kDays) {
        SCOPED_TRACE(a.what);
        const SunDay d = SunDayOn(a.where, a.year, a.month, a.day, a.utcOffsetHours * 3600);
        EXPECT_EQ(d.sun.path, a.sun);
        ExpectInstant(d.sun.rise, a.sunrise, a.toleranceSeconds, "sunrise");
        ExpectInstant(d.sun.set, a.sunset, a.toleranceSeconds, "sunset");
        EXPECT_EQ(d.civil.path, a.civil);
        ExpectInstant(d.civil.rise, a.dawn, a.toleranceSeconds, "dawn");
        ExpectInstant(d.civil.set, a.dusk, a.toleranceSeconds, "dusk");
        if (a.sun == U) {
            EXPECT_EQ(d.length, 86400);
        } else if (a.sun == D) {
            EXPECT_EQ(d.length, 0);
        } else if (a.sunrise != kNone && a.sunset != kNone) {
            EXPECT_NEAR(static_cast<double>(d.length), static_cast<double>(a.sunset - a.sunrise),
                        2.0 * a.toleranceSeconds);
        }
    }
}

TEST(SunTimes, ADayOfTwentyThreeHoursWhereTheClockGoesForward) {
    // Berlin, 31 March 2030: 00:00 CET (23:00 UTC the day before) to 24:00 CEST.
    const SunDay d = SunDayBetween(kBerlin, 1901142000, 1901224800);
    ASSERT_EQ(d.sun.path, X);
    ExpectInstant(d.sun.rise, 1901162598, 10, "sunrise");
    ExpectInstant(d.sun.set, 1901209131, 10, "sunset");
    ExpectInstant(d.civil.rise, 1901160522, 10, "dawn");
    ExpectInstant(d.civil.set, 1901211217, 10, "dusk");
}

TEST(SunTimes, AnEmptyDayHasNoSun) {
    const SunDay d = SunDayBetween(kBerlin, 1901142000, 1901142000);
    EXPECT_EQ(d.sun.path, D);
    EXPECT_FALSE(d.sun.rise || d.sun.set);
    EXPECT_EQ(d.length, 0);
}

TEST(SunPosition, SubsolarPointAtTheSolsticesAndTheEquinox) {
    struct Case {
        const char* what;
        std::int64_t utc;
        EarthPosition almanac;
    } cases[] = {
        {"June solstice 2030, 07:31 UTC", 1908257460, {23.434725, 67.699393}},
        {"March equinox 2030, 13:52 UTC", 1900245120, {-0.000101, -26.145854}},
        {"December solstice 2030, 20:09 UTC", 1924114140, {-23.434131, -122.692569}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EarthPosition p = SubsolarPoint(c.utc);
        // A hundredth of a degree: the two ephemerides agree to arcseconds.
        EXPECT_NEAR(p.latitude, c.almanac.latitude, 0.01);
        EXPECT_NEAR(p.longitude, c.almanac.longitude, 0.01);
    }
}

TEST(SunPosition, AltitudeOfTheSunAtAPlaceAndInstant) {
    struct Case {
        EarthPosition where;
        std::int64_t utc;
        double almanac;
    } cases[] = {
        {kBerlin, 1908270000, 60.871315},     // 21 June 2030, 11:00 UTC
        {kMcMurdo, 1908230400, -11.602171},   // 21 June 2030, 00:00 UTC, local noon
        {kKiritimati, 1893466800, 20.534515}, // 1 January 2030, 03:00 UTC
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SunAltitude(c.where, c.utc), c.almanac, 0.01);
    // Up from sunrise to sunset: Berlin, 21 June 2030.
    EXPECT_FALSE(SunIsUp(kBerlin, 1908240191 - 60));
    EXPECT_TRUE(SunIsUp(kBerlin, 1908240191 + 60));
    EXPECT_TRUE(SunIsUp(kBerlin, 1908300794 - 60));
    EXPECT_FALSE(SunIsUp(kBerlin, 1908300794 + 60));
    // Where the sun stands at the zenith, it is at 90 degrees.
    const EarthPosition zenith = SubsolarPoint(1908257460);
    EXPECT_NEAR(SunAltitude(zenith, 1908257460), 90, 0.01);
}

// The sun's apparent place against an independent ephemeris (PyEphem 4.1.4's
// apparent geocentric place and Greenwich apparent sidereal time, in degrees):
// within a hundredth of a degree over the years the program shows.
TEST(SunPosition, TheSunsPlaceAgreesWithAnIndependentEphemeris) {
    const struct {
        std::int64_t utc;
        double rightAscension, declination, siderealTime, semidiameter;
    } almanac[] = {
        {0, 281.0487, -23.0567, 100.2308, 0.27108},          // 1970-01-01 00:00 UTC
        {804852000, 103.0225, 22.8975, 71.9480, 0.26218},    // 1995-07-04 10:00 UTC
        {1900245120, 0.0001, -0.0001, 26.1460, 0.26769},     // March equinox 2030
        {1908257460, 89.9998, 23.4347, 22.3004, 0.26231},    // June solstice 2030
        {1924114140, 269.9998, -23.4341, 32.6923, 0.27096},  // December solstice 2030
        {2366841600, 281.9241, -22.9827, 101.0555, 0.27108}, // 2045-01-01 00:00 UTC
    };
    auto apart = [](double a, double b) { return std::fabs(std::remainder(a - b, 360.0)); };
    for (const auto& a : almanac) {
        SCOPED_TRACE(a.utc);
        const SunSky sky = SunSkyAt(static_cast<double>(a.utc));
        EXPECT_LT(apart(sky.rightAscension, a.rightAscension), 0.01);
        EXPECT_NEAR(sky.declination, a.declination, 0.01);
        EXPECT_LT(apart(sky.siderealTime, a.siderealTime), 0.01);
        EXPECT_NEAR(sky.semidiameter, a.semidiameter, 0.0005);
    }
}

} // namespace
