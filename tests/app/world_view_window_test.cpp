// The World View window: opened by F4 or the menu, pinning from the clock
// window, its rows and what a screen reader reads of them, the keys and the
// planned moment, growing in height, and pins kept by a saving close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock/world_view.h"
#include "clock_fixture.h"
#include "dialogs/world_view_window.h"
#include "platform/window/test_accessible.h"

namespace {

class WorldViewWindow : public ClockWindowTest {
  protected:
    // Selects the location typed and pins it from the window menu.
    void Pin(const char* typed) {
        const LRESULT at = SendMessage(SearchList(), CB_FINDSTRING, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(typed));
        ASSERT_GE(at, 0) << typed;
        SendMessage(SearchList(), CB_SETCURSEL, static_cast<WPARAM>(at), 0);
        SysCommand(cm_PinToWorldView);
    }
    TWorldView* Opened() const {
        return window_ && !Closed() ? window_->WorldViewWindow().Opened() : nullptr;
    }
    HWND View() const {
        TWorldView* view = Opened();
        return view ? view->HWindow : nullptr;
    }
    const std::vector<WorldPin>& Pins() const { return data_.worldView.Pins(); }
    HWND Item(int id) const { return GetDlgItem(View(), id); }
    std::vector<std::string> RowTexts() const {
        std::vector<std::string> texts;
        const int count = static_cast<int>(SendMessage(Item(kWorldRowsId), LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            texts.push_back(TestSupport::ItemText(Item(kWorldRowsId), i));
        return texts;
    }
    int SelectedRow() const {
        return static_cast<int>(SendMessage(Item(kWorldRowsId), LB_GETCURSEL, 0, 0));
    }
    std::string Header() const { return TestSupport::WindowText(Item(kWorldHeaderId)); }
};

// PC on U.S. Pacific standard time at 10:00 on Tuesday 4 July 1995; the places'
// stored rules, and the sun where the list knows the place.
const std::vector<std::string> kFiveRows = {
    "Albany, NY\t2:00PM\tToday\t+4 h\t\tsunrise 5:22AM, sunset 8:36PM",
    "Bombay, India\t11:30PM\tToday\t+13:30 h\tnight\tsunrise 6:05AM, sunset 7:20PM",
    "Adelaide, Austl.\t3:30AM\tTomorrow\t+17:30 h\tnight\tsunrise 7:24AM, sunset 5:16PM",
    "Phoenix, AZ\t11:00AM\tToday\t+1 h\t\tsunrise 5:23AM, sunset 7:42PM",
    "Chatham Island, N.Z.\t6:45AM\tTomorrow\t+20:45 h\tnight\tsunrise 8:06AM, sunset 5:05PM",
};

TEST_F(WorldViewWindow, F4OpensTheRowsOfThePlacesPinnedInTheirOrder) {
    Start();
    for (const char* place :
         {"Albany, NY", "Bombay", "Adelaide", "Phoenix", "Chatham Island", "Albany, NY"})
        Pin(place);
    EXPECT_EQ(Pins().size(), 5u); // Albany once
    EXPECT_EQ(View(), nullptr);
    TestSupport::PressKey(SearchList(), VK_F4);
    TestSupport::ProcessEvents();
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(TestSupport::WindowText(View()), "World View");
    EXPECT_EQ(Header(), "Now");
    EXPECT_EQ(RowTexts(), kFiveRows);
    // The menu command brings the same window, not a second one.
    HWND first = View();
    SysCommand(cm_WorldView);
    EXPECT_EQ(View(), first);
}

TEST_F(WorldViewWindow, EachRowIsReadAsOneSentence) {
    Start();
    Pin("Albany, NY");
    Pin("Adelaide");
    SysCommand(cm_WorldView);
    EXPECT_EQ(TestSupport::AccessibleRow(Item(kWorldRowsId), 0).name,
              "Albany, NY, 2:00PM, Today, 4 hours ahead, sunrise 5:22AM, sunset 8:36PM");
    EXPECT_EQ(TestSupport::AccessibleRow(Item(kWorldRowsId), 1).name,
              "Adelaide, Austl., 3:30AM, Tomorrow, 17 hours 30 minutes ahead, sunrise 7:24AM, "
              "sunset 5:16PM");
    EXPECT_EQ(TestSupport::Accessible(Item(kWorldRowsId)).name, "Places:");
    EXPECT_EQ(TestSupport::Accessible(Item(kWorldTimeId)).name, "Time here:");
}

TEST_F(WorldViewWindow, TheTwentyFifthPinSaysSoAndPinsNothing) {
    Start();
    for (int i = 0; i < kMaxWorldPins; ++i)
        ASSERT_EQ(data_.worldView.Add("Place " + std::to_string(i), "Region"), PinResult::Pinned);
    MessageBoxResponder::Answer({IDOK, IDOK});
    Pin("Albany, NY");
    ASSERT_EQ(MessageBoxResponder::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxResponder::Shown()[0].text, kWorldPinsFullText);
    EXPECT_EQ(MessageBoxResponder::Shown()[0].owner, Window());
    EXPECT_EQ(Pins().size(), 24u);
    EXPECT_EQ(data_.worldView.Find("Albany, NY", "New York"), -1);
    // The link Find City's "Add and Pin" calls says the same.
    int bombay = -1;
    ASSERT_TRUE(data_.book.List()->Search("Bombay, India", bombay));
    EXPECT_FALSE(window_->PinToWorldView(Window(), bombay));
    EXPECT_EQ(MessageBoxResponder::Shown().size(), 2u);
}

TEST_F(WorldViewWindow, DeleteUnpinsAndAltArrowsMoveTheSelectedRow) {
    Start();
    for (const char* place : {"Albany, NY", "Bombay", "Adelaide"})
        Pin(place);
    SysCommand(cm_WorldView);
    HWND rows = Item(kWorldRowsId);
    SetFocus(rows);
    SendMessage(rows, LB_SETCURSEL, 0, 0);
    TestSupport::PressKey(rows, VK_DOWN, TestSupport::kAlt);
    TestSupport::ProcessEvents();
    EXPECT_EQ(Pins()[0].name, "Bombay, India");
    EXPECT_EQ(Pins()[1].name, "Albany, NY");
    EXPECT_EQ(SelectedRow(), 1);
    TestSupport::PressKey(rows, VK_UP, TestSupport::kAlt);
    TestSupport::ProcessEvents();
    EXPECT_EQ(Pins()[0].name, "Albany, NY");
    EXPECT_EQ(SelectedRow(), 0);
    TestSupport::PressKey(rows, VK_DELETE);
    TestSupport::ProcessEvents();
    ASSERT_EQ(Pins().size(), 2u);
    EXPECT_EQ(Pins()[0].name, "Bombay, India");
    EXPECT_EQ(RowTexts().size(), 2u);
    TestSupport::Click(Item(kWorldUnpinId));
    TestSupport::ProcessEvents();
    ASSERT_EQ(Pins().size(), 1u);
    EXPECT_EQ(Pins()[0].name, "Adelaide, Austl.");
}

TEST_F(WorldViewWindow, TimeHereShiftsEveryRowAndNowReturnsToTheClock) {
    Start();
    Pin("Albany, NY");
    Pin("Adelaide");
    SysCommand(cm_WorldView);
    HWND time = Item(kWorldTimeId);
    EXPECT_EQ(TestSupport::WindowText(time), "10:00AM");
    SetFocus(time);
    SetWindowText(time, "");
    TestSupport::TypeText(time, "9:00PM");
    TestSupport::ProcessEvents();
    EXPECT_EQ(Header(), "At 9:00PM Tue here");
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{
                              "Albany, NY\t1:00AM\tTomorrow\t+4 h\tnight\tsunrise 5:23AM, "
                              "sunset 8:36PM",
                              "Adelaide, Austl.\t2:30PM\tTomorrow\t+17:30 h\t\tsunrise 7:24AM, "
                              "sunset 5:16PM",
                          }));
    // Up and Down step a quarter hour, across midnight into the next day.
    for (int i = 0; i < 12; ++i)
        TestSupport::PressKey(time, VK_UP);
    TestSupport::ProcessEvents();
    EXPECT_EQ(TestSupport::WindowText(time), "12:00AM");
    EXPECT_EQ(Header(), "At 12:00AM Wed here");
    EXPECT_EQ(TestSupport::WindowText(Item(kWorldDayId)), "Wed 5 Jul 1995");
    TestSupport::PressKey(time, VK_DOWN);
    TestSupport::ProcessEvents();
    EXPECT_EQ(Header(), "At 11:45PM Tue here");
    // The day picker moves the moment by days.
    SetFocus(Item(kWorldDayId));
    TestSupport::PressKey(Item(kWorldDayId), VK_DOWN);
    TestSupport::ProcessEvents();
    EXPECT_EQ(Header(), "At 11:45PM Wed here");
    TestSupport::Click(Item(kWorldNowId));
    TestSupport::ProcessEvents();
    EXPECT_EQ(Header(), "Now");
    EXPECT_EQ(TestSupport::WindowText(time), "10:00AM");
    EXPECT_EQ(RowTexts()[0], kFiveRows[0]);
}

// New York on the morning the clock goes back from 2:00 to 1:00: 1:30 comes
// twice and the first is planned; the header says so.
TEST_F(WorldViewWindow, ATimeShownTwiceIsPlannedAsTheFirstAndTheHeaderSaysSo) {
    ScopedTimeZone::Set("America/New_York");
    SetTestClock(At(2027, 11, 7, 0, 10));
    Start();
    ASSERT_TRUE(SystemZone);
    Pin("Bombay");
    SysCommand(cm_WorldView);
    HWND time = Item(kWorldTimeId);
    SetFocus(time);
    SetWindowText(time, "");
    TestSupport::TypeText(time, "1:30");
    TestSupport::ProcessEvents();
    EXPECT_EQ(Header(), "At 1:30AM Sun here (first of two)");
    EXPECT_EQ(RowTexts(),
              std::vector<std::string>{
                  "Bombay, India\t11:00AM\tToday\t+9:30 h\t\tsunrise 6:41AM, sunset 6:03PM"});
    SetWindowText(time, "");
    TestSupport::TypeText(time, "2:30");
    TestSupport::ProcessEvents();
    EXPECT_EQ(Header(), "At 2:30AM Sun here");
    EXPECT_EQ(RowTexts(),
              std::vector<std::string>{
                  "Bombay, India\t1:00PM\tToday\t+10:30 h\t\tsunrise 6:41AM, sunset 6:03PM"});
}

// A Count in ORBIS.INI that cannot be read: the Pin lines there are the pins,
// World View says so where it says what was dropped, and a saving close writes
// them with their count.
TEST_F(WorldViewWindow, PinsOfACountThatCannotBeReadAreKeptToldAndSaved) {
    dir_.Write("ORBIS.INI", "[WorldView]\nCount=abc\nPin1=Albany, NY\tNew York\n"
                            "Pin2=Phoenix, AZ\tArizona\nPin3=Atlantis\tSea\n");
    Start();
    SysCommand(cm_WorldView);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{kFiveRows[0], kFiveRows[3]}));
    // The places kept are those still pinned; the one the list lacks is told apart.
    const std::string status = TestSupport::WindowText(Item(kWorldStatusId));
    EXPECT_EQ(status, "Count=abc in ORBIS.INI could not be read; 2 pinned places were kept. 1 "
                      "pinned place is no longer in the list and was dropped.");
    EXPECT_TRUE(IsWindowVisible(Item(kWorldStatusId)));
    // Both sentences are shown whole: the line takes the width the buttons leave
    // it, in as many lines as it is high (a word's width spare on each).
    HWND statusLine = Item(kWorldStatusId);
    RECT area{};
    GetClientRect(statusLine, &area);
    HDC dc = GetDC(statusLine);
    const auto extent = GetTextExtent(dc, status.c_str(), static_cast<int>(status.size()));
    const auto letter = GetTextExtent(dc, "Count ", 6);
    ReleaseDC(statusLine, dc);
    const int lines = area.bottom / std::max(1, static_cast<int>(HIWORD(extent)));
    EXPECT_LE(static_cast<int>(LOWORD(extent)),
              lines * (static_cast<int>(area.right) - static_cast<int>(LOWORD(letter))))
        << "the notice is cut";
    MessageBoxResponder::Answer({IDYES});
    PostMessage(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    TestSupport::ProcessEvents();
    ASSERT_TRUE(Closed());
    const std::string ini = dir_.Read("ORBIS.INI");
    for (const char* line :
         {"Count=2\n", "Pin1=Albany, NY\tNew York\n", "Pin2=Phoenix, AZ\tArizona\n"})
        EXPECT_NE(ini.find(line), std::string::npos) << line << ini;

    Start();
    SysCommand(cm_WorldView);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{kFiveRows[0], kFiveRows[3]}));
    EXPECT_FALSE(IsWindowVisible(Item(kWorldStatusId)));
}

