// The local time zone dialog on its own: the list, the preselection, the
// daylight-saving button and what each way of closing keeps.

#include "clock/location_display.h"
#include "dialog_fixture.h"
#include "dialogs/zone_dialog.h"
#include "timecalc/remote_time.h"

namespace {

using ZoneDialogTest = DialogTest;

// The caption of the selected entry, or "" when none is selected.
std::string SelectedCaption(HWND dialog) {
    // LB_GETCURSEL gives a negative value when nothing is selected, and that must not be used as
    // an index for ItemText.
    HWND list = GetDlgItem(dialog, kZoneListId);
    auto selected = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    return selected < 0 ? std::string() : TestSupport::ItemText(list, selected);
}

TEST_F(ZoneDialogTest, ListsTheZonesInTableOrderWithTheirIndex) {
    Parent();
    Run(new TZoneDialog(&Parent()), [](HWND dialog) {
        HWND list = GetDlgItem(dialog, kZoneListId);
        ASSERT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), kZoneCount);
        // Row and item data must both equal the table index. The tests below rely on this when
        // they choose a zone by its row number.
        for (int i = 0; i < kZoneCount; ++i) {
            EXPECT_EQ(TestSupport::ItemText(list, i), ZoneList->At(i)->Name);
            EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, i, 0), i);
        }
        // The loop compares the list with the table, so it would also pass if both changed
        // together. The fixed captions pin the two ends.
        EXPECT_EQ(TestSupport::ItemText(list, 0), "GMT-0 Greenwich, U.K./Prime Meridian");
        EXPECT_EQ(TestSupport::ItemText(list, kZoneCount - 1), "GMT+12:45 Chatham Islands");
        EXPECT_EQ(TestSupport::WindowText(dialog), "Select Local Time Zone");
        PressKey(dialog, VK_ESCAPE);
    });
}

// The settings count hours west of Greenwich as positive, the reverse of the captions: GMT-8 is 8,
// and GMT+5:30 is -5 and -30, with the minus on both parts.
TEST_F(ZoneDialogTest, PreselectsTheZoneOfTheSettings) {
    struct Case {
        std::int16_t hours, minutes;
        const char* selected; // "" for none
    };
    // Hours and minutes must both match an entry. With -5, minutes of -30 select India and 0
    // selects Central Asia; 5 with 30 would be GMT-5:30, which is not in the list, so nothing is
    // selected rather than the nearest zone.
    const Case cases[] = {
        {8, 0, "GMT-8 U.S. Pacific "},           // no settings file
        {-5, -30, "GMT+5:30 India/Sri Lanka"},   // confirmed in this run
        {-5, 0, "GMT+5 Central Asia/ Pakistan"}, // the same after a restart
        {0, 0, "GMT-0 Greenwich, U.K./Prime Meridian"},
        {-12, -45, "GMT+12:45 Chatham Islands"},
        {3, 30, "GMT-3:30 Suriname/New Foundland"},
        {13, 0, ""}, // an edited settings file
        {5, 30, ""}, // hours and minutes of no zone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hours) + ":" + std::to_string(c.minutes));
        // The settings are globals and must be in place before the dialog is built, since the
        // preselection comes from them.
        GMTAdjust = c.hours;
        GMTAdjustMinutes = c.minutes;
        Run(new TZoneDialog(&Parent()), [&](HWND dialog) {
            EXPECT_EQ(SelectedCaption(dialog), c.selected);
            PressKey(dialog, VK_ESCAPE);
        });
    }
}

// The ways the user can close the zone dialog.
enum class Close { OkButton, Enter, CancelButton, Escape, SystemClose };

