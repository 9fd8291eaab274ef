// List boxes in the order added (as the zone list is) and sorted; columns at tab
// stops and the names a screen reader reads for rows.
#include "platform/window/test_accessible.h"
#include "window_fixture.h"

using namespace fixture;

namespace {

// Exercises list boxes both through the TListBox wrapper and through raw LB_ messages, on shared
// templates and on ones registered inside a test. Rows are added, inserted and deleted, and the
// tests check that item data, selection and spoken names stay with their row, not with its
// position. Further checks cover click notifications, prefix search in a sorted list, and tab
// stops. Where a wrapper is used, it borrows the handle of a control that belongs to the open
// window and gives it up at the end.
class ListBoxTest : public WindowTest {};

TEST_F(ListBoxTest, UnsortedKeepsTheOrderAddedWithItemData) {
    auto* w = Open(new RecordingWindow(nullptr, "TESTFULL", &log));
    TListBox list(nullptr, kList);
    list.HWindow = GetDlgItem(w->HWindow, kList);
    const char* zones[] = {"GMT-0 Greenwich ", "GMT-8 U.S. Pacific ", "GMT+12:45 Chatham Islands"};
    for (int i = 0; i < 3; ++i) {
        int p = list.AddString(zones[i]);
        EXPECT_EQ(p, i);
        list.SetItemData(p, 100 + i);
    }
    // Inserting at the top shifts the zones down by one, so the value 100 of the first zone is now
    // found at 1.
    EXPECT_EQ(list.InsertString("first", 0), 0);
    EXPECT_EQ(list.GetItemData(1), 100);
    EXPECT_EQ(TestSupport::ItemText(list.HWindow, 2), "GMT-8 U.S. Pacific "); // blanks kept
    char buffer[64];
    // The result is the text length without the terminator, 25 here. With four rows the valid
    // positions are 0 to 3, so 4 gives LB_ERR.
    EXPECT_EQ(list.GetString(buffer, 3), 25);
    EXPECT_STREQ(buffer, "GMT+12:45 Chatham Islands");
    EXPECT_EQ(list.GetString(buffer, 4), LB_ERR);
    EXPECT_EQ(list.GetSelIndex(), -1);
    EXPECT_EQ(list.SetSelIndex(2), 2);
    // Returns the number of rows left. The selected row was at 2 and is at 1 once the row above it
    // has gone.
    EXPECT_EQ(list.DeleteString(0), 3);
    EXPECT_EQ(list.GetSelIndex(), 1); // the selection stays with its entry
    // The control belongs to w, so the local wrapper lets go of the handle before it is destroyed.
    list.HWindow = nullptr;
}

TEST_F(ListBoxTest, ClicksMoveTheSelectionAndNotify) {
    auto* w = Open(new RecordingWindow(nullptr, "TESTFULL", &log));
    HWND list = GetDlgItem(w->HWindow, kList);
    for (const char* z : {"one", "two", "three"})
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(z));
    log.clear();
    TestSupport::ClickItem(list, 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    TestSupport::ClickItem(list, 0, true);
    std::vector<unsigned> codes;
    // Other controls, such as the one losing the focus, may send notes as well, so only those of
    // the list are compared. LBN_SETFOCUS comes once because the list still has the focus at the
    // second click.
    for (const Note& n : Only(log, WM_COMMAND))
        if (n.wParam == static_cast<WPARAM>(kList))
            codes.push_back(n.code);
    // Focus, the choice, the second click's choice, the double click.
    EXPECT_EQ(codes,
              (std::vector<unsigned>{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE, LBN_DBLCLK}));
}

TEST_F(ListBoxTest, SortedListFindsPrefixes) {
    // Registration takes the address of the template, so it and its controls are static and stay
    // valid until they are unregistered.
    static const ControlTemplate controls[] = {
        {5, "LISTBOX", "", 0, 0, 80, 80, kChild | LBS_SORT | LBS_NOTIFY | WS_TABSTOP}};
    static const DialogTemplate t{"SORTEDLIST", 0,  "", 0, 0,        100, 100,
                                  WS_POPUP,     "", "", 0, controls, 1};
    TestSupport::RegisterDialogTemplate(&t);
    auto* w = Open(new RecordingWindow(nullptr, "sortedlist", &log)); // name in any case
    HWND list = GetDlgItem(w->HWindow, 5);
    for (const char* s : {"monday", "Friday", "sunday", "Saturday"})
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    EXPECT_EQ(TestSupport::ItemText(list, 0), "Friday");
    // The order is Friday, monday, Saturday, sunday. The search begins after the given position,
    // so -1 starts at the top and finds Saturday at 2, while 2 goes on to sunday at 3.
    EXPECT_EQ(
        SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("S")),
        2);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, 2, reinterpret_cast<LPARAM>("s")), 3);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, 3, reinterpret_cast<LPARAM>("s")), 2); // wraps
    EXPECT_EQ(SendMessage(list, LB_FINDSTRING, 0, reinterpret_cast<LPARAM>("x")), LB_ERR);
    TestSupport::UnregisterDialogTemplate(&t);
}

