// At a fractional scale factor (1.5 unless the run gives another) the window's
// 8 x 8 pattern is drawn in the screen's own pixels: one pixel in four white on a
// regular two-pixel grid, as at 1x, not the bitmap stretched into uneven stripes.
#include "tests/look/look_fixture.h"
#include "tests/scaled_look/scale_factor.h"

namespace {

class ScaledPattern : public LookTest {};

TEST_F(ScaledPattern, SurfaceKeepsTheTwoPixelGridInDevicePixels) {
    SetColorCount(256);
    const TestSupport::Picture p = Show(new FramedWindow("ORBIS"));
    RECT client{};
    GetClientRect(Dialog(), &client);
    ASSERT_NEAR(p.width, client.right * ScaleFactor(), 1.0) << "not grabbed at the scale factor";
    // A corner of the surface that no control reaches, in device pixels.
    const int size = 16, x0 = p.width - size - 2, y0 = p.height - size - 2;
    ASSERT_GT(x0, 0);
    ASSERT_GT(y0, 0);
    int white = 0;
    int phaseX = -1, phaseY = -1;
    bool onGrid = true;
    for (int y = y0; y < y0 + size; ++y)
        for (int x = x0; x < x0 + size; ++x) {
            const std::uint32_t rgb = p.At(x, y);
            ASSERT_TRUE(rgb == kWhite || rgb == kLightGrey) << x << "," << y;
            if (rgb != kWhite)
                continue;
            ++white;
            if (phaseX < 0) {
                phaseX = x % 2;
                phaseY = y % 2;
            }
            onGrid = onGrid && x % 2 == phaseX && y % 2 == phaseY;
        }
    EXPECT_EQ(white, size * size / 4);
    EXPECT_TRUE(onGrid) << "white pixels off the two-pixel grid";
}

} // namespace
