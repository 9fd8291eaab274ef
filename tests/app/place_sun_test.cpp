// Day and night at the places of World View: a row's night from the sun at the
// place (the polar day and night included), each row's sunrise and sunset of
// the place's own day in its own time (a zone it follows, or its stored rule),
// what a screen reader reads, and a place without a position on the clock's
// rule. The PC keeps New York time (daylight saving in summer); the positions
// are the test's own, handed in through the position seam. The times are those
// of the sun's computation (held against an almanac in its own tests); here
// they show each place's own day on its own clock.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "clock/place_sun.h"
#include "clock/system_zone.h"
#include "clock/world_view.h"
#include "locations/location_book.h"
#include "tests/support/clock_reading.h"
#include "tests/support/fixture_zones.h"
#include "tests/support/time_zone_env.h"
#include "timecalc/local_settings.h"

namespace {

constexpr const char* kPicture = "Hh:mmtt";

struct Place {
    const char* name;
    const char* region;
    const char* zone; // "" for a stored rule
    double offset;    // the stored standard offset, hours east
    bool usRule;      // the old U.S. rule (first Sunday of April to the last of October)
    std::optional<EarthPosition> position;
};

const Place kPlaces[] = {
    {"Reykjavik", "Iceland", "Africa/Abidjan", 0, false, EarthPosition{64.1466, -21.9426}},
    {"Helsinki", "Finland", "Europe/Helsinki", 2, false, EarthPosition{60.1699, 24.9384}},
    {"Tromso", "Norway", "Europe/Berlin", 1, false, EarthPosition{69.6492, 18.9553}},
    {"McMurdo", "Antarctica", "", 12, false, EarthPosition{-77.8419, 166.6863}},
    {"Kiritimati", "Kiribati", "Pacific/Kiritimati", 14, false, EarthPosition{1.8721, -157.4278}},
    {"Quito", "Ecuador", "", -5, false, EarthPosition{-0.1807, -78.4678}},
    {"Albany, NY", "New York", "", -5, true, EarthPosition{42.6526, -73.7562}},
    {"Atlantis", "Nowhere", "", -5, false, std::nullopt},
};

class PlaceSunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        book_.Replace(std::make_unique<TLocationCollection>(16, 4));
        for (const Place& p : kPlaces) {
            auto location = p.usRule
                                ? std::make_unique<TLocation>(p.name, p.offset, 0, 0, 0.0, 0.0, 1,
                                                              1, 4, 5, 1, 10, 1.0, p.region, "1")
                                : std::make_unique<TLocation>(p.name, p.offset, 0, 0, 0.0, 0.0, 0,
                                                              0, 0, 0, 0, 0, 0.0, p.region, "1");
            PlaceFacts facts{p.zone};
            if (p.position) {
                facts.located = true;
                facts.latitude = p.position->latitude;
                facts.longitude = p.position->longitude;
            }
            book_.Add(std::move(location), std::move(facts));
        }
        SystemZone = true;
        SystemRules = true;
    }
    void TearDown() override {
        SystemZone = false;
        SystemRules = false;
    }
    int Index(const char* name) {
        int index = -1;
        EXPECT_TRUE(book_.List()->Search(name, index)) << name;
        return index;
    }
    // The row of `place` when the PC clock in New York reads `now`.
    WorldRow RowAt(const PcClockReading& now, const char* place) {
        FollowSystemZone(now);
        const int i = Index(place);
        return ComputeWorldRow(now, CurrentLocalSettings(), *book_.At(i), book_.FactsAt(i),
                               kPicture);
    }

    FixtureZones zones_;
    ScopedTimeZone tz_{"America/New_York"};
    LocationBook book_;
};

struct NightCase {
    const char* what;
    PcClockReading now; // in New York
    const char* place;
    const char* time; // the place's own
    bool night;
    const char* sun;
};

