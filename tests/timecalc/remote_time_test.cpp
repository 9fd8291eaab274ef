// The location's clock from the PC clock and the local settings, and the display
// line that shows it.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "tests/support/language_env.h"
#include "timecalc/calendar.h"
#include "timecalc/local_settings.h"
#include "timecalc/remote_time.h"
#include "timecalc/time_format.h"
#include "timecalc/time_of_day.h"

namespace {

// Three numbers for the start and three for the end: which occurrence in the month (5 is the
// last), the weekday (1 is Sunday) and the month. A month of start later than the month of end, as
// in kSouthAustralia, makes the period run across the new year.
constexpr DaylightRule kUsRule{1, 1, 4, 5, 1, 10};         // first Sun Apr - last Sun Oct
constexpr DaylightRule kNewfoundland{5, 1, 4, 5, 1, 10};   // last Sun Apr - last Sun Oct
constexpr DaylightRule kSouthAustralia{5, 1, 10, 1, 1, 3}; // last Sun Oct - first Sun Mar
constexpr DaylightRule kNoRule{};

// The first number is the zone in hours, east positive and with a fraction for part hours; the
// last is the shift in hours added inside the rule's period. The zone's sign is the opposite of
// the one LocalSettings uses.
const RemoteLocation kAlbany{"Albany, NY", -5.0, kUsRule, 1.0};
const RemoteLocation kQueens{"Queens, NY", -5.0, kUsRule, 1.0};
const RemoteLocation kPhoenix{"Phoenix, AZ", -7.0, kNoRule, 0.0};
// A shift without a period: the 1.0 must have no effect, so 18:00 at Greenwich gives 11:00, as for
// kPhoenix.
const RemoteLocation kArizona{"Arizona", -7.0, kNoRule, 1.0};
const RemoteLocation kAdelaide{"Adelaide, Austl.", 9.5, kSouthAustralia, 1.0};
const RemoteLocation kStJohns{"St. John's, NF", -3.5, kNewfoundland, 1.0};
const RemoteLocation kChatham{"Chatham Island, N.Z.", 12.75, kSouthAustralia, 1.0};
const RemoteLocation kBombay{"Bombay, India", 5.5, kNoRule, 0.0};
// Southern and west of Greenwich: in its period on 31 December.
const RemoteLocation kSantiago{"Santiago, Chile", -4.0, DaylightRule{2, 1, 10, 2, 1, 3}, 1.0};

// Hours and minutes are what is added to the PC clock to reach Greenwich, so west is positive:
// 10:00 here is 18:00 there.
constexpr LocalSettings kPacific{8, 0, false};
// The flag leaves the Greenwich step alone (10:00 still gives 18:00) and takes one hour off the
// location's shift instead.
constexpr LocalSettings kPacificDaylight{8, 0, true};
// Both parts carry the sign. With -5 and -30, 10:00 becomes 4:30; a positive 30 would give 5:30.
constexpr LocalSettings kIndia{-5, -30, false};

// Takes year, month, day, whereas EncodeDay in the tables below takes day, month, year.
PcClockReading At(int year, int month, int day, int hours, int minutes) {
    return PcClockReading{year, month, day, hours, minutes, 0, 0};
}

// Seconds since midnight, with no wrapping: the arguments must already lie within one day.
constexpr TimeOfDay Hm(int h, int m) {
    return h * 3600 + m * 60;
}

// The formatter reads its separator and its AM and PM texts from globals even when the picture is
// passed in, so the tests here depend on these values. They are set both before and after each
// test, so that nothing leaks in from an earlier test or out to a later one.
class RemoteTimeTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        Reset();
        ClearTestClock();
    }
    // The first three values match kPacific and the rest give the U.S. form of the time, so a test
    // that uses the globals starts from the same settings as one that passes kPacific and
    // "Hh:mmtt".
    static void Reset() {
        GMTAdjust = 8;
        GMTAdjustMinutes = 0;
        DSTActive = false;
        TimeLeadingZero = false;
        TwentyFourHour = false;
        TimeSeparator = ':';
        AMText = "AM";
        PMText = "PM";
        TimePicture = "Hh:mmtt";
    }
};

struct LineCase {
    const char* what;
    PcClockReading now;
    LocalSettings local;
    const RemoteLocation* location;
    bool minimised;
    const char* line;
};

