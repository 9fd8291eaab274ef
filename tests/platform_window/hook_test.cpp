// The message-filter hook sees keys in dialogs, modal dialogs, message boxes and
// menus before they are handled, with the key state, and may consume them.
#include "window_fixture.h"

using namespace fixture;

namespace {

// Installs a WH_MSGFILTER hook and checks which keys it is shown, in what context, and that a key
// it swallows has no effect. The callback appends a Seen record to the global g_seen and then
// either consumes the key named by g_consume or passes the call down the chain. The fixture resets
// both globals before installing the hook and removes it before the base teardown. Tests send keys
// to a window, modal dialog, message box or open system menu, and change g_consume midway to let a
// key through.
struct Seen {
    int code;
    unsigned message;
    int key;
    bool control;
    HWND window;
    HWND active;
};

// These are globals because a hook procedure is a plain function with no argument for the test's
// own state.
std::vector<Seen> g_seen;
HHOOK g_hook = nullptr;
// Zero means that nothing is consumed.
int g_consume = 0; // virtual key the hook consumes

LRESULT CALLBACK_Filter(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    // The record is made before the decision to consume, so swallowed keys appear in g_seen too.
    // GetKeyState is negative while the key is down, which gives the control flag at the time of
    // the call.
    g_seen.push_back({code, msg->message, static_cast<int>(msg->wParam),
                      GetKeyState(VK_CONTROL) < 0, msg->hwnd, GetActiveWindow()});
    // A nonzero result tells the system that the message is dealt with, and hooks further down the
    // chain are not called for it.
    if (g_consume && static_cast<int>(msg->wParam) == g_consume)
        return 1;
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

class HookTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        g_seen.clear();
        g_consume = 0;
        g_hook = SetWindowsHookEx(WH_MSGFILTER, CALLBACK_Filter, GetInstance(), GetCurrentTask());
        ASSERT_NE(g_hook, nullptr);
    }
    void TearDown() override {
        EXPECT_TRUE(UnhookWindowsHookEx(g_hook));
        WindowTest::TearDown();
    }
    // A press is recorded as a key down and a key up; keeping the downs gives one record per
    // press. WM_SYSKEYDOWN covers keys pressed with Alt.
    std::vector<Seen> Downs() const {
        std::vector<Seen> downs;
        for (const Seen& s : g_seen)
            if (s.message == WM_KEYDOWN || s.message == WM_SYSKEYDOWN)
                downs.push_back(s);
        return downs;
    }
};

TEST_F(HookTest, SeesKeysOfTheDialogWithVirtualKeyCodes) {
    auto* w = Open(new RecordingWindow(nullptr, "TESTFULL", &log));
    HWND combo = GetDlgItem(w->HWindow, kCombo);
    TestSupport::PressKey(combo, VK_F1);
    TestSupport::KeyDown(combo, VK_CONTROL);
    TestSupport::PressKey(combo, VK_MULTIPLY, TestSupport::kControl);
    TestSupport::KeyUp(combo, VK_CONTROL);
    TestSupport::TypeText(combo, "*"); // the main keyboard's asterisk
    // Two records for F1, one for Control down, two for the keypad key, one for Control up and two
    // for the typed asterisk make 8. The asterisk arrives as the digit key 8, so a hook can tell
    // it from VK_MULTIPLY.
    ASSERT_EQ(g_seen.size(), 8u);
    EXPECT_EQ(g_seen[0].code, MSGF_DIALOGBOX);
    EXPECT_EQ(g_seen[0].message, static_cast<unsigned>(WM_KEYDOWN));
    EXPECT_EQ(g_seen[0].key, VK_F1);
    EXPECT_EQ(g_seen[0].window, combo);
    EXPECT_EQ(g_seen[1].message, static_cast<unsigned>(WM_KEYUP));
    EXPECT_EQ(g_seen[2].key, VK_CONTROL);
    EXPECT_TRUE(g_seen[2].control);
    EXPECT_EQ(g_seen[3].key, VK_MULTIPLY);
    EXPECT_TRUE(g_seen[3].control);
    EXPECT_EQ(g_seen[4].key, VK_MULTIPLY);
    EXPECT_EQ(g_seen[4].message, static_cast<unsigned>(WM_KEYUP));
    EXPECT_FALSE(g_seen[5].control); // Control released
    EXPECT_EQ(g_seen[6].key, '8');   // not 0x6A
    EXPECT_FALSE(g_seen[6].control);
}

TEST_F(HookTest, ConsumedKeyNeverReachesTheDialog) {
    auto* w = Open(new RecordingWindow(nullptr, "TESTFULL", &log));
    w->allowClose = false;
    HWND combo = GetDlgItem(w->HWindow, kCombo);
    log.clear();
    g_consume = VK_RETURN;
    TestSupport::PressKey(combo, VK_RETURN);
    EXPECT_TRUE(Only(log, WM_COMMAND).empty());
    // The hook compares virtual key codes, and the code of the letter key is the capital, so 'A'
    // matches a typed small a. Swallowing the key down also suppresses its character, which leaves
    // "b".
    g_consume = 'A';
    TestSupport::TypeText(combo, "ab");
    EXPECT_EQ(TestSupport::WindowText(combo), "b");
}

