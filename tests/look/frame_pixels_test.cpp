// The grey look and the frames on real pixels, for the colour counts a screen
// may report: two 100 x 20 framed statics on a grey window, grabbed after paint.

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "look_fixture.h"
#include "resources/window_styles.h"

namespace {

constexpr ControlTemplate kFrameControls[] = {
    {102, "STATIC", "", 10, 10, 60, 12, WS_CHILD | WS_VISIBLE | SS_LEFT},
    {103, "STATIC", "", 10, 40, 60, 12, WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX},
};
constexpr DialogTemplate kFrameTemplate = {
    "FRAMETEST", 0, "Frames",       10, 10, 160, 110, WS_VISIBLE | WS_CAPTION | WS_SYSMENU, "",
    "",          0, kFrameControls, 2};

// Exact pixel rectangles, well inside the window and far enough apart that the
// frames cannot meet.
constexpr FramedWindow::Placement kRaisedAt{20, 20, 100, 20};
constexpr FramedWindow::Placement kSunkenAt{20, 70, 100, 20};

std::string Hex(std::uint32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%06X", c);
    return buffer;
}

using Expect = std::function<std::uint32_t(int dx, int dy)>;

// Every pixel of the rectangle [x0, x1] x [y0, y1] (relative to the control)
// has the expected colour; reports the first few that do not.
void ExpectArea(const ControlView& v, int x0, int x1, int y0, int y1, const Expect& expect,
                const char* what) {
    int wrong = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (!v.Inside(x, y)) {
                ADD_FAILURE() << what << ": (" << x << "," << y << ") is outside the picture";
                return;
            }
            const std::uint32_t want = expect(x, y);
            if (v.At(x, y) != want && ++wrong <= 3)
                ADD_FAILURE() << what << ": pixel (" << x << "," << y << ") is " << Hex(v.At(x, y))
                              << ", expected " << Hex(want);
        }
    }
    EXPECT_EQ(wrong, 0) << what;
}

Expect Solid(std::uint32_t c) {
    return [c](int, int) { return c; };
}

struct ColorCase {
    int colors;
    bool grey; // whether this count gives the grey look
};

void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << c.colors << " colours";
}

class FramePixels : public LookTest, public testing::WithParamInterface<ColorCase> {
  protected:
    static void SetUpTestSuite() { TestSupport::RegisterDialogTemplate(&kFrameTemplate); }
    static void TearDownTestSuite() { TestSupport::UnregisterDialogTemplate(&kFrameTemplate); }

    void SetUp() override {
        SetColorCount(GetParam().colors);
        picture_ = Show(new FramedWindow("FRAMETEST", &kRaisedAt, &kSunkenAt));
        ASSERT_GT(picture_.width, 0);
        raised_ = ViewOf(Dialog(), 102, picture_);
        sunken_ = ViewOf(Dialog(), 103, picture_);
        ASSERT_EQ(raised_.width, 100);
        ASSERT_EQ(raised_.height, 20);
        ASSERT_EQ(sunken_.width, 100);
        ASSERT_EQ(sunken_.height, 20);
    }

    // The pattern (or, on the plain look, the system's surface colour) over the
    // ring 5 to 8 pixels around the control: nothing of the frame lands there.
    void ExpectUntouchedRing(const ControlView& v, const Expect& surface) {
        ExpectArea(v, -8, v.width + 7, -8, -2, surface, "above the frame");
        ExpectArea(v, -8, v.width + 7, v.height + 5, v.height + 7, surface, "below the frame");
        ExpectArea(v, -8, -5, -8, v.height + 7, surface, "left of the frame");
        ExpectArea(v, v.width + 4, v.width + 7, -8, v.height + 7, surface, "right of the frame");
    }

    Expect Pattern(const ControlView& v) const {
        return [&v](int dx, int dy) { return v.Pattern(dx, dy); };
    }

    TestSupport::Picture picture_;
    ControlView raised_{}, sunken_{};
};

TEST_P(FramePixels, WindowSurface) {
    // A corner of the surface that no control or frame reaches.
    const int x0 = picture_.width - 16, y0 = picture_.height - 16;
    ASSERT_GT(x0, kRaisedAt.x + kRaisedAt.width + 8);
    const std::uint32_t first = picture_.At(x0, y0);
    int matchesPattern = 0, uniform = 0;
    for (int y = y0; y < picture_.height; ++y) {
        for (int x = x0; x < picture_.width; ++x) {
            matchesPattern += picture_.At(x, y) == PatternAt(x, y);
            uniform += picture_.At(x, y) == first;
        }
    }
    if (GetParam().grey) {
        EXPECT_EQ(matchesPattern, 16 * 16) << "the surface shows the grey pattern";
    } else {
        // The system's window colour (white, as the classic system colours
        // have it), not the grey look's light grey.
        EXPECT_EQ(uniform, 16 * 16) << "the surface keeps the system's one colour";
        EXPECT_NE(first, kLightGrey);
    }
}