// Each row goes from PC time to Greenwich, to the location's standard time, to the shifted time.
// For Albany in summer: 10:00 + 8 = 18:00, - 5 = 13:00, + 1 = 14:00, shown as 2:00PM.
TEST_F(RemoteTimeTest, DisplayLines) {
    const LineCase cases[] = {
        {"summer, U.S. rule", At(1995, 7, 4, 10, 0), kPacific, &kAlbany, false,
         "The time in Albany, NY is 2:00PM"},
        {"PC on daylight time", At(1995, 7, 4, 10, 0), kPacificDaylight, &kAlbany, false,
         "The time in Albany, NY is 1:00PM"},
        {"no rule, PC on daylight time", At(1995, 7, 4, 10, 0), kPacificDaylight, &kPhoenix, false,
         "The time in Phoenix, AZ is 10:00AM"},
        {"no rule", At(1995, 7, 4, 10, 0), kPacific, &kPhoenix, false,
         "The time in Phoenix, AZ is 11:00AM"},
        {"begin month 0 with a shift", At(1995, 7, 4, 10, 0), kPacificDaylight, &kArizona, false,
         "The time in Arizona is 10:00AM"},
        {"begin month 0 with a shift", At(1995, 7, 4, 10, 0), kPacific, &kArizona, false,
         "The time in Arizona is 11:00AM"},
        {"Greenwich in the new year, southern period", At(1995, 12, 31, 20, 30), kPacific,
         &kAdelaide, false, "The time in Adelaide, Austl. is 3:00PM"},
        {"half-hour zone west, back to the PC's day", At(1995, 1, 10, 18, 0), kPacific, &kStJohns,
         false, "The time in St. John's, NF is 10:30PM"},
        {"first day of the period", At(1995, 4, 1, 21, 30), kPacific, &kQueens, false,
         "The time in Queens, NY is 1:30AM"},
        {"day before the period", At(1995, 4, 1, 20, 30), kPacific, &kQueens, false,
         "The time in Queens, NY is 11:30PM"},
        {"shift across midnight", At(1995, 7, 4, 20, 30), kPacific, &kAlbany, false,
         "The time in Albany, NY is 12:30AM"},
        {"PC east of Greenwich with minutes", At(1995, 7, 4, 10, 0), kIndia, &kAlbany, false,
         "The time in Albany, NY is 12:30AM"},
        {"three-quarter-hour zone, outside its period", At(1995, 7, 4, 10, 0), kPacific, &kChatham,
         false, "The time in Chatham Island, N.Z. is 6:45AM"},
        {"half-hour zone east", At(1995, 7, 4, 4, 0), kPacific, &kBombay, false,
         "The time in Bombay, India is 5:30PM"},
        {"minimised", At(1995, 7, 4, 10, 0), kPacific, &kAlbany, true, "Albany, NY\r\n2:00PM"},
        {"minimised, PC on daylight time", At(1995, 7, 4, 10, 0), kPacificDaylight, &kPhoenix, true,
         "Phoenix, AZ\r\n10:00AM"},
    };
    for (const LineCase& c : cases) {
        const DisplayText d = ComputeDisplay(c.now, c.local, *c.location, "Hh:mmtt", c.minimised);
        EXPECT_EQ(d.line, c.line) << c.what;
        // The time is whatever follows the last blank, or the last line feed in the minimised
        // form. This holds only while the picture and the AM and PM texts put no blank inside the
        // time.
        const std::string::size_type at = d.line.rfind(c.minimised ? '\n' : ' ');
        EXPECT_EQ(d.timeText, d.line.substr(at + 1)) << c.what;
    }
}

// The expected value at every stage of the calculation, so that a failure shows the step that went
// wrong and two errors that cancel out in the final time are still caught.
struct ClockCase {
    const char* what;
    PcClockReading now;
    LocalSettings local;
    const RemoteLocation* location;
    DayNumber greenwichDay;
    TimeOfDay greenwichTime;
    // The location's own date before any shift, which is the date its rule is tested against. It
    // may differ from both the PC's and Greenwich's.
    DayNumber standardDay;
    TimeOfDay standardTime;
    // Whole hours, with the hour for a PC on daylight time already taken off, so it is -1 for a
    // place without a rule.
    int shift;
    // Wraps at midnight and has no day of its own: 23:30 with a shift of 1 is 0:30, while
    // standardDay stays on the day before.
    TimeOfDay time;
};

