// The classic look of the controls and the truthful focus: frames of lists and
// group boxes, the default button's border following the focus, the focus
// rectangle of a list, the window menu and frame buttons of each kind of window,
// one-line statics, message boxes, and where the focus goes when a window is
// active again.
#include "window_fixture.h"

#include <algorithm>
#include <cstdlib>

using namespace fixture;

namespace {

constexpr int kGroup = 401;
constexpr int kLine = 302;

constexpr std::uint32_t kDark = 0x808080;
constexpr std::uint32_t kBlackPixel = 0x000000;
constexpr std::uint32_t kWhitePixel = 0xFFFFFF;

// A group box around a list, OK as the default button, and a one-line centred
// static like the clock's display line.
const ControlTemplate kLookControls[] = {
    {kGroup, "BUTTON", "Time &Begin", 6, 4, 150, 60, kChild | BS_GROUPBOX},
    {kList, "LISTBOX", "", 12, 16, 100, 40,
     kChild | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP},
    {IDOK, "BUTTON", "OK", 6, 70, 40, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, "BUTTON", "Cancel", 50, 70, 40, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {kLine, "STATIC", "", 6, 90, 150, 10, kChild | SS_CENTER | SS_NOPREFIX},
};
const DialogTemplate kLook{"TESTLOOK",
                           0,
                           "Look",
                           10,
                           10,
                           165,
                           106,
                           WS_POPUP | WS_CAPTION | WS_SYSMENU,
                           "",
                           "",
                           0,
                           kLookControls,
                           sizeof(kLookControls) / sizeof(kLookControls[0])};

bool IsInk(std::uint32_t rgb) { // text pixels: well darker than the light grey
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r + g + b < 3 * 110;
}

// The bounding box of the ink in a picture (left > right when there is none).
struct Ink {
    int left, top, right, bottom;
};
Ink InkOf(const TestSupport::Picture& p, int x0, int y0, int x1, int y1) {
    Ink ink{x1, y1, x0 - 1, y0 - 1};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (IsInk(p.At(x, y))) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

class ClassicLookTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        TestSupport::RegisterDialogTemplate(&kLook);
    }
    void TearDown() override {
        WindowTest::TearDown();
        TestSupport::UnregisterDialogTemplate(&kLook);
    }
    HWND OpenLook() {
        auto* w = Open(new RecordingWindow(nullptr, "TESTLOOK", &log));
        w->allowClose = false;
        HWND h = w->HWindow;
        for (const char* zone : {"GMT-8 U.S. Pacific", "GMT-9 U.S. Alaskan", "GMT-10 Hawaii"})
            SendDlgItemMessage(h, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(zone));
        TestSupport::ProcessEvents();
        return h;
    }
    // Whether the push button shows the default button's black border: its
    // outermost top and left lines are black (a plain button's are light).
    static bool Marked(HWND dialog, int id) {
        TestSupport::Picture p = TestSupport::Grab(GetDlgItem(dialog, id));
        return p.At(0, 0) == kBlackPixel && p.At(p.width / 2, 0) == kBlackPixel &&
               p.At(0, p.height / 2) == kBlackPixel;
    }
    std::vector<unsigned> Commands() {
        std::vector<unsigned> ids;
        for (const Note& n : Only(log, WM_COMMAND))
            if (n.fromControl)
                ids.push_back(static_cast<unsigned>(n.wParam));
        return ids;
    }
};

// A list box with a border has the sunken double frame: dark grey over black at
// the top and left, white over light grey at the bottom and right.
TEST_F(ClassicLookTest, ListWithBorderHasTheSunkenFrame) {
    HWND h = OpenLook();
    TestSupport::Picture p = TestSupport::Grab(GetDlgItem(h, kList));
    ASSERT_GT(p.width, 10);
    const int midX = p.width / 3, midY = p.height / 2;
    EXPECT_EQ(p.At(midX, 0), kDark);
    EXPECT_EQ(p.At(0, midY), kDark);
    EXPECT_EQ(p.At(midX, 1), kBlackPixel);
    EXPECT_EQ(p.At(1, midY), kBlackPixel);
    EXPECT_EQ(p.At(midX, p.height - 1), kWhitePixel);
    EXPECT_EQ(p.At(p.width - 1, midY), kWhitePixel);
}

// The group box is etched (a dark line over a white one) and its title sits on
// the top line, not above it.
TEST_F(ClassicLookTest, GroupBoxIsEtchedWithTheTitleOnItsLine) {
    HWND h = OpenLook();
    TestSupport::Picture p = TestSupport::Grab(GetDlgItem(h, kGroup));
    const int x = p.width * 3 / 4; // right of the title
    int line = -1;
    for (int y = 0; y < p.height / 2 && line < 0; ++y)
        if (p.At(x, y) == kDark)
            line = y;
    ASSERT_GE(line, 0) << "no top line";
    EXPECT_EQ(p.At(x, line + 1), kWhitePixel);
    EXPECT_EQ(p.At(p.width / 2, p.height - 2), kDark); // the bottom line too
    EXPECT_EQ(p.At(p.width / 2, p.height - 1), kWhitePixel);
    const Ink title = InkOf(p, 0, 0, p.width / 2, p.height / 2);
    ASSERT_LE(title.left, title.right) << "no title";
    EXPECT_LT(title.top, line);
    EXPECT_GT(title.bottom, line + 1);
}

// The template's default button has the black border while the focus is
// elsewhere; a push button with the focus takes it (and Enter presses that
// one); away from the buttons it goes back to the template's default.
TEST_F(ClassicLookTest, DefaultBorderFollowsTheFocusAndEnterPressesTheMarkedButton) {
    HWND h = OpenLook();
    ASSERT_EQ(GetDlgCtrlID(GetFocus()), kList);
    EXPECT_TRUE(Marked(h, IDOK));
    EXPECT_FALSE(Marked(h, IDCANCEL));

    TestSupport::PressKey(h, VK_TAB); // OK
    TestSupport::PressKey(h, VK_TAB); // Cancel
    ASSERT_EQ(GetDlgCtrlID(GetFocus()), IDCANCEL);
    EXPECT_FALSE(Marked(h, IDOK));
    EXPECT_TRUE(Marked(h, IDCANCEL));
    log.clear();
    TestSupport::PressKey(h, VK_RETURN);
    EXPECT_EQ(Commands(), std::vector<unsigned>{IDCANCEL});

    TestSupport::PressKey(h, VK_TAB); // back to the list
    ASSERT_EQ(GetDlgCtrlID(GetFocus()), kList);
    EXPECT_TRUE(Marked(h, IDOK));
    EXPECT_FALSE(Marked(h, IDCANCEL));
    log.clear();
    TestSupport::PressKey(h, VK_RETURN);
    EXPECT_EQ(Commands(), std::vector<unsigned>{IDOK});
}

// A list with the focus draws the focus rectangle on its current row and
// nowhere else; without the focus the row has no rectangle.
TEST_F(ClassicLookTest, FocusedListShowsTheFocusRectangleOnItsCurrentRow) {
    HWND h = OpenLook();
    HWND list = GetDlgItem(h, kList);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    SetFocus(GetDlgItem(h, IDCANCEL));
    TestSupport::ProcessEvents();
    const TestSupport::Picture without = TestSupport::Grab(list);
    SetFocus(list);
    TestSupport::ProcessEvents();
    const TestSupport::Picture with = TestSupport::Grab(list);
    ASSERT_EQ(with.width, without.width);
    ASSERT_EQ(with.height, without.height);
    int changed = 0, top = with.height, bottom = -1;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x)
            if (with.At(x, y) != without.At(x, y)) {
                ++changed;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GT(changed, with.width / 2) << "no focus rectangle";
    // Only the second row's band changed: its rows, not the first row's.
    const int rowHeight = bottom - top + 1;
    EXPECT_GE(top, rowHeight - 2);
    EXPECT_LT(bottom, 3 * rowHeight + 2);
}

struct MenuCase {
    const char* name;
    const char* templateName;
    bool modal;
    std::vector<unsigned> items; // 0: a separator
    bool minimizeButton;
};
void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowMenus : public ClassicLookTest, public ::testing::WithParamInterface<MenuCase> {};

std::vector<unsigned> ItemIds(HMENU menu) {
    std::vector<unsigned> ids;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const int id = GetMenuItemID(menu, i);
        ids.push_back(id < 0 ? 0u : static_cast<unsigned>(id));
    }
    return ids;
}