TEST_F(HookTest, SeesAndConsumesKeysInsideAModalDialog) {
    auto* owner = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    std::vector<Note> dialogLog;
    auto* dialog = new RecordingDialog(owner, "TESTFULL", &dialogLog);
    g_consume = VK_ESCAPE;
    TestSupport::RunLater(0, [] {
        HWND modal = TestSupport::CurrentModalWindow();
        ASSERT_NE(modal, nullptr);
        // The first Escape is recorded but swallowed, so events are pumped to show that the dialog
        // survives. Clearing g_consume lets the second one end it, which gives two downs in all.
        TestSupport::PressKey(modal, VK_ESCAPE); // consumed: the dialog stays
        TestSupport::ProcessEvents();
        EXPECT_EQ(TestSupport::CurrentModalWindow(), modal);
        g_consume = 0;
        TestSupport::PressKey(modal, VK_ESCAPE);
    });
    EXPECT_EQ(GetApplication()->ExecDialog(dialog), IDCANCEL);
    auto downs = Downs();
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].code, MSGF_DIALOGBOX);
    EXPECT_NE(downs[0].active, owner->HWindow); // the modal dialog is the active window
    EXPECT_EQ(downs[0].active, downs[1].active);
}

TEST_F(HookTest, SeesAndConsumesKeysInsideAMessageBox) {
    auto* owner = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    HWND box = nullptr;
    g_consume = VK_RETURN;
    // Capturing box by reference works because the lambda runs inside the MessageBox call below,
    // while this local is still alive. The handle is compared again after the box has gone.
    TestSupport::RunLater(0, [&box] {
        box = TestSupport::CurrentModalWindow();
        ASSERT_TRUE(TestSupport::IsMessageBoxWindow(box));
        EXPECT_EQ(TestSupport::MessageBoxText(box), "Save edits and settings?");
        EXPECT_EQ(TestSupport::WindowText(box), "Save Current Session");
        TestSupport::PressKey(box, VK_RETURN); // consumed
        TestSupport::ProcessEvents();
        EXPECT_EQ(TestSupport::CurrentModalWindow(), box);
        g_consume = 0;
        TestSupport::PressKey(box, VK_ESCAPE);
    });
    int answer = MessageBox(owner->HWindow, "Save edits and settings?", "Save Current Session",
                            MB_YESNOCANCEL);
    EXPECT_EQ(answer, IDCANCEL);
    auto downs = Downs();
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].code, MSGF_MESSAGEBOX);
    EXPECT_EQ(downs[0].key, VK_RETURN);
    EXPECT_EQ(downs[0].active, box);
    EXPECT_EQ(downs[1].key, VK_ESCAPE);
    EXPECT_FALSE(IsWindow(box)); // the box's handle ends with the box
}

TEST_F(HookTest, MessageBoxButtonsAnswer) {
    struct Case {
        unsigned type;
        int key;
        int expected;
    };
    // Enter picks the first button. Escape gives Cancel where there is one, No in a Yes/No box and
    // OK where that is the sole button.
    const Case cases[] = {{MB_YESNOCANCEL, VK_RETURN, IDYES},
                          {MB_YESNOCANCEL, VK_ESCAPE, IDCANCEL},
                          {MB_YESNO, VK_ESCAPE, IDNO},
                          {MB_OK, VK_ESCAPE, IDOK},
                          {MB_OK, VK_RETURN, IDOK}};
    for (const Case& c : cases) {
        int key = c.key;
        TestSupport::RunLater(
            0, [key] { TestSupport::PressKey(TestSupport::CurrentModalWindow(), key); });
        EXPECT_EQ(MessageBox(nullptr, "Question", "", c.type), c.expected)
            << "type " << c.type << " key " << c.key;
    }
}

TEST_F(HookTest, SeesKeysInTheOpenSystemMenu) {
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    HWND h = w->HWindow;
    TestSupport::PressKey(h, VK_SPACE, TestSupport::kAlt); // opens the system menu
    ASSERT_TRUE(TestSupport::IsSystemMenuOpen(h));
    // Drops the records of the keys that opened the menu, so the first record is F1.
    g_seen.clear();
    TestSupport::PressKey(h, VK_F1);
    ASSERT_FALSE(g_seen.empty());
    EXPECT_EQ(g_seen[0].code, MSGF_MENU);
    EXPECT_EQ(g_seen[0].key, VK_F1);
    TestSupport::PressKey(h, VK_ESCAPE);
    TestSupport::ProcessEvents();
    EXPECT_FALSE(TestSupport::IsSystemMenuOpen(h));
}

TEST_F(HookTest, HooksChainFromTheLastInstalled) {
    // A lambda converted to a hook procedure cannot capture, so what it uses must be static. The
    // list is cleared because statics outlive a single run of the test.
    static std::vector<int> order;
    order.clear();
    static HHOOK second = nullptr;
    second = SetWindowsHookEx(
        WH_MSGFILTER,
        [](int code, WPARAM w, LPARAM l) -> LRESULT {
            order.push_back(2);
            return CallNextHookEx(second, code, w, l);
        },
        GetInstance(), GetCurrentTask());
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    // Only a key down is sent, so that the hooks run for one message.
    TestSupport::KeyDown(GetDlgItem(w->HWindow, kCombo), VK_F1);
    // The 1 expected here is the size of g_seen, not the number of a hook: it shows that the newer
    // hook passed the call on to the fixture's. A broken chain would give {2, 0}.
    order.push_back(static_cast<int>(g_seen.size()));
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    // The fixture removes just its own hook, so this one is removed here. A second removal of the
    // same handle must fail.
    EXPECT_TRUE(UnhookWindowsHookEx(second));
    EXPECT_FALSE(UnhookWindowsHookEx(second));
}

} // namespace
