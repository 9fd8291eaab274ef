// The international time settings read from WIN.INI, the picture made from them,
// and times written through pictures.
#include <string>

#include <gtest/gtest.h>

#include "timecalc/time_format.h"
#include "timecalc/time_of_day.h"
#include "win_ini_fixture.h"

namespace {

constexpr TimeOfDay kTimes[5] = {5 * 60, 9 * 3600 + 5 * 60, 12 * 3600, 13 * 3600 + 30 * 60,
                                 23 * 3600 + 59 * 60};

struct FormatRow {
    const char* iTLZero;
    const char* iTime;
    const char* s1159;
    const char* s2359;
    const char* sTime;
    const char* picture;
    const char* texts[5]; // 00:05, 09:05, 12:00, 13:30, 23:59
};

std::string IntlSection(const FormatRow& r) {
    return std::string("[intl]\n") + "iTLZero=" + r.iTLZero + "\niTime=" + r.iTime +
           "\ns1159=" + r.s1159 + "\ns2359=" + r.s2359 + "\nsTime=" + r.sTime + "\n";
}

class TimeFormatTest : public WinIniTest {
  protected:
    // Loads the settings, builds the picture and checks it and the five times.
    void ExpectRow(const std::string& what, const char* picture, const char* const texts[5]) {
        LoadTimeFormat();
        const std::string built = BuildTimePicture();
        EXPECT_EQ(built, picture) << what;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(FormatTime(built, kTimes[i], true), texts[i])
                << what << ", time " << kTimes[i];
    }
};

TEST_F(TimeFormatTest, SettingsTable) {
    const FormatRow rows[] = {
        {"0",
         "0",
         "AM",
         "PM",
         ":",
         "Hh:mmtt",
         {"12:05AM", "9:05AM", "12:00PM", "1:30PM", "11:59PM"}},
        {"1", "1", "", "", ":", "hh:mm", {"00:05", "09:05", "12:00", "13:30", "23:59"}},
        {"0", "1", "", "", ":", "Hh:mm", {"0:05", "9:05", "12:00", "13:30", "23:59"}},
        {"0", "0", "", "", ":", "Hh:mmt", {"12:05", "9:05", "12:00", "1:30", "11:59"}},
        {"1", "0", "", "", ":", "hh:mmt", {"12:05", "09:05", "12:00", "01:30", "11:59"}},
        {"0",
         "1",
         "AM",
         "PM",
         ":",
         "Hh:mmtt",
         {"12:05AM", "9:05AM", "12:00PM", "1:30PM", "11:59PM"}},
        {"1",
         "1",
         "AM",
         "PM",
         ".",
         "hh:mmtt",
         {"12.05AM", "09.05AM", "12.00PM", "01.30PM", "11.59PM"}},
        {"0", "0", "AM", "", ":", "Hh:mmtt", {"12:05AM", "9:05AM", "12:00", "1:30", "11:59"}},
        {"0",
         "0",
         "a.m.",
         "p.m.",
         ":",
         "Hh:mmtttt",
         {"12:05a.m.", "9:05a.m.", "12:00p.m.", "1:30p.m.", "11:59p.m."}},
    };
    for (const FormatRow& r : rows) {
        WriteWinIni(IntlSection(r));
        ExpectRow(IntlSection(r), r.picture, r.texts);
    }
}

TEST_F(TimeFormatTest, MissingKeysGiveTheUsDefaults) {
    const char* const usTexts[5] = {"12:05AM", "9:05AM", "12:00PM", "1:30PM", "11:59PM"};
    // No WIN.INI at all, a WIN.INI without the section, and a section without the keys.
    ExpectRow("no WIN.INI", "Hh:mmtt", usTexts);
    WriteWinIni("[windows]\niTLZero=1\ns1159=xx\n");
    ExpectRow("other section", "Hh:mmtt", usTexts);
    WriteWinIni("[intl]\nsCountry=United States\n");
    ExpectRow("other keys", "Hh:mmtt", usTexts);
    EXPECT_FALSE(TimeLeadingZero);
    EXPECT_FALSE(TwentyFourHour);
    EXPECT_EQ(TimeSeparator, ':');
    EXPECT_EQ(AMText, "AM");
    EXPECT_EQ(PMText, "PM");
}

TEST_F(TimeFormatTest, ReloadReplacesEverySetting) {
    WriteWinIni("[intl]\niTLZero=1\niTime=1\ns1159=\ns2359=\nsTime=.\n");
    LoadTimeFormat();
    ASSERT_EQ(BuildTimePicture(), "hh:mm");
    WriteWinIni("[intl]\n");
    LoadTimeFormat();
    EXPECT_EQ(BuildTimePicture(), "Hh:mmtt");
    EXPECT_EQ(FormatTime(BuildTimePicture(), kTimes[1], true), "9:05AM");
}

TEST_F(TimeFormatTest, LongValuesAreCutToFiveCharacters) {
    WriteWinIni("[intl]\ns1159=morning\ns2359=afternoon\nsTime=.:\n");
    LoadTimeFormat();
    EXPECT_EQ(AMText, "morni");
    EXPECT_EQ(PMText, "after");
    EXPECT_EQ(TimeSeparator, '.');
    const std::string picture = BuildTimePicture();
    EXPECT_EQ(picture, "Hh:mmttttt");
    EXPECT_EQ(FormatTime(picture, kTimes[1], true), "9.05morni");
    EXPECT_EQ(FormatTime(picture, kTimes[4], true), "11.59after");
}

TEST_F(TimeFormatTest, EmptySeparatorGivesAColon) {
    WriteWinIni("[intl]\nsTime=\n");
    LoadTimeFormat();
    EXPECT_EQ(TimeSeparator, ':');
    EXPECT_EQ(FormatTime(BuildTimePicture(), kTimes[3], true), "1:30PM");
}

TEST_F(TimeFormatTest, NonZeroFlagsCountAsTrue) {
    WriteWinIni("[intl]\niTLZero=-3\niTime=2\ns1159=\ns2359=\n");
    LoadTimeFormat();
    EXPECT_TRUE(TimeLeadingZero);
    EXPECT_TRUE(TwentyFourHour);
    EXPECT_EQ(BuildTimePicture(), "hh:mm");
}

TEST_F(TimeFormatTest, PicturesWrittenByHand) {
    struct Case {
        const char* picture;
        TimeOfDay t;
        bool pack;
        const char* text;
    };
    const TimeOfDay t130007 = 13 * 3600 + 30 * 60 + 7;
    const Case cases[] = {
        // Unpacked, the blanks of H positions and of the suffix run stay.
        {"Hh:mm", kTimes[1], false, " 9:05"},
        {"Hh:mmtt", kTimes[1], false, " 9:05AM"},
        {"Hh:mmtttt", kTimes[2], false, "12:00PM  "},
        // Seconds, and no t: the hour stays in 24-hour form.
        {"hh:mm:ss", t130007, true, "13:30:07"},
        {"Hh:mm:Ss", 9 * 3600 + 5 * 60 + 7, false, " 9:05: 7"},
        {"Hh:mm:Ss", 9 * 3600 + 5 * 60 + 7, true, "9:05:7"},
        // Upper-case letters only: the field is found all the same; zero shows one digit.
        {"HH:MM", kTimes[0], true, "0:5"},
        {"HH:MM", kTimes[0], false, " 0: 5"},
        // A field too short for its value shows its last digits.
        {"h:mm", kTimes[4], true, "3:59"},
        // Letters missing from the picture change nothing; other characters are copied.
        {"mm", kTimes[3], true, "30"},
        {"on hh.mm", kTimes[1], true, "on 09.05"},
        {"", kTimes[1], true, ""},
        // A suffix run shorter than the text shows its start.
        {"Hh:mmt", kTimes[1], true, "9:05A"},
        // An invalid time is written as midnight.
        {"Hh:mmtt", InvalidTime, true, "12:00AM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatTime(c.picture, c.t, c.pack), c.text)
            << "\"" << c.picture << "\" " << c.t << (c.pack ? " packed" : "");
}

// The same picture written again after each change of a setting shows the change.
TEST_F(TimeFormatTest, SettingChangesShowAtOnce) {
    const std::string picture = "Hh:mmtt";
    EXPECT_EQ(FormatTime(picture, kTimes[1], true), "9:05AM");
    AMText = "am";
    EXPECT_EQ(FormatTime(picture, kTimes[1], true), "9:05am");
    TimeSeparator = '.';
    EXPECT_EQ(FormatTime(picture, kTimes[1], true), "9.05am");
    PMText = "";
    EXPECT_EQ(FormatTime(picture, kTimes[3], true), "1.30");
    AMText = "";
    EXPECT_EQ(FormatTime(picture, kTimes[3], true), "1.30");
    EXPECT_EQ(FormatTime(picture, kTimes[3], false), " 1.30  ");
    EXPECT_EQ(FormatTime("hh:mmtt", kTimes[3], true), "01.30");
    EXPECT_EQ(FormatTime(picture, kTimes[1], true), "9.05");
}

// Only the run from the first t takes the text; a later t stays, unless there is
// no text at all, when every t is a blank.
TEST_F(TimeFormatTest, TsOutsideTheRun) {
    EXPECT_EQ(FormatTime("Hh:mmt t", kTimes[1], true), "9:05A t");
    EXPECT_EQ(FormatTime("Hh:mmt t", kTimes[3], false), " 1:30P t");
    AMText = "";
    PMText = "";
    EXPECT_EQ(FormatTime("Hh:mmt t", kTimes[1], false), " 9:05   ");
    EXPECT_EQ(FormatTime("Hh:mmt t", kTimes[1], true), "9:05 ");
}

// The separators are placed before the run of t is marked: a separator "t" right
// after the picture's first t lengthens the run, and one after it is a t like any
// other. One before the first t is never part of it. WIN.INI pictures put no
// separator after their t, so they show the same either way.
TEST_F(TimeFormatTest, SeparatorTIsPlacedBeforeTheRunIsMarked) {
    TimeSeparator = 't';
    const TimeOfDay t090507 = 9 * 3600 + 5 * 60 + 7;
    struct Case {
        const char* am;
        const char* picture;
        bool pack;
        const char* text;
    };
    const Case cases[] = {
        {"AM", "Hh:mmt:Ss", false, " 9t05AM 7"}, {"AM", "Hh:mmt:Ss", true, "9t05AM7"},
        {"AM", "Hh:mmtt", true, "9t05AM"},       {"", "Hh:mmt:Ss", false, " 9t05   7"},
        {"", "Hh:mmt:Ss", true, "9t05 7"},       {"", "hh:mmt.mm:", false, "09t05 .mm "},
    };
    for (const Case& c : cases) {
        AMText = c.am;
        PMText = *c.am ? "PM" : "";
        EXPECT_EQ(FormatTime(c.picture, t090507, c.pack), c.text)
            << "\"" << c.picture << "\" AM \"" << c.am << "\"" << (c.pack ? " packed" : "");
    }
}

TEST_F(TimeFormatTest, SeparatorReplacesOnlyPictureColons) {
    TimeSeparator = 'h';
    AMText = "A:M";
    EXPECT_EQ(FormatTime("Hh:mmttt", kTimes[1], true), "9h05A:M");
}

} // namespace
