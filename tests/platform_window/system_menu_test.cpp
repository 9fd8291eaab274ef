// The window's own system menu: the platform's items, appended items with
// command ids and check marks, choices arriving as WM_SYSCOMMAND.
#include "window_fixture.h"

using namespace fixture;

namespace {

// The tests get the menu with GetSystemMenu(window, false) and edit it through that handle. Where
// a user's choice matters they simulate it with ChooseSystemMenuItem, then read the result from
// the menu, the window or the message log.
class SystemMenuTest : public WindowTest {
  protected:
    // Flattens a menu into one string per position, so a single comparison checks order, texts and
    // separators together. Ampersands stay in the texts, and an item longer than 63 characters
    // would not fit the buffer whole.
    std::vector<std::string> Labels(HMENU menu) {
        std::vector<std::string> labels;
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            char text[64];
            GetMenuString(menu, static_cast<unsigned>(i), text, sizeof text, MF_BYPOSITION);
            // The & binds tighter than the ?:, so the separator bit alone picks "-", and the
            // buffer is not read for a separator.
            labels.push_back(
                GetMenuState(menu, static_cast<unsigned>(i), MF_BYPOSITION) & MF_SEPARATOR ? "-"
                                                                                           : text);
        }
        return labels;
    }
};

TEST_F(SystemMenuTest, AppendedItemsFollowThePlatformItems) {
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    HMENU menu = GetSystemMenu(w->HWindow, false);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(AppendMenu(menu, MF_SEPARATOR, 0, nullptr));
    EXPECT_TRUE(AppendMenu(menu, MF_STRING, 150, "S&elect Time Zone..."));
    EXPECT_TRUE(AppendMenu(menu, MF_STRING, 180, "A&lways On Top"));
    EXPECT_EQ(Labels(menu), (std::vector<std::string>{"&Restore", "Mi&nimize", "-", "&Close", "-",
                                                      "S&elect Time Zone...", "A&lways On Top"}));
    // Positions count from zero: the platform's items take 0 to 3, the appended separator 4, and
    // the first appended command 5. A separator has no command id and answers -1.
    EXPECT_EQ(GetMenuItemID(menu, 5), 150);
    EXPECT_EQ(GetMenuItemID(menu, 4), -1);
    GetSystemMenu(w->HWindow, true); // back to the platform's items
    // Counts through the handle fetched before the reset, so the reset has to leave that handle
    // usable.
    EXPECT_EQ(GetMenuItemCount(menu), 4);
}

TEST_F(SystemMenuTest, CheckMarksAreTheProgramsToSet) {
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    HMENU menu = GetSystemMenu(w->HWindow, false);
    AppendMenu(menu, MF_STRING, 180, "A&lways On Top");
    EXPECT_EQ(GetMenuState(menu, 180, MF_BYCOMMAND) & MF_CHECKED, 0);
    // CheckMenuItem returns the state before the call: unchecked the first time, checked the
    // second, which also shows that setting the mark twice does not toggle it.
    EXPECT_EQ(CheckMenuItem(menu, 180, MF_BYCOMMAND | MF_CHECKED), static_cast<int>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 180, MF_BYCOMMAND | MF_CHECKED), static_cast<int>(MF_CHECKED));
    EXPECT_TRUE(GetMenuState(menu, 180, MF_BYCOMMAND) & MF_CHECKED);
    // Choosing the item does not toggle it: only the program does.
    TestSupport::ChooseSystemMenuItem(w->HWindow, 180);
    EXPECT_TRUE(GetMenuState(menu, 180, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 180, MF_BYCOMMAND | MF_UNCHECKED), static_cast<int>(MF_CHECKED));
    // No item has id 999, and -1 tells that apart from either previous state.
    EXPECT_EQ(CheckMenuItem(menu, 999, MF_BYCOMMAND | MF_CHECKED), -1);
}

TEST_F(SystemMenuTest, ChoicesArriveAsSysCommandsAfterTheMenuCloses) {
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    HMENU menu = GetSystemMenu(w->HWindow, false);
    AppendMenu(menu, MF_STRING, 160, "&About");
    log.clear();
    TestSupport::ChooseSystemMenuItem(w->HWindow, 160);
    TestSupport::ChooseSystemMenuItem(w->HWindow, SC_MINIMIZE);
    auto commands = Only(log, WM_SYSCOMMAND);
    // Stops the test here on a wrong count, because the next lines index both entries.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].wParam, 160u);
    EXPECT_EQ(commands[1].wParam, static_cast<WPARAM>(SC_MINIMIZE));
    EXPECT_TRUE(IsIconic(w->HWindow)); // the default processing minimised it
    // Restoring is chosen after the commands were collected, so it does not add to the count of
    // two.
    TestSupport::ChooseSystemMenuItem(w->HWindow, SC_RESTORE);
    EXPECT_FALSE(IsIconic(w->HWindow));
}

TEST_F(SystemMenuTest, AltSpaceOpensTheMenu) {
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    EXPECT_FALSE(TestSupport::IsSystemMenuOpen(w->HWindow));
    // The key goes to a child control, yet the menu that opens is the dialog's.
    TestSupport::PressKey(GetDlgItem(w->HWindow, kCombo), VK_SPACE, TestSupport::kAlt);
    EXPECT_TRUE(TestSupport::IsSystemMenuOpen(w->HWindow));
    TestSupport::PressKey(w->HWindow, VK_ESCAPE);
    TestSupport::ProcessEvents();
    EXPECT_FALSE(TestSupport::IsSystemMenuOpen(w->HWindow));
    EXPECT_TRUE(IsWindow(w->HWindow)); // Escape closed the menu, not the window
}

TEST_F(SystemMenuTest, WindowWithoutSystemMenuHasNone) {
    auto* w = Open(new RecordingWindow(nullptr, "TESTFULL", &log));
    // Static, so the registered address outlives the test body. The style has WS_POPUP without
    // WS_SYSMENU, which is why GetSystemMenu gives null for this window but not for the TESTFULL
    // one.
    static const DialogTemplate bare{"BARE", 0, "", 0, 0, 50, 50, WS_POPUP, "", "", 0, nullptr, 0};
    TestSupport::RegisterDialogTemplate(&bare);
    auto* b = Open(new RecordingWindow(nullptr, "BARE", &log));
    EXPECT_NE(GetSystemMenu(w->HWindow, false), nullptr);
    EXPECT_EQ(GetSystemMenu(b->HWindow, false), nullptr);
    // Appending to a null menu, such as the one just returned, reports failure.
    EXPECT_FALSE(AppendMenu(nullptr, MF_STRING, 1, "x"));
    TestSupport::UnregisterDialogTemplate(&bare);
}

} // namespace
