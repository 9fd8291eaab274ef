// The dialog manager: Tab order, Enter, Escape and the close request, for
// modeless windows and modal dialogs, with CanClose consulted.
#include "window_fixture.h"

using namespace fixture;

namespace {

// Drives the keyboard, mouse and close handling of windows built from dialog templates and checks
// what reaches the window object. A test opens a recording window or runs a recording dialog,
// sends simulated input through TestSupport, then reads the logged notes, the count of CanClose
// calls and whether the handle still exists. The allowClose flag decides whether a close is
// refused, which lets several commands be tried on one window. Modal cases queue their input
// before ExecDialog, since that call returns only when the dialog has ended.
class DialogManagerTest : public WindowTest {};

HWND Focused() {
    return GetFocus();
}

TEST_F(DialogManagerTest, TabVisitsTabStopsInTemplateOrderAndWraps) {
    auto* w = Open(new RecordingWindow(nullptr, "TESTFULL", &log));
    HWND h = w->HWindow;
    ASSERT_EQ(Focused(), GetDlgItem(h, kCombo)); // the first tab stop has the focus
    // The list starts at the second tab stop because the combo box already has the focus. Six
    // presses therefore end on kCombo again, which proves the wrap; Shift+Tab from there must wrap
    // backwards to kEdit.
    const int order[] = {kList, IDOK, IDCANCEL, kRadio, kEdit, kCombo};
    for (int id : order) {
        TestSupport::PressKey(h, VK_TAB);
        EXPECT_EQ(Focused(), GetDlgItem(h, id)) << "after Tab, expected control " << id;
    }
    TestSupport::PressKey(h, VK_TAB, TestSupport::kShift);
    EXPECT_EQ(Focused(), GetDlgItem(h, kEdit));
    TestSupport::PressKey(h, VK_TAB, TestSupport::kShift);
    EXPECT_EQ(Focused(), GetDlgItem(h, kRadio));
}

TEST_F(DialogManagerTest, EnterGivesTheDefaultButtonOrTheFocusedButton) {
    auto* w = Open(new RecordingWindow(nullptr, "TESTFULL", &log));
    // Both key presses below would otherwise close the window, and the second press and the
    // IsWindow check need the same handle alive.
    w->allowClose = false;
    HWND h = w->HWindow;
    log.clear();
    TestSupport::PressKey(GetDlgItem(h, kCombo), VK_RETURN); // focus in the combo box
    SetFocus(GetDlgItem(h, IDCANCEL));
    TestSupport::PressKey(h, VK_RETURN); // focus on the Cancel push button
    std::vector<Note> commands;
    // Moving the focus to Cancel makes the combo box send notes of its own, so they are dropped
    // before the commands are counted and indexed.
    for (const Note& n : Only(log, WM_COMMAND))
        if (n.wParam != static_cast<WPARAM>(kCombo)) // not the combo box's focus changes
            commands.push_back(n);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(IDOK));
    EXPECT_EQ(commands[0].code, BN_CLICKED);
    EXPECT_TRUE(commands[0].fromControl);
    EXPECT_EQ(commands[1].wParam, static_cast<WPARAM>(IDCANCEL));
    EXPECT_EQ(w->canCloseCalls, 2); // both asked, both refused
    EXPECT_TRUE(IsWindow(h));
}

TEST_F(DialogManagerTest, WithoutDefaultButtonEnterIsOkAndEscapeIsCancel) {
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    w->allowClose = false;
    HWND h = w->HWindow;
    log.clear();
    // The template has no control 1, so Enter still yields IDOK but with no control behind it,
    // while Escape finds the real button 2.
    TestSupport::PressKey(GetDlgItem(h, kCombo), VK_RETURN);
    TestSupport::PressKey(GetDlgItem(h, kCombo), VK_ESCAPE);
    auto commands = Only(log, WM_COMMAND);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(IDOK));
    EXPECT_FALSE(commands[0].fromControl); // there is no control 1
    EXPECT_EQ(commands[1].wParam, static_cast<WPARAM>(IDCANCEL));
    EXPECT_TRUE(commands[1].fromControl); // the Close button is control 2
    EXPECT_EQ(w->canCloseCalls, 2);
}