// New York on the morning the clock goes on from 2:00 to 3:00: 2:30 is never
// shown, the plan moves on by the hour skipped and the header says so, whole.
TEST_F(WorldViewWindow, ATimeTheClockSkipsMovesOnAndTheHeaderSaysSo) {
    ScopedTimeZone::Set("America/New_York");
    SetTestClock(At(2027, 3, 14, 0, 10));
    Start();
    ASSERT_TRUE(SystemZone);
    Pin("Bombay");
    Pin("Albany, NY");
    SysCommand(cm_WorldView);
    HWND time = Item(kWorldTimeId);
    SetFocus(time);
    SetWindowText(time, "");
    TestSupport::TypeText(time, "2:30");
    TestSupport::PressKey(time, VK_RETURN);
    TestSupport::ProcessEvents();
    EXPECT_EQ(TestSupport::WindowText(time), "2:30AM");
    EXPECT_EQ(Header(), "At 3:30AM Sun here (2:30AM does not exist: 1 h later)");
    EXPECT_EQ(RowTexts(),
              (std::vector<std::string>{"Bombay, India\t1:00PM\tToday\t+9:30 h\t\tsunrise 6:48AM, "
                                        "sunset 6:48PM",
                                        "Albany, NY\t3:30AM\tToday\tsame time\tnight\tsunrise "
                                        "7:09AM, sunset 7:00PM"}));
    HWND header = Item(kWorldHeaderId);
    RECT area{};
    GetClientRect(header, &area);
    HDC dc = GetDC(header);
    const std::string text = Header();
    const int width = LOWORD(GetTextExtent(dc, text.c_str(), static_cast<int>(text.size())));
    ReleaseDC(header, dc);
    EXPECT_LE(width, area.right) << "the header is cut";
}

