// World View without its window: each pinned place's time, day and difference
// against the local wall clock for local zones on both sides of Greenwich,
// planning across a change of daylight saving, the pins in ORBIS.INI and their
// limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "clock/clock_data.h"
#include "clock/settings.h"
#include "clock/system_zone.h"
#include "clock/world_view.h"
#include "clock/world_view_notice.h"
#include "locations/location_book.h"
#include "tests/support/clock_reading.h"
#include "tests/support/fixture_zones.h"
#include "tests/support/language_env.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/time_zone_env.h"
#include "timecalc/local_settings.h"

namespace {

// The expected times of the row tests are in this picture: no leading zero on the hour, then AM or
// PM, so 21:45 reads 9:45PM.
constexpr const char* kPicture = "Hh:mmtt";

// A small book: places that follow a zone of the suite's zone data, and Albany
// with its stored (old U.S.) rule and no zone.
void FillPlaces(LocationBook& book) {
    book.Replace(std::make_unique<TLocationCollection>(16, 4));
    struct Place {
        const char* name;
        const char* region;
        const char* zone;
    };
    const Place places[] = {
        {"Tokyo", "Japan", "Asia/Tokyo"},
        {"New York", "United States", "America/New_York"},
        {"London", "United Kingdom", "Europe/London"},
        {"Kathmandu", "Nepal", "Asia/Kathmandu"},
        {"Marquesas", "French Polynesia", "Pacific/Marquesas"},
    };
    for (const Place& p : places)
        book.Add(std::make_unique<TLocation>(p.name, 0.0, 0, 0, 0.0, 0.0, 0, 0, 0, 0, 0, 0, 0.0,
                                             p.region, "1"),
                 PlaceFacts{p.zone});
    // First Sunday of April to the last Sunday of October, one hour.
    book.Add(std::make_unique<TLocation>("Albany, NY", -5.0, 0, 0, 0.0, 0.0, 1, 1, 4, 5, 1, 10, 1.0,
                                         "New York", "518"));
}

class WorldRows : public ::testing::Test {
  protected:
    void SetUp() override {
        FillPlaces(book_);
        SystemZone = true;
        SystemRules = true;
    }
    void TearDown() override {
        SystemZone = false;
        SystemRules = false;
    }
    // The row of the location named `place` at `now` under `local`.
    WorldRow Row(const PcClockReading& now, const LocalSettings& local, const char* place) {
        int index = -1;
        EXPECT_TRUE(book_.List()->Search(place, index)) << place;
        return ComputeWorldRow(now, local, *book_.At(index), book_.FactsAt(index), kPicture);
    }
    // The row of `place` at the wall clock `now` of a PC in `tz` (nullptr: the
    // PC is set by hand to U.S. Eastern daylight time, GMTAdjust 5 and DSTActive).
    WorldRow RowAt(const char* tz, const PcClockReading& now, const char* place) {
        ScopedTimeZone zone(tz ? tz : "UTC");
        SystemZone = tz != nullptr;
        if (!tz) {
            GMTAdjust = 5;
            GMTAdjustMinutes = 0;
            DSTActive = true;
        }
        FollowSystemZone(now);
        return Row(now, CurrentLocalSettings(), place);
    }

