// Minimised state with its WM_SIZE, stays-on-top, place and size on the screen,
// captions, lookup by class.
#include "window_fixture.h"

using namespace fixture;

namespace {

// Adds nothing to the shared fixture but a name for the group. The tests change a window through
// its handle, then read the state back through other calls, so that style bits, rectangles and
// messages are seen to agree.
class WindowStateTest : public WindowTest {};

TEST_F(WindowStateTest, MinimiseAndRestoreSendSize) {
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    HWND h = w->HWindow;
    // Opening the window may have logged sizes already; only those from here on are counted.
    log.clear();
    EXPECT_FALSE(IsIconic(h));
    ShowWindow(h, SW_SHOWMINIMIZED);
    EXPECT_TRUE(IsIconic(h));
    EXPECT_TRUE(GetWindowLong(h, GWL_STYLE) & WS_MINIMIZE);
    ShowWindow(h, SW_SHOWMINIMIZED); // no change, no message
    ShowWindow(h, SW_RESTORE);
    EXPECT_FALSE(IsIconic(h));
    auto sizes = Only(log, WM_SIZE);
    // Two and not three, as the repeated minimise sends nothing. An ASSERT, because the lines
    // below index into the result.
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0].wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
    EXPECT_EQ(sizes[1].wParam, static_cast<WPARAM>(SIZE_RESTORED));
    ShowWindow(h, SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(h));
    EXPECT_FALSE(GetWindowLong(h, GWL_STYLE) & WS_VISIBLE);
}

TEST_F(WindowStateTest, MinimisedBeforeItWasEverShownThenRestored) {
    // Not made with Open, which would show the window at once and spoil the case.
    auto* w = new RecordingWindow(nullptr, "TestPlain", &log);
    ASSERT_NE(GetApplication()->MakeWindow(w), nullptr);
    HWND h = w->HWindow;
    ShowWindow(h, SW_SHOWMINIMIZED);
    TestSupport::ProcessEvents();
    EXPECT_TRUE(IsIconic(h));
    ShowWindow(h, SW_SHOWNORMAL);
    TestSupport::ProcessEvents();
    EXPECT_FALSE(IsIconic(h));
    EXPECT_TRUE(IsWindowVisible(h));
    Forget(w);
    // The window was never on the fixture's list, so the test has to delete it itself.
    delete w;
}