TEST_F(WorldViewWindow, TabAndMnemonicsReachEveryControl) {
    Start();
    Pin("Albany, NY");
    SysCommand(cm_WorldView);
    const int order[] = {kWorldRowsId,  kWorldTimeId, kWorldDayId, kWorldNowId,
                         kWorldUnpinId, IDCANCEL,     kWorldRowsId};
    SetFocus(Item(kWorldRowsId));
    for (int i = 1; i < static_cast<int>(std::size(order)); ++i) {
        TestSupport::PressKey(GetFocus(), VK_TAB);
        TestSupport::ProcessEvents();
        EXPECT_EQ(GetFocus(), Item(order[i])) << i;
    }
    const struct {
        char key;
        int id;
    } mnemonics[] = {{'H', kWorldTimeId}, {'D', kWorldDayId}, {'P', kWorldRowsId}};
    for (const auto& m : mnemonics) {
        TestSupport::PressKey(GetFocus(), m.key, TestSupport::kAlt);
        TestSupport::ProcessEvents();
        EXPECT_EQ(GetFocus(), Item(m.id)) << m.key;
    }
    // Escape closes it; the clock stays.
    TestSupport::PressKey(GetFocus(), VK_ESCAPE);
    TestSupport::ProcessEvents();
    EXPECT_EQ(Opened(), nullptr);
    EXPECT_FALSE(Closed());
}

