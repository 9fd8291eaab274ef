// --world from a book whose built-in rows follow their zones only when pinned
// gives, row for row, what the book whose whole list follows them gives: over
// every built-in row 24 pins at a time, with the suite's zone data and without
// any, an edited row and a location of the user's own among them. The PC keeps
// New York time on a day the zones' daylight saving has begun and the rows'
// own rule has not.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "clock/system_zone.h"
#include "clock/world_view.h"
#include "front/terminal_answers.h"
#include "locations/builtin_locations.h"
#include "locations/location_book.h"
#include "locations/zone_links_file.h"
#include "platform/core/clock.h"
#include "tests/support/clock_reading.h"
#include "tests/support/fixture_zones.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/time_zone_env.h"
#include "timecalc/time_format.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The built-in list with Pensacola's shift made the user's own and a location
// the user added.
void EditLikeAUser(LocationBook& book) {
    int pensacola = -1;
    ASSERT_TRUE(book.List()->Search("Pensacola, FL", pensacola));
    TLocation edited = *book.At(pensacola);
    edited.DSTShift = 2;
    ASSERT_GE(book.Change(pensacola, edited), 0);
    ASSERT_GE(book.Add(std::make_unique<TLocation>("Zz Own Place", -5.0, 0, 0, 1.0, 0.0, 0, 0, 0, 0,
                                                   0, 0, 0.0, "Home", "1")),
              0);
}

class WorldPinnedRows : public ::testing::Test {
  protected:
    void SetUp() override {
        SystemZone = true;
        SystemRules = true;
        picture_ = TimePicture;
        TimePicture = "Hh:mmtt";
        SetTestClock(At(2027, 3, 20, 12, 0));
    }
    void TearDown() override {
        ClearTestClock();
        TimePicture = picture_;
        SystemZone = false;
        SystemRules = false;
    }

    FixtureZones zones_;
    ScopedTimeZone tz_{"America/New_York"};
    ScratchDir dir_;
    std::string picture_;
};

TEST_F(WorldPinnedRows, GiveTheRowsOfTheWholeListsFollowing) {
    for (const bool zoneData : {true, false}) {
        SCOPED_TRACE(zoneData ? "the suite's zone data" : "no zone data");
        std::optional<ScopedZoneDirectory> none;
        if (!zoneData)
            none.emplace(dir_.Path() + "/no-zone-data");
        LocationBook whole{MakeBuiltinLocations()};
        EditLikeAUser(whole);
        FollowShippedRows(whole);
        int differ = 0; // rows whose zone changes what they show
        for (int first = 0; first < whole.Count(); first += kMaxWorldPins) {
            WorldView pins;
            for (int i = first; i < whole.Count() && i < first + kMaxWorldPins; ++i)
                ASSERT_EQ(pins.Add(whole.At(i)->Name, whole.At(i)->Region), PinResult::Pinned);
            LocationBook asked{MakeBuiltinLocations()};
            EditLikeAUser(asked);
            const ZoneLinksLoad load = InstallZoneLinks(
                dir_.File("ZONEBOOK.DTA"), asked, DatabaseUse::Reading, ShippedRows::WhenAsked);
            ASSERT_TRUE(load.shippedWhenAsked);
            LocationBook unlinked{MakeBuiltinLocations()};
            EditLikeAUser(unlinked);

            const TerminalAnswer wholeAnswer = AnswerWorld(whole, pins, "");
            const TerminalAnswer askedAnswer = AnswerWorld(asked, pins, "", ShippedRows::WhenAsked);
            const TerminalAnswer unlinkedAnswer = AnswerWorld(unlinked, pins, "");
            EXPECT_EQ(askedAnswer.status, wholeAnswer.status);
            EXPECT_EQ(askedAnswer.err, wholeAnswer.err);
            const std::vector<std::string> wholeRows = Lines(wholeAnswer.out);
            const std::vector<std::string> askedRows = Lines(askedAnswer.out);
            const std::vector<std::string> unlinkedRows = Lines(unlinkedAnswer.out);
            ASSERT_EQ(wholeRows.size(), pins.Pins().size());
            ASSERT_EQ(askedRows.size(), wholeRows.size());
            ASSERT_EQ(unlinkedRows.size(), wholeRows.size());
            for (std::size_t r = 0; r < wholeRows.size(); ++r) {
                EXPECT_EQ(askedRows[r], wholeRows[r]) << pins.Pins()[r].name;
                differ += unlinkedRows[r] != wholeRows[r] ? 1 : 0;
            }
            // Rows not pinned stay as they were loaded.
            for (int i = 0; i < asked.Count(); ++i) {
                if (i < first || i >= first + kMaxWorldPins) {
                    EXPECT_EQ(asked.FollowedZone(*asked.At(i)), nullptr) << asked.At(i)->Name;
                }
            }
        }
        // With zone data the following shows: the US zones' daylight saving has
        // begun. Without it the rows' own rules stand either way.
        if (zoneData) {
            EXPECT_GT(differ, 20);
        } else {
            EXPECT_EQ(differ, 0);
        }
    }
}

} // namespace
