// Every window of the program opens wholly on the screen, its frame included,
// wherever the clock window stands. CTest also runs these on a 1920 x 1200 screen
// at twice the scale (960 x 600 of the window system's pixels) and on a
// 1366 x 768 screen at 1x.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/clock_commands.h"
#include "clock/help_topics.h"
#include "dialog_fixture.h"
#include "dialogs/world_map_window.h"
#include "dialogs/world_view_window.h"
#include "platform/window/screen_areas.h"
#include "tests/support/fixture_zones.h"

namespace {

// The smallest screen the windows are laid out for, in the window system's
// pixels: 1920 x 1200 at twice the scale.
constexpr int kSmallestWidth = 960;
constexpr int kSmallestHeight = 600;

std::string Text(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

bool Within(const RECT& r, const RECT& area) {
    return r.left >= area.left && r.top >= area.top && r.right <= area.right &&
           r.bottom <= area.bottom && r.right > r.left && r.bottom > r.top;
}

enum class Corner { TopLeft, Default, BottomRight };
struct FitCase {
    const char* name;
    Corner corner;
};
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenFit : public DialogTest, public ::testing::WithParamInterface<FitCase> {
  protected:
    // The clock window at the corner of the case, wholly on the screen itself.
    void PlaceClock() {
        ASSERT_FALSE(ScreenAreas().empty());
        area_ = ScreenAreas().front();
        if (area_.right - area_.left < kSmallestWidth || area_.bottom - area_.top < kSmallestHeight)
            GTEST_SKIP() << "a screen of " << Text(area_) << " is smaller than any served";
        RECT clock{};
        GetWindowRect(Parent().HWindow, &clock);
        const int w = clock.right - clock.left, h = clock.bottom - clock.top;
        ASSERT_LE(w, area_.right - area_.left);
        ASSERT_LE(h, area_.bottom - area_.top);
        POINT at{200, 100};
        if (GetParam().corner == Corner::TopLeft)
            at = {area_.left, area_.top};
        else if (GetParam().corner == Corner::BottomRight)
            at = {area_.right - w, area_.bottom - h};
        MoveWindow(Parent().HWindow, at.x, at.y, w, h, true);
        TestSupport::ProcessEvents();
    }
    void ExpectOnScreen(HWND window, const char* what) {
        RECT r{};
        GetWindowRect(window, &r);
        EXPECT_TRUE(Within(r, area_)) << what << " at " << Text(r) << " on " << Text(area_);
    }

    RECT area_{};
    FixtureZones zones_;
};

TEST_P(ScreenFit, EveryWindowOpensOnTheScreen) {
    PlaceClock();
    if (IsSkipped())
        return;
    ExpectOnScreen(Parent().HWindow, "the clock window");
    const struct {
        WPARAM command;
        const char* what;
    } dialogs[] = {{cm_SelectTimeZone, "Select Time Zone"},
                   {cm_About, "About"},
                   {cm_EditDatabase, "the location editor"},
                   {cm_UpdateFromSystemZones, "Update From System Zones"},
                   {cm_FindCity, "Find City"}};
    for (const auto& d : dialogs)
        RunCommand(d.command, [&](HWND dialog) {
            TestSupport::ProcessEvents();
            ExpectOnScreen(dialog, d.what);
            EndDialog(dialog, IDCANCEL);
        });

    // World View, beside the clock window where there is room, else where there is.
    SendMessage(Parent().HWindow, WM_SYSCOMMAND, cm_WorldView, 0);
    TestSupport::ProcessEvents();
    TWorldView* view = Parent().WorldViewWindow().Opened();
    ASSERT_NE(view, nullptr);
    ExpectOnScreen(view->HWindow, "World View");
    PostMessage(view->HWindow, WM_CLOSE, 0, 0);
    TestSupport::ProcessEvents();

    // The world map, below the clock window where there is room, else moved up.
    SendMessage(Parent().HWindow, WM_SYSCOMMAND, cm_WorldMap, 0);
    TestSupport::ProcessEvents();
    TWorldMap* map = Parent().WorldMapWindow().Opened();
    ASSERT_NE(map, nullptr);
    ExpectOnScreen(map->HWindow, "World Map");
    PostMessage(map->HWindow, WM_CLOSE, 0, 0);
    TestSupport::ProcessEvents();

    HelpRecorder::Stop();
    WinHelp(Parent().HWindow, kHelpFileName, HELP_INDEX, 1);
    TestSupport::ProcessEvents();
    ASSERT_TRUE(HelpViewerProbe::IsOpen());
    const RECT help = HelpViewerProbe::OuterRect();
    EXPECT_TRUE(Within(help, area_)) << "the help window at " << Text(help);
    HelpViewerProbe::Close();
}

INSTANTIATE_TEST_SUITE_P(Corners, ScreenFit,
                         ::testing::Values(FitCase{"TopLeft", Corner::TopLeft},
                                           FitCase{"Default", Corner::Default},
                                           FitCase{"BottomRight", Corner::BottomRight}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