TEST_F(WorldViewWindow, GrowsInHeightOnlyAndTheRowsTakeIt) {
    Start();
    SysCommand(cm_WorldView);
    RECT outer{}, list{}, close{};
    GetWindowRect(View(), &outer);
    GetWindowRect(Item(kWorldRowsId), &list);
    GetWindowRect(Item(IDCANCEL), &close);
    // Asks for 200 more in width and 120 more in height; only the height may be granted.
    MoveWindow(View(), outer.left, outer.top, outer.right - outer.left + 200,
               outer.bottom - outer.top + 120, true);
    TestSupport::ProcessEvents();
    RECT outer2{}, list2{}, close2{};
    GetWindowRect(View(), &outer2);
    GetWindowRect(Item(kWorldRowsId), &list2);
    GetWindowRect(Item(IDCANCEL), &close2);
    EXPECT_EQ(outer2.right - outer2.left, outer.right - outer.left);
    EXPECT_EQ(outer2.bottom - outer2.top, outer.bottom - outer.top + 120);
    EXPECT_EQ(list2.bottom - list2.top, list.bottom - list.top + 120);
    // Measured from the window's own top edge, so the button is shown to move down with the bottom
    // edge by the full 120.
    EXPECT_EQ(close2.top - outer2.top, close.top - outer.top + 120);
}

