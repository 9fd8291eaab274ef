// The PC's own zone changing its offset, read from the system's clock as an
// instant: every location shows, in both occurrences of the hour the PC's clock
// repeats and around the hour it skips, what it shows for a PC on Greenwich time
// at the same instant; a location that follows a zone shows what the C library
// says of that zone then. Settings the user chose still count as they are.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "clock/location_display.h"
#include "clock/system_zone.h"
#include "locations/builtin_locations.h"
#include "locations/location_book.h"
#include "locations/location_collection.h"
#include "locations/zone_links_file.h"
#include "platform/core/clock.h"
#include "tests/support/fixture_zones.h"
#include "tests/support/time_zone_env.h"
#include "timecalc/local_settings.h"
#include "timecalc/time_format.h"

namespace {

// A change of the PC's zone in the suite's zone data, and the wall clock on
// either side of it.
struct PcZoneChange {
    const char* zone;
    int standardOffset; // seconds east
    long long utc;      // the instant of the change
    const char* before; // the PC's clock one second before
    const char* after;  // and at the change
};

const PcZoneChange kChanges[] = {
    {"America/New_York", -18000, 1805007600, "2027-03-14 01:59:59", "2027-03-14 03:00:00"},
    {"America/New_York", -18000, 1825567200, "2027-11-07 01:59:59", "2027-11-07 01:00:00"},
    {"Europe/Berlin", 3600, 1806195600, "2027-03-28 01:59:59", "2027-03-28 03:00:00"},
    {"Europe/Berlin", 3600, 1824944400, "2027-10-31 02:59:59", "2027-10-31 02:00:00"},
    {"Australia/Lord_Howe", 37800, 1806764400, "2027-04-04 01:59:59", "2027-04-04 01:30:00"},
    {"Australia/Lord_Howe", 37800, 1822491000, "2027-10-03 01:59:59", "2027-10-03 02:30:00"},
    {"America/Santiago", -14400, 1806807600, "2027-04-03 23:59:59", "2027-04-03 23:00:00"},
    {"America/Santiago", -14400, 1820116800, "2027-09-04 23:59:59", "2027-09-05 01:00:00"},
};

// The PC's clock and settings at `instant` as the C library has them, for a PC
// in `change.zone` whose settings follow it: its wall clock as a date and time
// alone, and the standard offset with DSTActive while it is one hour ahead.
struct PcAt {
    PcClockReading wall;
    LocalSettings local;
};
PcAt CLibraryPc(const PcZoneChange& change, long long instant) {
    ScopedTimeZone tz(change.zone);
    const std::time_t t = static_cast<std::time_t>(instant);
    std::tm tm{};
    localtime_r(&t, &tm);
    PcAt pc;
    pc.wall = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0};
    const bool oneHourAhead = tm.tm_gmtoff - change.standardOffset == 3600;
    const long east = (oneHourAhead ? change.standardOffset : tm.tm_gmtoff) / 60;
    pc.local = {static_cast<std::int16_t>(-(east / 60)), static_cast<std::int16_t>(-(east % 60)),
                oneHourAhead};
    return pc;
}

// Seconds from the change: the minutes around it, both occurrences of a repeated
// half hour or hour, and the seconds next to it.
const int kAround[] = {-3660, -3600, -3540, -1860, -1800, -1740, -60,  -1,  0,
                       1,     60,    1740,  1800,  1860,  3540,  3600, 3660};

std::string Text(const PcClockReading& r) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", r.year, r.month, r.day,
                  r.hours, r.minutes, r.seconds);
    return text;
}

// The time of day the C library gives for `instant` in `zone`, as the picture writes it.
std::string CLibraryTime(const char* zone, long long instant) {
    ScopedTimeZone tz(zone);
    const std::time_t t = static_cast<std::time_t>(instant);
    std::tm local{};
    localtime_r(&t, &local);
    return FormatTime(TimePicture,
                      EncodeTime(static_cast<std::uint8_t>(local.tm_hour),
                                 static_cast<std::uint8_t>(local.tm_min),
                                 static_cast<std::uint8_t>(local.tm_sec)),
                      true);
}

class PcZoneChangeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadTimeFormat();
        TimePicture = BuildTimePicture();
        // The rows whose zones the suite's zone data has.
        ASSERT_GT(FollowShippedRows(book_), 200);
        saved_ = CurrentLocalSettings();
        savedZone_ = SystemZone;
        savedRules_ = SystemRules;
    }
    void TearDown() override {
        ClearTestClock();
        GMTAdjust = saved_.gmtAdjust;
        GMTAdjustMinutes = saved_.gmtAdjustMinutes;
        DSTActive = saved_.dstActive;
        SystemZone = savedZone_;
        SystemRules = savedRules_;
    }

    // Every location's time text for the PC clock as it reads now.
    std::vector<std::string> AllTimes() const {
        std::vector<std::string> times;
        for (int i = 0; i < book_.Count(); ++i)
            times.push_back(LocationDisplay(*book_.At(i), book_.FactsAt(i), false).timeText);
        return times;
    }
    // The display line's time of `location`, a location of the book.
    std::string TimeOf(const TLocation& location) const {
        return LocationDisplay(location, book_.FactsOf(location), false).timeText;
    }

    const FixtureZones zones_;
    ScopedTimeZone tz_{"UTC"};
    LocationBook book_{MakeBuiltinLocations()};
    LocalSettings saved_;
    bool savedZone_ = false;
    bool savedRules_ = false;
};

// A location computed from a stored daylight rule while the PC itself is on
// daylight time has its rule decided for the standard day that a Greenwich time
// an hour late gives: near its midnight it shows what the display's road makes
// of the PC's true settings at that instant, not what a PC on Greenwich time
// shows.
TEST_F(PcZoneChangeTest, EveryLocationShowsTheTimeOfTheInstantAtEachChangeOfThePcsZone) {
    SystemZone = true;
    for (const PcZoneChange& change : kChanges) {
        // The PC's clock on either side of the change, as the suite's data has it.
        ScopedTimeZone::Set(change.zone);
        SetTestInstant(change.utc - 1);
        ASSERT_EQ(Text(ReadPcClock()), change.before) << change.zone;
        SetTestInstant(change.utc);
        ASSERT_EQ(Text(ReadPcClock()), change.after) << change.zone;

        for (const int seconds : kAround) {
            const long long instant = change.utc + seconds;
            SetTestInstant(instant);
            const PcAt byC = CLibraryPc(change, instant);
            for (const bool rules : {true, false}) {
                SystemRules = rules;
                ScopedTimeZone::Set("UTC");
                const std::vector<std::string> greenwich = AllTimes();
                ScopedTimeZone::Set(change.zone);
                const PcClockReading pc = ReadPcClock();
                const std::vector<std::string> shown = AllTimes();
                int wrong = 0;
                for (std::size_t i = 0; i < shown.size() && wrong < 3; ++i) {
                    const TLocation& l = *book_.At(static_cast<int>(i));
                    int offset = 0;
                    const bool storedRule =
                        l.DSTShift != 0 && l.BeginMonth != 0 &&
                        !FollowedOffset(pc, CurrentLocalSettings(), book_.FactsOf(l), &offset);
                    const std::string expected =
                        storedRule && byC.local.dstActive
                            ? ComputeDisplay(byC.wall, byC.local, RemoteLocationOf(l), TimePicture,
                                             false)
                                  .timeText
                            : greenwich[i];
                    if (shown[i] != expected) {
                        ++wrong;
                        ADD_FAILURE()
                            << change.zone << " at " << Text(pc) << " ("
                            << (seconds >= 0 ? "+" : "") << seconds << " s), rules " << rules
                            << ": " << l.Name << " shows " << shown[i] << ", expected " << expected
                            << " (on Greenwich time " << greenwich[i] << ")";
                    }
                }
            }
        }
    }
}

// The locations that follow a zone of the suite's data, checked against the C
// library's reading of that zone at the instant, one location for each zone.
TEST_F(PcZoneChangeTest, FollowingLocationsShowTheirZonesTimeInBothOccurrences) {
    SystemZone = true;
    SystemRules = true;
    std::map<std::string, const TLocation*> byZone;
    for (int i = 0; i < book_.Count(); ++i) {
        const TLocation& l = *book_.At(i);
        const char* zone = book_.FollowedZone(l);
        int offset = 0;
        if (zone && ZoneOffsetAt(zone, 1825567200, &offset))
            byZone.emplace(zone, &l);
    }
    ASSERT_GE(byZone.size(), 15u);
    for (const PcZoneChange& change : kChanges) {
        for (const int seconds : kAround) {
            const long long instant = change.utc + seconds;
            SetTestInstant(instant);
            for (const auto& [zone, location] : byZone) {
                ScopedTimeZone::Set(change.zone);
                const std::string shown = TimeOf(*location);
                const PcClockReading pc = ReadPcClock();
                EXPECT_EQ(shown, CLibraryTime(zone.c_str(), instant))
                    << location->Name << " (" << zone << ") with the PC in " << change.zone
                    << " at " << Text(pc) << " (" << seconds << " s)";
            }
        }
    }
}