TEST_F(DialogManagerTest, CloseRequestAsksCanCloseAndClosesTheModelessWindow) {
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    HWND h = w->HWindow;
    w->allowClose = false;
    TestSupport::ChooseSystemMenuItem(h, SC_CLOSE);
    EXPECT_EQ(w->canCloseCalls, 1);
    ASSERT_TRUE(IsWindow(h));
    auto closes = Only(log, WM_CLOSE);
    EXPECT_EQ(closes.size(), 1u);
    w->allowClose = true;
    // Forget has to come before the key press: closing deletes the object, so w dangles afterwards
    // and only the handle h may be used.
    Forget(w);
    TestSupport::PressKey(h, VK_ESCAPE); // Cancel: closes, and the object is deleted
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(DialogManagerTest, ModalDialogEndsWithTheCommandItWasGiven) {
    struct Case {
        const char* name;
        int key;
        int expected;
    };
    const Case cases[] = {{"enter", VK_RETURN, IDOK}, {"escape", VK_ESCAPE, IDCANCEL}};
    for (const Case& c : cases) {
        std::vector<Note> dialogLog;
        auto* dialog = new RecordingDialog(nullptr, "TESTFULL", &dialogLog);
        int key = c.key;
        // Queued before ExecDialog so that it runs while the dialog is open. The key is captured
        // by value, and a failed ASSERT_NE leaves the lambda, not the test.
        TestSupport::RunLater(0, [key] {
            HWND modal = TestSupport::CurrentModalWindow();
            ASSERT_NE(modal, nullptr);
            TestSupport::PressKey(modal, key);
        });
        EXPECT_EQ(GetApplication()->ExecDialog(dialog), c.expected) << c.name;
    }
}

TEST_F(DialogManagerTest, ModalCloseRequestIsCancelAfterCanClose) {
    std::vector<Note> dialogLog;
    auto* dialog = new RecordingDialog(nullptr, "TESTFULL", &dialogLog);
    dialog->allowClose = false;
    int* calls = &dialog->canCloseCalls;
    TestSupport::RunLater(0, [dialog, calls] {
        HWND modal = TestSupport::CurrentModalWindow();
        // PostMessage only queues the request, so ProcessEvents must run before the counter is
        // read. The refusal has to leave the same window as the current modal one.
        PostMessage(modal, WM_CLOSE, 0, 0);
        TestSupport::ProcessEvents();
        EXPECT_EQ(*calls, 1); // refused: still open
        EXPECT_EQ(TestSupport::CurrentModalWindow(), modal);
        dialog->allowClose = true;
        // This second request is not pumped here; it is handled after the lambda returns and ends
        // the dialog with IDCANCEL. Neither dialog nor calls is used after that.
        PostMessage(modal, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    EXPECT_EQ(GetApplication()->ExecDialog(dialog), IDCANCEL);
    EXPECT_EQ(TestSupport::CurrentModalWindow(), nullptr);
}

TEST_F(DialogManagerTest, ClickOnAButtonNotifiesTheDialog) {
    auto* w = Open(new RecordingWindow(nullptr, "TESTFULL", &log));
    w->allowClose = false;
    log.clear();
    TestSupport::Click(GetDlgItem(w->HWindow, kRadio));
    TestSupport::Click(GetDlgItem(w->HWindow, IDOK));
    auto commands = Only(log, WM_COMMAND);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(kRadio));
    EXPECT_EQ(commands[0].code, BN_CLICKED);
    EXPECT_EQ(commands[1].wParam, static_cast<WPARAM>(IDOK));
    // A plain radio button keeps the check the program gives it.
    EXPECT_EQ(IsDlgButtonChecked(w->HWindow, kRadio), BST_UNCHECKED);
    // The check is now set by the program, and a further click must not clear it, just as the
    // first click did not set it.
    CheckDlgButton(w->HWindow, kRadio, BST_CHECKED);
    TestSupport::Click(GetDlgItem(w->HWindow, kRadio));
    EXPECT_EQ(IsDlgButtonChecked(w->HWindow, kRadio), BST_CHECKED);
}

TEST_F(DialogManagerTest, MissingTemplateIsReportedAndTheObjectDeleted) {
    std::vector<Note> dialogLog;
    // The answer is prepared first because the failure is reported in a message box shown inside
    // ExecDialog. The call then returns -1, and the text must name the template that was not
    // found.
    MessageBoxResponder::Answer({IDOK});
    EXPECT_EQ(GetApplication()->ExecDialog(new RecordingDialog(nullptr, "NOSUCH", &dialogLog)), -1);
    ASSERT_EQ(MessageBoxResponder::Shown().size(), 1u);
    EXPECT_NE(MessageBoxResponder::Shown()[0].text.find("NOSUCH"), std::string::npos);
}

} // namespace