TEST_F(RemoteTimeTest, ClockOnTheWayToTheLocation) {
    // The two Queens rows show which date decides. Both are 2 April at Greenwich, the first
    // Sunday, but 4:30 there is still 23:30 on 1 April in Queens, so the shift is 0; an hour later
    // it is 0:30 on 2 April and the shift is 1.
    const ClockCase cases[] = {
        {"Albany in July", At(1995, 7, 4, 10, 0), kPacific, &kAlbany, EncodeDay(4, 7, 1995),
         Hm(18, 0), EncodeDay(4, 7, 1995), Hm(13, 0), 1, Hm(14, 0)},
        {"Adelaide at the new year", At(1995, 12, 31, 20, 30), kPacific, &kAdelaide,
         EncodeDay(1, 1, 1996), Hm(4, 30), EncodeDay(1, 1, 1996), Hm(14, 0), 1, Hm(15, 0)},
        {"St. John's in January", At(1995, 1, 10, 18, 0), kPacific, &kStJohns,
         EncodeDay(11, 1, 1995), Hm(2, 0), EncodeDay(10, 1, 1995), Hm(22, 30), 0, Hm(22, 30)},
        {"Queens, first day", At(1995, 4, 1, 21, 30), kPacific, &kQueens, EncodeDay(2, 4, 1995),
         Hm(5, 30), EncodeDay(2, 4, 1995), Hm(0, 30), 1, Hm(1, 30)},
        {"Queens, day before", At(1995, 4, 1, 20, 30), kPacific, &kQueens, EncodeDay(2, 4, 1995),
         Hm(4, 30), EncodeDay(1, 4, 1995), Hm(23, 30), 0, Hm(23, 30)},
        {"PC in India", At(1995, 7, 4, 10, 0), kIndia, &kAlbany, EncodeDay(4, 7, 1995), Hm(4, 30),
         EncodeDay(3, 7, 1995), Hm(23, 30), 1, Hm(0, 30)},
        {"PC in India before Greenwich midnight", At(1995, 7, 4, 3, 0), kIndia, &kBombay,
         EncodeDay(3, 7, 1995), Hm(21, 30), EncodeDay(4, 7, 1995), Hm(3, 0), 0, Hm(3, 0)},
        {"Chatham in July", At(1995, 7, 4, 10, 0), kPacific, &kChatham, EncodeDay(4, 7, 1995),
         Hm(18, 0), EncodeDay(5, 7, 1995), Hm(6, 45), 0, Hm(6, 45)},
        {"Phoenix, PC on daylight time", At(1995, 7, 4, 10, 0), kPacificDaylight, &kPhoenix,
         EncodeDay(4, 7, 1995), Hm(18, 0), EncodeDay(4, 7, 1995), Hm(11, 0), -1, Hm(10, 0)},
        {"PC in Newfoundland", At(1995, 7, 4, 22, 0), LocalSettings{3, 30, false}, &kBombay,
         EncodeDay(5, 7, 1995), Hm(1, 30), EncodeDay(5, 7, 1995), Hm(7, 0), 0, Hm(7, 0)},
        {"PC on Greenwich time", At(1995, 7, 4, 0, 15), LocalSettings{0, 0, false}, &kAlbany,
         EncodeDay(4, 7, 1995), Hm(0, 15), EncodeDay(3, 7, 1995), Hm(19, 15), 1, Hm(20, 15)},
        // Greenwich passes the last day of the calendar and the location comes back
        // to it: its rule is evaluated on 31 December 3999.
        {"Greenwich past 3999, back to its last day", At(3999, 12, 31, 16, 30), kPacific,
         &kSantiago, LastDay + 1, Hm(0, 30), LastDay, Hm(20, 30), 1, Hm(21, 30)},
        {"Greenwich and the location past 3999", At(3999, 12, 31, 16, 30), kPacific, &kAdelaide,
         LastDay + 1, Hm(0, 30), LastDay + 1, Hm(10, 0), 0, Hm(10, 0)},
    };
    for (const ClockCase& c : cases) {
        const RemoteClock r = ComputeRemoteClock(c.now, c.local, *c.location);
        EXPECT_EQ(r.greenwichDay, c.greenwichDay) << c.what;
        EXPECT_EQ(r.greenwichTime, c.greenwichTime) << c.what;
        EXPECT_EQ(r.standardDay, c.standardDay) << c.what;
        EXPECT_EQ(r.standardTime, c.standardTime) << c.what;
        EXPECT_EQ(r.shift, c.shift) << c.what;
        EXPECT_EQ(r.time, c.time) << c.what;
    }
}