// Works on the zone dialog while it runs its own loop, so it is called as the last step of a
// callback. The caller checks the outcome after Run or RunCommand has returned.
void CloseZoneDialog(HWND dialog, Close close) {
    switch (close) {
    case Close::OkButton:
        TestSupport::Click(GetDlgItem(dialog, IDOK));
        break;
    case Close::Enter:
        // Enter is pressed from the list, not from a button, so it closes the dialog as OK does
        // only if OK is the default button.
        SetFocus(GetDlgItem(dialog, kZoneListId));
        PressKey(dialog, VK_RETURN);
        break;
    case Close::CancelButton:
        TestSupport::Click(GetDlgItem(dialog, IDCANCEL));
        break;
    case Close::Escape:
        PressKey(dialog, VK_ESCAPE);
        break;
    case Close::SystemClose:
        // The message is posted, not sent, so the dialog handles it from its own message loop, as
        // it would a choice from the system menu.
        PostMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
}

// The flag changes with the click itself and not with OK, so Cancel does not take it back. The
// zone is different: it is stored on OK, as the next test shows.
TEST_F(ZoneDialogTest, DaylightButtonTogglesAtOnceAndEveryCloseKeepsIt) {
    struct Case {
        bool startOn;
        int clicks;
        Close close;
    };
    // An odd number of clicks flips the flag and an even number restores it: on with three clicks
    // goes off, on, off and ends off, while off with two clicks ends off.
    const Case cases[] = {
        {false, 1, Close::CancelButton}, {false, 1, Close::Escape},  {true, 1, Close::SystemClose},
        {false, 2, Close::CancelButton}, {true, 3, Close::OkButton}, {false, 1, Close::Enter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.startOn << ", clicks " << c.clicks
                                        << ", close " << static_cast<int>(c.close));
        DSTActive = c.startOn;
        GMTAdjust = 8;
        GMTAdjustMinutes = 0;
        // Declared outside the callback because it follows the clicks inside and is compared once
        // more after the dialog has closed.
        bool expected = c.startOn;
        Run(new TZoneDialog(&Parent()), [&](HWND dialog) {
            EXPECT_EQ(IsDlgButtonChecked(dialog, kDaylightSavingButtonId) != 0, c.startOn);
            for (int i = 0; i < c.clicks; ++i) {
                TestSupport::Click(GetDlgItem(dialog, kDaylightSavingButtonId));
                TestSupport::ProcessEvents();
                expected = !expected;
                // The global and the button are checked after each click, so one that lags behind
                // the other is caught at the click where it happens.
                EXPECT_EQ(DSTActive, expected) << "click " << i + 1;
                EXPECT_EQ(IsDlgButtonChecked(dialog, kDaylightSavingButtonId) != 0, expected);
            }
            CloseZoneDialog(dialog, c.close);
        });
        EXPECT_EQ(DSTActive, expected);
        // The zone must stay as it was, also for OK and Enter: the entry for 8 and 0 is
        // preselected, so storing it again gives the same values.
        EXPECT_EQ(GMTAdjust, 8);
        EXPECT_EQ(GMTAdjustMinutes, 0);
    }
}

TEST_F(ZoneDialogTest, OkStoresTheChosenZoneAndCancelDoesNot) {
    // Enter goes to OK, the default button, and must store the zone as OK does.
    struct Case {
        int entry;
        Close close;
        std::int16_t hours, minutes;
    };
    // Entries are row numbers in table order, so a zone inserted before them shifts these cases.
    // The stored values have the opposite sign to the caption: row 32, GMT+5:30, gives -5 and -30,
    // and row 25, GMT-3:30, gives 3 and 30.
    const Case cases[] = {
        {32, Close::OkButton, -5, -30},  // India
        {38, Close::OkButton, -12, -45}, // Chatham Islands
        {25, Close::OkButton, 3, 30},    // Newfoundland
        {0, Close::OkButton, 0, 0},      // Greenwich
        {32, Close::Enter, -5, -30},     // India, by Enter
        {32, Close::CancelButton, 8, 0}, // chosen, then cancelled
        {32, Close::Escape, 8, 0},       // chosen, then Escape
        {32, Close::SystemClose, 8, 0},  // chosen, then the system menu's Close
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "entry " << c.entry << ", close " << static_cast<int>(c.close));
        // Set again for each case, since a case that ends with OK leaves its zone in the globals.
        // The flag starts on so that an OK that cleared it would show.
        GMTAdjust = 8;
        GMTAdjustMinutes = 0;
        DSTActive = true;
        int result = Run(new TZoneDialog(&Parent()), [&](HWND dialog) {
            HWND list = GetDlgItem(dialog, kZoneListId);
            TestSupport::ClickItem(list, c.entry);
            TestSupport::ClickItem(list, c.entry, true); // a double click only selects
            TestSupport::ProcessEvents();
            EXPECT_EQ(GMTAdjust, 8) << "a click alone stores nothing";
            CloseZoneDialog(dialog, c.close);
        });
        const bool ok = c.close == Close::OkButton || c.close == Close::Enter;
        // A confirmed dialog returns 0, not IDOK; the three other ways return IDCANCEL.
        EXPECT_EQ(result, ok ? 0 : IDCANCEL);
        EXPECT_EQ(GMTAdjust, c.hours);
        EXPECT_EQ(GMTAdjustMinutes, c.minutes);
        EXPECT_TRUE(DSTActive) << "OK leaves the daylight-saving flag alone";
    }
}