TEST_F(PlaceSunTest, NightIsTheSunDownThereAndEachRowHasItsSunriseAndSunset) {
    const NightCase cases[] = {
        {"Reykjavik at 11:00 in December: before its late sunrise, night", At(2027, 12, 21, 6, 0),
         "Reykjavik", "11:00AM", true, "sunrise 11:22AM, sunset 3:29PM"},
        {"and at 13:00 day, for four hours", At(2027, 12, 21, 8, 0), "Reykjavik", "1:00PM", false,
         "sunrise 11:22AM, sunset 3:29PM"},
        {"Helsinki at 22:00 in June: still day", At(2027, 6, 21, 15, 0), "Helsinki", "10:00PM",
         false, "sunrise 3:54AM, sunset 10:50PM"},
        {"and at 23:30 night", At(2027, 6, 21, 16, 30), "Helsinki", "11:30PM", true,
         "sunrise 3:54AM, sunset 10:50PM"},
        {"Tromso at one in the morning in June: the midnight sun", At(2027, 6, 21, 19, 0), "Tromso",
         "1:00AM", false, "sun up all day"},
        {"Tromso at noon in December: the polar night", At(2027, 12, 21, 7, 0), "Tromso", "1:00PM",
         true, "sun down all day"},
        {"McMurdo's polar day, on a stored offset", At(2027, 12, 21, 12, 0), "McMurdo", "5:00AM",
         false, "sun up all day"},
        {"and its polar night", At(2027, 6, 21, 12, 0), "McMurdo", "4:00AM", true,
         "sun down all day"},
        {"Kiritimati across the date line: before sunrise on its next day", At(2027, 1, 14, 11, 0),
         "Kiritimati", "6:00AM", true, "sunrise 6:38AM, sunset 6:40PM"},
        {"Quito at the equinox, twelve hours", At(2027, 3, 20, 12, 0), "Quito", "11:00AM", false,
         "sunrise 6:18AM, sunset 6:25PM"},
        {"Albany's stored rule puts its summer sun on daylight time", At(2027, 7, 15, 12, 0),
         "Albany, NY", "12:00PM", false, "sunrise 5:31AM, sunset 8:31PM"},
        {"a place without a position: the clock's rule, no sun", At(2027, 12, 21, 6, 0), "Atlantis",
         "6:00AM", true, ""},
        {"and by day on it", At(2027, 12, 21, 19, 30), "Atlantis", "7:30PM", false, ""},
    };
    for (const NightCase& c : cases) {
        SCOPED_TRACE(c.what);
        const WorldRow row = RowAt(c.now, c.place);
        EXPECT_EQ(row.time, c.time);
        EXPECT_EQ(row.night, c.night);
        EXPECT_EQ(row.sun, c.sun);
        const std::string columns = row.name + "\t" + c.time + "\t" + row.day + "\t" +
                                    row.difference + "\t" + (c.night ? "night" : "");
        EXPECT_EQ(row.line, *c.sun ? columns + "\t" + c.sun : columns);
        const std::string spoken = row.name + ", " + c.time + ", " + row.day + ", " +
                                   SpokenDifference(row.differenceMinutes);
        EXPECT_EQ(row.spoken, *c.sun ? spoken + ", " + c.sun : spoken);
    }
}

struct DayCase {
    const char* what;
    const char* place;
    DayNumber date;
    const char* sunrise;
    const char* sunset;
    const char* length;
};

// The terminal's fields: each the place's own day, in its own time. Beyond the
// polar circle the times are within a minute of PyEphem's (Tromso's rise of 17
// May 2027 is 1:21:33AM there).
TEST_F(PlaceSunTest, ThePlacesOwnDayInItsOwnTimeWithTheDaysLength) {
    const DayCase cases[] = {
        {"the shortest day of Reykjavik", "Reykjavik", EncodeDay(21, 12, 2027), "11:22AM", "3:29PM",
         "4:07"},
        {"the longest of Helsinki, on summer time", "Helsinki", EncodeDay(21, 6, 2027), "3:54AM",
         "10:50PM", "18:56"},
        {"the polar day", "Tromso", EncodeDay(21, 6, 2027), "up all day", "up all day", "24:00"},
        {"the polar night", "Tromso", EncodeDay(21, 12, 2027), "down all day", "down all day",
         "0:00"},
        {"near the midnight sun the sun sets after midnight, in the next day", "Tromso",
         EncodeDay(17, 5, 2027), "1:22AM", "12:19AM", "22:57"},
        {"the day before it: a rise and no set", "Tromso", EncodeDay(18, 5, 2027), "1:02AM", "none",
         "23:39"},
        {"the day after it: a set and no rise", "Tromso", EncodeDay(26, 7, 2027), "none", "12:17AM",
         "23:26"},
        {"a day on the other side of the date line", "Kiritimati", EncodeDay(15, 1, 2027), "6:38AM",
         "6:40PM", "12:02"},
    };
    const PcClockReading now = At(2027, 3, 1, 12, 0);
    FollowSystemZone(now);
    for (const DayCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int i = Index(c.place);
        const std::optional<EarthPosition> where = PositionOf(book_, i);
        ASSERT_TRUE(where.has_value());
        const PlaceSun sun = SunAtPlaceOn(*where, c.date, now, CurrentLocalSettings(), *book_.At(i),
                                          book_.FactsAt(i), kPicture);
        EXPECT_EQ(sun.date, c.date);
        EXPECT_EQ(sun.sunrise, c.sunrise);
        EXPECT_EQ(sun.sunset, c.sunset);
        EXPECT_EQ(sun.length, c.length);
    }
    EXPECT_FALSE(PositionOf(book_, Index("Atlantis")).has_value());
    EXPECT_FALSE(PositionOf(book_, -1).has_value());
    EXPECT_FALSE(PositionOf(book_, book_.Count()).has_value());
}

TEST(IsoDate, ReadsDaysOfTheCalendarOnly) {
    DayNumber day = InvalidDay;
    ASSERT_TRUE(ParseIsoDate("2027-03-09", &day));
    EXPECT_EQ(day, EncodeDay(9, 3, 2027));
    EXPECT_EQ(IsoDateText(day), "2027-03-09");
    ASSERT_TRUE(ParseIsoDate("1600-01-01", &day));
    EXPECT_EQ(day, FirstDay);
    ASSERT_TRUE(ParseIsoDate("3999-12-31", &day));
    EXPECT_EQ(day, LastDay);
    for (const char* bad : {"1599-12-31", "4000-01-01", "2027-02-29", "2027-13-01", "2027-3-9",
                            "2027-03-09 09:00", "", "20270309", "2027-03-0x"})
        EXPECT_FALSE(ParseIsoDate(bad, &day)) << bad;
}

} // namespace