// Offsets: hours truncated toward zero, then whole minutes of the rest; shifts
// rounded to whole hours, halves away from zero; with the PC on daylight time every
// shift is one hour less. Greenwich 12:00 on 4 July 1995 throughout.
TEST_F(RemoteTimeTest, OffsetsAndShifts) {
    struct Case {
        const char* what;
        double zoneOffset;
        DaylightRule rule;
        double dstShift;
        bool pcOnDaylightTime;
        int shift;
        TimeOfDay time;
    };
    // For -0.5 the truncated hours are 0 and carry no sign, so the half hour must still be
    // subtracted: 11:30, not 12:30. A shift is rounded before the PC's hour comes off: -1.0
    // becomes -2, and 7:00 becomes 5:00. For the huge shift, -2^60 leaves -16 modulo 24, and 7:00
    // - 16 hours wraps to 15:00. Values that are not finite count as 0.
    const Case cases[] = {
        {"west, half hour", -3.5, kNoRule, 0, false, 0, Hm(8, 30)},
        {"west, under an hour", -0.5, kNoRule, 0, false, 0, Hm(11, 30)},
        {"east, three quarters", 12.75, kNoRule, 0, false, 0, Hm(0, 45)},
        {"east, forty minutes", 5.0 + 40.0 / 60.0, kNoRule, 0, false, 0, Hm(17, 40)},
        {"Greenwich", 0.0, kNoRule, 0, false, 0, Hm(12, 0)},
        {"two hours", -5.0, kUsRule, 2.0, false, 2, Hm(9, 0)},
        {"two hours, PC on daylight time", -5.0, kUsRule, 2.0, true, 1, Hm(8, 0)},
        {"minus one, PC on daylight time", -5.0, kUsRule, -1.0, true, -2, Hm(5, 0)},
        {"half rounds away from zero", -5.0, kUsRule, 1.5, false, 2, Hm(9, 0)},
        {"minus half rounds away", -5.0, kUsRule, -0.5, false, -1, Hm(6, 0)},
        {"under a half rounds to 0", -5.0, kUsRule, 0.4, false, 0, Hm(7, 0)},
        {"two hours outside the period", -5.0, DaylightRule{1, 1, 11, 5, 1, 11}, 2.0, true, -1,
         Hm(6, 0)},
        // Values no real place has: whole days fall away, nothing overflows.
        {"offset of a day and five hours", 29.0, kNoRule, 0, false, 0, Hm(17, 0)},
        {"offset of 2^60 hours, 16 modulo 24", std::ldexp(1.0, 60), kNoRule, 0, false, 0, Hm(4, 0)},
        {"offset not a number", std::nan(""), kNoRule, 0, false, 0, Hm(12, 0)},
        {"shift of a day and one hour", -5.0, kUsRule, 25.0, false, 1, Hm(8, 0)},
        {"shift of -2^60 hours", -5.0, kUsRule, -std::ldexp(1.0, 60), false, -16, Hm(15, 0)},
        {"infinite shift", -5.0, kUsRule, std::numeric_limits<double>::infinity(), false, 0,
         Hm(7, 0)},
    };
    for (const Case& c : cases) {
        const RemoteLocation location{"Somewhere", c.zoneOffset, c.rule, c.dstShift};
        // 4:00 with 8 hours west makes Greenwich noon, so each expected time is 12:00 plus the
        // offset plus the shift. 4 July lies inside kUsRule, so its rows get their shift.
        const RemoteClock r = ComputeRemoteClock(At(1995, 7, 4, 4, 0),
                                                 LocalSettings{8, 0, c.pcOnDaylightTime}, location);
        EXPECT_EQ(r.shift, c.shift) << c.what;
        EXPECT_EQ(r.time, c.time) << c.what;
    }
}