// A row's spoken name stays with its row as rows come and go; a row without one
// is read as its text. Tab stops count only for a list that asks for them.
TEST_F(ListBoxTest, SpokenNamesFollowTheirRowsAndTabStopsAreTheListsChoice) {
    // The two lists differ in LBS_USETABSTOPS, which decides the results of LB_SETTABSTOPS at the
    // end.
    static const ControlTemplate controls[] = {
        {5, "LISTBOX", "", 0, 0, 160, 80, kChild | LBS_USETABSTOPS | WS_TABSTOP},
        {6, "LISTBOX", "", 0, 80, 160, 40, kChild | WS_TABSTOP}};
    static const DialogTemplate t{"COLUMNLIST", 0,  "", 0, 0,        170, 130,
                                  WS_POPUP,     "", "", 0, controls, 2};
    TestSupport::RegisterDialogTemplate(&t);
    auto* w = Open(new RecordingWindow(nullptr, "COLUMNLIST", &log));
    TListBox list(nullptr, 5);
    list.HWindow = GetDlgItem(w->HWindow, 5);
    for (const char* row : {"Tokyo\t4:15AM", "Lima\t2:15PM", "Oslo\t8:15PM"})
        list.AddString(row);
    list.SetItemName(1, "Lima, 2:15PM, 5 hours behind");
    list.SetItemName(2, "Oslo, 8:15PM");
    EXPECT_EQ(TestSupport::AccessibleRow(list.HWindow, 0).name, "Tokyo\t4:15AM");
    EXPECT_EQ(TestSupport::AccessibleRow(list.HWindow, 1).name, "Lima, 2:15PM, 5 hours behind");
    // Deleting Tokyo moves Lima to 0 and Oslo to 1; Cairo then goes in at 1 and pushes Oslo to 2.
    // Names kept by position would now be read for the wrong rows.
    list.DeleteString(0);
    list.InsertString("Cairo\t9:15PM", 1);
    EXPECT_EQ(TestSupport::AccessibleRow(list.HWindow, 0).name, "Lima, 2:15PM, 5 hours behind");
    EXPECT_EQ(TestSupport::AccessibleRow(list.HWindow, 1).name, "Cairo\t9:15PM");
    EXPECT_EQ(TestSupport::AccessibleRow(list.HWindow, 2).name, "Oslo, 8:15PM");
    EXPECT_EQ(SendMessage(list.HWindow, LB_SETITEMNAME, 7, reinterpret_cast<LPARAM>("x")), LB_ERR);
    // Clearing must drop the spoken names too, or Quito at position 0 would be read with the name
    // Lima had there.
    list.ClearList();
    list.AddString("Quito");
    EXPECT_EQ(TestSupport::AccessibleRow(list.HWindow, 0).name, "Quito");

    const int stops[] = {40};
    // The result is 1 when the stops are accepted and 0 for the list without the style.
    EXPECT_EQ(SendMessage(list.HWindow, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)), 1);
    EXPECT_EQ(SendDlgItemMessage(w->HWindow, 6, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(stops)),
              0);
    list.HWindow = nullptr;
    TestSupport::UnregisterDialogTemplate(&t);
}

} // namespace
