// The city nearest a point of the Earth, from the suite's own gazetteer
// (tests/citydata): along the surface, round the date line and over the poles,
// of 15,000 people or more unless asked otherwise; and the PC's own place, the
// city of its zone in the suite's zone list.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/zones/gazetteer.h"
#include "platform/zones/local_zone_place.h"
#include "platform/zones/system_zones.h"
#include "tests/support/fixture_gazetteer.h"
#include "tests/support/time_zone_env.h"

namespace {

struct NearestCase {
    const char* what;
    EarthPosition where;
    std::uint32_t minimumPopulation;
    const char* city;    // English name
    const char* country; // English
};

TEST(NearestCity, IsTheClosestAlongTheSurfaceOfTheWantedSize) {
    const NearestCase cases[] = {
        {"two cities 15 km apart: the one nearer",
         {19.0, 72.8},
         kGazetteerCitySize,
         "Mumbai",
         "India"},
        {"the other of the two", {19.2, 73.05}, kGazetteerCitySize, "Mumbra", "India"},
        {"one name in two countries: the one here",
         {51.0, 0.0},
         kGazetteerCitySize,
         "London",
         "United Kingdom"},
        {"and the one there", {43.0, -81.0}, kGazetteerCitySize, "London", "Canada"},
        {"a town of 2,300 is no city of the list",
         {2.0, -157.0},
         kGazetteerCitySize,
         "Los Angeles",
         "United States"},
        {"unless any size will do", {2.0, -157.0}, 0, "Tabwakea", "Kiribati"},
        {"across the date line, 5 degrees away and not 355",
         {-41.0, -179.9},
         kGazetteerCitySize,
         "Wellington",
         "New Zealand"},
        {"the north pole", {90.0, 0.0}, kGazetteerCitySize, "Nuuk", "Greenland"},
        {"the south pole, any meridian",
         {-90.0, 123.0},
         kGazetteerCitySize,
         "Wellington",
         "New Zealand"},
    };
    for (const NearestCase& c : cases) {
        SCOPED_TRACE(c.what);
        ResultOf<std::optional<GazetteerCity>> found = NearestCity(c.where, c.minimumPopulation);
        ASSERT_FALSE(found.HasError()) << found.result().ErrorString();
        ASSERT_TRUE(found.value().has_value());
        EXPECT_EQ(found.value()->englishName, c.city);
        EXPECT_EQ(found.value()->englishCountry, c.country);
    }
    // No city is as populous as that.
    ResultOf<std::optional<GazetteerCity>> none = NearestCity({0, 0}, 100000000);
    ASSERT_FALSE(none.HasError());
    EXPECT_FALSE(none.value().has_value());
}

TEST(NearestCity, WithoutTheCityListItSaysSo) {
    SetGazetteerLibrary("/nonexistent/libgeonames.so.0");
    ResultOf<std::optional<GazetteerCity>> found = NearestCity({51.0, 0.0});
    SetGazetteerLibrary(FixtureGazetteerLibrary().c_str());
    ASSERT_TRUE(found.HasError());
    EXPECT_NE(found.result().ErrorString().find("/nonexistent/libgeonames.so.0"),
              std::string::npos);
}

TEST(LocalZonePlace, IsTheCityOfTheZoneTheSystemNames) {
    const std::unique_ptr<ZoneSource> zones = OpenSystemZones();
    ASSERT_NE(zones, nullptr);
    struct Case {
        const char* tz;
        const char* zone; // "" for none
        double latitude, longitude;
    } cases[] = {
        {"Europe/Berlin", "Europe/Berlin", 52.5, 13.3667},
        {":America/New_York", "America/New_York", 40.7142, -74.0064},
        {"/usr/share/zoneinfo/Asia/Tokyo", "Asia/Tokyo", 35.6544, 139.7447},
        {"PST8PDT", "", 0, 0},       // a rule of its own
        {"UTC", "", 0, 0},           // no region, no place
        {"Etc/UTC", "", 0, 0},       // a zone the zone list does not list
        {"../etc/passwd", "", 0, 0}, // no zone name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz);
        ScopedTimeZone tz(c.tz);
        const std::optional<ZoneEntry> city = LocalZoneCity(*zones);
        if (!*c.zone) {
            EXPECT_FALSE(city.has_value());
            continue;
        }
        ASSERT_TRUE(city.has_value());
        EXPECT_EQ(city->id, c.zone);
        EXPECT_NEAR(city->latitude, c.latitude, 1e-3);
        EXPECT_NEAR(city->longitude, c.longitude, 1e-3);
    }
    EXPECT_EQ(ZoneCityName("America/New_York"), "New York");
    EXPECT_EQ(ZoneCityName("America/Argentina/Buenos_Aires"), "Buenos Aires");
    // An id that runs the place's words together is spelled as the place is.
    EXPECT_EQ(ZoneCityName("Antarctica/DumontDUrville"), "Dumont d'Urville");
    EXPECT_EQ(ZoneCityName("America/Lower_Princes"), "Lower Prince's Quarter");
}

} // namespace
