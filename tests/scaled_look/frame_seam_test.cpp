// The framed statics at a fractional scale factor: around each one, between its
// client area and the surface beyond its frame, every screen pixel is one of the
// look's own colours (the pattern's white and light grey, the frame's grey, white
// and black), so frames and pattern join as at 1x and 2x, without the faint
// half-covered pixels of a fill whose edge falls inside a pixel, and the
// pattern's white dots stay on the surface's two-pixel grid.
#include <cmath>
#include <cstdio>
#include <string>

#include "tests/look/look_fixture.h"
#include "tests/scaled_look/scale_factor.h"

namespace {

class FrameSeams : public LookTest {};

std::string Hex(std::uint32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%06X", c);
    return buffer;
}

TEST_F(FrameSeams, FramesAndPatternMeetOnWholePixels) {
    SetColorCount(256);
    const double scale = ScaleFactor();
    Show(new FramedWindow("ORBIS"));
    // The line with a text (its opaque background reaches the client's edges).
    SetWindowText(GetDlgItem(Dialog(), 103), "The time in Albany, NY is 1:00PM");
    const TestSupport::Picture p = TestSupport::Grab(Dialog());
    ASSERT_GT(p.width, 0);
    auto device = [scale](int logical) { return static_cast<int>(std::lround(logical * scale)); };
    for (int id : {102, 103}) {
        const ControlView v = ViewOf(Dialog(), id, p);
        // The client area on the screen, and the ring around it that holds the
        // frame and the pattern next to it (the frames reach 5 pixels out).
        const int left = device(v.originX), top = device(v.originY);
        const int right = device(v.originX + v.width), bottom = device(v.originY + v.height);
        const int reach = device(7);
        int foreign = 0, offGrid = 0;
        for (int y = top - reach; y < bottom + reach; ++y)
            for (int x = left - reach; x < right + reach; ++x) {
                ASSERT_TRUE(x >= 0 && y >= 0 && x < p.width && y < p.height) << id;
                if (x >= left && x < right && y >= top && y < bottom)
                    continue;
                const std::uint32_t c = p.At(x, y);
                if (c != kWhite && c != kLightGrey && c != kGrey && c != kBlack) {
                    if (++foreign <= 3)
                        ADD_FAILURE() << id << ": pixel (" << x << "," << y << ") is " << Hex(c)
                                      << " at scale " << scale;
                    continue;
                }
                // A white dot alone in light grey belongs to the pattern.
                const bool dot = c == kWhite && p.At(x - 1, y) == kLightGrey &&
                                 p.At(x + 1, y) == kLightGrey && p.At(x, y - 1) == kLightGrey &&
                                 p.At(x, y + 1) == kLightGrey;
                if (dot && PatternAt(x, y) != kWhite && ++offGrid <= 3)
                    ADD_FAILURE() << id << ": a pattern dot off the grid at (" << x << "," << y
                                  << ")";
            }
        EXPECT_EQ(foreign, 0) << id << " at scale " << scale;
        EXPECT_EQ(offGrid, 0) << id << " at scale " << scale;
    }
}

} // namespace