    FixtureZones zones_;
    LocationBook book_;
};

struct RowCase {
    const char* what;
    const char* tz;
    // This is the wall clock in `tz`, not GMT; `day` below is counted from its date.
    PcClockReading now;
    const char* place;
    const char* time;
    const char* day;
    const char* difference;
    // The cases fix the edges from both sides: 6:30AM and 8:00PM are night, 7:00AM and 6:00PM are
    // not.
    bool night;
};

TEST_F(WorldRows, TimeDayDifferenceAndNightAgainstTheLocalWallClock) {
    // The difference is the place's offset less the local one, both as of that moment. New York in
    // July is at -4, so noon is 16:00 GMT; Kathmandu at +5:45 then reads 9:45PM, and 5:45 + 4
    // gives +9:45 h. Lord Howe in January is at +11, so its noon is 1:00 GMT, still the same date
    // in London.
    const RowCase cases[] = {
        {"New York evening: Tokyo is on the next morning", "America/New_York",
         At(2027, 1, 15, 20, 0), "Tokyo", "10:00AM", "Tomorrow", "+14 h", false},
        {"Tokyo morning: New York is on the evening before", "Asia/Tokyo", At(2027, 1, 16, 8, 0),
         "New York", "6:00PM", "Yesterday", "-14 h", false},
        {"New York in daylight saving, Kathmandu +5:45", "America/New_York", At(2027, 7, 15, 12, 0),
         "Kathmandu", "9:45PM", "Today", "+9:45 h", true},
        {"New York in daylight saving, Marquesas -9:30", "America/New_York", At(2027, 7, 15, 12, 0),
         "Marquesas", "6:30AM", "Today", "-5:30 h", true},
        {"Kathmandu before dawn: London is on the evening before", "Asia/Kathmandu",
         At(2027, 1, 15, 3, 0), "London", "9:15PM", "Yesterday", "-5:45 h", true},
        {"London in summer time: New York at seven is no longer night", "Europe/London",
         At(2027, 7, 15, 12, 0), "New York", "7:00AM", "Today", "-5 h", false},
        {"The local zone itself", "America/New_York", At(2027, 7, 15, 12, 0), "New York", "12:00PM",
         "Today", "same time", false},
        {"Marquesas late evening: Tokyo the next afternoon", "Pacific/Marquesas",
         At(2027, 1, 15, 23, 0), "Tokyo", "5:30PM", "Tomorrow", "+18:30 h", false},
        {"Lord Howe's half-hour summer shift as the local zone", "Australia/Lord_Howe",
         At(2027, 1, 15, 12, 0), "London", "1:00AM", "Today", "-11 h", true},
        {"Dublin's negative winter shift as the local zone", "Europe/Dublin",
         At(2027, 1, 15, 12, 0), "New York", "7:00AM", "Today", "-5 h", false},
        {"A stored rule, no zone: Albany from Tokyo", "Asia/Tokyo", At(2027, 7, 15, 9, 0),
         "Albany, NY", "8:00PM", "Yesterday", "-13 h", true},
        {"Settings by hand on daylight saving: Tokyo past midnight", nullptr,
         At(2027, 7, 15, 12, 0), "Tokyo", "1:00AM", "Tomorrow", "+13 h", true},
        {"Settings by hand on daylight saving: Albany's stored rule", nullptr,
         At(2027, 7, 15, 23, 30), "Albany, NY", "11:30PM", "Today", "same time", true},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        const WorldRow row = RowAt(c.tz, c.now, c.place);
        EXPECT_EQ(row.time, c.time);
        EXPECT_EQ(row.day, c.day);
        EXPECT_EQ(row.difference, c.difference);
        EXPECT_EQ(row.night, c.night);
        // The line always has four tabs. By day the last field is empty but its tab stays, so the
        // columns keep their number.
        EXPECT_EQ(row.line, row.name + "\t" + c.time + "\t" + c.day + "\t" + c.difference + "\t" +
                                (c.night ? "night" : ""));
    }
}

TEST_F(WorldRows, ReadAloudAsNameTimeDayAndDifferenceInWords) {
    EXPECT_EQ(RowAt("America/New_York", At(2027, 1, 15, 14, 15), "Tokyo").spoken,
              "Tokyo, Japan, 4:15AM, Tomorrow, 14 hours ahead");
    EXPECT_EQ(RowAt("America/New_York", At(2027, 7, 15, 12, 0), "Marquesas").spoken,
              "Marquesas, French Polynesia, 6:30AM, Today, 5 hours 30 minutes behind");
    // A name that carries its region already gets no second one.
    EXPECT_EQ(RowAt("Asia/Tokyo", At(2027, 7, 15, 9, 0), "Albany, NY").spoken,
              "Albany, NY, 8:00PM, Yesterday, 13 hours behind");
    // The argument is in minutes. One hour takes the singular, and a part that is zero is left
    // out.
    EXPECT_EQ(SpokenDifference(60), "1 hour ahead");
    EXPECT_EQ(SpokenDifference(-45), "45 minutes behind");
    // The sign stands for the whole amount: -270 minutes is four and a half hours back, not -4
    // hours plus 30 minutes.
    EXPECT_EQ(DifferenceText(-270), "-4:30 h");
}

// The row's words, the day list and the header in the tests' German: each text
// looked up, counts with their plural, the parts put in the translation's order.
TEST_F(WorldRows, InTheUsersLanguage) {
    ScopedLanguage german(ScopedLanguage::German());
    const WorldRow tokyo = RowAt("America/New_York", At(2027, 1, 15, 14, 15), "Tokyo");
    EXPECT_EQ(tokyo.day, "Morgen");
    EXPECT_EQ(tokyo.difference, "+14 Std.");
    EXPECT_EQ(tokyo.line, "Tokyo, Japan\t4:15AM\tMorgen\t+14 Std.\tNacht");
    EXPECT_EQ(tokyo.spoken, "Tokyo, Japan, 4:15AM, Morgen, 14 Stunden voraus");
    EXPECT_EQ(SpokenDifference(-61), "1 Stunde 1 Minute zur\xFC"
                                     "ck");
    EXPECT_EQ(DayText(EncodeDay(9, 3, 2027)), "Di, 9. M\xE4r 2027");
    ScopedTimeZone zone("America/New_York");
    const PlannedMoment first = PlanLocalMoment(EncodeDay(7, 11, 2027), 90, CurrentLocalSettings());
    EXPECT_EQ(WorldViewHeader(first, kPicture), "Hier So um 1:30AM (das erste Mal)");
    const PlannedMoment moved =
        PlanLocalMoment(EncodeDay(14, 3, 2027), 150, CurrentLocalSettings());
    EXPECT_EQ(WorldViewHeader(moved, kPicture),
              "Hier So um 3:30AM (2:30AM gibt es nicht: 1 Std. sp\xE4ter)");
    EXPECT_EQ(WorldViewHeader(true, EncodeDay(9, 3, 2027), 540, kPicture), "Hier Di um 9:00AM");
}

// Planned from Tuesday 9 March 2027 in New York: a week later New York is on
// daylight saving and London is not yet, so the difference shrinks by an hour.
TEST_F(WorldRows, PlanningAcrossTheChangeOfDaylightSavingTakesTheZoneThen) {
    ScopedTimeZone zone("America/New_York");
    const PcClockReading now = At(2027, 3, 9, 12, 0);
    FollowSystemZone(now);
    ASSERT_FALSE(DSTActive);
    struct Plan {
        int day;
        const char* london;
        const char* londonDifference;
        const char* tokyo;
        const char* tokyoDay;
    };
    const Plan plans[] = {
        {9, "2:00PM", "+5 h", "11:00PM", "Today"},
        {16, "1:00PM", "+4 h", "10:00PM", "Today"},
        {29, "2:00PM", "+5 h", "10:00PM", "Today"}, // London on summer time too
    };
    for (const Plan& p : plans) {
        SCOPED_TRACE(p.day);
        const PlannedMoment m = PlanLocalMoment(
            EncodeDay(static_cast<std::int16_t>(p.day), 3, 2027), 9 * 60, CurrentLocalSettings());
        EXPECT_EQ(m.reading.day, p.day);
        EXPECT_EQ(m.reading.hours, 9);
        const WorldRow london = Row(m.reading, m.local, "London");
        EXPECT_EQ(london.time, p.london);
        EXPECT_EQ(london.difference, p.londonDifference);
        const WorldRow tokyo = Row(m.reading, m.local, "Tokyo");
        EXPECT_EQ(tokyo.time, p.tokyo);
        EXPECT_EQ(tokyo.day, p.tokyoDay);
    }
    // The live settings stay those of today.
    EXPECT_FALSE(DSTActive);
    EXPECT_EQ(WorldViewHeader(true, EncodeDay(9, 3, 2027), 9 * 60, kPicture), "At 9:00AM Tue here");
    EXPECT_EQ(WorldViewHeader(false, EncodeDay(9, 3, 2027), 9 * 60, kPicture), "Now");
}

// A planned time the local clock shows twice is the first of the two, whichever
// side of Greenwich the zone lies; one the clock jumps over is moved on by the
// jump. Tokyo (nine hours ahead, no changes) shows which instant was planned.
TEST_F(WorldRows, PlanningATimeShownTwiceTakesTheFirstAndASkippedOneMovesOn) {
    struct Plan {
        const char* tz;
        int day, month;
        int minutes;
        const char* header;
        const char* tokyo;
        int moved;
    };
    const Plan plans[] = {
        // 7 November 2027: back from 2:00 EDT to 1:00 EST. 1:30 EDT is 05:30 Greenwich.
        {"America/New_York", 7, 11, 90, "At 1:30AM Sun here (first of two)", "2:30PM", 0},
        {"America/New_York", 7, 11, 60, "At 1:00AM Sun here (first of two)", "2:00PM", 0},
        {"America/New_York", 7, 11, 119, "At 1:59AM Sun here (first of two)", "2:59PM", 0},
        {"America/New_York", 7, 11, 59, "At 12:59AM Sun here", "1:59PM", 0},
        {"America/New_York", 7, 11, 120, "At 2:00AM Sun here", "4:00PM", 0},
        // 14 March 2027: on from 2:00 EST to 3:00 EDT; 2:30 is 3:30 EDT, 07:30 Greenwich.
        {"America/New_York", 14, 3, 150, "At 3:30AM Sun here (2:30AM does not exist: 1 h later)",
         "4:30PM", 60},
        {"America/New_York", 14, 3, 120, "At 3:00AM Sun here (2:00AM does not exist: 1 h later)",
         "4:00PM", 60},
        // Berlin: back from 3:00 to 2:00 on 31 October, on from 2:00 to 3:00 on 28 March.
        {"Europe/Berlin", 31, 10, 150, "At 2:30AM Sun here (first of two)", "9:30AM", 0},
        {"Europe/Berlin", 31, 10, 180, "At 3:00AM Sun here", "11:00AM", 0},
        {"Europe/Berlin", 28, 3, 150, "At 3:30AM Sun here (2:30AM does not exist: 1 h later)",
         "10:30AM", 60},
        // Lord Howe, half an hour: back from 2:00 to 1:30 on 4 April, on from 2:00 to
        // 2:30 on 3 October.
        {"Australia/Lord_Howe", 4, 4, 105, "At 1:45AM Sun here (first of two)", "11:45PM", 0},
        {"Australia/Lord_Howe", 4, 4, 89, "At 1:29AM Sun here", "11:29PM", 0},
        {"Australia/Lord_Howe", 3, 10, 135,
         "At 2:45AM Sun here (2:15AM does not exist: 0:30 h later)", "12:45AM", 30},
        // Santiago: back from midnight to 23:00 on 3 April, on from midnight to 1:00 on
        // 5 September.
        {"America/Santiago", 3, 4, 23 * 60 + 30, "At 11:30PM Sat here (first of two)", "11:30AM",
         0},
        {"America/Santiago", 5, 9, 30, "At 1:30AM Sun here (12:30AM does not exist: 1 h later)",
         "1:30PM", 60},
        // St. John's, three and a half hours behind: back from 2:00 to 1:00 on 7 November.
        {"America/St_Johns", 7, 11, 90, "At 1:30AM Sun here (first of two)", "1:00PM", 0},
        {"America/St_Johns", 14, 3, 150, "At 3:30AM Sun here (2:30AM does not exist: 1 h later)",
         "3:00PM", 60},
    };
    for (const Plan& p : plans) {
        SCOPED_TRACE(std::string(p.tz) + " " + std::to_string(p.day) + "/" +
                     std::to_string(p.month) + " at minute " + std::to_string(p.minutes));
        ScopedTimeZone zone(p.tz);
        const DayNumber day =
            EncodeDay(static_cast<std::int16_t>(p.day), static_cast<std::int16_t>(p.month), 2027);
        const PlannedMoment m = PlanLocalMoment(day, p.minutes, CurrentLocalSettings());
        EXPECT_EQ(WorldViewHeader(m, kPicture), p.header);
        EXPECT_EQ(m.firstOfTwo, std::string(p.header).find("first of two") != std::string::npos);
        EXPECT_EQ(m.movedMinutes, p.moved);
        const WorldRow tokyo = Row(m.reading, m.local, "Tokyo");
        EXPECT_EQ(tokyo.time, p.tokyo);
    }
    // A place of the local zone shows the moment moved to, at the same time.
    ScopedTimeZone zone("America/New_York");
    const PlannedMoment m = PlanLocalMoment(EncodeDay(14, 3, 2027), 150, CurrentLocalSettings());
    const WorldRow newYork = Row(m.reading, m.local, "New York");
    EXPECT_EQ(newYork.time, "3:30AM");
    EXPECT_EQ(newYork.difference, "same time");
    EXPECT_EQ(Row(m.reading, m.local, "London").difference, "+4 h");
}

// Settings by hand say nothing of a change: the plan keeps them.
TEST_F(WorldRows, PlanningWithSettingsByHandKeepsThem) {
    SystemZone = false;
    const LocalSettings byHand{5, 0, false};
    const PlannedMoment m = PlanLocalMoment(EncodeDay(16, 3, 2027), 9 * 60, byHand);
    EXPECT_EQ(m.local.gmtAdjust, 5);
    EXPECT_FALSE(m.local.dstActive);
    EXPECT_EQ(Row(m.reading, m.local, "London").time, "2:00PM");
}

TEST(WorldViewText, TimesAsTypedAndMomentsAsGiven) {
    struct Typed {
        const char* text;
        int minutes;
    };
    // Results are minutes after midnight, with -1 for text that is refused. A bare hour is enough,
    // but minutes need two digits. 12AM is hour 0, so 12:15AM gives 15, and an hour above 12
    // cannot take AM or PM.
    const Typed typed[] = {{"9", 540},      {"9:00", 540},     {"09:00", 540},  {"21:30", 1290},
                           {"9:00AM", 540}, {"9:00 pm", 1260}, {"12:15AM", 15}, {"12PM", 720},
                           {"9.45", 585},   {" 7:05 ", 425},   {"", -1},        {"24:00", -1},
                           {"9:60", -1},    {"9:5", -1},       {"13PM", -1},    {"noon", -1},
                           {"9:00XM", -1}};
    for (const Typed& t : typed)
        EXPECT_EQ(ParseTimeOfDay(t.text), t.minutes) << t.text;

    // Neither start value is a possible result, so a parse that succeeds without filling both in
    // fails below.
    DayNumber day = InvalidDay;
    int minutes = -1;
    ASSERT_TRUE(ParseLocalMoment("2027-03-09 09:00", &day, &minutes));
    EXPECT_EQ(day, EncodeDay(9, 3, 2027));
    EXPECT_EQ(minutes, 540);
    // This form is stricter than the time box: "9" alone and a trailing PM are refused here, and
    // the day must exist in the calendar.
    for (const char* bad : {"2027-02-30 09:00", "2027-03-09", "2027-03-09 9", "09:00",
                            "2027-03-09 09:00PM", "2027/03/09 09:00", "2027-03-09 25:00"})
        EXPECT_FALSE(ParseLocalMoment(bad, &day, &minutes)) << bad;
    EXPECT_EQ(DayText(EncodeDay(9, 3, 2027)), "Tue 9 Mar 2027");
}

class WorldPinsTest : public ::testing::Test {
  protected:
    // The writes of the window's settings with World View's section.
    bool Save() { return !WriteSettings({false, {1, 2, 3, 4}, 0, &view_}).HasError(); }

