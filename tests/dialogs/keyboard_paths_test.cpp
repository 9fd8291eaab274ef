// The keyboard in every window of the program: Alt+W opens the window menu and
// Escape leaves it with the focus back on the control that had it (so that a
// second Escape is the window's own again), and F1 opens the window's own topic
// of the help file, a topic the shipped file holds.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "app/clock_commands.h"
#include "clock/help_topics.h"
#include "dialog_fixture.h"
#include "dialogs/world_map_window.h"
#include "dialogs/world_view_window.h"
#include "platform/core/help_file.h"
#include "tests/support/fixture_zones.h"

namespace {

HelpDocument ShippedHelp() {
    std::ifstream in(std::string(HORALUX_SOURCE_DIR) + "/resources/" + kHelpFileName,
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ParseHelpText(text.str());
}

struct WindowCase {
    const char* name;
    WPARAM command; // the clock window's command that opens it
    const char* caption;
    const char* topic;
    bool modeless;
};
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

// What one window did with the keys: the menu opened and closed, where the
// focus ended, and the help asked for.
struct Seen {
    std::string caption;
    bool menuOpened = false;
    bool menuClosed = false;
    bool focusBack = false;
    bool stillOpen = false;
    HelpRequest help;
    int helpRequests = 0;
};

// Alt+W, Escape, F1, then Escape to close: what `window` did meanwhile.
void DriveKeys(HWND window, Seen& seen) {
    TestSupport::ProcessEvents();
    seen.caption = TestSupport::WindowText(window);
    const HWND focus = GetFocus();
    PressKey(focus ? focus : window, 'W', TestSupport::kAlt);
    TestSupport::ProcessEvents();
    seen.menuOpened = TestSupport::IsSystemMenuOpen(window);
    PressKey(window, VK_ESCAPE);
    TestSupport::ProcessEvents();
    seen.menuClosed = !TestSupport::IsSystemMenuOpen(window);
    seen.focusBack = GetFocus() == focus;
    seen.stillOpen = IsWindow(window) && IsWindowVisible(window);
    HelpRecorder::Start();
    PressKey(GetFocus() ? GetFocus() : window, VK_F1);
    TestSupport::ProcessEvents();
    seen.helpRequests = static_cast<int>(HelpRecorder::Requests().size());
    if (seen.helpRequests > 0)
        seen.help = HelpRecorder::Requests().front();
    HelpRecorder::Stop();
    PressKey(GetFocus() ? GetFocus() : window, VK_ESCAPE);
    TestSupport::ProcessEvents();
}

class KeyboardPaths : public DialogTest, public ::testing::WithParamInterface<WindowCase> {
  protected:
    FixtureZones zones_;
};

TEST_P(KeyboardPaths, MenuEscapeAndF1InEveryDialog) {
    const WindowCase& c = GetParam();
    Seen seen;
    HWND dialog = nullptr;
    if (c.modeless) {
        SendMessage(Parent().HWindow, WM_SYSCOMMAND, c.command, 0);
        TestSupport::ProcessEvents();
        const auto opened = [&]() -> TWindowsObject* {
            if (c.command == cm_WorldMap)
                return Parent().WorldMapWindow().Opened();
            return Parent().WorldViewWindow().Opened();
        };
        ASSERT_NE(opened(), nullptr);
        dialog = opened()->HWindow;
        DriveKeys(dialog, seen);
        EXPECT_EQ(opened(), nullptr) << "Escape did not close it";
    } else {
        RunCommand(c.command, [&](HWND d) {
            dialog = d;
            DriveKeys(d, seen);
        });
        EXPECT_EQ(TestSupport::CurrentModalWindow(), nullptr) << "Escape did not close it";
    }
    EXPECT_EQ(seen.caption, c.caption);
    EXPECT_TRUE(seen.menuOpened) << "Alt+W opened no menu";
    EXPECT_TRUE(seen.menuClosed);
    EXPECT_TRUE(seen.focusBack) << "the focus did not come back";
    EXPECT_TRUE(seen.stillOpen) << "the Escape that closed the menu closed the window";
    ASSERT_EQ(seen.helpRequests, 1);
    EXPECT_EQ(seen.help.owner, dialog);
    EXPECT_EQ(seen.help.file, kHelpFileName);
    EXPECT_EQ(seen.help.command, HELP_KEY);
    EXPECT_EQ(seen.help.key, c.topic);
    const HelpDocument help = ShippedHelp();
    const int topic = FindHelpTopicByKey(help, c.topic);
    ASSERT_GE(topic, 0) << c.topic << " is no topic of the help file";
    EXPECT_EQ(help.topics[static_cast<std::size_t>(topic)].id, c.topic);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, KeyboardPaths,
    ::testing::Values(
        WindowCase{"ZoneDialog", cm_SelectTimeZone, "Select Local Time Zone", kTimeZoneHelpTopic,
                   false},
        WindowCase{"About", cm_About, "About Horalux", kAboutHelpTopic, false},
        WindowCase{"Editor", cm_EditDatabase, "Add/Edit Database", kEditorHelpTopic, false},
        WindowCase{"Update", cm_UpdateFromSystemZones, "Update From System Zones",
                   kSystemZonesHelpTopic, false},
        WindowCase{"FindCity", cm_FindCity, "Find City", kFindCityHelpTopic, false},
        WindowCase{"WorldView", cm_WorldView, "World View", kWorldViewHelpTopic, true},
        WindowCase{"WorldMap", cm_WorldMap, "World Map", kWorldMapHelpTopic, true}),
    [](const auto& param) { return std::string(param.param.name); });

// The clock window: after Alt+W and Escape the letters typed reach the search
// field, and one more Escape is the window's own (the save question).
TEST_F(DialogTest, ClockWindowMenuEscapeGivesTheKeysBackToTheSearchField) {
    HWND field = Parent().SearchList();
    SetFocus(field);
    MessageBoxResponder::Answer({IDCANCEL, IDCANCEL}); // a question too many shows in Shown()
    PressKey(field, 'W', TestSupport::kAlt);
    TestSupport::ProcessEvents();
    ASSERT_TRUE(TestSupport::IsSystemMenuOpen(Parent().HWindow));
    PressKey(field, VK_ESCAPE);
    TestSupport::ProcessEvents();
    EXPECT_FALSE(TestSupport::IsSystemMenuOpen(Parent().HWindow));
    EXPECT_EQ(GetFocus(), field);
    EXPECT_TRUE(MessageBoxResponder::Shown().empty());
    TestSupport::TypeText(field, "Alb");
    TestSupport::ProcessEvents();
    EXPECT_EQ(TestSupport::WindowText(field).rfind("Alb", 0), 0u) << TestSupport::WindowText(field);
    PressKey(field, VK_ESCAPE);
    TestSupport::ProcessEvents();
    ASSERT_EQ(MessageBoxResponder::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxResponder::Shown()[0].text, "Save edits and settings?");
}

} // namespace