// Restore and Minimize only where the template has a minimise box; no window asks
// for a maximise button (none of them grows).
TEST_P(WindowMenus, ItemsAndFrameButtonsMatchTheTemplate) {
    const MenuCase& c = GetParam();
    std::vector<unsigned> seen;
    TestSupport::FrameButtons buttons;
    auto look = [&](HWND window) {
        seen = ItemIds(GetSystemMenu(window, false));
        buttons = TestSupport::ButtonsAskedFor(window);
    };
    if (c.modal) {
        auto* dialog = new RecordingDialog(nullptr, c.templateName, &log);
        TestSupport::RunLater(0, [&] {
            HWND shown = TestSupport::CurrentModalWindow();
            look(shown);
            SendMessage(shown, WM_COMMAND, IDCANCEL, 0);
        });
        GetApplication()->ExecDialog(dialog);
    } else {
        look(Open(new RecordingWindow(nullptr, c.templateName, &log))->HWindow);
    }
    EXPECT_EQ(seen, c.items);
    EXPECT_EQ(buttons.minimize, c.minimizeButton);
    EXPECT_FALSE(buttons.maximize);
    EXPECT_TRUE(buttons.close);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WindowMenus,
    ::testing::Values(
        MenuCase{"clock_window", "ORBIS", false, {SC_RESTORE, SC_MINIMIZE, 0, SC_CLOSE}, true},
        MenuCase{"zone_dialog", "TIMEZONES", true, {SC_CLOSE}, false},
        MenuCase{"about_box", "ABOUT", true, {SC_CLOSE}, false},
        MenuCase{"location_editor", "CUSTOMCITYDLG", true, {SC_CLOSE}, false},
        MenuCase{"modeless_without_minimise_box", "TESTFULL", false, {SC_CLOSE}, false}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// Restore is greyed while the window is not minimised, Minimize while it is.
TEST_F(ClassicLookTest, RestoreIsGreyedUnlessMinimised) {
    HWND h = Open(new RecordingWindow(nullptr, "TestPlain", &log))->HWindow;
    HMENU menu = GetSystemMenu(h, false);
    auto greyed = [&](unsigned id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED); };
    EXPECT_TRUE(greyed(SC_RESTORE));
    EXPECT_FALSE(greyed(SC_MINIMIZE));
    EXPECT_FALSE(TestSupport::ChooseSystemMenuItem(h, SC_RESTORE)); // greyed: not chosen
    ShowWindow(h, SW_SHOWMINIMIZED);
    TestSupport::ProcessEvents();
    EXPECT_FALSE(greyed(SC_RESTORE));
    EXPECT_TRUE(greyed(SC_MINIMIZE));
    EXPECT_TRUE(TestSupport::ChooseSystemMenuItem(h, SC_RESTORE));
    TestSupport::ProcessEvents();
    EXPECT_FALSE(IsIconic(h));
    EXPECT_TRUE(greyed(SC_RESTORE));
    EXPECT_FALSE(greyed(SC_MINIMIZE));
}

// A window manager may offer to minimise a window without a minimise box all
// the same: such a window comes back at once; one with the box stays minimised.
TEST_F(ClassicLookTest, OnlyAWindowWithAMinimiseBoxIsMinimisedFromOutside) {
    HWND plain = Open(new RecordingWindow(nullptr, "TestPlain", &log))->HWindow;
    HWND full = Open(new RecordingWindow(nullptr, "TESTFULL", &log))->HWindow;
    for (HWND h : {plain, full})
        TestSupport::MinimizeFromOutside(h);
    TestSupport::ProcessEvents();
    EXPECT_TRUE(IsIconic(plain));
    EXPECT_FALSE(IsIconic(full));
    EXPECT_TRUE(IsWindowVisible(full));
    ShowWindow(full, SW_SHOWMINIMIZED); // the program itself still may
    TestSupport::ProcessEvents();
    EXPECT_TRUE(IsIconic(full));
}

// A one-line static keeps its text on its line, centred in its height, and a text
// too wide loses its middle on the screen only: both ends stay visible.
TEST_F(ClassicLookTest, OneLineStaticIsCentredAndShortenedInTheMiddle) {
    HWND h = OpenLook();
    HWND line = GetDlgItem(h, kLine);
    SetWindowText(line, "The time in Boston is 2:00PM");
    TestSupport::Picture p = TestSupport::Grab(line);
    Ink ink = InkOf(p, 0, 0, p.width, p.height);
    ASSERT_LE(ink.left, ink.right);
    const int above = ink.top, below = p.height - 1 - ink.bottom;
    EXPECT_LE(std::abs(above - below), 2) << "above " << above << ", below " << below;

    const std::string longText = "The time in Saint-Pierre-et-Miquelon, Saint Pierre and "
                                 "Miquelon Islands is 12:00PM";
    SetWindowText(line, longText.c_str());
    EXPECT_EQ(TestSupport::WindowText(line), longText); // the text stays whole
    p = TestSupport::Grab(line);
    ink = InkOf(p, 0, 0, p.width, p.height);
    EXPECT_LT(ink.left, p.width / 20);       // starts at the left edge
    EXPECT_GT(ink.right, p.width * 19 / 20); // the time reaches the right edge
    EXPECT_LE(ink.bottom - ink.top, p.height - 2) << "wrapped onto a second line";
}

// A message box with an empty caption shows an empty title (Qt would put the
// program's name there), and its text has the same margin on both sides.
TEST_F(ClassicLookTest, MessageBoxWithEmptyCaptionHasEvenMargins) {
    std::string title = "unset";
    TestSupport::Picture p;
    TestSupport::RunLater(0, [&] {
        HWND box = TestSupport::CurrentModalWindow();
        ASSERT_TRUE(TestSupport::IsMessageBoxWindow(box));
        title = TestSupport::ShownTitle(box);
        p = TestSupport::Grab(box);
        TestSupport::PressKey(box, VK_RETURN);
    });
    MessageBox(nullptr, "Save edits and settings? Save edits and settings?", "", MB_OK);
    EXPECT_TRUE(title.find_first_not_of(' ') == std::string::npos) << "[" << title << "]";
    EXPECT_FALSE(title.empty()) << "an empty title gets the program's name";
    ASSERT_GT(p.width, 0);
    // The text is the ink in the upper half (the button lies below it).
    const Ink text = InkOf(p, 0, 0, p.width, p.height / 2);
    ASSERT_LE(text.left, text.right);
    const int left = text.left, right = p.width - 1 - text.right;
    EXPECT_LE(std::abs(left - right), 3) << "left " << left << ", right " << right;
}

// Back in a window after a modal dialog, the edit field that had the focus has
// all its text selected: typing replaces it.
TEST_F(ClassicLookTest, EditTextIsSelectedWhenItsWindowIsActiveAgain) {
    auto* owner = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    HWND h = owner->HWindow;
    HWND combo = GetDlgItem(h, kCombo);
    SetFocus(combo);
    TestSupport::TypeText(combo, "Alabama (205)");
    TestSupport::RunLater(
        0, [] { SendMessage(TestSupport::CurrentModalWindow(), WM_COMMAND, IDCANCEL, 0); });
    GetApplication()->ExecDialog(new RecordingDialog(owner, "TESTFULL", &log));
    TestSupport::ProcessEvents();
    ASSERT_EQ(GetFocus(), combo);
    TestSupport::TypeText(combo, "Bos");
    EXPECT_EQ(TestSupport::WindowText(combo), "Bos");
}

// Bringing forward a window that a modal dialog of its own waits on (as a second
// start does) activates the dialog: the keys go where they are answered.
TEST_F(ClassicLookTest, RaisingTheOwnerOfAnOpenDialogActivatesTheDialog) {
    auto* owner = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    HWND h = owner->HWindow;
    HWND dialog = nullptr, focusOwner = nullptr;
    TestSupport::RunLater(0, [&] {
        dialog = TestSupport::CurrentModalWindow();
        TestSupport::ProcessEvents();
        ShowWindow(h, SW_SHOWNORMAL);
        BringWindowToTop(h);
        TestSupport::ProcessEvents();
        focusOwner = GetParent(GetFocus());
        SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    GetApplication()->ExecDialog(new RecordingDialog(owner, "TESTFULL", &log));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(focusOwner, dialog);
}

} // namespace