    ScratchDir dir_;
    WorldView view_;
};

std::vector<std::string> PinNames(const WorldView& view) {
    std::vector<std::string> names;
    for (const WorldPin& p : view.Pins())
        names.push_back(p.name);
    return names;
}

TEST_F(WorldPinsTest, RoundTripThroughTheSettingsFileDropsAndCountsAMissingPlace) {
    LocationBook places;
    FillPlaces(places);
    ASSERT_EQ(view_.Add("Tokyo", "Japan"), PinResult::Pinned);
    ASSERT_EQ(view_.Add("Atlantis", "Nowhere"), PinResult::Pinned); // no such location
    ASSERT_EQ(view_.Add("Albany, NY", "New York"), PinResult::Pinned);
    ASSERT_EQ(view_.Add("Marquesas", "French Polynesia"), PinResult::Pinned);
    view_.SetPlace({40, 60, 420, true});
    ASSERT_TRUE(Save());
    const std::string text = dir_.Read("ORBIS.INI");
    for (const char* line :
         {"[WorldView]", "Count=4", "Pin1=Tokyo\tJapan", "Pin2=Atlantis\tNowhere",
          "Pin3=Albany, NY\tNew York", "Left=40", "Top=60", "Height=420"})
        EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos) << line;

    WorldView read;
    read.ReadSettings();
    EXPECT_EQ(PinNames(read),
              (std::vector<std::string>{"Tokyo", "Atlantis", "Albany, NY", "Marquesas"}));
    read.DropMissing(*places.List());
    EXPECT_EQ(PinNames(read), (std::vector<std::string>{"Tokyo", "Albany, NY", "Marquesas"}));
    EXPECT_EQ(read.Dropped(), 1);
    EXPECT_TRUE(read.Place().saved);
    EXPECT_EQ(read.Place().left, 40);
    EXPECT_EQ(read.Place().top, 60);
    EXPECT_EQ(read.Place().height, 420);