TEST_F(ZoneDialogTest, OkWithoutSelectionKeepsTheSettings) {
    // No entry has 13 hours and 7 minutes, so the dialog opens without a selection. OK must then
    // close with its usual result and write neither value, not even a default zone.
    GMTAdjust = 13;
    GMTAdjustMinutes = 7;
    int result = Run(new TZoneDialog(&Parent()), [](HWND dialog) {
        EXPECT_EQ(SelectedCaption(dialog), "");
        TestSupport::Click(GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(GMTAdjust, 13);
    EXPECT_EQ(GMTAdjustMinutes, 7);
}

TEST_F(ZoneDialogTest, ReopeningPreselectsWhatOkStored) {
    Run(new TZoneDialog(&Parent()), [](HWND dialog) {
        TestSupport::ClickItem(GetDlgItem(dialog, kZoneListId), 33); // Nepal
        TestSupport::Click(GetDlgItem(dialog, IDOK));
    });
    // This is a new dialog object, so it can know of Nepal only through what the first one stored.
    Run(new TZoneDialog(&Parent()), [](HWND dialog) {
        EXPECT_EQ(SelectedCaption(dialog), "GMT+5:40 Nepal");
        PressKey(dialog, VK_ESCAPE);
    });
}

} // namespace

namespace {

// The line the clock window shows for `name` with the settings as they are now.
std::string ExpectedLine(const LocationBook& book, const char* name) {
    // The line is computed from the globals and the test clock at the moment of the call, so call
    // it after the change whose effect is expected. It goes through the same book as the window
    // but not through the window itself.
    int index = 0;
    EXPECT_TRUE(book.List()->Search(name, index));
    return ComputeDisplay(RemoteLocationOf(*book.At(index)), false).line;
}

using ZoneCommandTest = DialogTest;

TEST_F(ZoneCommandTest, TheClockWindowRefreshesItsLineAfterEveryClose) {
    struct Case {
        const char* what;
        bool toggle;
        int entry; // chosen zone, -1 none
        Close close;
    };
    const Case cases[] = {
        {"toggle, Cancel", true, -1, Close::CancelButton},
        {"toggle, Escape", true, -1, Close::Escape},
        {"toggle, Close", true, -1, Close::SystemClose},
        {"Cancel alone", false, -1, Close::CancelButton},
        {"OK unchanged", false, -1, Close::OkButton},
        {"Eastern, OK", false, 5, Close::OkButton},
        {"Eastern, Cancel", false, 5, Close::CancelButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The checks below expect the flag to equal the toggle and the hours to be 8 unless a zone
        // was stored, so each case must start with the flag off and 8 hours.
        Restart();
        LinkedParent& clock = Parent();
        clock.Select(1, kNameFirstEntry); // Albany, NY
        const std::string before = clock.DisplayLine();
        ASSERT_EQ(before, ExpectedLine(Book(), "Albany, NY"));
        const int updates = clock.updates;
        // Here the dialog is opened by the clock window's own command, because the refresh after
        // closing is what is tested; the tests above build the dialog directly.
        RunCommand(150, [&](HWND dialog) {
            if (c.toggle)
                TestSupport::Click(GetDlgItem(dialog, kDaylightSavingButtonId));
            if (c.entry >= 0)
                TestSupport::ClickItem(GetDlgItem(dialog, kZoneListId), c.entry);
            TestSupport::ProcessEvents();
            CloseZoneDialog(dialog, c.close);
        });
        // Even Cancel alone must refresh. The check asks for more updates than before and not for
        // a fixed number.
        EXPECT_GT(clock.updates, updates);
        EXPECT_EQ(DSTActive, c.toggle);
        // A chosen zone counts only with OK. For "Eastern, OK" the hours become 5: noon on the PC
        // is then 17:00 GMT instead of 20:00, so Albany's time moves back three hours.
        const bool zoneStored = c.entry >= 0 && c.close == Close::OkButton;
        EXPECT_EQ(GMTAdjust, zoneStored ? 5 : 8);
        EXPECT_EQ(clock.DisplayLine(), ExpectedLine(Book(), "Albany, NY"));
        // This works in both directions: the line must differ after a toggle or a stored zone, and
        // must be unchanged otherwise.
        EXPECT_EQ(clock.DisplayLine() != before, c.toggle || zoneStored);
    }
}

TEST_F(ZoneCommandTest, TheTimerKeepsRefreshingWhileTheDialogIsOpen) {
    // The refresh timer ticks every 10 seconds; at 12:01 the minute has changed.
    LinkedParent& clock = Parent();
    clock.Select(1, kNameFirstEntry);
    // Noon has minute 0, so the reading of 12:01 set below counts as a new minute.
    LastMinute = 0;
    std::string afterTick, expected;
    RunCommand(150, [&](HWND dialog) {
        TestSupport::Click(GetDlgItem(dialog, kDaylightSavingButtonId));
        PcClockReading later = Noon();
        later.minutes = 1;
        SetTestClock(later);
        expected = ExpectedLine(Book(), "Albany, NY"); // the toggled flag, the old zone
        // This waits in real time: 10.5 seconds leave half a second beyond one tick of the timer.
        TestSupport::ProcessEventsFor(10500);
        // Taken before Escape, because closing the dialog refreshes the line too and would hide a
        // timer that had stood still.
        afterTick = clock.DisplayLine();
        PressKey(dialog, VK_ESCAPE);
    });
    EXPECT_EQ(afterTick, expected);
    // Guards against both lines agreeing on the old minute, which the comparison above would
    // accept.
    EXPECT_NE(afterTick.find(":01"), std::string::npos) << afterTick;
    EXPECT_EQ(LastMinute, 1);
}

} // namespace
