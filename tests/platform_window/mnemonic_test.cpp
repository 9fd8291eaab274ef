// The dialog manager's mnemonics: Alt+letter (or the letter alone where the focus
// takes no characters) clicks the button with that "&" letter, or sends the focus
// on from a label; the hook sees the key first; Qt's own shortcuts of the button
// texts never click a second time.
#include "window_fixture.h"

using namespace fixture;

namespace {

constexpr int kName = 301;
constexpr int kSaltLabel = 302;
constexpr int kNoPrefix = 303;
constexpr int kFarLabel = 304;
constexpr int kNameEdit = 110;
constexpr int kDst = 200;
constexpr int kKeep = 201;
constexpr int kUpdate = 202;
constexpr int kUndo = 203;
constexpr int kHelp = 204;
constexpr int kGone = 205;
constexpr int kGroup = 401;
constexpr int kLateGroup = 402;
constexpr int kZones = 102;

constexpr std::uint32_t kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
constexpr std::uint32_t kLabel = kChild | SS_LEFT;

// Template order is the order mnemonics are searched in.
const ControlTemplate kMnemonicControls[] = {
    {kName, "STATIC", "&Name", 4, 4, 40, 8, kLabel},
    {kNameEdit, "EDIT", "", 48, 4, 60, 10, kChild | WS_BORDER | WS_TABSTOP},
    {kSaltLabel, "STATIC", "Salt && &Pepper", 4, 16, 60, 8, kLabel},
    {kDst, "BUTTON", "&Daylight Savings", 4, 28, 80, 12, kChild | BS_RADIOBUTTON | WS_TABSTOP},
    {kKeep, "BUTTON", "&keep", 90, 28, 50, 12, kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {kUpdate, "BUTTON", "&Update Database", 4, 44, 70, 14, kButton},
    {kUndo, "BUTTON", "&Undo", 78, 44, 40, 14, kButton},
    {kHelp, "BUTTON", "DST &Help", 122, 44, 40, 14, kButton},
    {kGroup, "BUTTON", "Time &Begin", 4, 60, 160, 40, kChild | BS_GROUPBOX},
    {kZones, "LISTBOX", "", 8, 70, 80, 26,
     kChild | LBS_NOTIFY | LBS_HASSTRINGS | WS_BORDER | WS_VSCROLL | WS_TABSTOP},
    {IDOK, "BUTTON", "OK", 4, 104, 40, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, "BUTTON", "Cancel", 48, 104, 40, 14, kButton},
    {kNoPrefix, "STATIC", "Not &Quite", 92, 104, 40, 8, kLabel | SS_NOPREFIX},
    {kGone, "BUTTON", "&Gone", 136, 104, 30, 14, kButton | WS_DISABLED},
    {kFarLabel, "STATIC", "&Far", 170, 104, 20, 8, kLabel},
    // Last in the template, around the radio button and the check box.
    {kLateGroup, "BUTTON", "Time &End", 2, 25, 150, 17, kChild | BS_GROUPBOX},
};
const DialogTemplate kMnemonic{"TESTMNEMONIC",
                               0,
                               "Mnemonics",
                               10,
                               10,
                               200,
                               124,
                               WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               "",
                               "",
                               0,
                               kMnemonicControls,
                               sizeof(kMnemonicControls) / sizeof(kMnemonicControls[0])};

// Qt animates a button's own mnemonic click and clicks only after a delay: waiting
// that long catches a second click.
constexpr int kClickDelay = 150;

int FocusedId() {
    HWND focus = GetFocus();
    return focus ? GetDlgCtrlID(focus) : 0;
}

// The controls that reported a click, in order.
std::vector<int> Clicked(const std::vector<Note>& log) {
    std::vector<int> ids;
    for (const Note& n : Only(log, WM_COMMAND))
        if (n.code == BN_CLICKED && n.fromControl)
            ids.push_back(static_cast<int>(n.wParam));
    return ids;
}

class MnemonicTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        TestSupport::RegisterDialogTemplate(&kMnemonic);
    }
    void TearDown() override {
        WindowTest::TearDown();
        TestSupport::UnregisterDialogTemplate(&kMnemonic);
    }
    // The dialog (the test's own unless named), with the focus on control `focus`
    // and a fresh log.
    HWND OpenWithFocus(int focus, const char* templateName = "TESTMNEMONIC") {
        current_ = Open(new RecordingWindow(nullptr, templateName, &log));
        current_->allowClose = false;
        HWND h = current_->HWindow;
        if (std::string(templateName) == "TESTMNEMONIC") // an entry to type into
            SendDlgItemMessage(h, kZones, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Hawaii"));
        SetFocus(GetDlgItem(h, focus));
        TestSupport::ProcessEvents();
        log.clear();
        return h;
    }
    // Ends the dialog OpenWithFocus made, before the next case opens one.
    void CloseCurrent() {
        Forget(current_);
        delete current_;
        current_ = nullptr;
        TestSupport::ProcessEvents();
    }
    void Press(HWND dialog, int key, unsigned modifiers) {
        TestSupport::PressKey(dialog, key, modifiers);
        TestSupport::ProcessEventsFor(kClickDelay);
    }

  private:
    RecordingWindow* current_ = nullptr;
};

TEST_F(MnemonicTest, KeyActsOnTheControlWithThatLetter) {
    using TestSupport::kAlt;
    using TestSupport::kControl;
    using TestSupport::kShift;
    struct Case {
        const char* name;
        int focusBefore;
        int key;
        unsigned modifiers;
        int focusAfter;
        std::vector<int> clicked;
    };
    const Case cases[] = {
        {"push button", IDOK, 'H', kAlt, kHelp, {kHelp}},
        {"letter alone while a button has the focus", IDOK, 'H', 0, kHelp, {kHelp}},
        {"plain radio button", IDOK, 'D', kAlt, kDst, {kDst}},
        {"lower-case mnemonic, upper-case key", IDOK, 'K', kAlt | kShift, kKeep, {kKeep}},
        {"from an edit field with Alt", kNameEdit, 'H', kAlt, kHelp, {kHelp}},
        {"label: the next tab stop", IDOK, 'N', kAlt, kNameEdit, {}},
        {"label after a plain ampersand", IDOK, 'P', kAlt, kDst, {}},
        {"group box: the first tab stop inside it", IDOK, 'B', kAlt, kZones, {}},
        {"group box after its controls: still into the group", IDOK, 'E', kAlt, kDst, {}},
        {"last label wraps to the first tab stop", IDOK, 'F', kAlt, kNameEdit, {}},
        {"a doubled ampersand is no mnemonic", IDOK, 'S', kAlt, IDOK, {}},
        {"label without prefix", IDOK, 'Q', kAlt, IDOK, {}},
        {"disabled button", IDOK, 'G', kAlt, IDOK, {}},
        {"Control with Alt", IDOK, 'H', kControl | kAlt, IDOK, {}},
        {"letter alone in a list box selects there", kZones, 'H', 0, kZones, {}},
        {"letter alone in an edit field is typed", kNameEdit, 'D', 0, kNameEdit, {}},
    };
    for (const Case& c : cases) {
        HWND h = OpenWithFocus(c.focusBefore);
        ASSERT_EQ(FocusedId(), c.focusBefore) << c.name;
        Press(h, c.key, c.modifiers);
        EXPECT_EQ(FocusedId(), c.focusAfter) << c.name;
        EXPECT_EQ(Clicked(log), c.clicked) << c.name;
        CloseCurrent();
    }
}

TEST_F(MnemonicTest, TypedLetterStaysInTheFieldThatTakesIt) {
    HWND h = OpenWithFocus(kNameEdit);
    Press(h, 'D', 0);
    Press(h, 'D', TestSupport::kAlt); // not typed: the radio button's
    EXPECT_EQ(TestSupport::WindowText(GetDlgItem(h, kNameEdit)), "d");
    EXPECT_EQ(Clicked(log), std::vector<int>{kDst});
    SetFocus(GetDlgItem(h, kZones));
    log.clear();
    Press(h, 'H', 0);
    EXPECT_EQ(SendDlgItemMessage(h, kZones, LB_GETCURSEL, 0, 0), 0); // "Hawaii"
    EXPECT_TRUE(Clicked(log).empty());
}

// Alt with a letter that no control of the dialog carries: a beep, and nothing is
// typed, wherever the focus is; the menu bar's own letter still opens the menu.
TEST_F(MnemonicTest, AltWithAnUnknownLetterBeepsAndTypesNothing) {
    struct Case {
        const char* templateName;
        int focus;
    };
    const Case cases[] = {{"TESTMNEMONIC", kNameEdit},
                          {"TESTMNEMONIC", IDOK},
                          {"ORBIS", 101},
                          {"CUSTOMCITYDLG", 101}};
    for (const Case& c : cases) {
        HWND h = OpenWithFocus(c.focus, c.templateName);
        HWND field = GetDlgItem(h, c.focus);
        SetWindowText(field, "Bost");
        MessageBoxResponder::Clear();
        Press(h, 'X', TestSupport::kAlt);
        EXPECT_EQ(MessageBoxResponder::Beeps(), 1) << c.templateName;
        EXPECT_EQ(FocusedId(), c.focus) << c.templateName;
        EXPECT_EQ(TestSupport::WindowText(field), "Bost") << c.templateName;
        EXPECT_TRUE(Clicked(log).empty()) << c.templateName;
        Press(h, 'W', TestSupport::kAlt);
        EXPECT_TRUE(TestSupport::IsSystemMenuOpen(h)) << c.templateName;
        EXPECT_EQ(MessageBoxResponder::Beeps(), 1) << c.templateName;
        TestSupport::PressKey(h, VK_ESCAPE);
        TestSupport::ProcessEvents();
        CloseCurrent();
    }
}

TEST_F(MnemonicTest, ClickKeepsOrChangesTheCheckAsTheMouseWould) {
    HWND h = OpenWithFocus(IDOK);
    Press(h, 'D', TestSupport::kAlt);
    EXPECT_EQ(IsDlgButtonChecked(h, kDst), BST_UNCHECKED); // the program checks it
    CheckDlgButton(h, kDst, BST_CHECKED);
    Press(h, 'D', TestSupport::kAlt);
    EXPECT_EQ(IsDlgButtonChecked(h, kDst), BST_CHECKED);
    Press(h, 'K', TestSupport::kAlt); // an automatic check box changes itself
    EXPECT_EQ(IsDlgButtonChecked(h, kKeep), BST_CHECKED);
    EXPECT_EQ(Clicked(log), (std::vector<int>{kDst, kDst, kKeep}));
}

TEST_F(MnemonicTest, SharedLetterCyclesInTemplateOrderWithoutClicking) {
    HWND h = OpenWithFocus(IDOK);
    const int expected[] = {kUpdate, kUndo, kUpdate};
    for (int id : expected) {
        Press(h, 'U', TestSupport::kAlt);
        EXPECT_EQ(FocusedId(), id);
    }
    EXPECT_TRUE(Clicked(log).empty());
}

// The hook of these tests: records the keys it sees with the clicks made so far,
// and consumes one key.
struct HookSeen {
    unsigned message;
    int key;
    std::size_t clicksBefore;
};
std::vector<HookSeen> g_hookSeen;
const std::vector<Note>* g_hookLog = nullptr;
int g_consumeKey = 0;
HHOOK g_mnemonicHook = nullptr;

LRESULT MnemonicFilter(int code, WPARAM wParam, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)
        g_hookSeen.push_back({msg->message, static_cast<int>(msg->wParam),
                              g_hookLog ? Clicked(*g_hookLog).size() : 0});
    if (static_cast<int>(msg->wParam) == g_consumeKey)
        return 1;
    return CallNextHookEx(g_mnemonicHook, code, wParam, lParam);
}

