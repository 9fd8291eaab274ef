// Following the system's zone: the local settings derived from it, the display
// that follows it, the menu item, the zone dialog and the settings file.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "clock/system_zone.h"
#include "clock_fixture.h"
#include "dialogs/zone_dialog.h"
#include "tests/support/rects.h"
#include "timecalc/remote_time.h"

namespace {

struct SettingsCase {
    const char* name;
    LocalZoneReading zone;
    int gmtAdjust, gmtMinutes;
    bool dstActive;
};

TEST(LocalSettingsForZone, HoursAndMinutesWithTheSignsOfTheSettings) {
    const SettingsCase cases[] = {
        {"Kathmandu +5:45", {true, 20700, 20700, false}, -5, -45, false},
        {"Eucla +8:45", {true, 31500, 31500, false}, -8, -45, false},
        {"Marquesas -9:30", {true, -34200, -34200, false}, 9, 30, false},
        {"India +5:30", {true, 19800, 19800, false}, -5, -30, false},
        {"Greenwich", {true, 0, 0, false}, 0, 0, false},
        {"New York winter", {true, -18000, -18000, false}, 5, 0, false},
        {"New York summer", {true, -18000, -14400, true}, 5, 0, true},
        {"St. John's summer", {true, -12600, -9000, true}, 3, 30, true},
        {"Adelaide summer", {true, 34200, 37800, true}, -9, -30, true},
        {"Chatham summer", {true, 45900, 49500, true}, -12, -45, true},
        // A shift of other than one hour: the whole offset, DSTActive clear.
        {"Lord Howe summer (30 minutes)", {true, 37800, 39600, true}, -11, 0, false},
        {"Lord Howe winter", {true, 37800, 37800, false}, -10, -30, false},
        {"Troll summer (two hours)", {true, 0, 7200, true}, -2, 0, false},
        {"Dublin winter (negative)", {true, 3600, 0, true}, 0, 0, false},
        // Seconds of an old local mean time are dropped.
        {"Amsterdam 1930 +0:19:32", {true, 1172, 1172, false}, 0, -19, false},
        {"Monrovia 1960 -0:44:30", {true, -2670, -2670, false}, 0, 44, false},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LocalSettings s = LocalSettingsForZone(c.zone);
        EXPECT_EQ(s.gmtAdjust, c.gmtAdjust);
        EXPECT_EQ(s.gmtAdjustMinutes, c.gmtMinutes);
        EXPECT_EQ(s.dstActive, c.dstActive);
    }
}

// Greenwich time as the C library has it for a wall-clock reading in TZ.
TimeOfDay GreenwichOf(const PcClockReading& r) {
    std::tm local = LocalTmOf(r);
    const std::time_t instant = std::mktime(&local);
    std::tm utc{};
    gmtime_r(&instant, &utc);
    return EncodeTime(static_cast<std::uint8_t>(utc.tm_hour), static_cast<std::uint8_t>(utc.tm_min),
                      static_cast<std::uint8_t>(utc.tm_sec));
}

// The whole road: the followed settings through the display computation give
// Greenwich time exactly at a place on Greenwich time, in every zone, all year,
// daylight saving of any size included.
TEST(FollowSystemZone, GreenwichTimeIsExactInEveryZoneAllYear) {
    const char* zones[] = {nullptr,
                           "America/New_York",
                           "Asia/Kathmandu",
                           "Australia/Eucla",
                           "Pacific/Marquesas",
                           "America/St_Johns",
                           "Australia/Lord_Howe",
                           "Antarctica/Troll",
                           "Europe/Dublin",
                           "Pacific/Chatham",
                           "America/Santiago",
                           "Pacific/Kiritimati"};
    const RemoteLocation greenwich{"Greenwich", 0.0, DaylightRule{}, 0.0};
    SystemZone = true;
    for (const char* name : zones) {
        ScopedTimeZone tz(name);
        for (int month = 1; month <= 12; ++month) {
            for (int day : {1, 15}) {
                const PcClockReading now = At(2027, month, day, 12, 20);
                SCOPED_TRACE(std::string("TZ=") + (name ? name : "(unset)") + " month " +
                             std::to_string(month) + " day " + std::to_string(day));
                ASSERT_TRUE(FollowSystemZone(now));
                const RemoteClock clock =
                    ComputeRemoteClock(now, CurrentLocalSettings(), greenwich);
                EXPECT_EQ(clock.time, GreenwichOf(now));
            }
        }
    }
    SystemZone = false;
}

TEST(FollowSystemZone, OffLeavesTheSettingsAsTheyAre) {
    ScopedTimeZone tz("Asia/Kathmandu");
    SystemZone = false;
    GMTAdjust = 8, GMTAdjustMinutes = 0, DSTActive = true;
    EXPECT_FALSE(FollowSystemZone(At(2027, 7, 4, 12, 0)));
    EXPECT_EQ(GMTAdjust, 8);
    EXPECT_EQ(GMTAdjustMinutes, 0);
    EXPECT_TRUE(DSTActive);
    SystemZone = true;
    EXPECT_FALSE(FollowSystemZone(PcClockReading{})) << "a reading that is no date";
    EXPECT_EQ(GMTAdjust, 8);
    EXPECT_TRUE(FollowSystemZone(At(2027, 7, 4, 12, 0)));
    EXPECT_EQ(GMTAdjust, -5);
    EXPECT_EQ(GMTAdjustMinutes, -45);
    EXPECT_FALSE(DSTActive);
    SystemZone = false;
}

using FollowWindowTest = ClockWindowTest;

struct LineCase {
    const char* tz; // nullptr: unset
    PcClockReading clock;
    const char* typed;
    const char* line;
};

// A first start shows the place's time from the system's zone and the PC clock.
TEST_F(FollowWindowTest, FirstStartShowsTimesByTheSystemsZone) {
    const LineCase cases[] = {
        // Greenwich 12:00; Albany follows America/New_York, on daylight saving
        // since 14 March.
        {"Asia/Kathmandu", At(2027, 3, 20, 17, 45), "Albany, NY",
         "The time in Albany, NY is 8:00AM"},
        // The PC on daylight saving time: Greenwich 14:00, Albany 09:00 + 1.
        {"America/New_York", At(1995, 7, 4, 10, 0), "Albany, NY",
         "The time in Albany, NY is 10:00AM"},
        {"America/New_York", At(1995, 7, 4, 10, 0), "Bombay",
         "The time in Bombay, India is 7:30PM"},
        // Half an hour of daylight saving: Greenwich 01:00.
        {"Australia/Lord_Howe", At(2027, 1, 15, 12, 0), "Bombay",
         "The time in Bombay, India is 6:30AM"},
        {"Pacific/Marquesas", At(2027, 7, 1, 2, 30), "Bombay",
         "The time in Bombay, India is 5:30PM"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(std::string(c.tz) + " " + c.typed);
        ScopedTimeZone::Set(c.tz);
        SetTestClock(c.clock);
        Start();
        EXPECT_TRUE(SystemZone);
        EXPECT_TRUE(MenuChecked(cm_FollowSystemZone));
        Type(c.typed);
        EXPECT_EQ(Line(), c.line);
    }
}

// With TZ unset the zone is the system's own; whatever it is, the line shows the
// time of a place without daylight saving from Greenwich time.
TEST_F(FollowWindowTest, WithoutTzTheSystemsZoneCounts) {
    ScopedTimeZone::Set(nullptr);
    SetTestClock(At(2027, 7, 4, 12, 20));
    Start();
    EXPECT_TRUE(SystemZone);
    Type("Bombay");
    const TimeOfDay bombay = AddToTime(GreenwichOf(At(2027, 7, 4, 12, 20)), 5, 30, 0);
    EXPECT_EQ(Line(), "The time in Bombay, India is " + FormatTime(TimePicture, bombay, true));
}

// Off keeps the values in force as the user's; on takes the system's at once.
TEST_F(FollowWindowTest, MenuItemTogglesFollowingAndTheCheckMark) {
    ScopedTimeZone::Set("Asia/Kathmandu");
    SetTestClock(At(2027, 3, 20, 17, 45));
    Start();
    SystemRules = false; // Albany by the rule its record holds
    Type("Albany, NY");
    ASSERT_EQ(Line(), "The time in Albany, NY is 7:00AM");

    ASSERT_TRUE(TestSupport::ChooseSystemMenuItem(Window(), cm_FollowSystemZone));
    TestSupport::ProcessEvents();
    EXPECT_FALSE(SystemZone);
    EXPECT_FALSE(MenuChecked(cm_FollowSystemZone));
    EXPECT_EQ(GMTAdjust, -5);
    EXPECT_EQ(GMTAdjustMinutes, -45);
    // The system's zone changes; the user's settings stay.
    ScopedTimeZone::Set("Asia/Tokyo");
    window_->UpdateDisplay();
    EXPECT_EQ(Line(), "The time in Albany, NY is 7:00AM");
    EXPECT_EQ(GMTAdjust, -5);

    SysCommand(cm_FollowSystemZone);
    EXPECT_TRUE(SystemZone);
    EXPECT_TRUE(MenuChecked(cm_FollowSystemZone));
    // Tokyo: Greenwich 08:45, Albany 03:45, refreshed by the command itself.
    EXPECT_EQ(Line(), "The time in Albany, NY is 3:45AM");
    EXPECT_EQ(GMTAdjust, -9);
    EXPECT_EQ(GMTAdjustMinutes, 0);
}

std::string SelectedZone(HWND dialog) {
    HWND list = GetDlgItem(dialog, kZoneListId);
    const auto selected = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    return selected < 0 ? std::string() : TestSupport::ItemText(list, selected);
}

// The dialog preselects the zone of the values in force; OK ends following,
// Cancel leaves it on.
TEST_F(FollowWindowTest, ZoneDialogShowsTheFollowedZoneAndOkEndsFollowing) {
    ScopedTimeZone::Set("Asia/Kolkata");
    SetTestClock(At(2027, 7, 4, 12, 0));
    Start();
    for (int key : {VK_ESCAPE, VK_RETURN}) {
        SCOPED_TRACE(key == VK_ESCAPE ? "Escape" : "Enter");
        std::string preselected;
        TestSupport::RunLater(30, [&] {
            HWND dialog = TestSupport::CurrentModalWindow();
            preselected = SelectedZone(dialog);
            SetFocus(GetDlgItem(dialog, kZoneListId));
            TestSupport::PressKey(dialog, key);
        });
        SysCommand(cm_SelectTimeZone);
        EXPECT_EQ(preselected, "GMT+5:30 India/Sri Lanka");
        EXPECT_EQ(SystemZone, key == VK_ESCAPE);
        EXPECT_EQ(MenuChecked(cm_FollowSystemZone), key == VK_ESCAPE);
    }
    // No longer following: another zone of the system changes nothing.
    ScopedTimeZone::Set("Asia/Tokyo");
    Type("Bombay");
    EXPECT_EQ(Line(), "The time in Bombay, India is 12:00PM");
    EXPECT_EQ(GMTAdjust, -5);
    EXPECT_EQ(GMTAdjustMinutes, -30);
}

// While the dialog is open, the minute's refresh keeps what the user toggled in
// it; OK then stores it.
TEST_F(FollowWindowTest, RefreshWhileTheZoneDialogIsOpenKeepsTheToggle) {
    ScopedTimeZone::Set("Asia/Tokyo");
    SetTestClock(At(2027, 7, 4, 12, 0));
    Start();
    Type("Albany, NY");
    ASSERT_FALSE(DSTActive);
    bool toggledDuringRefresh = false;
    TestSupport::RunLater(30, [&] {
        HWND dialog = TestSupport::CurrentModalWindow();
        TestSupport::Click(GetDlgItem(dialog, kDaylightSavingButtonId));
        SetTestClock(At(2027, 7, 4, 12, 1));
        SendMessage(Window(), WM_TIMER, kRefreshTimerId, 0);
        toggledDuringRefresh = DSTActive;
        TestSupport::Click(GetDlgItem(dialog, IDOK));
    });
    SysCommand(cm_SelectTimeZone);
    EXPECT_TRUE(toggledDuringRefresh);
    EXPECT_TRUE(DSTActive);
    EXPECT_FALSE(SystemZone);
    EXPECT_EQ(GMTAdjust, -9);
}

// A saving close while following writes the values of that moment with
// SystemZone=1; the next start follows again, whatever the zone is then.
TEST_F(FollowWindowTest, SavingCloseWritesTheFollowedValuesAndTheNextStartFollows) {
    ScopedTimeZone::Set("America/New_York");
    SetTestClock(At(2027, 7, 4, 10, 0));
    Start();
    MessageBoxResponder::Answer({IDYES});
    TestSupport::PressKey(SearchList(), VK_ESCAPE);
    TestSupport::ProcessEvents();
    ASSERT_TRUE(Closed());
    const std::string ini = dir_.Read("ORBIS.INI");
    for (const char* key :
         {"DSTActiveKey=1", "GMTAdjustKey=5", "GMTAdjustMinutesKey=0", "SystemZone=1"})
        EXPECT_NE(ini.find(key), std::string::npos) << key << " in\n" << ini;

    ScopedTimeZone::Set("Asia/Kathmandu");
    Start();
    EXPECT_TRUE(SystemZone);
    EXPECT_EQ(GMTAdjust, -5);
    EXPECT_EQ(GMTAdjustMinutes, -45);
    EXPECT_FALSE(DSTActive);

    // Turned off and saved: the next start keeps the saved values.
    SysCommand(cm_FollowSystemZone);
    MessageBoxResponder::Answer({IDYES});
    TestSupport::PressKey(SearchList(), VK_ESCAPE);
    TestSupport::ProcessEvents();
    ASSERT_TRUE(Closed());
    EXPECT_NE(dir_.Read("ORBIS.INI").find("SystemZone=0"), std::string::npos);
    ScopedTimeZone::Set("Asia/Tokyo");
    Start();
    EXPECT_FALSE(SystemZone);
    EXPECT_FALSE(MenuChecked(cm_FollowSystemZone));
    EXPECT_EQ(GMTAdjust, -5);
    EXPECT_EQ(GMTAdjustMinutes, -45);
}

// An existing settings file without the key keeps its meaning: no following.
TEST_F(FollowWindowTest, AnOlderSettingsFileIsNotFollowed) {
    dir_.Write("ORBIS.INI", "[ORBIS]\nDSTActiveKey=0\nGMTAdjustKey=8\n");
    ScopedTimeZone::Set("Asia/Tokyo");
    Start();
    EXPECT_FALSE(SystemZone);
    EXPECT_FALSE(MenuChecked(cm_FollowSystemZone));
    Type("Albany, NY");
    EXPECT_EQ(Line(), "The time in Albany, NY is 2:00PM");
}

// A settings file of the older program keeps every place on its stored rule;
// its first start with this program says, in the instruction's place, that
// "Follow System Rules" is one menu item away, and changes nothing. Choosing
// the item brings the instruction back. A saving close records that it was
// said; a close without saving leaves the file as it was, so it is said again.
TEST_F(FollowWindowTest, AnOlderSettingsFileHearsOnceOfFollowSystemRules) {
    const std::string older = "[ORBIS]\r\nDSTActiveKey=0\r\nGMTAdjustKey=8\r\n";
    dir_.Write("ORBIS.INI", older);
    Start();
    const std::string instruction =
        "Type a City, State, Province, Country, Area Code, or International Telephone Code, then "
        "Click on the location for the current time-of-day.";
    HWND text = GetDlgItem(Window(), kInstructionId);
    EXPECT_EQ(TestSupport::WindowText(text), kSystemRulesNotice);
    EXPECT_FALSE(SystemRules);
    EXPECT_FALSE(MenuChecked(cm_FollowSystemRules));
    Type("Albany, NY");
    EXPECT_EQ(Line(), "The time in Albany, NY is 2:00PM");
    // The notice fits the instruction's place: given room below (the controls
    // there hidden), no text goes there.
    const RECT place = WindowRectInClient(Window(), text);
    for (int id : {kSearchListId, IDCANCEL, kDisplayLineId})
        ShowWindow(GetDlgItem(Window(), id), SW_HIDE);
    MoveWindow(text, place.left, place.top, place.right - place.left,
               2 * (place.bottom - place.top), true);
    TestSupport::ProcessEvents();
    const TestSupport::Picture picture = TestSupport::Grab(Window());
    int inkBelow = 0, ink = 0;
    const std::uint32_t ground = picture.At(place.right - 1, place.bottom + 2);
    for (int y = place.top; y < 2 * place.bottom - place.top; ++y)
        for (int x = place.left; x < place.right; ++x)
            if (picture.At(x, y) != ground)
                ++(y < place.bottom ? ink : inkBelow);
    EXPECT_GT(ink, 0);
    EXPECT_EQ(inkBelow, 0) << "the notice runs past the instruction's place";
    MoveWindow(text, place.left, place.top, place.right - place.left, place.bottom - place.top,
               true);
    for (int id : {kSearchListId, IDCANCEL, kDisplayLineId})
        ShowWindow(GetDlgItem(Window(), id), SW_SHOW);

    // Not saved: the file as it was, and the next start says it again.
    MessageBoxResponder::Answer({IDNO});
    TestSupport::PressKey(SearchList(), VK_ESCAPE);
    TestSupport::ProcessEvents();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(dir_.Read("ORBIS.INI"), older);
    Start();
    EXPECT_EQ(TestSupport::WindowText(text = GetDlgItem(Window(), kInstructionId)),
              kSystemRulesNotice);
    SysCommand(cm_FollowSystemRules);
    EXPECT_TRUE(SystemRules);
    EXPECT_EQ(TestSupport::WindowText(text), instruction);
    SysCommand(cm_FollowSystemRules); // and off again: the user's to choose

    // Saved: recorded after the other keys; the next start is as always.
    MessageBoxResponder::Answer({IDYES});
    TestSupport::PressKey(SearchList(), VK_ESCAPE);
    TestSupport::ProcessEvents();
    ASSERT_TRUE(Closed());
    const std::string ini = dir_.Read("ORBIS.INI");
    EXPECT_NE(ini.find("SystemRules=0\r\nSystemRulesNotice=1\r\n"), std::string::npos) << ini;
    Start();
    EXPECT_EQ(TestSupport::WindowText(GetDlgItem(Window(), kInstructionId)), instruction);
    EXPECT_FALSE(SystemRules);
    SystemRulesNoticeSaid = false;
}

// The rules' item: a first start follows the zones (Albany on daylight saving
// from 14 March in America/New_York); off, the record's 1995 rule counts.
TEST_F(FollowWindowTest, RulesMenuItemSwitchesBetweenTheZoneAndTheStoredRule) {
    ScopedTimeZone::Set("Asia/Kathmandu");
    SetTestClock(At(2027, 3, 20, 17, 45));
    Start();
    EXPECT_TRUE(SystemRules);
    EXPECT_TRUE(MenuChecked(cm_FollowSystemRules));
    Type("Albany, NY");
    EXPECT_EQ(Line(), "The time in Albany, NY is 8:00AM");
    ASSERT_TRUE(TestSupport::ChooseSystemMenuItem(Window(), cm_FollowSystemRules));
    TestSupport::ProcessEvents();
    EXPECT_FALSE(SystemRules);
    EXPECT_FALSE(MenuChecked(cm_FollowSystemRules));
    EXPECT_EQ(Line(), "The time in Albany, NY is 7:00AM");
    ASSERT_TRUE(TestSupport::ChooseSystemMenuItem(Window(), cm_FollowSystemRules));
    TestSupport::ProcessEvents();
    EXPECT_EQ(Line(), "The time in Albany, NY is 8:00AM");
}

} // namespace
