// --sun and --world's sun columns from a book of the test's own, the positions
// handed in through the position seam: one line of name, date, sunrise, sunset
// and the day's length in the place's own time and the time format's words; the
// polar day and night; a location without a position said and refused; and
// --world's rows ending in the two columns, empty where the place is not known.
// The PC keeps New York time.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "clock/place_sun.h"
#include "clock/system_zone.h"
#include "clock/world_view.h"
#include "front/terminal_answers.h"
#include "locations/location_book.h"
#include "platform/core/clock.h"
#include "tests/support/clock_reading.h"
#include "tests/support/fixture_zones.h"
#include "tests/support/time_zone_env.h"
#include "timecalc/time_format.h"

namespace {

class SunAnswers : public ::testing::Test {
  protected:
    void SetUp() override {
        book_.Replace(std::make_unique<TLocationCollection>(8, 4));
        const struct {
            const char* name;
            const char* region;
            const char* zone;
            bool located;
            double latitude, longitude;
        } places[] = {{"Reykjavik", "Iceland", "Africa/Abidjan", true, 64.1466, -21.9426},
                      {"Tromso", "Norway", "Europe/Berlin", true, 69.6492, 18.9553},
                      {"Atlantis", "Nowhere", "Europe/London", false, 0, 0}};
        for (const auto& p : places) {
            PlaceFacts facts{p.zone};
            facts.located = p.located;
            facts.latitude = p.latitude;
            facts.longitude = p.longitude;
            book_.Add(std::make_unique<TLocation>(p.name, 0.0, 0, 0, 0.0, 0.0, 0, 0, 0, 0, 0, 0,
                                                  0.0, p.region, "1"),
                      std::move(facts));
        }
        SystemZone = true;
        SystemRules = true;
        picture_ = TimePicture;
        TimePicture = "Hh:mmtt";
        SetTestClock(At(2027, 12, 21, 6, 0)); // 11:00 Greenwich time
    }
    void TearDown() override {
        ClearTestClock();
        TimePicture = picture_;
        SystemZone = false;
        SystemRules = false;
    }

    FixtureZones zones_;
    ScopedTimeZone tz_{"America/New_York"};
    LocationBook book_;
    std::string picture_;
};

TEST_F(SunAnswers, OneLineOfThePlacesDayInItsOwnTime) {
    const struct {
        const char* text;
        const char* date;
        const char* line;
    } cases[] = {
        {"Reyk", "", "Reykjavik, Iceland\t2027-12-21\t11:22AM\t3:29PM\t4:07\n"},
        // Its summer sunset falls after midnight, in the next day.
        {"reykjavik", "2028-06-20", "Reykjavik, Iceland\t2028-06-20\t2:55AM\t12:04AM\t21:08\n"},
        {"Tromso", "2027-06-21", "Tromso, Norway\t2027-06-21\tup all day\tup all day\t24:00\n"},
        {"Tromso", "", "Tromso, Norway\t2027-12-21\tdown all day\tdown all day\t0:00\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.date);
        const TerminalAnswer answer = AnswerSun(book_, c.text, c.date);
        EXPECT_EQ(answer.status, 0) << answer.err;
        EXPECT_EQ(answer.out, c.line);
        EXPECT_EQ(answer.err, "");
    }
}

TEST_F(SunAnswers, APlaceWithoutAPositionIsSaidAndNoneFoundIsForTheCityList) {
    const TerminalAnswer unplaced = AnswerSun(book_, "Atlantis", "");
    EXPECT_EQ(unplaced.status, 1);
    EXPECT_EQ(unplaced.out, "");
    EXPECT_EQ(unplaced.err, "horalux: no position for Atlantis, Nowhere\n");
    EXPECT_FALSE(unplaced.noLocation); // the place is known, its position is not
    const TerminalAnswer none = AnswerSun(book_, "Xqzwv", "");
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.noLocation);
    EXPECT_EQ(none.err, "horalux: no location begins with \"Xqzwv\"\n");
}

TEST_F(SunAnswers, WorldRowsEndInTheSunriseAndSunsetColumns) {
    WorldView pins;
    ASSERT_EQ(pins.Add("Reykjavik", "Iceland"), PinResult::Pinned);
    ASSERT_EQ(pins.Add("Atlantis", "Nowhere"), PinResult::Pinned);
    ASSERT_EQ(pins.Add("Tromso", "Norway"), PinResult::Pinned);
    const TerminalAnswer world = AnswerWorld(book_, pins, "");
    EXPECT_EQ(world.status, 0) << world.err;
    EXPECT_EQ(world.out, "Reykjavik, Iceland\t11:00AM\tToday\t+5 h\t11:22AM\t3:29PM\n"
                         "Atlantis, Nowhere\t11:00AM\tToday\t+5 h\t\t\n"
                         "Tromso, Norway\t12:00PM\tToday\t+6 h\tdown all day\tdown all day\n");
}

} // namespace