class MnemonicHookTest : public MnemonicTest {
  protected:
    void SetUp() override {
        MnemonicTest::SetUp();
        g_hookSeen.clear();
        g_hookLog = &log;
        g_consumeKey = 0;
        g_mnemonicHook =
            SetWindowsHookEx(WH_MSGFILTER, MnemonicFilter, GetInstance(), GetCurrentTask());
        ASSERT_NE(g_mnemonicHook, nullptr);
    }
    void TearDown() override {
        EXPECT_TRUE(UnhookWindowsHookEx(g_mnemonicHook));
        g_hookLog = nullptr;
        MnemonicTest::TearDown();
    }
};

TEST_F(MnemonicHookTest, HookSeesTheKeyBeforeTheClick) {
    HWND h = OpenWithFocus(IDOK);
    Press(h, 'H', TestSupport::kAlt);
    Press(h, 'H', 0);
    ASSERT_EQ(g_hookSeen.size(), 2u);
    EXPECT_EQ(g_hookSeen[0].message, static_cast<unsigned>(WM_SYSKEYDOWN));
    EXPECT_EQ(g_hookSeen[0].key, 'H');
    EXPECT_EQ(g_hookSeen[0].clicksBefore, 0u);
    EXPECT_EQ(g_hookSeen[1].message, static_cast<unsigned>(WM_KEYDOWN));
    EXPECT_EQ(g_hookSeen[1].clicksBefore, 1u);
    EXPECT_EQ(Clicked(log), (std::vector<int>{kHelp, kHelp}));
}