// The repeated hour itself, as the user sees it: the same wall clock twice, an
// hour (Lord Howe: half an hour) apart, and each place's time moves on with the
// instant. Greenwich 05:30 and 06:30 in New York (01:30 EDT, then 01:30 EST).
TEST_F(PcZoneChangeTest, TheSameWallClockTwiceGivesTwoTimesEverywhere) {
    SystemZone = true;
    struct Twice {
        const char* zone;
        long long first, second;
        const char* name;
        const char* atFirst;
        const char* atSecond;
    };
    const Twice cases[] = {
        {"America/New_York", 1825567200 - 1800, 1825567200 + 1800, "Bombay, India", "11:00AM",
         "12:00PM"},
        {"America/New_York", 1825567200 - 1800, 1825567200 + 1800, "Albany, NY", "1:30AM",
         "1:30AM"},
        // Chicago keeps daylight time until 07:00 Greenwich.
        {"America/New_York", 1825567200 - 1800, 1825567200 + 1800, "Alabama", "12:30AM", "1:30AM"},
        {"Europe/Berlin", 1824944400 - 1800, 1824944400 + 1800, "Bombay, India", "6:00AM",
         "7:00AM"},
        {"Australia/Lord_Howe", 1806764400 - 900, 1806764400 + 900, "Bombay, India", "8:15PM",
         "8:45PM"},
        {"America/Santiago", 1806807600 - 1800, 1806807600 + 1800, "Bombay, India", "8:00AM",
         "9:00AM"},
    };
    int at = 0;
    for (const Twice& c : cases) {
        ASSERT_TRUE(book_.List()->Search(c.name, at)) << c.name;
        const TLocation& location = *book_.At(at);
        for (const bool rules : {true, false}) {
            if (!rules && book_.FollowedZone(location) && std::string(c.name) != "Bombay, India")
                continue; // the stored rule of 1995 is another matter
            SystemRules = rules;
            ScopedTimeZone::Set(c.zone);
            SetTestInstant(c.first);
            const PcClockReading first = ReadPcClock();
            const std::string atFirst = TimeOf(location);
            SetTestInstant(c.second);
            const PcClockReading second = ReadPcClock();
            EXPECT_EQ(Text(first), Text(second)) << c.zone;
            EXPECT_EQ(atFirst, c.atFirst) << c.zone << " " << c.name << " rules " << rules;
            EXPECT_EQ(TimeOf(location), c.atSecond)
                << c.zone << " " << c.name << " rules " << rules;
        }
    }
}

// A zone chosen by the user (no system zone followed): the settings say where
// the PC is, whatever the system's zone does, so both occurrences of the wall
// clock give the one time those settings make of it.
TEST_F(PcZoneChangeTest, ChosenSettingsCountAsTheyAreInTheRepeatedHour) {
    SystemZone = false;
    SystemRules = true;
    ScopedTimeZone::Set("America/New_York");
    int at = 0;
    ASSERT_TRUE(book_.List()->Search("Bombay, India", at));
    const TLocation& bombay = *book_.At(at);
    struct Chosen {
        LocalSettings local;
        const char* shown; // for 01:30 on 7 November 2027, either occurrence
    };
    const Chosen cases[] = {
        {{5, 0, true}, "11:00AM"},   // Eastern, daylight saving on: 05:30 Greenwich
        {{5, 0, false}, "12:00PM"},  // Eastern, daylight saving off: 06:30 Greenwich
        {{-9, 0, false}, "10:00PM"}, // a zone far from the system's: 16:30 Greenwich
    };
    for (const Chosen& c : cases) {
        GMTAdjust = c.local.gmtAdjust;
        GMTAdjustMinutes = c.local.gmtAdjustMinutes;
        DSTActive = c.local.dstActive;
        for (const long long instant : {1825567200LL - 1800, 1825567200LL + 1800}) {
            SetTestInstant(instant);
            EXPECT_EQ(TimeOf(bombay), c.shown) << "GMTAdjust " << c.local.gmtAdjust << " DSTActive "
                                               << c.local.dstActive << " at " << instant;
            EXPECT_EQ(GMTAdjust, c.local.gmtAdjust);
            EXPECT_EQ(DSTActive, c.local.dstActive);
        }
    }
}

} // namespace