// Uses the limits of a signed 16-bit number for both fields. Only the time of day is checked, not
// the day number.
TEST_F(RemoteTimeTest, LocalSettingsOutOfTheOrdinaryDoNotOverflow) {
    // 32767 hours is 1365 days and 7 hours; 32767 minutes 22 days, 18 hours, 7 minutes.
    const RemoteClock r =
        ComputeRemoteClock(At(1995, 7, 4, 4, 0), LocalSettings{32767, 32767, false}, kBombay);
    // 4:00 plus 25 hours and 7 minutes wraps to 5:07.
    EXPECT_EQ(r.greenwichTime, AddToTime(Hm(4, 0), 7 + 18, 7, 0));
    const RemoteClock s =
        ComputeRemoteClock(At(1995, 7, 4, 4, 0), LocalSettings{-32768, -32768, false}, kBombay);
    // 32768 hours is 1365 days and 8 hours; 32768 minutes 22 days, 18 hours, 8 minutes.
    EXPECT_EQ(s.greenwichTime, SubtractFromTime(Hm(4, 0), 8 + 18, 8, 0));
}

TEST_F(RemoteTimeTest, PcDateOutsideTheCalendarShowsStandardTime) {
    // A date that has no day number must not stop the time being worked out: 10:00 + 8 - 5 =
    // 13:00. July would otherwise bring Albany an hour more, but without a valid day the rule
    // cannot apply.
    const RemoteClock r = ComputeRemoteClock(At(1599, 7, 4, 10, 0), kPacific, kAlbany);
    EXPECT_EQ(r.greenwichDay, InvalidDay);
    EXPECT_EQ(r.standardDay, InvalidDay);
    EXPECT_EQ(r.shift, 0);
    EXPECT_EQ(r.time, Hm(13, 0));
    // The last day of the calendar moves past its end: a day number that names no
    // date, on which no daylight saving is in effect.
    const RemoteClock e = ComputeRemoteClock(At(3999, 12, 31, 20, 0), kPacific, kChatham);
    EXPECT_EQ(e.greenwichDay, LastDay + 1);
    EXPECT_EQ(e.shift, 0);
    EXPECT_EQ(e.time, Hm(16, 45));
}

TEST_F(RemoteTimeTest, LongNamesAreNeverCut) {
    const std::string name(50, 'N');
    const RemoteLocation location{name, -5.0, kUsRule, 1.0};
    // The picture has four places for the suffix but "PM" fills two; the unused places must not
    // show up as blanks at the end of the line.
    const DisplayText d =
        ComputeDisplay(At(1995, 7, 4, 10, 0), kPacific, location, "Hh:mmtttt", false);
    // Changed only after the first line was made: d must keep "PM", while the next call picks up
    // the new text.
    AMText = "a.m.";
    PMText = "p.m.";
    const DisplayText wide =
        ComputeDisplay(At(1995, 7, 4, 10, 0), kPacific, location, "Hh:mmtttt", false);
    EXPECT_EQ(d.line, "The time in " + name + " is 2:00PM");
    EXPECT_EQ(wide.line, "The time in " + name + " is 2:00p.m.");
    // "The time in " is 12 characters, the name 50, " is " 4 and "2:00p.m." 8, so 74 in all.
    EXPECT_EQ(wide.line.size(), 12u + 50u + 4u + 8u);
    const DisplayText minimised =
        ComputeDisplay(At(1995, 7, 4, 10, 0), kPacific, location, "Hh:mmtttt", true);
    EXPECT_EQ(minimised.line, name + "\r\n2:00p.m.");
}

TEST_F(RemoteTimeTest, EmptyNameAndEmptyPicture) {
    const RemoteLocation unnamed{{}, -5.0, kUsRule, 1.0};
    // An empty name is put in as it stands: both blanks around it stay, and the minimised form
    // begins with its line break.
    EXPECT_EQ(ComputeDisplay(At(1995, 7, 4, 10, 0), kPacific, unnamed, "Hh:mmtt", false).line,
              "The time in  is 2:00PM");
    EXPECT_EQ(ComputeDisplay(At(1995, 7, 4, 10, 0), kPacific, unnamed, "Hh:mmtt", true).line,
              "\r\n2:00PM");
    // An empty picture gives an empty time, yet the words and the blank before the time are still
    // written.
    const DisplayText blank =
        ComputeDisplay(At(1995, 7, 4, 10, 0), kPacific, kAlbany, std::string_view(), false);
    EXPECT_EQ(blank.timeText, "");
    EXPECT_EQ(blank.line, "The time in Albany, NY is ");
}