TEST_F(MnemonicHookTest, ConsumedKeyClicksNothing) {
    struct Case {
        const char* name;
        int key;
        unsigned modifiers;
    };
    const Case cases[] = {{"push button", 'H', TestSupport::kAlt},
                          {"letter alone", 'H', 0},
                          {"plain radio button", 'D', TestSupport::kAlt},
                          {"label", 'N', TestSupport::kAlt}};
    for (const Case& c : cases) {
        HWND h = OpenWithFocus(IDOK);
        g_consumeKey = c.key;
        Press(h, c.key, c.modifiers);
        EXPECT_TRUE(Clicked(log).empty()) << c.name;
        EXPECT_EQ(FocusedId(), IDOK) << c.name;
        EXPECT_FALSE(g_hookSeen.empty()) << c.name;
        CloseCurrent();
        g_hookSeen.clear();
    }
}

TEST_F(MnemonicHookTest, SystemMenuStillOpensByItsKeys) {
    struct Case {
        const char* name;
        int key;
    };
    const Case cases[] = {{"Alt+Space", VK_SPACE}, {"the menu bar's letter", 'W'}};
    for (const Case& c : cases) {
        HWND h = OpenWithFocus(IDOK);
        TestSupport::PressKey(h, c.key, TestSupport::kAlt);
        TestSupport::ProcessEvents();
        EXPECT_TRUE(TestSupport::IsSystemMenuOpen(h)) << c.name;
        ASSERT_FALSE(g_hookSeen.empty()) << c.name;
        EXPECT_EQ(g_hookSeen[0].key, c.key) << c.name; // the hook saw it first
        TestSupport::PressKey(h, VK_ESCAPE);
        TestSupport::ProcessEvents();
        EXPECT_FALSE(TestSupport::IsSystemMenuOpen(h)) << c.name;
        CloseCurrent();
        g_hookSeen.clear();
    }
}