TEST_P(FramePixels, RaisedFrame) {
    const ControlView& v = raised_; // R 100, B 20
    if (!GetParam().grey) {
        // A black outline from (0, 0) to (R + 2, B + 2), inclusive.
        ExpectArea(v, 0, 102, 0, 0, Solid(kBlack), "outline top");
        ExpectArea(v, 0, 102, 22, 22, Solid(kBlack), "outline bottom");
        ExpectArea(v, 0, 0, 0, 22, Solid(kBlack), "outline left");
        ExpectArea(v, 102, 102, 0, 22, Solid(kBlack), "outline right");
        const std::uint32_t surface = v.At(-8, -8);
        ExpectArea(v, -1, 103, -1, -1, Solid(surface), "just above the outline");
        ExpectArea(v, -1, 103, 23, 23, Solid(surface), "just below the outline");
        ExpectArea(v, 103, 103, -1, 23, Solid(surface), "just right of the outline");
        for (int x = 1; x <= 101; ++x)
            EXPECT_NE(v.At(x, 1), kBlack) << "inside the outline at x " << x;
        ExpectUntouchedRing(v, Solid(surface));
        return;
    }
    // The frame covers x -4 to 103 and y -1 to 24.
    ExpectUntouchedRing(v, Pattern(v));
    ExpectArea(v, -4, 100, -1, 0, Solid(kWhite), "white top band, two lines");
    ExpectArea(v, -4, -3, 1, 22, Solid(kWhite), "white left band, two columns");
    ExpectArea(v, -2, 103, 22, 22, Solid(kGrey), "grey bottom, inner line");
    ExpectArea(v, -3, 103, 23, 23, Solid(kGrey), "grey bottom, middle line");
    ExpectArea(v, -4, 103, 24, 24, Solid(kGrey), "grey bottom, outer line");
    ExpectArea(v, 101, 101, 1, 21, Solid(kGrey), "grey right, inner column");
    ExpectArea(v, 102, 102, 0, 21, Solid(kGrey), "grey right, middle column");
    ExpectArea(v, 103, 103, -1, 21, Solid(kGrey), "grey right, outer column");
    // Short diagonals where light meets dark.
    EXPECT_EQ(v.At(-4, 23), kWhite);
    EXPECT_EQ(v.At(-3, 22), kWhite);
    EXPECT_EQ(v.At(-3, 23), kGrey);
    EXPECT_EQ(v.At(101, -1), v.Pattern(101, -1));
    EXPECT_EQ(v.At(101, 0), v.Pattern(101, 0));
    // Rows 20 and 21 and column 100 stay unpainted: the pattern shows through.
    ExpectArea(v, -2, 100, 20, 21, Pattern(v), "rows between control and bottom frame");
    ExpectArea(v, 100, 100, 1, 21, Pattern(v), "column between control and right frame");
    ExpectArea(v, -2, -1, 1, 21, Pattern(v), "columns between left band and control");
    // The empty control itself is light grey below its first row.
    ExpectArea(v, 0, 99, 1, 19, Solid(kLightGrey), "the control's own background");
}

TEST_P(FramePixels, SunkenFrame) {
    const ControlView& v = sunken_; // R 100, B 20
    if (!GetParam().grey) {
        // A black outline from (0, 0) to (R + 1, B + 1), inclusive.
        ExpectArea(v, 0, 101, 0, 0, Solid(kBlack), "outline top");
        ExpectArea(v, 0, 101, 21, 21, Solid(kBlack), "outline bottom");
        ExpectArea(v, 0, 0, 0, 21, Solid(kBlack), "outline left");
        ExpectArea(v, 101, 101, 0, 21, Solid(kBlack), "outline right");
        const std::uint32_t surface = v.At(-8, -8);
        ExpectArea(v, -1, 102, -1, -1, Solid(surface), "just above the outline");
        ExpectArea(v, -1, 102, 22, 22, Solid(surface), "just below the outline");
        ExpectArea(v, 102, 102, -1, 22, Solid(surface), "just right of the outline");
        for (int x = 1; x <= 100; ++x)
            EXPECT_NE(v.At(x, 1), kBlack) << "inside the outline at x " << x;
        ExpectUntouchedRing(v, Solid(surface));
        return;
    }
    // The frame covers x -4 to 102 and y -1 to 22.
    ExpectUntouchedRing(v, Pattern(v));
    ExpectArea(v, -4, 100, -1, 1, Solid(kGrey), "grey top band, three lines");
    ExpectArea(v, -4, -2, 0, 20, Solid(kGrey), "grey left band, three columns");
    ExpectArea(v, -3, 101, 21, 21, Solid(kWhite), "white bottom, inner line");
    ExpectArea(v, -2, 102, 22, 22, Solid(kWhite), "white bottom, outer line");
    ExpectArea(v, 101, 101, 1, 22, Solid(kWhite), "white right, inner column");
    ExpectArea(v, 102, 102, 0, 22, Solid(kWhite), "white right, outer column");
    // Short diagonals where dark meets light.
    EXPECT_EQ(v.At(-4, 21), kGrey);
    EXPECT_EQ(v.At(-4, 22), v.Pattern(-4, 22));
    EXPECT_EQ(v.At(-3, 22), v.Pattern(-3, 22));
    EXPECT_EQ(v.At(101, -1), v.Pattern(101, -1));
    // Row 20 and column 100 stay unpainted.
    ExpectArea(v, -1, 100, 20, 20, Pattern(v), "row between control and bottom frame");
    ExpectArea(v, 100, 100, 2, 20, Pattern(v), "column between control and right frame");
    ExpectArea(v, -1, -1, 2, 20, Pattern(v), "column between left band and control");
    ExpectArea(v, 0, 99, 2, 19, Solid(kLightGrey), "the control's own background");
}

INSTANTIATE_TEST_SUITE_P(ColorCounts, FramePixels,
                         testing::Values(ColorCase{2, false}, ColorCase{4, false},
                                         ColorCase{-1, false}, ColorCase{16, true},
                                         ColorCase{256, true}),
                         [](const testing::TestParamInfo<ColorCase>& case_info) {
                             const int c = case_info.param.colors;
                             return c < 0 ? "minus" + std::to_string(-c) : std::to_string(c);
                         });

} // namespace
