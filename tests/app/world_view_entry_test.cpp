// World View's "Time here" and "Day" from the keyboard, and its width: Enter
// takes a typed time and keeps the window, a time that is no time is refused
// with a beep and the time in force comes back, the day picker drops its list
// many rows high and reaches a year ahead, and no name or column is cut while
// the window can grow.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "clock/world_view.h"
#include "clock_fixture.h"
#include "dialogs/world_view_window.h"
#include "platform/window/screen_areas.h"
#include "timecalc/calendar.h"

namespace {

class WorldViewEntry : public ClockWindowTest {
  protected:
    // The clock at 10:00 on Tuesday 4 July 1995 (U.S. Pacific), World View open on
    // Albany and Adelaide.
    void Open() {
        Start();
        for (const auto& [name, region] :
             {std::pair{"Albany, NY", "New York"}, std::pair{"Adelaide, Austl.", "Australia"}})
            ASSERT_EQ(data_.worldView.Add(name, region), PinResult::Pinned);
        SysCommand(cm_WorldView);
        ASSERT_NE(View(), nullptr);
    }
    HWND View() const {
        TWorldView* view = window_ && !Closed() ? window_->WorldViewWindow().Opened() : nullptr;
        return view ? view->HWindow : nullptr;
    }
    HWND Item(int id) const { return GetDlgItem(View(), id); }
    std::string Header() const { return TestSupport::WindowText(Item(kWorldHeaderId)); }
    std::string Field() const { return TestSupport::WindowText(Item(kWorldTimeId)); }
    // Replaces the field's text by typing, then presses `key` in it.
    void TypeTime(const char* text, int key = VK_RETURN) {
        HWND time = Item(kWorldTimeId);
        SetFocus(time);
        SetWindowText(time, "");
        TestSupport::TypeText(time, text);
        TestSupport::PressKey(time, key);
        TestSupport::ProcessEvents();
    }
};

TEST_F(WorldViewEntry, EnterTakesTheTypedTimeAndKeepsTheWindow) {
    Open();
    ASSERT_EQ(Field(), "10:00AM");
    TypeTime("21:30");
    ASSERT_NE(View(), nullptr) << "Enter closed World View";
    EXPECT_TRUE(IsWindowVisible(View()));
    EXPECT_EQ(Header(), "At 9:30PM Tue here");
    EXPECT_EQ(Field(), "9:30PM"); // written as the clock writes times
    EXPECT_EQ(MessageBoxResponder::Beeps(), 0);
    // Enter elsewhere in the window closes nothing either.
    SetFocus(Item(kWorldRowsId));
    TestSupport::PressKey(Item(kWorldRowsId), VK_RETURN);
    TestSupport::ProcessEvents();
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(Header(), "At 9:30PM Tue here");
}

struct RefusedCase {
    const char* name;
    const char* typed;
    int key; // what ends the typing: Enter, or Tab out of the field
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedTimes : public WorldViewEntry, public ::testing::WithParamInterface<RefusedCase> {};

// Live, and with a moment planned: a text that is no time leaves the moment as
// it was, and the field shows it again; the user hears a beep.
TEST_P(RefusedTimes, AreRefusedWithABeepAndTheFieldShowsTheTimeInForce) {
    const RefusedCase& c = GetParam();
    Open();
    MessageBoxResponder::Clear();
    TypeTime(c.typed, c.key);
    EXPECT_EQ(MessageBoxResponder::Beeps(), 1) << c.typed;
    EXPECT_EQ(Field(), "10:00AM") << c.typed;
    EXPECT_EQ(Header(), "Now") << c.typed;
    ASSERT_NE(View(), nullptr);

    TypeTime("9:00PM");
    ASSERT_EQ(Header(), "At 9:00PM Tue here");
    MessageBoxResponder::Clear();
    TypeTime(c.typed, c.key);
    EXPECT_EQ(MessageBoxResponder::Beeps(), 1) << c.typed;
    EXPECT_EQ(Field(), "9:00PM") << c.typed;
    EXPECT_EQ(Header(), "At 9:00PM Tue here") << c.typed;
    EXPECT_EQ(TestSupport::ItemText(Item(kWorldRowsId), 0).rfind("Albany, NY\t1:00AM", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Texts, RefusedTimes,
                         ::testing::Values(RefusedCase{"hour_25", "25:99", VK_RETURN},
                                           RefusedCase{"minute_75", "9:75", VK_RETURN},
                                           RefusedCase{"letters", "noon", VK_RETURN},
                                           RefusedCase{"empty", "", VK_RETURN},
                                           RefusedCase{"left_by_tab", "25:99", VK_TAB}),
                         [](const auto& param) { return std::string(param.param.name); });

// The days after today join the list once the rows are painted; a list dropped
// or a later day planned before that finds every day there all the same.
TEST_F(WorldViewEntry, TheDayListIsWholeWhenReachedBeforeTheFirstPicture) {
    Start();
    ASSERT_EQ(data_.worldView.Add("Albany, NY", "New York"), PinResult::Pinned);
    const struct {
        const char* name;
        void (*reach)(TWorldView&, HWND days);
    } cases[] = {
        {"its list dropped",
         [](TWorldView&, HWND days) { SendMessage(days, CB_SHOWDROPDOWN, 1, 0); }},
        {"a day a month on",
         [](TWorldView& view, HWND) { view.PlanAt(EncodeDay(5, 8, 1995), 600); }},
        {"the first picture", [](TWorldView&, HWND) { TestSupport::ProcessEvents(); }},
    };
    for (const auto& c : cases) {
        SendMessage(handle_, WM_SYSCOMMAND, cm_WorldView, 0);
        TWorldView* view = window_->WorldViewWindow().Opened();
        ASSERT_NE(view, nullptr) << c.name;
        HWND days = GetDlgItem(view->HWindow, kWorldDayId);
        EXPECT_EQ(TestSupport::WindowText(days), "Tue 4 Jul 1995 (today)") << c.name;
        c.reach(*view, days);
        const int count = static_cast<int>(SendMessage(days, CB_GETCOUNT, 0, 0));
        ASSERT_EQ(count, 7 + 1 + 366) << c.name;
        EXPECT_EQ(TestSupport::ItemText(days, 0), "Tue 27 Jun 1995") << c.name;
        EXPECT_EQ(TestSupport::ItemText(days, count - 1), "Thu 4 Jul 1996") << c.name;
        const int selected = static_cast<int>(SendMessage(days, CB_GETCURSEL, 0, 0));
        EXPECT_EQ(TestSupport::ItemText(days, selected),
                  view->Planned() ? "Sat 5 Aug 1995" : "Tue 4 Jul 1995 (today)")
            << c.name;
        SendMessage(days, CB_SHOWDROPDOWN, 0, 0);
        TestSupport::PressKey(view->HWindow, VK_ESCAPE);
        TestSupport::ProcessEvents();
        ASSERT_EQ(window_->WorldViewWindow().Opened(), nullptr) << c.name;
    }
}

TEST_F(WorldViewEntry, TheDayListDropsManyRowsAndReachesAYearAhead) {
    Open();
    HWND days = Item(kWorldDayId);
    EXPECT_GE(TestSupport::DroppedListRows(days), 8);
    // Taller, the window moves the picker down; its list keeps its rows.
    RECT outer{};
    GetWindowRect(View(), &outer);
    MoveWindow(View(), outer.left, outer.top, outer.right - outer.left,
               outer.bottom - outer.top + 120, true);
    TestSupport::ProcessEvents();
    EXPECT_GE(TestSupport::DroppedListRows(days), 8);
    const int count = static_cast<int>(SendMessage(days, CB_GETCOUNT, 0, 0));
    ASSERT_GT(count, 0);
    EXPECT_EQ(TestSupport::ItemText(days, 0), "Tue 27 Jun 1995");
    EXPECT_EQ(TestSupport::ItemText(days, 7), "Tue 4 Jul 1995 (today)");
    EXPECT_EQ(TestSupport::ItemText(days, count - 1), "Thu 4 Jul 1996"); // 366 days on
}

std::vector<std::string> Parts(const std::string& line) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
        parts.push_back(line.substr(from, tab - from));
    parts.push_back(line.substr(from));
    while (!parts.empty() && parts.back().empty())
        parts.pop_back();
    return parts;
}

TEST_F(WorldViewEntry, NoNameOrColumnIsCutWhileTheWindowCanGrow) {
    Start();
    // A name as long as a location holds (49 of its 50 characters).
    const std::string longName = "Saint Johns Harbour and the Northern Shore, Nfld.";
    data_.book.Add(std::make_unique<TLocation>(longName.c_str(), -5.0, 1, 1, 0.43, 0.42, 1, 1, 4, 5,
                                               1, 10, 1.0, "Region", "1"));
    for (const auto& [name, region] :
         {std::pair{longName.c_str(), "Region"}, std::pair{"Chatham Island, N.Z.", "New Zealand"}})
        ASSERT_EQ(data_.worldView.Add(name, region), PinResult::Pinned);
    SysCommand(cm_WorldView);
    ASSERT_NE(View(), nullptr);
    HWND rows = Item(kWorldRowsId);
    const int count = static_cast<int>(SendMessage(rows, LB_GETCOUNT, 0, 0));
    ASSERT_EQ(count, 2);
    RECT outer{};
    GetWindowRect(View(), &outer);
    ASSERT_FALSE(ScreenAreas().empty());
    const RECT screen = ScreenAreas().front();
    // Where the screen stops the window, only the last column (the sun's words)
    // may be cut; names and times never are.
    const bool canGrow = outer.right - outer.left < screen.right - screen.left;
    for (int row = 0; row < count; ++row) {
        std::vector<std::string> shown = TestSupport::ShownColumns(rows, row);
        std::vector<std::string> whole = Parts(TestSupport::ItemText(rows, row));
        if (!canGrow && shown.size() == 6 && whole.size() == 6) {
            shown.pop_back();
            whole.pop_back();
        }
        EXPECT_EQ(shown, whole) << "row " << row << " is cut";
    }
    EXPECT_GE(outer.left, screen.left);
    EXPECT_GE(outer.top, screen.top);
    EXPECT_LE(outer.right, screen.right);
    EXPECT_LE(outer.bottom, screen.bottom);
    // The buttons at the right moved with the right edge.
    RECT close{}, list{};
    GetWindowRect(Item(IDCANCEL), &close);
    GetWindowRect(rows, &list);
    EXPECT_EQ(close.right, list.right);
}

} // namespace