TEST_F(MnemonicTest, ProgramTemplatesAnswerTheirLetters) {
    struct Case {
        const char* templateName;
        int focusBefore;
        int key;
        int focusAfter;
        std::vector<int> clicked;
    };
    const Case cases[] = {
        {"TIMEZONES", 102, 'D', 200, {200}}, // the zone list has the focus first
        {"TIMEZONES", 1, 'D', 200, {200}},   // from the OK button
        {"CUSTOMCITYDLG", 1, 'C', 101, {}},  // "&City / Country Name" before the city box
        {"CUSTOMCITYDLG", 1, 'T', 102, {}},  // "&Time Zone"
        {"CUSTOMCITYDLG", 1, 'B', 103, {}},  // the group box "...&Begin"
        // The group box "...&End" comes after every tab stop in the template, yet
        // its letter leads into the group, to the end order box.
        {"CUSTOMCITYDLG", 1, 'E', 106, {}},
        {"CUSTOMCITYDLG", 1, 'U', 202, {202}}, // "&Update Database"
        {"CUSTOMCITYDLG", 1, 'D', 203, {203}}, // "&Delete "
        {"CUSTOMCITYDLG", 1, 'H', 1002, {1002}},
        {"ORBIS", 101, 'C', 2, {2}}, // "&Close" while the search field has the focus
    };
    for (const Case& c : cases) {
        HWND h = OpenWithFocus(c.focusBefore, c.templateName);
        Press(h, c.key, TestSupport::kAlt);
        EXPECT_EQ(FocusedId(), c.focusAfter) << c.templateName << " Alt+" << char(c.key);
        EXPECT_EQ(Clicked(log), c.clicked) << c.templateName << " Alt+" << char(c.key);
        if (std::string(c.templateName) == "TIMEZONES") { // a plain radio button
            EXPECT_EQ(IsDlgButtonChecked(h, 200), BST_UNCHECKED);
        }
        CloseCurrent();
    }
}

} // namespace