    // Fewer pins saved: the keys past Count read as nothing afterwards.
    ASSERT_TRUE(view_.Remove(0));
    ASSERT_TRUE(view_.Remove(0));
    ASSERT_TRUE(Save());
    read.ReadSettings();
    EXPECT_EQ(PinNames(read), (std::vector<std::string>{"Albany, NY", "Marquesas"}));
    EXPECT_EQ(dir_.Read("ORBIS.INI").find("Pin4=Marquesas"), std::string::npos);
}

TEST_F(WorldPinsTest, PinsThatCannotBeReadAreDroppedNeverFatal) {
    dir_.Write("ORBIS.INI", "[WorldView]\nCount=24\nPin1=Tokyo\tJapan\nPin2=no tab\nPin3=\tJapan\n"
                            "Pin4=Tokyo\tJapan\nPin5=London\tUnited Kingdom\n");
    view_.ReadSettings();
    // A value without a tab names a location without a region (Pin3's, its
    // leading tab trimmed off, "Japan").
    EXPECT_EQ(PinNames(view_), (std::vector<std::string>{"Tokyo", "no tab", "Japan", "London"}));
    // The repeated Tokyo and the 19 keys up to 24 that are missing.
    EXPECT_EQ(view_.Dropped(), 20);
    EXPECT_FALSE(view_.Place().saved);
    LocationBook places;
    FillPlaces(places);
    view_.DropMissing(*places.List());
    EXPECT_EQ(PinNames(view_), (std::vector<std::string>{"Tokyo", "London"}));
    EXPECT_EQ(view_.Dropped(), 22);
}

