// Drop-down combo boxes (with an edit field, and list only) as the location editor
// uses them: sorted or not, no selection until one is made, item data, choices
// reported.
#include "window_fixture.h"

using namespace fixture;

namespace {

// Checks two combo boxes on one small window: a sorted one with an edit field and an unsorted one
// that only lists. The fixture registers the template, opens the window, looks up both controls
// and clears the log, so a test sees just the notes it causes itself. Tests then fill the boxes
// through Add or raw CB_ messages and compare positions, item data, selection, text and the
// WM_COMMAND notes.
constexpr int kNames = 11; // drop-down with edit field, sorted
constexpr int kDays = 12;  // drop-down list, in the order added

const ControlTemplate kDropControls[] = {
    {kNames, "COMBOBOX", "TEST", 6, 18, 105, 45,
     kChild | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP},
    {kDays, "COMBOBOX", "", 6, 48, 60, 40, kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
};
// The last value is the number of entries in kDropControls and must change together with that
// array.
const DialogTemplate kDrop{"DROPS", 0, "Drops",       0, 0, 150, 100, WS_POPUP | WS_CAPTION, "",
                           "",      0, kDropControls, 2};

class DropDownTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The window is created from the template by name, so registration has to come before
        // Open.
        TestSupport::RegisterDialogTemplate(&kDrop);
        window = Open(new RecordingWindow(nullptr, "DROPS", &log));
        names = GetDlgItem(window->HWindow, kNames);
        days = GetDlgItem(window->HWindow, kDays);
        log.clear();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the template stays registered until the base fixture has
        // finished its own teardown.
        WindowTest::TearDown();
        TestSupport::UnregisterDialogTemplate(&kDrop);
    }
    // Returns the position the entry received, which in the sorted box depends on what is already
    // there.
    int Add(HWND box, const char* text) {
        return SendMessage(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    RecordingWindow* window = nullptr;
    HWND names = nullptr;
    HWND days = nullptr;
};

TEST_F(DropDownTest, SortedWithEditTextKept) {
    EXPECT_EQ(TestSupport::WindowText(names), "TEST"); // the template's text
    EXPECT_EQ(Add(names, "Tokyo"), 0);
    EXPECT_EQ(Add(names, "berlin"), 0);
    // Sorting ignores case, so the box now holds berlin, Cairo, Tokyo. The value 77 set at
    // position 2 thus belongs to Tokyo, which Athens later pushes to 3 and Amsterdam to 4.
    EXPECT_EQ(Add(names, "Cairo"), 1);
    SendMessage(names, CB_SETITEMDATA, 2, 77);
    EXPECT_EQ(SendMessage(names, CB_GETCURSEL, 0, 0), CB_ERR); // adding selects nothing
    EXPECT_EQ(TestSupport::WindowText(names), "TEST");
    EXPECT_EQ(TestSupport::ItemText(names, 2), "Tokyo");
    EXPECT_EQ(Add(names, "Athens"), 0);
    EXPECT_EQ(SendMessage(names, CB_GETITEMDATA, 3, 0), 77); // moved with its entry
    EXPECT_EQ(SendMessage(names, CB_SETCURSEL, 3, 0), 3);
    EXPECT_EQ(TestSupport::WindowText(names), "Tokyo");
    EXPECT_EQ(Add(names, "Amsterdam"), 0);
    EXPECT_EQ(SendMessage(names, CB_GETCURSEL, 0, 0), 4); // the selection moved too
    // Adding entries and selecting by message are the program's own changes, and they must not be
    // reported as user choices.
    EXPECT_TRUE(Only(log, WM_COMMAND).empty());
}

TEST_F(DropDownTest, ListOnlyInTheOrderAdded) {
    for (const char* d : {"Sunday", "Monday", "Tuesday"})
        Add(days, d);
    EXPECT_EQ(TestSupport::ItemText(days, 0), "Sunday");
    EXPECT_EQ(SendMessage(days, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(TestSupport::WindowText(days), "");
    SetWindowText(days, "monday"); // selects the entry of that text
    EXPECT_EQ(SendMessage(days, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(TestSupport::WindowText(days), "Monday");
    // CB_DELETESTRING returns the number of entries left. Monday moves from 1 to 0 and takes the
    // selection along.
    EXPECT_EQ(SendMessage(days, CB_DELETESTRING, 0, 0), 2);
    EXPECT_EQ(SendMessage(days, CB_GETCURSEL, 0, 0), 0);
    SendMessage(days, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(days, CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessage(days, CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST_F(DropDownTest, ChoicesAndTypingAreReported) {
    for (const char* d : {"Sunday", "Monday"})
        Add(days, d);
    TestSupport::ClickItem(days, 1);
    EXPECT_EQ(SendMessage(days, CB_GETCURSEL, 0, 0), 1);
    // Emptying the field first makes the typed text the whole text. It adds no CBN_EDITCHANGE; the
    // two expected below come from the two typed letters.
    SetWindowText(names, "");
    TestSupport::TypeText(names, "Ne");
    EXPECT_EQ(TestSupport::WindowText(names), "Ne");
    std::vector<std::pair<WPARAM, unsigned>> notes;
    // Focus notes depend on where the focus was before, so they are left out and the rest must
    // match in exact order.
    for (const Note& n : Only(log, WM_COMMAND))
        if (n.code != CBN_SETFOCUS && n.code != CBN_KILLFOCUS)
            notes.push_back({n.wParam, n.code});
    EXPECT_EQ(notes, (std::vector<std::pair<WPARAM, unsigned>>{{kDays, CBN_DROPDOWN},
                                                               {kDays, CBN_SELCHANGE},
                                                               {kDays, CBN_CLOSEUP},
                                                               {kNames, CBN_EDITCHANGE},
                                                               {kNames, CBN_EDITCHANGE}}));
}

TEST_F(DropDownTest, LargeSortedFillKeepsItsOrder) {
    for (int i = 0; i < 2000; ++i) {
        char text[16];
        // 997 shares no factor with 2000, so the product modulo 2000 takes each value from 0 to
        // 1999 once, in scattered order: 0, 997, 1994, 991. Four padded digits make text order
        // equal number order, so the entry at position i must carry the value i.
        std::snprintf(text, sizeof text, "n%04d", (i * 997) % 2000);
        int p = Add(names, text);
        SendMessage(names, CB_SETITEMDATA, static_cast<WPARAM>(p), (i * 997) % 2000);
    }
    for (int i = 0; i < 2000; i += 97)
        EXPECT_EQ(SendMessage(names, CB_GETITEMDATA, static_cast<WPARAM>(i), 0), i);
    EXPECT_EQ(SendMessage(names, CB_GETCURSEL, 0, 0), CB_ERR);
}

} // namespace
