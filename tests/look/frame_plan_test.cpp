// Frame plans over many control sizes: what the pixel tests cannot sweep.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dialogs/framed_static.h"
#include "platform/window/gdi.h"

namespace {

// With inclusive edges, a control 100 wide covers columns 0 to 99, and r + 3 is column 103.
struct Extent {
    int left, top, right, bottom; // inclusive, relative to the control
};

// The bounding box of a plan's fills; gaps between them do not show. It starts inside out, with
// edges far beyond the sizes tested, so the first fill sets all four. An empty plan would return
// that inverted box.
Extent Covered(const FramePlan& plan) {
    Extent e{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (int i = 0; i < plan.count; ++i) {
        const FrameFill& f = plan.fills[i];
        e.left = std::min(e.left, f.x);
        e.top = std::min(e.top, f.y);
        // The last column covered, not the one after it: a fill at x -4 with width 105 ends at
        // 100.
        e.right = std::max(e.right, f.x + f.width - 1);
        e.bottom = std::max(e.bottom, f.y + f.height - 1);
    }
    return e;
}

// Every frame stays inside the 8-pixel margin a control's paint context
// reaches, costs at most eight fills with stock brushes, and spans the extent
// its style gives it, whatever the control's size.
TEST(FramePlan, StaysWithinTheControlsMarginForAnySize) {
    struct Style {
        FrameStyle style;
        bool color;
        Extent (*expected)(int r, int b);
        int brushes[2]; // the stock brushes it may use
    };
    // For a 100 x 20 control the right and bottom edges come to 103, 24 and 102, 22 in colour, and
    // to 102, 22 and 101, 21 on the plain look. The plain styles name black twice because the
    // brush check compares with both slots.
    const Style styles[] = {
        {FrameStyle::Raised,
         true,
         [](int r, int b) {
             return Extent{-4, -1, r + 3, b + 4};
         },
         {WHITE_BRUSH, GRAY_BRUSH}},
        {FrameStyle::Sunken,
         true,
         [](int r, int b) {
             return Extent{-4, -1, r + 2, b + 2};
         },
         {WHITE_BRUSH, GRAY_BRUSH}},
        {FrameStyle::Raised,
         false,
         [](int r, int b) {
             return Extent{0, 0, r + 2, b + 2};
         },
         {BLACK_BRUSH, BLACK_BRUSH}},
        {FrameStyle::Sunken,
         false,
         [](int r, int b) {
             return Extent{0, 0, r + 1, b + 1};
         },
         {BLACK_BRUSH, BLACK_BRUSH}},
    };
    for (const Style& s : styles) {
        // Sizes down to 1 are where a fill length computed by subtraction would first drop to zero
        // or below.
        for (int r : {1, 2, 7, 100, 300}) {
            for (int b : {1, 2, 10, 20, 52}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(s.style)) +
                             (s.color ? " colour " : " plain ") + std::to_string(r) + "x" +
                             std::to_string(b));
                const FramePlan plan = PlanFrame(s.style, s.color, r, b);
                // Both limits are checked before the fills are used, since Covered has no
                // meaningful answer for an empty plan.
                ASSERT_GT(plan.count, 0);
                ASSERT_LE(plan.count, 8);
                const Extent got = Covered(plan);
                const Extent want = s.expected(r, b);
                EXPECT_EQ(got.left, want.left);
                EXPECT_EQ(got.top, want.top);
                EXPECT_EQ(got.right, want.right);
                EXPECT_EQ(got.bottom, want.bottom);
                EXPECT_GE(got.left, -8);
                EXPECT_GE(got.top, -8);
                // The control ends at column r - 1, so a margin of 8 pixels ends at r + 7.
                EXPECT_LE(got.right, r + 7);
                EXPECT_LE(got.bottom, b + 7);
                for (int i = 0; i < plan.count; ++i) {
                    const FrameFill& f = plan.fills[i];
                    EXPECT_GT(f.width, 0);
                    EXPECT_GT(f.height, 0);
                    EXPECT_TRUE(f.stockBrush == s.brushes[0] || f.stockBrush == s.brushes[1]);
                }
            }
        }
    }
}

} // namespace
