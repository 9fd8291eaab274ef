// Frame plans over many control sizes: what the pixel tests cannot sweep.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

// Where the screen stretches its pixels the colour frames hold their fill: every
// pixel inside their inner lines is painted (by the frame or light grey), none
// of the client area is painted light grey over its text, and the frame's own
// lines are those of 1x.
TEST(FramePlan, ScaledFramesFillWhatLiesBetweenClientAndFrame) {
    struct Style {
        FrameStyle style;
        Extent inside; // the area inside the inner lines, relative to R and B
    };
    const Style styles[] = {{FrameStyle::Raised, {-2, 1, 0, 1}},
                            {FrameStyle::Sunken, {-1, 2, 0, 0}}};
    for (const Style& s : styles) {
        for (int r : {1, 2, 7, 100}) {
            for (int b : {1, 2, 10, 20}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(s.style)) + " " + std::to_string(r) +
                             "x" + std::to_string(b));
                const FramePlan flat = PlanFrame(s.style, true, r, b);
                const FramePlan scaled = PlanFrame(s.style, true, r, b, true);
                ASSERT_LE(scaled.count, static_cast<int>(std::size(scaled.fills)));
                // The 1x fills come last, unchanged, so they paint over the rest.
                const int extra = scaled.count - flat.count;
                ASSERT_GT(extra, 0);
                for (int i = 0; i < flat.count; ++i) {
                    const FrameFill& a = flat.fills[i];
                    const FrameFill& c = scaled.fills[extra + i];
                    EXPECT_EQ(std::vector<int>({a.stockBrush, a.x, a.y, a.width, a.height}),
                              std::vector<int>({c.stockBrush, c.x, c.y, c.width, c.height}));
                }
                // Paint the plan on a grid around the control.
                const int ox = 8, oy = 8, gw = r + 16, gh = b + 16;
                std::vector<int> grid(static_cast<std::size_t>(gw * gh), -1);
                for (int i = 0; i < scaled.count; ++i) {
                    const FrameFill& f = scaled.fills[i];
                    ASSERT_GT(f.width, 0);
                    ASSERT_GT(f.height, 0);
                    for (int y = f.y; y < f.y + f.height; ++y)
                        for (int x = f.x; x < f.x + f.width; ++x) {
                            const bool client = x >= 0 && y >= 0 && x < r && y < b;
                            EXPECT_FALSE(client && f.stockBrush == LTGRAY_BRUSH)
                                << "the client's own pixel (" << x << "," << y << ")";
                            grid[static_cast<std::size_t>((y + oy) * gw + x + ox)] = f.stockBrush;
                        }
                }
                for (int y = s.inside.top; y < b + s.inside.bottom + 1; ++y)
                    for (int x = s.inside.left; x < r + s.inside.right + 1; ++x) {
                        const bool client = x >= 0 && y >= 0 && x < r && y < b;
                        if (!client) {
                            EXPECT_NE(grid[static_cast<std::size_t>((y + oy) * gw + x + ox)], -1)
                                << "(" << x << "," << y << ") is left to the pattern";
                        }
                    }
            }
        }
    }
}

} // namespace