// "[WorldView]", Count's line when given, then Pin<i>=Place <i><TAB>Region for
// each i of `pins`.
std::string PinsSection(const char* countLine, std::initializer_list<int> pins) {
    std::string text = "[WorldView]\n";
    if (countLine)
        text += std::string(countLine) + "\n";
    for (int i : pins)
        text += "Pin" + std::to_string(i) + "=Place " + std::to_string(i) + "\tRegion\n";
    return text;
}

std::vector<std::string> Places(int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i)
        names.push_back("Place " + std::to_string(i));
    return names;
}

// A Count that is no number from 0 to 24 reads the Pin lines there instead, in
// their order up to Pin24, and says so; the next save writes them with their
// count. A Count that reads is the number of pins, as it always was.
TEST_F(WorldPinsTest, ACountThatCannotBeReadKeepsThePinLinesThere) {
    const std::initializer_list<int> thirty = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                               11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                               21, 22, 23, 24, 25, 26, 27, 28, 29, 30};
    struct Case {
        const char* what;
        std::string section;
        std::vector<std::string> pins;
        int dropped;
        const char* notice; // what World View tells, "" for nothing
    };
    const Case cases[] = {
        {"letters", PinsSection("Count=abc", {1, 2}), Places(1, 2), 0,
         "Count=abc in ORBIS.INI could not be read; 2 pinned places were kept."},
        {"hexadecimal", PinsSection("Count=0x10", {1, 2, 3}), Places(1, 3), 0,
         "Count=0x10 in ORBIS.INI could not be read; 3 pinned places were kept."},
        {"past int", PinsSection("Count=2147483648", {1}), Places(1, 1), 0,
         "Count=2147483648 in ORBIS.INI could not be read; 1 pinned place was kept."},
        {"negative", PinsSection("Count=-1", {1, 2}), Places(1, 2), 0,
         "Count=-1 in ORBIS.INI could not be read; 2 pinned places were kept."},
        {"empty", PinsSection("Count=", {1, 2}), Places(1, 2), 0,
         "Count= in ORBIS.INI could not be read; 2 pinned places were kept."},
        {"a long text cut", PinsSection("Count=twenty-four pins", {1}), Places(1, 1), 0,
         "Count=twenty-four ... in ORBIS.INI could not be read; 1 pinned place was kept."},
        // Lines missing between are none; an empty one is a pin dropped.
        {"gaps",
         PinsSection("Count=x", {2, 5}) + "Pin3=\n",
         {"Place 2", "Place 5"},
         1,
         "Count=x in ORBIS.INI could not be read; 2 pinned places were kept. 1 pinned place "
         "is no longer in the list and was dropped."},
        {"thirty lines", PinsSection("Count=abc", thirty), Places(1, 24), 0,
         "Count=abc in ORBIS.INI could not be read; 24 pinned places were kept."},
        {"Count past 24", PinsSection("Count=30", thirty), Places(1, 24), 0,
         "Count=30 in ORBIS.INI could not be read; 24 pinned places were kept."},
        {"no pin lines", PinsSection("Count=abc", {}), {}, 0, ""},
        // Count reads: the lines past it are no pins.
        {"three of five", PinsSection("Count=3", {1, 2, 3, 4, 5}), Places(1, 3), 0, ""},
        {"none of two", PinsSection("Count=0", {1, 2}), {}, 0, ""},
        {"24", PinsSection("Count=24", thirty), Places(1, 24), 0, ""},
        {"signed", PinsSection("Count=+2", {1, 2}), Places(1, 2), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir_.Write("ORBIS.INI", c.section);
        view_.ReadSettings();
        EXPECT_EQ(PinNames(view_), c.pins);
        EXPECT_EQ(view_.Dropped(), c.dropped);
        EXPECT_EQ(WorldPinsNotice(view_), c.notice);
        EXPECT_EQ(WorldPinsNotice(view_, TextCode::Utf8), c.notice);

        // The save writes the pins read with their count, and they read back.
        ASSERT_TRUE(Save());
        const std::string saved = dir_.Read("ORBIS.INI");
        EXPECT_NE(saved.find("\nCount=" + std::to_string(c.pins.size()) + "\n"), std::string::npos)
            << saved;
        WorldView back;
        back.ReadSettings();
        EXPECT_EQ(PinNames(back), c.pins);
        EXPECT_EQ(back.Dropped(), 0);
        EXPECT_EQ(WorldPinsNotice(back), "");
    }

    // Without a Count nothing is read, and nothing is written over the lines.
    dir_.Write("ORBIS.INI", PinsSection(nullptr, {1, 2}));
    view_.ReadSettings();
    EXPECT_TRUE(view_.Pins().empty());
    EXPECT_EQ(WorldPinsNotice(view_), "");
    ASSERT_TRUE(Save());
    EXPECT_NE(dir_.Read("ORBIS.INI").find("Pin2=Place 2\tRegion\n"), std::string::npos);
}

