// Every text of the program's own interface comes through the catalog: under the
// catalog made from the translation template, where each text is its English
// behind a marker, the clock window's menu and texts, every dialog it opens (each
// caption, label and button, and the lists of the program's own words), World
// View and the message boxes all show the marker. What stays unmarked is the data
// the windows show (names of places and zones, times) and the program's name.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clock/place_sun.h"
#include "clock_fixture.h"
#include "dialogs/find_city_dialog.h"
#include "dialogs/location_editor_ids.h"
#include "dialogs/world_map_window.h"
#include "dialogs/world_view_window.h"
#include "resources/window_styles.h"
#include "tests/support/language_env.h"

namespace {

bool Marked(const std::string& text) {
    return text.rfind(ScopedLanguage::kTextMarker, 0) == 0;
}

std::string ClassOf(HWND window) {
    char name[32] = {};
    GetClassName(window, name, sizeof name);
    return name;
}

int Count(HWND control) {
    const bool combo = ClassOf(control) == "ComboBox";
    return static_cast<int>(SendMessage(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0));
}

// Every entry of a list or combo box is one of the program's texts.
void ExpectEveryItemMarked(HWND control) {
    ASSERT_GT(Count(control), 0) << GetDlgCtrlID(control);
    for (int i = 0; i < Count(control); ++i)
        EXPECT_TRUE(Marked(TestSupport::ItemText(control, i)))
            << GetDlgCtrlID(control) << ": " << TestSupport::ItemText(control, i);
}

class MarkedTexts : public ClockWindowTest {
  protected:
    // The caption of `window` (unless `ownCaption` is false) and the text of each of
    // its statics and buttons that shows one (icons apart) carry the marker.
    static void ExpectOwnTextsMarked(HWND window, bool ownCaption = true) {
        const std::string caption = TestSupport::WindowText(window);
        if (ownCaption) {
            EXPECT_TRUE(Marked(caption)) << "caption " << caption;
        }
        int texts = 0;
        for (HWND c : TestSupport::Controls(window)) {
            const std::string kind = ClassOf(c);
            const bool icon = (GetWindowLong(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
            const std::string text = TestSupport::WindowText(c);
            if ((kind != "Static" && kind != "Button") || (kind == "Static" && icon) ||
                text.empty())
                continue;
            ++texts;
            EXPECT_TRUE(Marked(text)) << caption << ", control " << GetDlgCtrlID(c) << ": " << text;
        }
        EXPECT_GT(texts, 0) << caption;
    }

    // Chooses `command` from the window menu; `look` reads the modal dialog it
    // opens, which is then closed with Escape.
    void InDialog(WPARAM command, const std::function<void(HWND)>& look) {
        bool seen = false;
        TestSupport::RunLater(0, [&] {
            HWND dialog = TestSupport::CurrentModalWindow();
            if (!dialog)
                return;
            seen = true;
            look(dialog);
            TestSupport::PressKey(dialog, VK_ESCAPE);
            TestSupport::ProcessEvents();
        });
        SysCommand(command);
        EXPECT_TRUE(seen) << "command " << command;
    }

    ScopedLanguage marked_{ScopedLanguage::German(), HORALUX_TEST_MARKED_TRANSLATIONS};
};

TEST_F(MarkedTexts, TheClockWindowItsMenuAndItsQuestion) {
    Start();
    HMENU menu = GetSystemMenu(Window(), false);
    int items = 0;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const auto at = static_cast<unsigned>(i);
        if (GetMenuState(menu, at, MF_BYPOSITION) & MF_SEPARATOR)
            continue;
        char text[128] = {};
        GetMenuString(menu, at, text, sizeof text, MF_BYPOSITION);
        EXPECT_TRUE(Marked(text)) << "menu item " << text;
        ++items;
    }
    EXPECT_EQ(items, 15);
    EXPECT_TRUE(Marked(TestSupport::SystemMenuTitle(Window())));
    // The caption is the program's name.
    EXPECT_EQ(Caption(), "Horalux");
    ExpectOwnTextsMarked(Window(), false);
    Type("Alb");
    EXPECT_TRUE(Marked(Line())) << Line();

    MessageBoxResponder::Answer({IDNO});
    TestSupport::ChooseSystemMenuItem(Window(), SC_CLOSE);
    TestSupport::ProcessEvents();
    ASSERT_EQ(MessageBoxResponder::Shown().size(), 1u);
    EXPECT_TRUE(Marked(MessageBoxResponder::Shown()[0].text));
    EXPECT_TRUE(Marked(MessageBoxResponder::Shown()[0].caption));
}

TEST_F(MarkedTexts, TheDialogsOfTheWindowMenu) {
    Start();
    Type("Albany, NY");
    InDialog(cm_SelectTimeZone, [](HWND d) { ExpectOwnTextsMarked(d); });
    InDialog(cm_About, [](HWND d) { ExpectOwnTextsMarked(d); });
    InDialog(cm_EditDatabase, [](HWND d) {
        ExpectOwnTextsMarked(d);
        for (int id : {kEditorBeginOrderId, kEditorBeginDayId, kEditorBeginMonthId,
                       kEditorEndOrderId, kEditorEndDayId, kEditorEndMonthId})
            ExpectEveryItemMarked(GetDlgItem(d, id));
        // A check's message and caption.
        MessageBoxResponder::Answer({IDOK});
        SetDlgItemText(d, kEditorNameBoxId, "");
        TestSupport::Click(GetDlgItem(d, kEditorDeleteButtonId));
        TestSupport::ProcessEvents();
        ASSERT_EQ(MessageBoxResponder::Shown().size(), 1u);
        EXPECT_TRUE(Marked(MessageBoxResponder::Shown()[0].text));
        EXPECT_TRUE(Marked(MessageBoxResponder::Shown()[0].caption));
    });
    InDialog(cm_UpdateFromSystemZones, [](HWND d) {
        ExpectOwnTextsMarked(d);
        // Each line of the changes is one of the update's sentences.
        ExpectEveryItemMarked(GetDlgItem(d, 403));
    });
    InDialog(cm_FindCity, [](HWND d) {
        ExpectOwnTextsMarked(d);
        TestSupport::TypeText(GetDlgItem(d, kFindCityTextId), "Zzyzx");
        TestSupport::ProcessEvents();
        ExpectEveryItemMarked(GetDlgItem(d, kFindCityListId));
    });
}

TEST_F(MarkedTexts, WorldViewItsRowsAndItsDays) {
    Start();
    SysCommand(cm_WorldView);
    TWorldView* view = window_->WorldViewWindow().Opened();
    ASSERT_NE(view, nullptr);
    // Without pins: the note that says how to pin.
    ExpectOwnTextsMarked(view->HWindow);
    ExpectEveryItemMarked(GetDlgItem(view->HWindow, kWorldDayId));
    TestSupport::PressKey(view->HWindow, VK_ESCAPE);
    TestSupport::ProcessEvents();
    ASSERT_EQ(window_->WorldViewWindow().Opened(), nullptr);

    Type("Albany, NY");
    SysCommand(cm_PinToWorldView);
    SysCommand(cm_WorldView);
    view = window_->WorldViewWindow().Opened();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Marked(TestSupport::WindowText(GetDlgItem(view->HWindow, kWorldHeaderId))));
    // A row: the place and its time are data; its day, difference and night mark
    // are the program's words.
    HWND rows = GetDlgItem(view->HWindow, kWorldRowsId);
    ASSERT_EQ(Count(rows), 1);
    const std::string row = TestSupport::ItemText(rows, 0);
    EXPECT_EQ(row.rfind("Albany, NY\t2:00PM\t\xBB", 0), 0u) << row;
    EXPECT_NE(row.find("\t\xBB+4 h\t"), std::string::npos) << row;
}

TEST_F(MarkedTexts, TheSunOfAWorldViewRow) {
    Start();
    Locate("Albany, NY", 42.65, -73.75);
    Type("Albany, NY");
    SysCommand(cm_PinToWorldView);
    SysCommand(cm_WorldView);
    TWorldView* view = window_->WorldViewWindow().Opened();
    ASSERT_NE(view, nullptr);
    const std::string row = TestSupport::ItemText(GetDlgItem(view->HWindow, kWorldRowsId), 0);
    EXPECT_NE(row.find("\t\xBBsunrise "), std::string::npos) << row;
    EXPECT_NE(row.find(", \xBBsunset "), std::string::npos) << row;
}

TEST_F(MarkedTexts, WorldMap) {
    Start();
    Type("Albany, NY");
    SysCommand(cm_PinToWorldView);
    SysCommand(cm_WorldMap);
    TWorldMap* map = window_->WorldMapWindow().Opened();
    ASSERT_NE(map, nullptr);
    ExpectOwnTextsMarked(map->HWindow);
}

} // namespace
