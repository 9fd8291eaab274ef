// The windows as a screen reader reads them through Qt's accessibility: every
// control named (fields, lists and combo boxes after their labels, buttons after
// their text), statics with their text and its changes announced, lists with
// their rows, made only as they are asked for.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/window/test_accessible.h"
#include "window_fixture.h"

using namespace fixture;

namespace {

class AccessibilityTest : public WindowTest {
  protected:
    void TearDown() override {
        TestSupport::StopRecordingAccessibleEvents();
        WindowTest::TearDown();
    }
    HWND OpenTemplate(const char* name) { return Open(new TDlgWindow(nullptr, name))->HWindow; }
    static int Add(HWND box, const char* text) {
        return static_cast<int>(SendMessage(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    static std::vector<std::string> Only(const std::vector<std::string>& events,
                                         const std::string& kind) {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e.rfind(kind + ": ", 0) == 0)
                out.push_back(e.substr(kind.size() + 2));
        return out;
    }
};

// The program's own templates: each field, list and combo box is named by the
// label before it, else by the label above it; buttons by their text.
TEST_F(AccessibilityTest, ControlsOfTheTemplatesAreNamed) {
    const std::string instruction =
        "Type a City, State, Province, Country, Area Code, or International Telephone Code, then "
        "Click on the location for the current time-of-day.";
    struct Case {
        const char* templateName;
        int id;
        std::string role; // of the object taking the keys
        std::string name;
    };
    const Case cases[] = {
        {"ORBIS", 101, "editable text", instruction},
        {"ORBIS", IDCANCEL, "push button", "Close"},
        {"CUSTOMCITYDLG", 101, "editable text", "City / Country Name"},
        {"CUSTOMCITYDLG", 109, "editable text", "State / Province / Country"},
        {"CUSTOMCITYDLG", 102, "combo box", "Time Zone"},
        {"CUSTOMCITYDLG", 110, "editable text", "Area / Country Code"},
        {"CUSTOMCITYDLG", 103, "combo box", "Order"}, // labels at the template's end
        {"CUSTOMCITYDLG", 104, "editable text", "Day"},
        {"CUSTOMCITYDLG", 105, "combo box", "Month"},
        {"CUSTOMCITYDLG", 106, "combo box", "Order"},
        {"CUSTOMCITYDLG", 107, "editable text", "Day"},
        {"CUSTOMCITYDLG", 108, "combo box", "Month"},
        {"CUSTOMCITYDLG", 203, "push button", "Delete"}, // "&Delete ": no blank at the end
        {"CUSTOMCITYDLG", 202, "push button", "Update Database"},
        {"CUSTOMCITYDLG", 1002, "push button", "DST Help"},
        {"TIMEZONES", 102, "list", "Select your local time zone."},
        // (Qt calls a radio button that keeps the check the program sets a check box.)
        {"TIMEZONES", 200, "", "Daylight Savings / Advanced time is in effect."},
        {"TIMEZONES", IDOK, "push button", "OK"},
        {"UPDATEZONES", 403, "list", "Changes:"},
        {"UPDATEZONES", 404, "check box", "Today's rules for known locations"},
    };
    for (const Case& c : cases) {
        HWND dialog = OpenTemplate(c.templateName);
        HWND control = GetDlgItem(dialog, c.id);
        ASSERT_NE(control, nullptr) << c.templateName << " " << c.id;
        TestSupport::AccessibleObject input = TestSupport::AccessibleInput(control);
        if (!c.role.empty()) {
            EXPECT_EQ(input.role, c.role) << c.templateName << " " << c.id;
        }
        EXPECT_EQ(input.name, c.name) << c.templateName << " " << c.id;
    }
    // The search list's box, field and list all carry the instruction.
    HWND search = GetDlgItem(OpenTemplate("ORBIS"), 101);
    EXPECT_EQ(TestSupport::Accessible(search).role, "combo box");
    EXPECT_EQ(TestSupport::Accessible(search).name, instruction);
    EXPECT_EQ(TestSupport::AccessibleList(search).name, instruction);
}

// A drop-down combo box keeps its label's name when it shows a choice; the
// choice is its value.
TEST_F(AccessibilityTest, ADropDownIsNamedByItsLabelNotByItsChoice) {
    HWND editor = OpenTemplate("CUSTOMCITYDLG");
    const struct {
        int id;
        const char* choice;
        std::string name;
    } cases[] = {{102, "GMT-6 U.S. Central ", "Time Zone"},
                 {103, "First", "Order"},
                 {105, "April", "Month"},
                 {104, "Sunday", "Day"}};
    for (const auto& c : cases) {
        HWND box = GetDlgItem(editor, c.id);
        Add(box, c.choice);
        SendMessage(box, CB_SETCURSEL, 0, 0);
        TestSupport::AccessibleObject o = TestSupport::Accessible(box);
        EXPECT_EQ(o.role, "combo box") << c.id;
        EXPECT_EQ(o.name, c.name) << c.id;
        EXPECT_EQ(o.value, c.choice) << c.id;
        EXPECT_GE(o.childCount, 1) << c.id << ": its dropped list";
    }
    // The dropped lists, made when a reader first asks for them, carry their
    // box's name too.
    const std::vector<TestSupport::AccessibleObject> tree = TestSupport::AccessibleTree(editor);
    for (const auto& c : cases)
        EXPECT_TRUE(std::any_of(tree.begin(), tree.end(),
                                [&](const TestSupport::AccessibleObject& o) {
                                    return o.role == "list" && o.name == c.name;
                                }))
            << c.id << ": its dropped list";
}

// A window is a frame, one with an owner a dialog; both named by their caption.
TEST_F(AccessibilityTest, WindowsAreFramesAndDialogsNamedByTheirCaption) {
    auto* clock = Open(new TDlgWindow(nullptr, "ORBIS"));
    auto* editor = Open(new TDlgWindow(clock, "CUSTOMCITYDLG"));
    Forget(editor); // its owner deletes it
    const struct {
        HWND window;
        const char* role;
        const char* name;
    } cases[] = {{clock->HWindow, "frame", "Horalux"},
                 {editor->HWindow, "dialog", "Add/Edit Database"}};
    for (const auto& c : cases) {
        const std::vector<TestSupport::AccessibleObject> tree =
            TestSupport::AccessibleTree(c.window);
        ASSERT_FALSE(tree.empty()) << c.name;
        EXPECT_EQ(tree.front().role, c.role) << c.name;
        EXPECT_EQ(tree.front().name, c.name);
    }
}

// The same labels in two groups: the group's title tells them apart.
TEST_F(AccessibilityTest, ControlsInAGroupAreDescribedByItsTitle) {
    HWND editor = OpenTemplate("CUSTOMCITYDLG");
    const std::string begin = "Daylight Savings / Advanced Time Begin";
    const std::string end = "Daylight Savings / Advanced Time End";
    const struct {
        int id;
        std::string description;
    } cases[] = {{103, begin}, {104, begin}, {105, begin}, {106, end},
                 {107, end},   {108, end},   {101, ""},    {IDOK, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(TestSupport::AccessibleInput(GetDlgItem(editor, c.id)).description, c.description)
            << c.id;
}

// Nothing that takes the focus is left without a name, in any of the templates.
TEST_F(AccessibilityTest, EveryTabStopHasAName) {
    for (const char* name : {"ORBIS", "TIMEZONES", "ABOUT", "CUSTOMCITYDLG", "UPDATEZONES"}) {
        HWND dialog = OpenTemplate(name);
        int stops = 0;
        for (const TestSupport::AccessibleObject& o : TestSupport::AccessibleTree(dialog)) {
            if (o.role == "editable text" || o.role == "list" || o.role == "combo box" ||
                o.role == "push button" || o.role == "radio button" || o.role == "check box") {
                ++stops;
                EXPECT_FALSE(o.name.empty()) << name << ": a " << o.role << " without a name";
            }
        }
        EXPECT_GT(stops, 0) << name;
    }
}

TEST_F(AccessibilityTest, StaticsExposeTheTextTheyShow) {
    HWND dialog = OpenTemplate("TESTFULL");
    HWND label = GetDlgItem(dialog, kText);
    HWND line = GetDlgItem(dialog, kFramed);
    struct Case {
        HWND control;
        const char* text;
        const char* spoken;
    };
    const Case cases[] = {
        {label, "&City && Region", "City & Region"},         // the mnemonic's "&" is not read
        {label, "&Delete ", "Delete"},                       // nor blanks around the text
        {line, "Fish & Chips", "Fish & Chips"},              // SS_NOPREFIX: shown as is
        {line, "Albany, NY\r\n2:00PM", "Albany, NY 2:00PM"}, // the minimised form, one line
        {line, "", ""},
    };
    for (const Case& c : cases) {
        SetWindowText(c.control, c.text);
        TestSupport::AccessibleObject o = TestSupport::Accessible(c.control);
        // A static the template leaves empty is where the program reports: a
        // status line, whose changes a reader announces.
        EXPECT_EQ(o.role, c.control == line ? "status bar" : "static text") << c.text;
        EXPECT_EQ(o.name, c.spoken) << c.text;
    }
}

TEST_F(AccessibilityTest, AChangeOfTheDisplayLineIsAnnounced) {
    HWND line = GetDlgItem(OpenTemplate("ORBIS"), 103);
    EXPECT_EQ(TestSupport::Accessible(line).role, "status bar");
    TestSupport::RecordAccessibleEvents();
    SetWindowText(line, "The time in Albany, NY is 2:00PM");
    SetWindowText(line, "The time in Albany, NY is 2:00PM"); // the same: nothing new to say
    SetWindowText(line, "The time in Albany, NY is 2:01PM");
    SetWindowText(line, "");
    EXPECT_EQ(Only(TestSupport::AccessibleEvents(), "name changed"),
              (std::vector<std::string>{"The time in Albany, NY is 2:00PM",
                                        "The time in Albany, NY is 2:01PM", ""}));
}

TEST_F(AccessibilityTest, ListsExposeTheirRowsAndTheCurrentOne) {
    HWND dialog = OpenTemplate("TESTFULL");
    HWND combo = GetDlgItem(dialog, kCombo);
    HWND list = GetDlgItem(dialog, kList);
    for (const char* text : {"Paris, France (33)", "Albany, NY, New York (518)", "415 Palo Alto"}) {
        Add(combo, text);
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    TestSupport::ProcessEvents();
    // The combo box is sorted, the list box keeps the order of adding.
    const std::vector<std::vector<std::string>> rows = {
        {"415 Palo Alto", "Albany, NY, New York (518)", "Paris, France (33)"},
        {"Paris, France (33)", "Albany, NY, New York (518)", "415 Palo Alto"}};
    const HWND controls[] = {combo, list};
    for (int k = 0; k < 2; ++k) {
        HWND c = controls[k];
        TestSupport::AccessibleObject whole = TestSupport::AccessibleList(c);
        EXPECT_EQ(whole.role, "list");
        ASSERT_EQ(whole.childCount, 3);
        for (int i = 0; i < 3; ++i) {
            TestSupport::AccessibleObject row = TestSupport::AccessibleRow(c, i);
            EXPECT_EQ(row.role, "list item");
            EXPECT_EQ(row.name, rows[k][static_cast<size_t>(i)]);
        }
        EXPECT_FALSE(TestSupport::AccessibleRow(c, 3).exists);
        EXPECT_EQ(TestSupport::AccessibleCurrentRow(c), -1);
        SendMessage(c, k == 0 ? CB_SETCURSEL : LB_SETCURSEL, 2, 0);
        EXPECT_EQ(TestSupport::AccessibleCurrentRow(c), 2);
        SendMessage(c, k == 0 ? CB_SETCURSEL : LB_SETCURSEL, 0, 0);
        EXPECT_EQ(TestSupport::AccessibleCurrentRow(c), 0);
        // Rows follow removals: the row objects read their entries as they are now.
        SendMessage(c, k == 0 ? CB_DELETESTRING : LB_DELETESTRING, 0, 0);
        TestSupport::ProcessEvents();
        EXPECT_EQ(TestSupport::AccessibleList(c).childCount, 2);
        EXPECT_EQ(TestSupport::AccessibleRow(c, 0).name, rows[k][1]);
        EXPECT_FALSE(TestSupport::AccessibleRow(c, 2).exists);
        SendMessage(c, k == 0 ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
        TestSupport::ProcessEvents();
        EXPECT_EQ(TestSupport::AccessibleList(c).childCount, 0);
    }
}

TEST_F(AccessibilityTest, TypingInTheSearchFieldAnnouncesTheRowItFinds) {
    HWND dialog = OpenTemplate("TESTFULL");
    HWND combo = GetDlgItem(dialog, kCombo);
    for (const char* text : {"Paris, France (33)", "Albany, NY, New York (518)", "Alice Springs"})
        Add(combo, text);
    TestSupport::ProcessEvents();
    TestSupport::RecordAccessibleEvents();
    TestSupport::TypeText(combo, "Ali");
    EXPECT_EQ(TestSupport::AccessibleCurrentRow(combo), 1);
    const std::vector<std::string> chosen = Only(TestSupport::AccessibleEvents(), "selection");
    ASSERT_FALSE(chosen.empty());
    EXPECT_EQ(chosen.front(), "Albany, NY, New York (518)"); // "A" and "Al" find it
    EXPECT_EQ(chosen.back(), "Alice Springs");
    EXPECT_EQ(TestSupport::Accessible(combo).value, "Ali");
}

// 49,140 entries, as many as the largest search list: the list tells its count
// and any row at once, and makes an object only for the rows asked for.
TEST_F(AccessibilityTest, ALongListMakesOnlyTheRowsAskedFor) {
    HWND combo = GetDlgItem(OpenTemplate("TESTFULL"), kCombo);
    TestSupport::RecordAccessibleEvents(); // as with a reader listening
    constexpr int kEntries = 49140;
    for (int i = 0; i < kEntries; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "Place %05d", i);
        Add(combo, text);
    }
    TestSupport::ProcessEvents();
    EXPECT_EQ(TestSupport::AccessibleList(combo).childCount, kEntries);
    EXPECT_EQ(TestSupport::AccessibleRowsMade(combo), 0);
    EXPECT_EQ(TestSupport::AccessibleRow(combo, 0).name, "Place 00000");
    EXPECT_EQ(TestSupport::AccessibleRow(combo, kEntries - 1).name, "Place 49139");
    EXPECT_FALSE(TestSupport::AccessibleRow(combo, 0).invisible); // at the top, in view
    EXPECT_TRUE(TestSupport::AccessibleRow(combo, kEntries - 1).invisible);
    EXPECT_EQ(TestSupport::AccessibleRowsMade(combo), 2);
    // The current row in one call, as a table's selected rows, making no rows.
    EXPECT_EQ(TestSupport::AccessibleSelectedRows(combo), std::vector<int>{});
    SendMessage(combo, CB_SETCURSEL, 30000, 0);
    const int made = TestSupport::AccessibleRowsMade(combo); // with the announced row
    EXPECT_EQ(TestSupport::AccessibleSelectedRows(combo), std::vector<int>{30000});
    EXPECT_EQ(TestSupport::AccessibleRowsMade(combo), made);
    EXPECT_LE(made, 3);
    EXPECT_EQ(TestSupport::AccessibleCurrentRow(combo), 30000);
    // Emptied, the list lets its row objects go.
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    TestSupport::ProcessEvents();
    EXPECT_EQ(TestSupport::AccessibleList(combo).childCount, 0);
    EXPECT_EQ(TestSupport::AccessibleRowsMade(combo), 0);
}

} // namespace
