// The system menu commands, the hook's keys and the publisher notice.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/publisher_notice.h"
#include "clock_fixture.h"
#include "dialogs/zone_dialog.h"

namespace {

using CommandsTest = ClockWindowTest;

// Each command is checked in three places: the WinOnTop variable, the window's real topmost state
// and the menu's check mark. A change that moves only one of them fails here.
TEST_F(CommandsTest, AlwaysOnTopTwiceReturnsToTheFirstStateWithTheMarkFollowing) {
    Start();
    ASSERT_FALSE(WinOnTop);
    SysCommand(cm_AlwaysOnTop);
    EXPECT_TRUE(WinOnTop);
    EXPECT_TRUE(TestSupport::IsTopmost(Window()));
    EXPECT_TRUE(MenuChecked(cm_AlwaysOnTop));
    SysCommand(cm_AlwaysOnTop);
    EXPECT_FALSE(WinOnTop);
    EXPECT_FALSE(TestSupport::IsTopmost(Window()));
    EXPECT_FALSE(MenuChecked(cm_AlwaysOnTop));
}

// This chooses the item in the system menu itself instead of calling SysCommand, so it also covers
// the way from the menu to the window. Events are processed before the checks so that a command
// still waiting in the queue is handled first.
TEST_F(CommandsTest, ChosenFromTheMenuTheCommandArrives) {
    Start();
    ASSERT_TRUE(TestSupport::ChooseSystemMenuItem(Window(), cm_AlwaysOnTop));
    TestSupport::ProcessEvents();
    EXPECT_TRUE(WinOnTop);
    EXPECT_TRUE(MenuChecked(cm_AlwaysOnTop));
}

TEST_F(CommandsTest, HelpOpensTheIndexOfTheHelpFile) {
    Start();
    SysCommand(cm_Help);
    // This must be an ASSERT: the next line takes element 0, which does not exist when no request
    // was recorded.
    ASSERT_EQ(HelpRecorder::Requests().size(), 1u);
    const HelpRequest& r = HelpRecorder::Requests()[0];
    EXPECT_EQ(r.file, "ZONEBOOK.HLP");
    EXPECT_EQ(r.command, HELP_INDEX);
    EXPECT_EQ(r.data, 1u);
    EXPECT_EQ(r.owner, Window());
}

// The last two fields are the totals expected after one press and one release of the key. For "f1"
// that is one help request and no notice box.
struct KeyCase {
    const char* name;
    int key;
    unsigned modifiers;
    int helpRequests;
    int noticeBoxes;
};
// Test names and failure messages show the case by its name, not its bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

// Both bases are needed: ClockWindowTest supplies the window and its helpers, WithParamInterface
// supplies GetParam().
class CommandKeys : public ClockWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CommandKeys, HookKeysInTheSearchField) {
    Start();
    // Two answers are ready because the Ctrl and keypad multiply case opens two boxes, one for the
    // press and one for the release.
    MessageBoxResponder::Answer({IDOK, IDOK});
    TestSupport::KeyDown(SearchList(), GetParam().key, GetParam().modifiers);
    TestSupport::KeyUp(SearchList(), GetParam().key, GetParam().modifiers);
    TestSupport::ProcessEvents();
    EXPECT_EQ(static_cast<int>(HelpRecorder::Requests().size()), GetParam().helpRequests);
    // Boxes are counted by their caption, so a message box of another kind would not pass for a
    // notice.
    int notices = 0;
    for (const ShownMessageBox& box : MessageBoxResponder::Shown())
        if (box.caption == kPublisherName)
            ++notices;
    EXPECT_EQ(notices, GetParam().noticeBoxes);
}