TEST_F(WindowStateTest, TopmostOnAndOffKeepsPlaceAndState) {
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    HWND h = w->HWindow;
    // Moves the window away from where it opened, so that a place lost later would show.
    MoveWindow(h, 200, 100, 0, 0, true);
    RECT before;
    GetWindowRect(h, &before);
    // The first two flags make SetWindowPos ignore the four zeros it is given below; without them
    // the window would go to the corner of the screen with no size.
    const unsigned flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    EXPECT_TRUE(SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, flags));
    EXPECT_TRUE(TestSupport::IsTopmost(h));
    EXPECT_TRUE(GetWindowLong(h, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(IsWindowVisible(h));
    RECT after;
    GetWindowRect(h, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    // Turning topmost off must not restore a minimised window as a side effect.
    ShowWindow(h, SW_SHOWMINIMIZED);
    EXPECT_TRUE(SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 0, 0, flags));
    EXPECT_FALSE(TestSupport::IsTopmost(h));
    EXPECT_TRUE(IsIconic(h)); // still minimised
}

TEST_F(WindowStateTest, RectanglesAreOuterAndOnTheScreen) {
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    HWND h = w->HWindow;
    // The place is obeyed, but the size of 10 by 10 is not.
    EXPECT_TRUE(MoveWindow(h, 200, 100, 10, 10, true));
    TestSupport::ProcessEvents();
    RECT outer, client;
    GetWindowRect(h, &outer);
    GetClientRect(h, &client);
    EXPECT_EQ(outer.left, 200);
    EXPECT_EQ(outer.top, 100);
    // No sizing border: the window keeps its template size, frame around it.
    EXPECT_GE(outer.right - outer.left, client.right);
    // Strictly greater, unlike the width: the caption always takes some height, while the frame
    // may add nothing at the sides.
    EXPECT_GT(outer.bottom - outer.top, client.bottom);
    // The template's size in dialog units, which MapDialogRect turns into pixels in place.
    RECT expected{0, 0, 215, 129};
    MapDialogRect(h, &expected);
    EXPECT_EQ(client.right, expected.right);
    EXPECT_EQ(client.bottom, expected.bottom);
    // A control's rectangle lies inside, at its template place.
    RECT control;
    GetWindowRect(GetDlgItem(h, IDCANCEL), &control);
    // The Close button's template entry, 40 by 17 at 167, 14, written as edges: right is 207 and
    // bottom 31.
    RECT place{167, 14, 167 + 40, 14 + 17};
    MapDialogRect(h, &place);
    // GetWindowRect answers in screen coordinates, so the client area's corner is subtracted to
    // compare with the template.
    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    EXPECT_EQ(control.left - origin.x, place.left);
    EXPECT_EQ(control.top - origin.y, place.top);
    EXPECT_EQ(control.right - control.left, place.right - place.left);
}

TEST_F(WindowStateTest, DialogUnitsFollowTheFontsBaseUnits) {
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    // Pixels are units times the base unit, divided by 4 across and by 8 down, so this rectangle
    // yields the base units themselves. The ranges below leave room for different fonts.
    RECT r{0, 0, 4, 8};
    MapDialogRect(w->HWindow, &r);
    // 4 units across are one average character, 8 down one character height.
    EXPECT_GE(r.right, 5);
    EXPECT_LE(r.right, 10);
    EXPECT_GE(r.bottom, 12);
    EXPECT_LE(r.bottom, 20);
    RECT twice{0, 0, 8, 16};
    MapDialogRect(w->HWindow, &twice);
    // Exact, since 8 and 16 units divide without a remainder and no rounding comes in.
    EXPECT_EQ(twice.right, 2 * r.right);
    EXPECT_EQ(twice.bottom, 2 * r.bottom);
}

TEST_F(WindowStateTest, FindWindowByClassWithoutRegardToCase) {
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    // Too late to count: this window was made as "Recorder", so the searches below must pass it
    // over.
    w->className = "ORBISTEST";
    // The class is taken when the window is made: a second window with the name.
    auto* other = new RecordingWindow(nullptr, "TestPlain", &log);
    // Set before Open, so this is the name the window is registered under.
    other->className = "OrbisTest";
    Open(other);
    EXPECT_EQ(FindWindow("orbistest", nullptr), other->HWindow);
    // The second argument must match the caption as well; "Plain" comes from the template.
    EXPECT_EQ(FindWindow("ORBISTEST", "Plain"), other->HWindow);
    EXPECT_EQ(FindWindow("ORBISTEST", "Elsewhere"), nullptr);
    char name[32];
    GetClassName(other->HWindow, name, sizeof name);
    // Searching ignores case, but the name comes back as it was spelled.
    EXPECT_STREQ(name, "OrbisTest");
    GetClassName(GetDlgItem(other->HWindow, kCombo), name, sizeof name);
    EXPECT_STREQ(name, "ComboBox");
}

TEST_F(WindowStateTest, ActiveWindowAndBringToTop) {
    auto* first = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    auto* second = Open(new RecordingWindow(nullptr, "TESTFULL", &log));
    // Showing a new window makes it the active one, so the order of the two Open calls matters.
    EXPECT_EQ(GetActiveWindow(), second->HWindow);
    EXPECT_TRUE(BringWindowToTop(first->HWindow));
    // Lets the change of activation be processed before it is checked.
    TestSupport::ProcessEvents();
    EXPECT_EQ(GetActiveWindow(), first->HWindow);
}

} // namespace