// The line's words in the user's language (the tests' French puts the time
// first), in code page 1252 like a location's name, or in UTF-8 like a city's;
// the minimised form has no words of its own.
TEST_F(RemoteTimeTest, TheLineInTheUsersLanguage) {
    const PcClockReading now = At(1995, 7, 4, 10, 0);
    // One byte for the u with two dots, as in code page 1252; the name below has two, as in UTF-8.
    // Each escape ends where it should because the letter after it is no hexadecimal digit.
    const RemoteLocation zurich{"Z\xFCrich", 1.0, kNoRule, 0.0};
    RemoteLocation munich{"M\xC3\xBCnchen", 1.0, kNoRule, 0.0};
    // Tells the display which encoding the name is in, so that the words around it are written in
    // the same one.
    munich.utf8Name = true;
    {
        ScopedLanguage french({nullptr, nullptr, "fr_FR.UTF-8", nullptr});
        // The French word between time and name has a letter outside ASCII: byte E0 beside this
        // name, C3 A0 beside the UTF-8 one. Mixing the two in one line would make part of it
        // unreadable in either encoding.
        EXPECT_EQ(ComputeDisplay(now, kPacific, zurich, "Hh:mmtt", false).line,
                  "Il est 7:00PM \xE0 Z\xFCrich");
        EXPECT_EQ(ComputeDisplay(now, kPacific, munich, "Hh:mmtt", false).line,
                  "Il est 7:00PM \xC3\xA0 M\xC3\xBCnchen");
        EXPECT_EQ(ComputeDisplay(now, kPacific, zurich, "Hh:mmtt", true).line,
                  "Z\xFCrich\r\n7:00PM");
    }
    // French is still asked for in the first argument, but with C.UTF-8 in the second the words
    // come out in English. The French scope has ended by now, so the two settings do not overlap.
    ScopedLanguage c({"fr", "C.UTF-8", nullptr, nullptr});
    EXPECT_EQ(ComputeDisplay(now, kPacific, zurich, "Hh:mmtt", false).line,
              "The time in Z\xFCrich is 7:00PM");
    EXPECT_EQ(ComputeDisplay(now, kPacific, munich, "Hh:mmtt", false).line,
              "The time in M\xC3\xBCnchen is 7:00PM");
}

// Covers the short form of ComputeDisplay, which takes the time, the settings and the picture from
// the clock and the globals on each call, so every assignment here shows in the next result.
TEST_F(RemoteTimeTest, FromThePcClockAndTheGlobals) {
    SetTestClock(At(1995, 7, 4, 10, 0));
    EXPECT_EQ(ComputeDisplay(kAlbany, false).line, "The time in Albany, NY is 2:00PM");
    DSTActive = true;
    EXPECT_EQ(ComputeDisplay(kAlbany, false).line, "The time in Albany, NY is 1:00PM");
    DSTActive = false;
    // 10:00 - 5:30 is 4:30 at Greenwich and 23:30 the evening before in Albany; the shift of 1
    // makes it 0:30.
    GMTAdjust = -5;
    GMTAdjustMinutes = -30;
    EXPECT_EQ(ComputeDisplay(kAlbany, true).line, "Albany, NY\r\n12:30AM");
    // Without a t in the picture the hour stays in 24-hour form, so the same moment reads 00:30
    // instead of 12:30AM. The picture remains in force for Adelaide below, hence 15:00 and not
    // 3:00PM.
    TimePicture = "hh:mm";
    EXPECT_EQ(ComputeDisplay(kAlbany, false).timeText, "00:30");
    SetTestClock(At(1995, 12, 31, 20, 30));
    GMTAdjust = 8;
    GMTAdjustMinutes = 0;
    EXPECT_EQ(ComputeDisplay(kAdelaide, false).timeText, "15:00");
}

} // namespace