TEST_F(WorldViewWindow, TheMinuteTickRefreshesTheRows) {
    Start();
    Pin("Albany, NY");
    SysCommand(cm_WorldView);
    SetTestClock(At(1995, 7, 4, 10, 1));
    SendMessage(Window(), WM_TIMER, kRefreshTimerId, 0);
    EXPECT_EQ(RowTexts()[0], "Albany, NY\t2:01PM\tToday\t+4 h\t\tsunrise 5:22AM, sunset 8:36PM");
}

// Five places pinned, a saving close, a new start: World View
// reads each one right; a place gone from the list meanwhile is dropped.
TEST_F(WorldViewWindow, PinsAndThePlaceSurviveASavingCloseAndANewStart) {
    Start();
    for (const char* place : {"Albany, NY", "Bombay", "Adelaide", "Phoenix", "Chatham Island"})
        Pin(place);
    SysCommand(cm_WorldView);
    RECT placed{};
    GetWindowRect(View(), &placed);
    MoveWindow(View(), placed.left, placed.top, placed.right - placed.left,
               placed.bottom - placed.top + 50, true);
    TestSupport::ProcessEvents();
    GetWindowRect(View(), &placed);
    MessageBoxResponder::Answer({IDYES});
    PostMessage(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    TestSupport::ProcessEvents();
    ASSERT_TRUE(Closed());
    const std::string ini = dir_.Read("ORBIS.INI");
    EXPECT_NE(ini.find("Count=5\n"), std::string::npos);
    EXPECT_NE(ini.find("Pin5=Chatham Island, N.Z.\tNew Zealand\n"), std::string::npos);
    // A pin whose place is not in the list.
    dir_.Write("ORBIS.INI", ini.substr(0, ini.find("Count=5")) + "Count=6\nPin6=Atlantis\tSea\n" +
                                ini.substr(ini.find("Count=5") + 8));

    Start(); // the pins come from the file again
    EXPECT_EQ(Pins().size(), 5u);
    EXPECT_EQ(data_.worldView.Dropped(), 1);
    TestSupport::PressKey(SearchList(), VK_F4);
    TestSupport::ProcessEvents();
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(RowTexts(), kFiveRows);
    EXPECT_EQ(TestSupport::WindowText(Item(kWorldStatusId)),
              "1 pinned place is no longer in the list and was dropped.");
    RECT again{};
    GetWindowRect(View(), &again);
    EXPECT_EQ(again.bottom - again.top, placed.bottom - placed.top);
}

} // namespace
