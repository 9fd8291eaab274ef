// How the desktop knows the program: its desktop entry's name, and the globe-and-
// clock icon on every window (the help window too, which has no class of its own).
#include <algorithm>
#include <cstdint>

#include "clock_fixture.h"

namespace {

class DesktopIdentityTest : public ClockWindowTest {};

int OpaquePixels(const std::vector<std::uint32_t>& pixels) {
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(),
                                          [](std::uint32_t p) { return (p >> 24) == 0xFF; }));
}

TEST_F(DesktopIdentityTest, ProgramNamesItsDesktopEntry) {
    Start();
    EXPECT_EQ(TestSupport::DesktopFileName(), HORALUX_APP_ID);
}

TEST_F(DesktopIdentityTest, EveryWindowShowsTheProgramIcon) {
    Start();
    const std::vector<std::uint32_t> icon = TestSupport::IconPixels(Window(), 32);
    ASSERT_EQ(icon.size(), 32u * 32u);
    EXPECT_GT(OpaquePixels(icon), 32 * 32 / 2) << "the icon is mostly transparent";
    EXPECT_EQ(TestSupport::IconPixels(nullptr, 32), icon) << "the program's own icon differs";

    // The real help viewer, not the recorder.
    HelpRecorder::Stop();
    SysCommand(cm_Help);
    ASSERT_TRUE(HelpViewerProbe::IsOpen());
    EXPECT_EQ(HelpViewerProbe::IconPixels(32), icon);
    HelpViewerProbe::Close();
}

} // namespace
