// Closing: every way of closing asks the question; Yes writes the settings and the
// database, which the next start reads back; No writes nothing; Cancel keeps on.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "clock_fixture.h"
#include "locations/builtin_locations.h"
#include "locations/database_file.h"
#include "tests/support/language_env.h"
#include "tests/support/rects.h"

namespace {

using CloseTest = ClockWindowTest;

// One way of closing. Each function gets both handles, because some ways act on the window and
// others on the search list; the one not needed stays unnamed.
struct CloseWay {
    const char* name;
    void (*close)(HWND window, HWND searchList);
};
// Test names and failure messages show the case by its name, not its bytes.
void PrintTo(const CloseWay& c, std::ostream* os) {
    *os << c.name;
}

void CloseButton(HWND window, HWND) {
    TestSupport::Click(GetDlgItem(window, IDCANCEL));
}
void EscapeKey(HWND, HWND list) {
    TestSupport::PressKey(list, VK_ESCAPE);
}
void EnterKey(HWND, HWND list) {
    TestSupport::PressKey(list, VK_RETURN);
}
void MenuClose(HWND window, HWND) {
    TestSupport::ChooseSystemMenuItem(window, SC_CLOSE);
}
// Posted rather than sent, so it returns before the window has seen the request; the caller has to
// run ProcessEvents for the question to come up.
void CloseRequest(HWND window, HWND) {
    PostMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// Joins the window fixture with the parameter, so every CloseWay runs against a window and scratch
// directory of its own.
class CloseWays : public ClockWindowTest, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(CloseWays, AsksTheQuestionAndCancelKeepsEverything) {
    Start();
    Type("Alb");
    // The answer is queued before the close, since the question is raised and answered while the
    // close is being handled.
    MessageBoxResponder::Answer({IDCANCEL});
    GetParam().close(Window(), SearchList());
    TestSupport::ProcessEvents();
    // An ASSERT, because the next line takes element 0 and must not run on an empty list.
    ASSERT_EQ(MessageBoxResponder::Shown().size(), 1u);
    const ShownMessageBox& box = MessageBoxResponder::Shown()[0];
    EXPECT_EQ(box.text, "Save edits and settings?");
    EXPECT_EQ(box.caption, "Save Current Session");
    EXPECT_EQ(box.type, MB_YESNOCANCEL);
    EXPECT_EQ(box.owner, Window());
    EXPECT_FALSE(Closed());
    // The fixture's 10:00 at GMT-8 is 18:00 in Greenwich, 13:00 in Albany at GMT-5, and 2:00PM
    // with its hour of daylight saving.
    EXPECT_EQ(Line(), "The time in Albany, GA is 2:00PM");
    EXPECT_FALSE(dir_.Exists("ORBIS.INI"));
    EXPECT_FALSE(dir_.Exists("ZONEBOOK.DTA"));
}

// The last argument names the cases. GoogleTest wants these names unique and made of letters,
// digits and underscores, which a new entry must keep to.
INSTANTIATE_TEST_SUITE_P(Ways, CloseWays,
                         ::testing::Values(CloseWay{"close_button", CloseButton},
                                           CloseWay{"escape", EscapeKey},
                                           CloseWay{"enter_in_search_list", EnterKey},
                                           CloseWay{"system_menu_close", MenuClose},
                                           CloseWay{"window_manager_close", CloseRequest}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// While the question is up the line goes on showing the time: the box stands
// clear of it, and a new minute reaches it. Cancel leaves it as it was.
TEST_F(CloseTest, TheLineStaysInViewAndKeepsTheTimeWhileTheQuestionIsUp) {
    Start();
    Type("Albany, NY");
    HWND line = GetDlgItem(Window(), kDisplayLineId);
    RECT lineRect{}, boxRect{};
    std::string during, later;
    // Scheduled before the click, as the modal question holds up the test's own statements until
    // it is answered. No answer is queued with the responder here: the callback finds the box and
    // dismisses it itself.
    TestSupport::RunLater(50, [&] {
        HWND box = TestSupport::CurrentModalWindow();
        ASSERT_TRUE(TestSupport::IsMessageBoxWindow(box));
        GetWindowRect(line, &lineRect);
        GetWindowRect(box, &boxRect);
        during = Line();
        SetTestClock(At(1995, 7, 4, 10, 1));
        // Sending the timer message refreshes the line without waiting for a real tick, and
        // SendMessage returns only after it is handled, so the next read sees the new minute.
        SendMessage(Window(), WM_TIMER, kRefreshTimerId, 0);
        later = Line();
        TestSupport::PressKey(box, VK_ESCAPE);
    });
    TestSupport::Click(GetDlgItem(Window(), IDCANCEL));
    TestSupport::ProcessEvents();
    EXPECT_FALSE(Overlap(boxRect, lineRect))
        << "box " << Describe(boxRect) << " over the line " << Describe(lineRect);
    // Both rectangles start as zeros, so a positive width shows that the callback really measured
    // a box.
    EXPECT_GT(boxRect.right, boxRect.left);
    EXPECT_EQ(during, "The time in Albany, NY is 2:00PM");
    EXPECT_EQ(later, "The time in Albany, NY is 2:01PM");
    EXPECT_FALSE(Closed());
    EXPECT_EQ(Line(), "The time in Albany, NY is 2:01PM");
}

TEST_F(CloseTest, NoClosesAndLeavesBothFilesExactlyAsTheyWere) {
    // The CRLF line ends and the comment line make a rewrite visible even if the values came out
    // the same.
    const std::string settings = "[ORBIS]\r\nGMTAdjustKey=5\r\n; mine\r\n";
    dir_.Write("ORBIS.INI", settings);
    Start();
    // Changes a setting first, so that there is something a mistaken save would write.
    SysCommand(cm_AlwaysOnTop);
    MessageBoxResponder::Answer({IDNO});
    TestSupport::Click(GetDlgItem(Window(), IDCANCEL));
    TestSupport::ProcessEvents();
    EXPECT_TRUE(Closed());
    EXPECT_EQ(dir_.Read("ORBIS.INI"), settings);
    EXPECT_FALSE(dir_.Exists("ZONEBOOK.DTA"));
}

// A settings file of an older program keeps every place on its stored rule: its
// first start lists the built-in rows alone and saves them byte for byte as the
// built-in list.
TEST_F(CloseTest, AnOlderProgramsFirstStartSavesTheBuiltInListByteForByte) {
    dir_.Write("ORBIS.INI", "[ORBIS]\nGMTAdjustKey=8\nDSTActiveKey=0\n");
    Start();
    EXPECT_EQ(data_.book.Count(), 340);
    EXPECT_EQ(data_.book.PlaceCount(), 0);
    MessageBoxResponder::Answer({IDYES});
    TestSupport::PressKey(SearchList(), VK_ESCAPE);
    TestSupport::ProcessEvents();
    ASSERT_TRUE(Closed());
    // Saves a freshly made built-in list through SaveLocationList to a second file, which serves
    // as the expected bytes.
    ASSERT_FALSE(SaveLocationList(*MakeBuiltinLocations(), dir_.File("BUILTIN.DTA")).HasError());
    EXPECT_EQ(dir_.Read("ZONEBOOK.DTA"), dir_.Read("BUILTIN.DTA"));
}

TEST_F(CloseTest, YesWritesSettingsAndDatabaseThatTheNextStartReadsBack) {
    Start();
    MoveWindow(Window(), 240, 130, 400, 300, true);
    RECT before{};
    // The expected keys come from the rectangle read back, not from the numbers passed to
    // MoveWindow.
    GetWindowRect(Window(), &before);
    SysCommand(cm_AlwaysOnTop);
    SystemZone = false; // as the zone dialog leaves India
    // The adjustment is what is added to local time to reach Greenwich, so zones east of it are
    // negative: GMT+5:30 becomes -5 hours and -30 minutes, both parts carrying the sign.
    GMTAdjust = -5;
    GMTAdjustMinutes = -30;
    DSTActive = true;
    Type("Albany, NY");
    const int selection = Selection();
    // Above 0 rules out both "nothing selected" (-1) and the first row.
    ASSERT_GT(selection, 0);
    MessageBoxResponder::Answer({IDYES});
    TestSupport::PressKey(SearchList(), VK_ESCAPE);
    TestSupport::ProcessEvents();
    ASSERT_TRUE(Closed());
    const std::string ini = dir_.Read("ORBIS.INI");
    for (std::string key :
         {std::string("DSTActiveKey=1"), std::string("GMTAdjustKey=-5"),
          std::string("GMTAdjustMinutesKey=-30"), std::string("WinOnTop=1"),
          "Left=" + std::to_string(before.left), "Top=" + std::to_string(before.top),
          "Right=" + std::to_string(before.right), "Bottom=" + std::to_string(before.bottom),
          "LastSelection=" + std::to_string(selection), std::string("SystemZone=0")})
        EXPECT_NE(ini.find(key), std::string::npos) << key << " in\n" << ini;
    // The file is 9 bytes plus 156 for each location. The count can still be read after the close
    // because data_ belongs to the fixture, not to the window.
    EXPECT_EQ(dir_.Read("ZONEBOOK.DTA").size(),
              9 + 156 * static_cast<std::size_t>(data_.book.Count()));

    // These globals outlive the window. Each is set to something other than what was saved, so the
    // values checked below cannot be left over from the first run.
    GMTAdjust = 8, GMTAdjustMinutes = 0, DSTActive = false, WinOnTop = false, SystemZone = true;
    Start();
    EXPECT_FALSE(SystemZone);
    EXPECT_FALSE(MenuChecked(cm_FollowSystemZone));
    EXPECT_EQ(GMTAdjust, -5);
    EXPECT_EQ(GMTAdjustMinutes, -30);
    EXPECT_TRUE(DSTActive);
    EXPECT_EQ(Selection(), selection);
    EXPECT_TRUE(MenuChecked(cm_AlwaysOnTop));
    RECT after{};
    GetWindowRect(Window(), &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    // India, with local daylight saving on: Greenwich 03:30, Albany 23:30 standard
    // time, shift 1 - 1.
    EXPECT_EQ(Line(), "The time in Albany, NY is 11:30PM");
}

TEST_F(CloseTest, YesWhileMinimisedAndWithNothingSelectedRestartsSo) {
    Start();
    // An index of -1 clears the combo box selection.
    SendMessage(SearchList(), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    ShowWindow(Window(), SW_SHOWMINIMIZED);
    TestSupport::ProcessEvents();
    MessageBoxResponder::Answer({IDYES});
    PostMessage(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    TestSupport::ProcessEvents();
    ASSERT_TRUE(Closed());
    const std::string ini = dir_.Read("ORBIS.INI");
    // A window closed while minimised stores four zeros in place of its rectangle, and an empty
    // selection is stored as -1.
    for (const char* key : {"Left=0", "Top=0", "Right=0", "Bottom=0", "LastSelection=-1"})
        EXPECT_NE(ini.find(key), std::string::npos) << key;

    Start(SW_SHOWMINIMIZED);
    EXPECT_TRUE(IsIconic(Window()));
    EXPECT_EQ(Selection(), -1);
    EXPECT_EQ(Caption(), "Horalux");
}

// A save error is shown, and the window closes all the same.
TEST_F(CloseTest, DatabaseSaveFailureIsReportedAndTheWindowStillCloses) {
    dir_.Write("ZONEBOOK.DTA", "not a database, and not ours to replace");
    // Leaves the file readable but not writable, so the save fails. On POSIX systems root is not
    // held back by these bits, so the test needs an ordinary user.
    std::filesystem::permissions(dir_.File("ZONEBOOK.DTA"), std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::group_read);
    Start();
    // Answers are listed in the order the boxes appear: Yes to the question, then OK to the error.
    MessageBoxResponder::Answer({IDYES, IDOK});
    TestSupport::Click(GetDlgItem(Window(), IDCANCEL));
    TestSupport::ProcessEvents();
    EXPECT_TRUE(Closed());
    ASSERT_EQ(MessageBoxResponder::Shown().size(), 2u);
    EXPECT_EQ(MessageBoxResponder::Shown()[1].text,
              "Stream init error (ZONEBOOK.DTA: Permission denied)");
    // Window() returns the handle the fixture kept; the window itself is gone by now, so the value
    // is only compared.
    EXPECT_EQ(MessageBoxResponder::Shown()[1].owner, Window());
    EXPECT_EQ(dir_.Read("ZONEBOOK.DTA"), "not a database, and not ours to replace");
    // The failed database save does not cost the user the settings.
    EXPECT_TRUE(dir_.Exists("ORBIS.INI"));
}

// The settings that cannot be written are said; the database is saved all the
// same, and the window closes.
TEST_F(CloseTest, SettingsSaveFailureIsReportedAndTheDatabaseIsStillSaved) {
    const std::string settings = "[ORBIS]\nGMTAdjustKey=5\n";
    dir_.Write("ORBIS.INI", settings);
    std::filesystem::permissions(dir_.File("ORBIS.INI"), std::filesystem::perms::owner_read);
    Start();
    SysCommand(cm_AlwaysOnTop);
    MessageBoxResponder::Answer({IDYES, IDOK});
    TestSupport::Click(GetDlgItem(Window(), IDCANCEL));
    TestSupport::ProcessEvents();
    EXPECT_TRUE(Closed());
    ASSERT_EQ(MessageBoxResponder::Shown().size(), 2u);
    // Box 0 is the question, box 1 the failure report.
    const ShownMessageBox& box = MessageBoxResponder::Shown()[1];
    EXPECT_EQ(box.text, "The settings could not be saved to ORBIS.INI: The file is read-only.");
    EXPECT_EQ(box.owner, Window());
    EXPECT_EQ(box.type, MB_OK);
    EXPECT_EQ(dir_.Read("ORBIS.INI"), settings);
    // 9 + 156 * 340 = 53049, the size for the 340 built-in rows.
    EXPECT_EQ(dir_.Read("ZONEBOOK.DTA").size(), 53049u);
}

// The question and the failures of a saving close in the tests' German: the
// settings' sentence with the file and the platform's reason in the order the
// translation gives, the database's stream error with its file and cause.
TEST_F(CloseTest, TheQuestionAndTheFailuresInTheUsersLanguage) {
    // Has to be a named object: its scope covers the whole test, where a temporary would end with
    // this statement.
    ScopedLanguage german(ScopedLanguage::German());
    dir_.Write("ORBIS.INI", "[ORBIS]\nGMTAdjustKey=5\n");
    std::filesystem::permissions(dir_.File("ORBIS.INI"), std::filesystem::perms::owner_read);
    dir_.Write("ZONEBOOK.DTA", "not a database, and not ours to replace");
    std::filesystem::permissions(dir_.File("ZONEBOOK.DTA"), std::filesystem::perms::owner_read);
    Start();
    // One answer for the question and one for each failure, the settings being reported before the
    // database.
    MessageBoxResponder::Answer({IDYES, IDOK, IDOK});
    TestSupport::Click(GetDlgItem(Window(), IDCANCEL));
    TestSupport::ProcessEvents();
    EXPECT_TRUE(Closed());
    ASSERT_EQ(MessageBoxResponder::Shown().size(), 3u);
    // Umlauts are expected as single bytes, 0xC4 here and 0xFC below, as in Latin-1. A hex escape
    // runs on through every hex digit after it; the letters n and t end these two.
    EXPECT_EQ(MessageBoxResponder::Shown()[0].text, "\xC4nderungen und Einstellungen speichern?");
    EXPECT_EQ(MessageBoxResponder::Shown()[1].text,
              "Die Datei ist schreibgesch\xFCtzt: Die Einstellungen konnten nicht in ORBIS.INI "
              "gespeichert werden.");
    EXPECT_EQ(MessageBoxResponder::Shown()[2].text,
              "Datenstrom nicht bereit (ZONEBOOK.DTA: Permission denied)");
}

} // namespace
