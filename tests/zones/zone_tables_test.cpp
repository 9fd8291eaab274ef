// The plain-text tables beside tzdata, and opening the system's zone data.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/zones/system_zones.h"
#include "platform/zones/zone_tables.h"
#include "tests/support/scratch_dir.h"

namespace {

// Checks the parsers for coordinates, zone lists and country names on inline strings, then opens
// whole zone directories. The directory tests share one setting, the zone data directory: two
// point it at a scratch directory and write tables there, while the last leaves it alone and so
// needs the machine's own zone data installed.
struct CoordinateCase {
    const char* text;
    bool valid;
    double latitude, longitude;
};

TEST(ZoneTables, CoordinatesInBothFormsAndRefusals) {
    // Latitude degrees take two digits and longitude degrees three, followed by minutes and
    // optionally seconds. The sign covers the whole value: -3352 is -(33 + 52/60), about -33.87.
    const CoordinateCase cases[] = {
        {"+4230+00131", true, 42.5, 1 + 31 / 60.0},
        {"-3352+15113", true, -(33 + 52 / 60.0), 151 + 13 / 60.0},
        {"+404251-0740023", true, 40 + 42 / 60.0 + 51 / 3600.0, -(74 + 23 / 3600.0)},
        {"+4230", false, 0, 0},       // no longitude
        {"4230+00131", false, 0, 0},  // no sign
        {"+4260+00131", false, 0, 0}, // 60 minutes
        {"+4230+0013", false, 0, 0},  // a digit short
        {"+9130+00131", false, 0, 0}, // beyond the pole
        {"+4230+0013x", false, 0, 0},
    };
    for (const CoordinateCase& c : cases) {
        // Both start values lie outside the ranges of latitude and longitude, so a call that
        // returned true without writing them would fail the comparisons below.
        double lat = 99, lon = 999;
        EXPECT_EQ(ParseZoneCoordinates(c.text, &lat, &lon), c.valid) << c.text;
        if (c.valid) {
            EXPECT_NEAR(lat, c.latitude, 1e-9) << c.text;
            EXPECT_NEAR(lon, c.longitude, 1e-9) << c.text;
        }
    }
}

TEST(ZoneTables, ZoneTabLinesCommentsAndTheFirstOfSeveralCountries) {
    const std::string text = "# tzdb timezone descriptions\n"
                             "#codes\tcoordinates\tTZ\tcomments\n"
                             "GB\t+513030-0000731\tEurope/London\r\n"
                             "CH,DE,LI\t+4723+00832\tEurope/Zurich\tSwiss time\n"
                             "\n"
                             "XX\tnonsense\tBad/Coordinates\n"
                             "YY\t+0000+00000\n"
                             "JP\t+353916+1394441\tAsia/Tokyo";
    // Of the eight lines three survive: the two comments, the blank line, the row with unreadable
    // coordinates and the row without a zone name are dropped without failing the rest.
    const std::vector<ZoneEntry> zones = ParseZoneTab(text);
    ASSERT_EQ(zones.size(), 3u);
    // The London row ends in \r\n with the name as its last field, so this also shows that the
    // carriage return is stripped.
    EXPECT_EQ(zones[0].id, "Europe/London");
    EXPECT_EQ(zones[0].country, "GB");
    EXPECT_EQ(zones[0].comment, "");
    // The degrees are zero here, so the minus must reach the minutes and seconds too: -0000731 is
    // about -0.1253.
    EXPECT_NEAR(zones[0].longitude, -(7 / 60.0 + 31 / 3600.0), 1e-9);
    EXPECT_EQ(zones[1].id, "Europe/Zurich");
    EXPECT_EQ(zones[1].country, "CH");
    EXPECT_EQ(zones[1].comment, "Swiss time");
    EXPECT_EQ(zones[2].id, "Asia/Tokyo"); // the last line needs no line end
}

TEST(ZoneTables, CountryNamesKeepTheirUtf8) {
    const auto names = ParseCountryTab("# comment\nCI\tC\xC3\xB4te d'Ivoire\nGB\tBritain (UK)\n"
                                       "broken line\n");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names.at("CI"), "C\xC3\xB4te d'Ivoire");
    EXPECT_EQ(names.at("GB"), "Britain (UK)");
}

class SystemZonesTest : public ::testing::Test {
  protected:
    // Runs before dir_ is destroyed, so the setting does not go on naming the directory of a
    // finished test.
    void TearDown() override { SetZoneDataDirectory(nullptr); }
    ScratchDir dir_;
};

TEST_F(SystemZonesTest, ADirectoryWithoutAZoneListIsNoZoneData) {
    SetZoneDataDirectory(dir_.Path().c_str());
    EXPECT_EQ(ZoneDataDirectory(), dir_.Path());
    EXPECT_EQ(OpenSystemZones(), nullptr);
    dir_.Write("zone.tab", "# only comments\n");
    EXPECT_EQ(OpenSystemZones(), nullptr);
}

TEST_F(SystemZonesTest, Zone1970TabServesWhenZoneTabIsMissing) {
    SetZoneDataDirectory(dir_.Path().c_str());
    dir_.Write("zone1970.tab", "JP\t+353916+1394441\tAsia/Tokyo\n");
    dir_.Write("iso3166.tab", "JP\tJapan\n");
    const auto zones = OpenSystemZones();
    ASSERT_NE(zones, nullptr);
    ASSERT_EQ(zones->Zones().size(), 1u);
    EXPECT_EQ(zones->CountryName("JP"), "Japan");
    EXPECT_EQ(zones->CountryName("GB"), "");
    // The zone files come from the same directory, which holds none here.
    ZoneYear year;
    EXPECT_FALSE(zones->ReadYear("Asia/Tokyo", 2027, &year));
}

TEST_F(SystemZonesTest, TheZoneDataGivesTheYearsChanges) {
    const auto zones = OpenSystemZones();
    ASSERT_NE(zones, nullptr) << "no zone data in " << ZoneDataDirectory();
    EXPECT_GT(zones->Zones().size(), 20u);
    EXPECT_EQ(zones->CountryName("GB"), "Britain (UK)");
    ZoneYear year;
    ASSERT_TRUE(zones->ReadYear("America/New_York", 2027, &year));
    EXPECT_EQ(year.year, 2027);
    // Offsets are seconds east of UTC. New York changes at 02:00 local time, which is 07:00 UTC at
    // -5 hours and 06:00 UTC at -4.
    EXPECT_EQ(year.offsetAtStart, -5 * 3600);
    ASSERT_EQ(year.changes.size(), 2u);
    // 14 March 2027 07:00 UTC and 7 November 2027 06:00 UTC.
    EXPECT_EQ(year.changes[0].atUtc, 1805007600);
    EXPECT_EQ(year.changes[0].offsetBefore, -5 * 3600);
    EXPECT_EQ(year.changes[0].offsetAfter, -4 * 3600);
    EXPECT_EQ(year.changes[1].atUtc, 1825567200);
    EXPECT_EQ(year.changes[1].offsetAfter, -5 * 3600);
    EXPECT_FALSE(zones->ReadYear("Nowhere/Atlantis", 2027, &year));
}

} // namespace