// The Count's text is the file's, in code page 1252: the terminal gets it in UTF-8.
TEST_F(WorldPinsTest, TheCountTextIsToldInTheCodeAskedFor) {
    dir_.Write("ORBIS.INI", PinsSection("Count=dr\xE9i", {1}));
    view_.ReadSettings();
    EXPECT_EQ(WorldPinsNotice(view_),
              "Count=dr\xE9i in ORBIS.INI could not be read; 1 pinned place was kept.");
    EXPECT_EQ(WorldPinsNotice(view_, TextCode::Utf8),
              "Count=dr\xC3\xA9i in ORBIS.INI could not be read; 1 pinned place was kept.");
}

// A location without a region is pinned as "name<TAB>", which the settings
// file's reading trims to "name": it comes back all the same.
TEST_F(WorldPinsTest, APlaceWithoutARegionComesBackAfterASave) {
    ASSERT_EQ(view_.Add("Qatar", ""), PinResult::Pinned);
    ASSERT_EQ(view_.Add("Tokyo", "Japan"), PinResult::Pinned);
    ASSERT_TRUE(Save());
    WorldView read;
    read.ReadSettings();
    ASSERT_EQ(read.Pins().size(), 2u);
    EXPECT_EQ(read.Pins()[0].name, "Qatar");
    EXPECT_EQ(read.Pins()[0].region, "");
    EXPECT_EQ(read.Dropped(), 0);
}