// The lambda turns the case name into the end of the test name. GoogleTest accepts only letters,
// digits and underscores there, and each name must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Keys, CommandKeys,
    ::testing::Values(KeyCase{"f1", VK_F1, 0, 1, 0},
                      KeyCase{"shift_f1", VK_F1, TestSupport::kShift, 0, 0},
                      KeyCase{"control_f1", VK_F1, TestSupport::kControl, 0, 0},
                      // The responder answers the box at once, so the release finds the
                      // main window active again: down and up both count.
                      KeyCase{"control_keypad_multiply", VK_MULTIPLY, TestSupport::kControl, 0, 2},
                      KeyCase{"keypad_multiply_alone", VK_MULTIPLY, 0, 0, 0},
                      // The main keyboard's "*" is Shift+8, not the keypad's key.
                      KeyCase{"control_main_star", '8', TestSupport::kControl | TestSupport::kShift,
                              0, 0}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// A real box: the key-up of the multiply key arrives while the notice is up and
// goes to the box, which opens no second one.
TEST_F(CommandsTest, NoticeKeyReleasedOverTheBoxOpensNoSecondBox) {
    Start();
    std::string caption, text;
    int boxesSeen = 0;
    // The callback is queued before the key goes down because the box is modal: it has to be
    // examined and closed from inside its own event loop.
    TestSupport::RunLater(50, [&] {
        HWND box = TestSupport::CurrentModalWindow();
        if (box && TestSupport::IsMessageBoxWindow(box)) {
            ++boxesSeen;
            caption = TestSupport::WindowText(box);
            text = TestSupport::MessageBoxText(box);
            TestSupport::KeyUp(box, VK_MULTIPLY, TestSupport::kControl);
            // The second delay gives a wrongly opened second box time to appear. The box handle is
            // captured by value because it is a local of the outer callback, which has returned by
            // then.
            TestSupport::RunLater(50, [&, box] {
                HWND now = TestSupport::CurrentModalWindow();
                if (now != box && now && TestSupport::IsMessageBoxWindow(now))
                    ++boxesSeen;
                // Return closes the window now in front. If that was not the first box, the first
                // is closed 50 ms later, so the test ends even when it fails.
                TestSupport::PressKey(now, VK_RETURN);
                if (now != box)
                    TestSupport::RunLater(50, [box] { TestSupport::PressKey(box, VK_RETURN); });
            });
        }
    });
    TestSupport::KeyDown(SearchList(), VK_MULTIPLY, TestSupport::kControl);
    // The longest chain of callbacks takes 50 + 50 + 50 = 150 ms, so 200 ms lets them all run
    // while the locals they refer to still exist.
    TestSupport::ProcessEventsFor(200);
    EXPECT_EQ(boxesSeen, 1);
    EXPECT_EQ(caption, kPublisherName);
    EXPECT_EQ(text, kPublisherNotice);
    EXPECT_EQ(TestSupport::CurrentModalWindow(), nullptr);
}

// The message is sent straight to the window, so this test checks the notice's contents without
// depending on the keys.
TEST_F(CommandsTest, PublisherNoticeNamesProgramPublisherAndReservesRights) {
    Start();
    MessageBoxResponder::Answer({IDOK});
    SendMessage(Window(), wm_ShowNotice, 0, 0);
    ASSERT_EQ(MessageBoxResponder::Shown().size(), 1u);
    const ShownMessageBox& box = MessageBoxResponder::Shown()[0];
    EXPECT_EQ(box.owner, Window());
    EXPECT_EQ(box.type, MB_OK);
    EXPECT_EQ(box.caption, kPublisherName);
    // A backward search limited to position 0 can match only at the very start, so a result of 0
    // means that the text begins with these words.
    EXPECT_EQ(box.text.rfind("Horalux 4.0", 0), 0u);
    EXPECT_NE(box.text.find("555-01"), std::string::npos);
    EXPECT_NE(box.text.find(kPublisherName), std::string::npos);
    const std::string last = "All rights reserved.";
    EXPECT_EQ(box.text.substr(box.text.size() - last.size()), last);
}

// Command 150: the zone dialog, then the display refresh, after Cancel too. The
// daylight-saving toggle made in the dialog stays and shows at once.
TEST_F(CommandsTest, ZoneDialogClosedWithCancelStillRefreshesTheLine) {
    Start();
    SystemZone = false; // the user's own settings, not the system's
    Type("Albany, NY");
    ASSERT_EQ(Line(), "The time in Albany, NY is 2:00PM");
    std::string caption;
    // The dialog is worked from a callback because SysCommand does not return while it is open.
    // Escape follows in a later callback, after the click on the button has been made.
    TestSupport::RunLater(30, [&] {
        HWND dialog = TestSupport::CurrentModalWindow();
        caption = TestSupport::WindowText(dialog);
        TestSupport::Click(GetDlgItem(dialog, kDaylightSavingButtonId));
        TestSupport::RunLater(30, [dialog] { TestSupport::PressKey(dialog, VK_ESCAPE); });
    });
    SysCommand(cm_SelectTimeZone);
    EXPECT_EQ(caption, "Select Local Time Zone");
    EXPECT_TRUE(DSTActive);
    // With daylight saving on, the PC's 10:00 stands for a moment one hour earlier than before, so
    // Albany moves back from 2:00PM to 1:00PM.
    EXPECT_EQ(Line(), "The time in Albany, NY is 1:00PM");
    EXPECT_EQ(TestSupport::CurrentModalWindow(), nullptr);
}

struct DialogCase {
    const char* name;
    WPARAM command;
    const char* caption;
};
// Test names and failure messages show the case by its name, not its bytes.
void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandDialogs : public ClockWindowTest, public ::testing::WithParamInterface<DialogCase> {};

// The caption is read while the dialog is open and compared after Escape has closed it. The line,
// the number of locations and the open window then show that cancelling changed nothing.
TEST_P(CommandDialogs, OpensItsDialogAndLeavesTheWindowAsItWas) {
    Start();
    const int count = data_.book.Count();
    Type("Albany, NY");
    std::string caption;
    TestSupport::RunLater(30, [&] {
        HWND dialog = TestSupport::CurrentModalWindow();
        caption = TestSupport::WindowText(dialog);
        TestSupport::PressKey(dialog, VK_ESCAPE);
    });
    SysCommand(GetParam().command);
    TestSupport::ProcessEvents();
    EXPECT_EQ(caption, GetParam().caption);
    EXPECT_EQ(TestSupport::CurrentModalWindow(), nullptr);
    EXPECT_FALSE(Closed());
    EXPECT_EQ(Line(), "The time in Albany, NY is 2:00PM");
    EXPECT_EQ(data_.book.Count(), count);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, CommandDialogs,
                         ::testing::Values(DialogCase{"about", cm_About, "About Horalux"},
                                           DialogCase{"editor", cm_EditDatabase,
                                                      "Add/Edit Database"}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

} // namespace
