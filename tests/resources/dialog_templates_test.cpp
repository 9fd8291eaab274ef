// The dialog templates as the windows are built from them: every control's id,
// kind, text, rectangle and style, in template (tab) order.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "resources/dialog_template.h"
#include "resources/window_styles.h"

namespace {

// One control as the template must hold it. `kind` is compared with the control's class name, and
// a `text` of "*" means that the text is not compared in the table's test.
struct ExpectedControl {
    int id;
    std::string kind;
    std::string text;
    int x, y, cx, cy;
    // The complete style word, compared for equality: an extra bit fails the test as surely as a
    // missing one.
    std::uint32_t style;
};

// One dialog's header and its controls. An empty `className` or `fontName` and a point size of 0
// are expectations too: the template must hold an empty string there, not a null pointer, because
// the test builds a std::string from it.
struct ExpectedDialog {
    std::string name;
    int resourceId;
    std::string caption;
    int x, y, cx, cy;
    std::uint32_t style;
    std::string className;
    std::string fontName;
    int fontPointSize;
    // The position in this list is part of the expectation, since the test pairs controls by index
    // and not by id.
    std::vector<ExpectedControl> controls;
};

// The two bits that every control here carries, 0x40000000 and 0x10000000, together 0x50000000. It
// shortens the rows below and serves as the mask of the visible-child check.
constexpr std::uint32_t CV = WS_CHILD | WS_VISIBLE;

const std::vector<ExpectedDialog>& ExpectedDialogs() {
    // Built once, on the first call. The ORBIS rows give their styles as raw numbers, which the
    // WindowStyles test ties to the named constants; the other dialogs spell theirs out with the
    // names.
    static const std::vector<ExpectedDialog> dialogs = {
        {"ORBIS",
         0,
         "Horalux",
         45,
         47,
         215,
         129,
         0x10CA0000,
         "Orbis",
         "",
         0,
         {
             {101, "COMBOBOX", "", 7, 61, 200, 62, 0x50210541},
             {2, "BUTTON", "&Close", 167, 14, 40, 17, 0x50010000},
             {102, "STATIC",
              "Type a City, State, Province, Country, Area Code, or International Telephone "
              "Code, then Click on the location for the current time-of-day.",
              7, 9, 143, 33, 0x50000000},
             {103, "STATIC", "", 7, 47, 200, 10, 0x50000081},
         }},
        {"TIMEZONES",
         4,
         "Select Local Time Zone",
         33,
         22,
         206,
         142,
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
         "",
         "",
         0,
         {
             {102, "LISTBOX", "Local Time Zone", 12, 46, 182, 69,
              CV | LBS_NOTIFY | LBS_HASSTRINGS | LBS_USETABSTOPS | WS_BORDER | WS_VSCROLL |
                  WS_GROUP | WS_TABSTOP},
             {1, "BUTTON", "OK", 38, 125, 59, 12, CV | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
             {2, "BUTTON", "Cancel", 106, 125, 59, 12, CV | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP},
             {200, "BUTTON", "&Daylight Savings / Advanced time is in effect.", 23, 10, 160, 12,
              CV | BS_RADIOBUTTON | WS_GROUP | WS_TABSTOP},
             {301, "STATIC", "Select your local time zone.", 45, 31, 115, 8,
              CV | SS_CENTER | WS_GROUP},
         }},
        {"ABOUT",
         1,
         "About Horalux",
         76,
         55,
         156,
         135,
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
         "",
         "",
         0,
         {
             // Control 201's text is checked on its own below.
             {201, "STATIC", "*", 6, 4, 143, 26, CV | SS_CENTER | WS_GROUP},
             {1, "BUTTON", "OK", 60, 67, 35, 14, CV | BS_DEFPUSHBUTTON | WS_TABSTOP},
             {-1, "STATIC", "ORBIS", 70, 34, 16, 16, CV | SS_ICON},
             {202, "STATIC", "A World Timepiece Utility for Windows", 6, 55, 144, 8,
              CV | SS_CENTER | WS_GROUP},
         }},
        {"CUSTOMCITYDLG",
         3,
         "Add/Edit Database",
         19,
         14,
         285,
         202,
         WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_SETFONT,
         "",
         "System",
         10,
         {
             {301, "STATIC", "&City / Country Name", 8, 7, 105, 8, CV | SS_LEFT | WS_GROUP},
             {101, "COMBOBOX", "TEST", 6, 18, 105, 45,
              CV | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP},
             {302, "STATIC", "&State / Province / Country", 123, 6, 92, 8, CV | SS_LEFT | WS_GROUP},
             {109, "EDIT", "", 123, 19, 85, 8, CV | ES_CENTER | WS_TABSTOP},
             {303, "STATIC", "&Time Zone", 8, 36, 50, 8, CV | SS_LEFT | WS_GROUP},
             {102, "COMBOBOX", "", 6, 48, 140, 55, CV | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
             {304, "STATIC", "&Area / Country Code", 145, 35, 65, 8, CV | SS_LEFT | WS_GROUP},
             {110, "EDIT", "", 160, 50, 35, 8, CV | ES_CENTER | WS_TABSTOP},
             {401, "BUTTON", "Daylight Savings / Advanced Time &Begin", 6, 75, 272, 46,
              CV | BS_GROUPBOX},
             {103, "COMBOBOX", "", 29, 98, 60, 40, CV | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
             {104, "COMBOBOX", "", 120, 98, 55, 40, CV | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP},
             {105, "COMBOBOX", "", 203, 98, 50, 40,
              CV | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
             {106, "COMBOBOX", "", 29, 146, 60, 40,
              CV | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
             {107, "COMBOBOX", "", 120, 146, 55, 30, CV | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP},
             {108, "COMBOBOX", "", 203, 147, 50, 35,
              CV | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
             {1, "BUTTON", "OK", 216, 2, 62, 14, CV | BS_PUSHBUTTON | WS_TABSTOP},
             {2, "BUTTON", "Cancel", 216, 17, 62, 14, CV | BS_PUSHBUTTON | WS_TABSTOP},
             {203, "BUTTON", "&Delete ", 216, 32, 62, 14, CV | BS_PUSHBUTTON | WS_TABSTOP},
             {202, "BUTTON", "&Update Database", 216, 47, 62, 14, CV | BS_PUSHBUTTON | WS_TABSTOP},
             {1002, "BUTTON", "DST &Help", 6, 62, 35, 10, CV | BS_PUSHBUTTON | WS_TABSTOP},
             {402, "BUTTON", "Daylight Savings / Advanced Time &End", 6, 124, 272, 48,
              CV | BS_GROUPBOX},
             {305, "STATIC", "Order", 48, 87, 40, 8, CV | SS_LEFT | WS_GROUP},
             {306, "STATIC", "Day", 136, 87, 22, 8, CV | SS_LEFT | WS_GROUP},
             {307, "STATIC", "Month", 212, 87, 32, 8, CV | SS_LEFT | WS_GROUP},
             {308, "STATIC", "Order", 49, 135, 40, 8, CV | SS_LEFT | WS_GROUP},
             {309, "STATIC", "Day", 138, 135, 22, 8, CV | SS_LEFT | WS_GROUP},
             {310, "STATIC", "Month", 214, 136, 32, 8, CV | SS_LEFT | WS_GROUP},
             {-1, "STATIC",
              "Enter a new, or edit an existing city, then select \"Update Database\".", 8, 176,
              269, 8, CV | SS_CENTER | WS_GROUP},
             {111, "BUTTON", "&Follow its zone", 8, 188, 80, 10,
              CV | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
             {311, "STATIC", "", 92, 189, 186, 8, CV | SS_LEFT | WS_GROUP},
         }},
    };
    return dialogs;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ExpectedDialog. Without it a failure would print the parameter as a dump of raw bytes.
void PrintTo(const ExpectedDialog& d, std::ostream* os) {
    *os << d.name;
}

// Needs no state of its own: each TEST_P below runs once for each row of the table, so four
// dialogs give eight tests.
class DialogTemplateTest : public testing::TestWithParam<ExpectedDialog> {};

TEST_P(DialogTemplateTest, HeaderMatches) {
    const ExpectedDialog& want = GetParam();
    const DialogTemplate* t = FindDialogTemplate(want.name.c_str());
    // Fatal, because the lookup gives null for an unknown name and the lines below dereference the
    // result.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::string(t->name), want.name);
    EXPECT_EQ(t->resourceId, want.resourceId);
    EXPECT_EQ(std::string(t->caption), want.caption);
    EXPECT_EQ(t->x, want.x);
    EXPECT_EQ(t->y, want.y);
    EXPECT_EQ(t->cx, want.cx);
    EXPECT_EQ(t->cy, want.cy);
    // GoogleTest prints the two operands in decimal, so the message adds the actual style in hex:
    // 0x10CA0000 would otherwise show just as 281673728.
    EXPECT_EQ(t->style, want.style) << std::hex << t->style;
    EXPECT_EQ(std::string(t->className), want.className);
    EXPECT_EQ(std::string(t->fontName), want.fontName);
    EXPECT_EQ(t->fontPointSize, want.fontPointSize);
}

TEST_P(DialogTemplateTest, ControlsMatchInTemplateOrder) {
    const ExpectedDialog& want = GetParam();
    const DialogTemplate* t = FindDialogTemplate(want.name.c_str());
    ASSERT_NE(t, nullptr);
    // Must be fatal: the loop runs to the template's count and indexes the expected list with it,
    // so a template with one control more would read past the end of the vector.
    ASSERT_EQ(t->controlCount, static_cast<int>(want.controls.size()));
    ASSERT_NE(t->controls, nullptr);
    for (int i = 0; i < t->controlCount; ++i) {
        const ControlTemplate& c = t->controls[i];
        const ExpectedControl& e = want.controls[i];
        // The index is given as well as the id, because an id of -1 recurs in more than one dialog
        // and says little about which control failed.
        SCOPED_TRACE("control #" + std::to_string(i) + " id " + std::to_string(e.id));
        EXPECT_EQ(c.id, e.id);
        EXPECT_EQ(std::string(c.className), e.kind);
        // Only the text is skipped for "*"; the id, class, rectangle and style of that control are
        // still compared.
        if (e.text != "*") {
            EXPECT_EQ(std::string(c.text), e.text);
        }
        EXPECT_EQ(c.x, e.x);
        EXPECT_EQ(c.y, e.y);
        EXPECT_EQ(c.cx, e.cx);
        EXPECT_EQ(c.cy, e.cy);
        EXPECT_EQ(c.style, e.style) << std::hex << "got 0x" << c.style << " want 0x" << e.style;
        // Every control of these windows is a visible child.
        EXPECT_EQ(c.style & CV, CV);
    }
}

INSTANTIATE_TEST_SUITE_P(AllTemplates, DialogTemplateTest, testing::ValuesIn(ExpectedDialogs()),
                         [](const testing::TestParamInfo<ExpectedDialog>& case_info) {
                             // The name becomes the end of the test's name, as in
                             // AllTemplates/DialogTemplateTest.HeaderMatches/ORBIS. GoogleTest
                             // accepts only letters, digits and underscores here, and each name
                             // must be unique.
                             return case_info.param.name;
                         });

// The style constants the templates are written with add up to the raw values
// the clock window is known by.
TEST(WindowStyles, ComposeTheClockWindowsRawValues) {
    // 0x10000000 visible + 0x00C00000 caption + 0x00080000 system menu + 0x00020000 minimise box.
    // The last bit has the same value as WS_GROUP, which is what it means on a control.
    EXPECT_EQ(WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0x10CA0000u);
    // The style of combo box 101. The high half is 0x5000 for a visible child, 0x0020 for the
    // scroll bar and 0x0001 for the tab stop; the low half is 0x001 simple + 0x040 auto scroll +
    // 0x100 sort + 0x400 no integral height = 0x541.
    EXPECT_EQ(WS_CHILD | WS_VISIBLE | CBS_SIMPLE | CBS_AUTOHSCROLL | CBS_SORT |
                  CBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
              0x50210541u);
    // The style of the display line, control 103: 0x01 centres the text and 0x80 shows an
    // ampersand as itself instead of underlining the next letter.
    EXPECT_EQ(WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 0x50000081u);
    // The style of the Close button. BS_PUSHBUTTON is 0, so a plain push button adds no bit of its
    // own.
    EXPECT_EQ(WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0x50010000u);
}

TEST(AboutText, NamesTheProgramItsVersionAndWhatItDoes) {
    const DialogTemplate* t = FindDialogTemplate("ABOUT");
    ASSERT_NE(t, nullptr);
    ASSERT_GE(t->controlCount, 1);
    // Relies on control 201 being first in the template, the row marked "*" in the table. Only
    // these phrases are pinned, in this exact case, so the wording around them can change freely.
    const std::string text = t->controls[0].text;
    EXPECT_NE(text.find("Horalux"), std::string::npos) << text;
    EXPECT_NE(text.find("4.0"), std::string::npos) << text;
    EXPECT_NE(text.find("clock"), std::string::npos) << text;
    EXPECT_NE(text.find("anywhere in the world"), std::string::npos) << text;
}

TEST(FindDialogTemplate, MatchesNamesWithoutRegardToCase) {
    struct Case {
        const char* asked;
        const char* found; // nullptr: no template
    };
    // Case is ignored, but the whole name must match: one letter too few, one too many or a
    // trailing space finds nothing. Empty and null names must give null as well.
    const Case cases[] = {
        {"ORBIS", "ORBIS"},
        {"orbis", "ORBIS"},
        {"Orbis", "ORBIS"},
        {"TimeZones", "TIMEZONES"},
        {"About", "ABOUT"},
        {"CustomCityDlg", "CUSTOMCITYDLG"},
        {"customcitydlg", "CUSTOMCITYDLG"},
        {"ORBI", nullptr},
        {"ORBISX", nullptr},
        {"ABOUT ", nullptr},
        {"", nullptr},
        {"MY_BRUSH", nullptr}, // a bitmap, not a dialog
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // A null name cannot be streamed into the trace as a string, so it gets a label instead.
        SCOPED_TRACE(c.asked ? c.asked : "(null)");
        const DialogTemplate* t = FindDialogTemplate(c.asked);
        if (c.found == nullptr) {
            EXPECT_EQ(t, nullptr);
        } else {
            ASSERT_NE(t, nullptr);
            // Compares characters, not pointers, and expects the template's own spelling whatever
            // was asked: "orbis" must yield "ORBIS".
            EXPECT_STREQ(t->name, c.found);
        }
    }
}

} // namespace