TEST_F(WorldPinsTest, AFileWithoutWorldViewStaysWithoutIt) {
    ASSERT_TRUE(Save());
    EXPECT_EQ(dir_.Read("ORBIS.INI").find("[WorldView]"), std::string::npos);
}

TEST_F(WorldPinsTest, AtMostTwentyFourPinsInTheOrderPinned) {
    for (int i = 0; i < kMaxWorldPins; ++i)
        ASSERT_EQ(view_.Add("Place " + std::to_string(i), "Region"), PinResult::Pinned);
    EXPECT_EQ(view_.Add("Place 25", "Region"), PinResult::Full);
    EXPECT_EQ(view_.Add("Place 3", "Region "), PinResult::AlreadyPinned);
    ASSERT_EQ(view_.Pins().size(), 24u);
    EXPECT_EQ(view_.Pins().back().name, "Place 23");
    EXPECT_TRUE(view_.Move(23, -1));
    EXPECT_EQ(view_.Pins()[22].name, "Place 23");
    EXPECT_FALSE(view_.Move(0, -1));
    EXPECT_FALSE(view_.Move(23, 1));
    ASSERT_TRUE(view_.Remove(5));
    EXPECT_EQ(view_.Add("Place 25", "Region"), PinResult::Pinned);
    EXPECT_EQ(view_.Pins().back().name, "Place 25");
}

