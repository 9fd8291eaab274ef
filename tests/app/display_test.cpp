// The display line and the caption as the user sees them: typing, choosing,
// minimising, erasing, the minute tick and a change of the time format.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "clock_fixture.h"
#include "platform/core/profile.h"
#include "platform/window/winini_watch.h"
#include "tests/support/scoped_language.h"

namespace {

using DisplayTest = ClockWindowTest;

// Several entries begin with "Alb", and typing stops at the first of them in list order, Albany,
// GA. Clicking the New York entry then shows that a choice by mouse moves the line too.
TEST_F(DisplayTest, TypingJumpsToTheFirstMatchAndChoosingShowsItsTime) {
    Start();
    Type("Alb");
    EXPECT_EQ(Entry(Selection()), "Albany, GA, Georgia (912)");
    EXPECT_EQ(Line(), "The time in Albany, GA is 2:00PM");

    int albanyNy = EntryPosition("Albany, NY, New York (518)");
    ASSERT_GE(albanyNy, 0);
    TestSupport::ClickItem(SearchList(), albanyNy);
    TestSupport::ProcessEvents();
    EXPECT_EQ(Line(), "The time in Albany, NY is 2:00PM");
}

// A location stands in the list under its name, its region and its telephone code. The two texts
// reach Albany by region and by code, and the line must still give the name.
TEST_F(DisplayTest, AnyEntryOfALocationShowsItsName) {
    Start();
    for (const char* typed : {"New York, Albany", "518 Albany, NY"}) {
        // The field is emptied first, otherwise the second text would be added to the first.
        SendMessage(SearchList(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        Type(typed);
        EXPECT_EQ(Line(), "The time in Albany, NY is 2:00PM") << typed;
    }
}

// While no entry begins with the text, the line says so and names the city
// Enter finds; the caption of a minimised window is not touched by it. (The
// list of an older program's settings: without the principal places.)
TEST_F(DisplayTest, ATextThatBeginsNoEntryHasTheLineSayWhatEnterFinds) {
    dir_.Write("ORBIS.INI", "[ORBIS]\nSystemRules=0\n");
    Start();
    // The cases cover a city found, a city found under another name, nothing found, and a long
    // text that is cut and ended with dots. The last one matches an entry again, which shows that
    // the message gives way to the time.
    const struct {
        const char* typed;
        const char* line;
    } cases[] = {
        {"tok", "No entry begins with \"tok\": Enter finds Tokyo, Japan"},
        // The user's language, in code page 1252 where it holds the name.
        {"Peking", "No entry begins with \"Peking\": Enter finds Beijing, China"},
        {"Xqzwv", "No entry begins with \"Xqzwv\""},
        {"Zzzzzzzzzzzzzzzzzzzz", "No entry begins with \"Zzzzzzzzzzzzzzzz...\""},
        {"Alb", "The time in Albany, GA is 2:00PM"},
    };
    for (const auto& c : cases) {
        SendMessage(SearchList(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        Type(c.typed);
        EXPECT_EQ(Line(), c.line) << c.typed;
    }
    SendMessage(SearchList(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    Type("tok");
    // The caption is taken before minimising, while the message is on the line, so the comparison
    // shows that minimising put neither the message nor a time into it.
    const std::string caption = Caption();
    ShowWindow(Window(), SW_MINIMIZE);
    TestSupport::ProcessEvents();
    EXPECT_EQ(Caption(), caption);
    ShowWindow(Window(), SW_RESTORE);
    TestSupport::ProcessEvents();
    EXPECT_EQ(Line(), "No entry begins with \"tok\": Enter finds Tokyo, Japan");
}

TEST_F(DisplayTest, TheLineNamesTheCityInTheLanguageOfTheLocalesMessages) {
    // The language is set before the window is made and held by a named object, so it lasts
    // through both searches to the end of the test.
    ScopedMessagesLanguage german("de");
    dir_.Write("ORBIS.INI", "[ORBIS]\nSystemRules=0\n");
    Start();
    Type("Peking");
    EXPECT_EQ(Line(), "No entry begins with \"Peking\": Enter finds Peking, China");
    SendMessage(SearchList(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    Type("tok");
    EXPECT_EQ(Line(), "No entry begins with \"tok\": Enter finds Tokio, Japan");
}

// The two gmt fields give the local zone's distance west of Greenwich in hours and minutes, and
// both are negative to the east. 8 and 0 mean eight hours behind, while -5 and -30 mean five and a
// half hours ahead, as in India.
struct LineCase {
    const char* name;
    PcClockReading clock;
    int gmtAdjust;
    int gmtMinutes;
    bool dstActive;
    const char* typed;
    const char* line;
};
// Test names and failure messages show the case by its name, not its bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplayLines : public ClockWindowTest, public ::testing::WithParamInterface<LineCase> {};

// The window hands the clock, the local settings and the chosen location to the
// computation; each case checks one of them reaches it.
TEST_P(DisplayLines, LineFollowsClockSettingsAndLocation) {
    const LineCase& c = GetParam();
    SetTestClock(c.clock);
    Start();
    // The settings are changed after Start and before Type, because it is the typing that has the
    // line computed from them.
    SystemZone = false;  // the user's own settings
    SystemRules = false; // the records' own rules
    GMTAdjust = static_cast<std::int16_t>(c.gmtAdjust);
    GMTAdjustMinutes = static_cast<std::int16_t>(c.gmtMinutes);
    DSTActive = c.dstActive;
    Type(c.typed);
    EXPECT_EQ(Line(), c.line);
}

// Each case goes through Greenwich time. For India, 10:00 less 5:30 is 4:30, and Albany's summer
// time, four hours behind, gives 12:30AM. The winter case passes midnight and comes back: 18:00
// plus 8 is 2:00 the next day, less 3:30 is 10:30PM. Adelaide passes into the new year: 20:30 plus
// 8 is 4:30 on January 1, plus 9:30 and an hour of summer time is 3:00PM.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayLines,
    ::testing::Values(LineCase{"albany_summer", At(1995, 7, 4, 10, 0), 8, 0, false, "Albany, NY",
                               "The time in Albany, NY is 2:00PM"},
                      LineCase{"local_dst_active", At(1995, 7, 4, 10, 0), 8, 0, true, "Albany, NY",
                               "The time in Albany, NY is 1:00PM"},
                      LineCase{"india_half_hour", At(1995, 7, 4, 10, 0), -5, -30, false,
                               "Albany, NY", "The time in Albany, NY is 12:30AM"},
                      LineCase{"newfoundland_winter", At(1995, 1, 10, 18, 0), 8, 0, false,
                               "St. John's", "The time in St. John's, NF is 10:30PM"},
                      LineCase{"adelaide_new_year", At(1995, 12, 31, 20, 30), 8, 0, false,
                               "Adelaide", "The time in Adelaide, Austl. is 3:00PM"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// While the window is minimised, the caption and the line hold the same short text, name and time
// parted by a line break. Restoring has to bring back both the title and the full sentence.
TEST_F(DisplayTest, MinimisedCaptionShowsNameAndTimeAndRestoreBringsBackTheTitle) {
    Start();
    Type("Albany, NY");
    ShowWindow(Window(), SW_SHOWMINIMIZED);
    TestSupport::ProcessEvents();
    EXPECT_EQ(Caption(), "Albany, NY\r\n2:00PM");
    EXPECT_EQ(Line(), "Albany, NY\r\n2:00PM");
    ShowWindow(Window(), SW_RESTORE);
    TestSupport::ProcessEvents();
    EXPECT_EQ(Caption(), "Horalux");
    EXPECT_EQ(Line(), "The time in Albany, NY is 2:00PM");
}

// With no selection there is no location to name, so minimising must leave the title alone and the
// line empty.
TEST_F(DisplayTest, MinimisedWithNothingSelectedKeepsTheTitle) {
    dir_.Write("ORBIS.INI", "[ORBIS]\nLastSelection=-1\n");
    Start();
    ASSERT_EQ(Selection(), -1);
    ShowWindow(Window(), SW_SHOWMINIMIZED);
    TestSupport::ProcessEvents();
    EXPECT_EQ(Caption(), "Horalux");
    EXPECT_EQ(Line(), "");
}

TEST_F(DisplayTest, ErasingTheSearchTextClearsTheLine) {
    Start();
    Type("Alb");
    ASSERT_NE(Line(), "");
    // One backspace for each letter of "Alb" empties the field through real key presses, as a user
    // would do it.
    for (int i = 0; i < 3; ++i)
        TestSupport::PressKey(SearchList(), VK_BACK);
    TestSupport::ProcessEvents();
    EXPECT_EQ(EditText(), "");
    EXPECT_EQ(Line(), "");
}

TEST_F(DisplayTest, TimerRefreshesOnlyWhenTheMinuteChanged) {
    Start();
    Type("Albany, NY");
    ASSERT_EQ(Line(), "The time in Albany, NY is 2:00PM");
    // The helper sets the clock first and then sends the timer message itself, so no test step
    // waits for a real minute to pass.
    auto tick = [&](int hours, int minutes) {
        SetTestClock(At(1995, 7, 4, hours, minutes));
        SendMessage(Window(), WM_TIMER, kRefreshTimerId, 0);
        TestSupport::ProcessEvents();
        return Line();
    };
    // Minute 0 equals the LastMinute of start: no refresh, though the hour moved.
    EXPECT_EQ(tick(11, 0), "The time in Albany, NY is 2:00PM");
    // Albany is four hours ahead of the PC's clock here, so 11:05 becomes 3:05PM. The refresh also
    // stores 5 in LastMinute, which the next tick is compared with.
    EXPECT_EQ(tick(11, 5), "The time in Albany, NY is 3:05PM");
    EXPECT_EQ(LastMinute, 5);
    // The minute is 5 again, so the line keeps 3:05PM although the clock has moved on by an hour.
    EXPECT_EQ(tick(12, 5), "The time in Albany, NY is 3:05PM");
    // While minimised the tick refreshes the caption.
    ShowWindow(Window(), SW_SHOWMINIMIZED);
    TestSupport::ProcessEvents();
    // Minute 6 differs from the stored 5, so this tick does refresh: 12:06 plus four hours is
    // 4:06PM.
    tick(12, 6);
    EXPECT_EQ(Caption(), "Albany, NY\r\n4:06PM");
}

struct IniChangeCase {
    const char* name;
    const char* section;
    bool refreshes;
};
// Test names and failure messages show the case by its name, not its bytes.
void PrintTo(const IniChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplayIniChange : public ClockWindowTest,
                         public ::testing::WithParamInterface<IniChangeCase> {};

TEST_P(DisplayIniChange, OnlyTheIntlSectionInAnyCaseRereadsTheFormat) {
    Start();
    Type("Albany, NY");
    ASSERT_EQ(Line(), "The time in Albany, NY is 2:00PM");
    // The new format is written in every case, including those that must not refresh. An unchanged
    // line therefore shows that the message was ignored, not that there was nothing new to read.
    ASSERT_FALSE(WriteProfileString("intl", "iTime", "1").HasError());
    ASSERT_FALSE(WriteProfileString("intl", "s1159", "").HasError());
    ASSERT_FALSE(WriteProfileString("intl", "s2359", "").HasError());
    ASSERT_FALSE(WriteProfileString("intl", "iTLZero", "1").HasError());
    // Clearing here makes the beep count cover only the message sent next: one beep when the
    // format is read again, none otherwise.
    MessageBoxResponder::Clear();
    SendMessage(Window(), WM_WININICHANGE, 0, WinIniSectionParam(GetParam().section));
    TestSupport::ProcessEvents();
    if (GetParam().refreshes) {
        EXPECT_EQ(Line(), "The time in Albany, NY is 14:00");
        EXPECT_EQ(MessageBoxResponder::Beeps(), 1);
    } else {
        EXPECT_EQ(Line(), "The time in Albany, NY is 2:00PM");
        EXPECT_EQ(MessageBoxResponder::Beeps(), 0);
    }
}

// "intl2" guards against comparing only the first letters of the section name, and the null
// section stands for a message that names none.
INSTANTIATE_TEST_SUITE_P(Sections, DisplayIniChange,
                         ::testing::Values(IniChangeCase{"Intl", "Intl", true},
                                           IniChangeCase{"lower_case", "intl", true},
                                           IniChangeCase{"upper_case", "INTL", true},
                                           IniChangeCase{"windows", "windows", false},
                                           IniChangeCase{"longer_name", "intl2", false},
                                           IniChangeCase{"no_section", nullptr, false}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

} // namespace