// World View watching the book, as the clock's data wires them: each pin stays
// on its location through a new spelling or region and goes with it.
TEST(WorldViewPins, FollowTheirLocationsThroughTheBook) {
    ClockData data;
    FillPlaces(data.book);
    WorldView& view = data.worldView;
    for (const auto& [name, region] : {std::pair{"Tokyo", "Japan"},
                                       {"Albany, NY", "New York"},
                                       {"London", "United Kingdom"},
                                       {"Osaka", "Japan"}})
        ASSERT_EQ(view.Add(name, region), PinResult::Pinned);
    const auto index = [&](const char* name) {
        int at = -1;
        EXPECT_TRUE(data.book.List()->Search(name, at)) << name;
        return at;
    };
    const auto pins = [&] {
        std::vector<std::string> texts;
        for (const WorldPin& p : view.Pins())
            texts.push_back(p.name + "/" + p.region);
        return texts;
    };
    ASSERT_GE(data.book.Rename(index("Albany, NY"), "Albany, NY", "New York State"), 0);
    ASSERT_GE(data.book.Rename(index("Tokyo"), "TOKYO", "Japan"), 0);
    ASSERT_GE(data.book.Rename(index("Kathmandu"), "Kathmandu", "Bagmati"), 0); // pinned nowhere
    ASSERT_TRUE(data.book.Remove(index("London")));
    EXPECT_EQ(pins(), (std::vector<std::string>{"TOKYO/Japan", "Albany, NY/New York State",
                                                "Osaka/Japan"}));
    // Renamed onto the text of another pin: one pin for the place.
    ASSERT_GE(data.book.Rename(index("TOKYO"), "Osaka", "Japan"), 0);
    EXPECT_EQ(pins(), (std::vector<std::string>{"Albany, NY/New York State", "Osaka/Japan"}));
    ASSERT_GE(data.book.Rename(index("Osaka"), "Osaka, Japan", "Kansai"), 0);
    EXPECT_EQ(pins(),
              (std::vector<std::string>{"Albany, NY/New York State", "Osaka, Japan/Kansai"}));
    // Each pin has its row, and the zone the location followed as Tokyo is still in force.
    SystemRules = true;
    const std::vector<WorldRow> rows =
        view.Rows(At(2027, 1, 15, 12, 0), LocalSettings{0, 0, false}, data.book, kPicture);
    SystemRules = false;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Albany, NY");
    EXPECT_EQ(rows[1].name, "Osaka, Japan");
    EXPECT_EQ(rows[1].time, "9:00PM"); // Asia/Tokyo at 12:00 UTC
    EXPECT_EQ(view.Dropped(), 0);
}

} // namespace
