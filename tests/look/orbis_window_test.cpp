// The clock window's template in a grey window with its framed statics, and a
// grey modal dialog, checked on the grabbed pixels: where the controls stand,
// the surface pattern, the light-grey control backgrounds and the frames.

#include <ostream>
#include <string>
#include <vector>

#include "dialogs/grey_dialog.h"
#include "look_fixture.h"
#include "resources/dialog_template.h"
#include "tests/support/rects.h"

namespace {

// Template coordinates are dialog units, which MapDialogRect scales by the font of the given
// dialog, so the window must exist before this is called. Right and bottom are formed in dialog
// units first, so each edge is mapped from its own position and not from a rounded width added to
// a rounded left.
RECT TemplateRectInPixels(HWND dialog, const ControlTemplate& c) {
    RECT r{c.x, c.y, c.x + c.cx, c.y + c.cy};
    MapDialogRect(dialog, &r);
    return r;
}

// Counts the pixels of [x0, x1) x [y0, y1) that differ from the surface pattern.
int OffPattern(const TestSupport::Picture& p, int x0, int x1, int y0, int y1) {
    int off = 0;
    // Both ranges are half open in window client pixels; an empty or reversed range reads nothing
    // and gives 0.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            off += p.At(x, y) != PatternAt(x, y);
    return off;
}

// Pattern has no fixed colour: CheckProbes works it out for each point from its place in the
// window, because the dots are aligned to the window and not to the control.
enum class Want { White, Grey, Pattern };
// Client columns run from 0 to R - 1, so dx = R is the first column to the right of the control
// and dx = -1 the first to its left; rows go the same way with B.
struct Probe {
    int dx, dy; // relative to the control, in terms of R and B below
    Want want;
    const char* where;
};

// Reads go straight to the picture without asking ControlView::Inside, so the frame and the margin
// probed around it must lie within the grabbed window. The picture the view points to must still
// be alive.
void CheckProbes(const ControlView& v, const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
        const std::uint32_t want = p.want == Want::White  ? kWhite
                                   : p.want == Want::Grey ? kGrey
                                                          : v.Pattern(p.dx, p.dy);
        EXPECT_EQ(v.At(p.dx, p.dy), want) << p.where << " at (" << p.dx << "," << p.dy << ")";
    }
}

// Light falls from the upper left: white on top and left, grey on the right and bottom. With R =
// 100 and B = 20 the right side starts along a diagonal, grey at (103,-1), (102,0) and (101,1),
// with surface showing at (101,-1). Below, rows 20 and 21 stay unpainted, the grey lines include
// rows 22 and 24, and row 25 is surface again.
std::vector<Probe> RaisedProbes(int R, int B) {
    return {
        {-4, -1, Want::White, "top band, outer left end"},
        {R, -1, Want::White, "top band, right end"},
        {R + 1, -1, Want::Pattern, "gap at the upper right diagonal"},
        {R + 3, -1, Want::Grey, "right outer column, top"},
        {R + 2, 0, Want::Grey, "right middle column, top"},
        {R + 1, 1, Want::Grey, "right inner column, top"},
        {R, 1, Want::Pattern, "unpainted column beside the control"},
        {-4, B + 3, Want::White, "left band, bottom end"},
        {-3, B + 3, Want::Grey, "lower left diagonal"},
        {-4, B + 4, Want::Grey, "bottom outer line, left end"},
        {R + 3, B + 4, Want::Grey, "bottom outer line, right end"},
        {R / 2, B, Want::Pattern, "unpainted row under the control"},
        {R / 2, B + 1, Want::Pattern, "second unpainted row"},
        {R / 2, B + 2, Want::Grey, "bottom inner line"},
        {R / 2, B + 5, Want::Pattern, "below the frame"},
        {-5, B / 2, Want::Pattern, "left of the frame"},
    };
}

// The colours of the raised frame change places, and the frame is thinner: its right side ends at
// column R + 2 and its bottom at row B + 2, against R + 3 and B + 4. The top band reaches down to
// row 1, which is why the display line's background is checked from row 2 on.
std::vector<Probe> SunkenProbes(int R, int B) {
    return {
        {-4, -1, Want::Grey, "top band, outer left end"},
        {R, 1, Want::Grey, "top band, right end"},
        {R + 1, -1, Want::Pattern, "gap at the upper right diagonal"},
        {R + 2, 0, Want::White, "right outer column, top"},
        {R + 1, 1, Want::White, "right inner column, top"},
        {R, 2, Want::Pattern, "unpainted column beside the control"},
        {-4, B + 1, Want::Grey, "left band, bottom end"},
        {-3, B + 1, Want::White, "lower left diagonal"},
        {-3, B + 2, Want::Pattern, "lower left corner"},
        {-2, B + 2, Want::White, "bottom outer line, left end"},
        {R + 2, B + 2, Want::White, "bottom outer line, right end"},
        {R / 2, B, Want::Pattern, "unpainted row under the control"},
        {R / 2, B + 1, Want::White, "bottom inner line"},
        {R / 2, B + 3, Want::Pattern, "below the frame"},
        {R + 3, B / 2, Want::Pattern, "right of the frame"},
    };
}

class OrbisLook : public LookTest {};

TEST_F(OrbisLook, ControlsStandWhereTheTemplatePutsThemAndNothingOverlaps) {
    // The colour count comes before Show, so that the appearance set-up has already run for 256
    // colours when the window is made.
    SetColorCount(256);
    const TestSupport::Picture picture = Show(new FramedWindow("ORBIS"));
    // Show records a failure and returns an empty picture when the window can't be made. Dialog()
    // is then null, and this assertion ends the test before anything is read from it.
    ASSERT_NE(Dialog(), nullptr);
    const DialogTemplate* t = FindDialogTemplate("ORBIS");
    ASSERT_NE(t, nullptr);

    // The rectangle starts at 0,0, so after mapping its right and bottom are the width and height
    // the client area must have.
    RECT whole{0, 0, t->cx, t->cy};
    MapDialogRect(Dialog(), &whole);
    EXPECT_EQ(picture.width, whole.right);
    EXPECT_EQ(picture.height, whole.bottom);

    // Each control's rectangle, grown by its frame where it has one.
    std::vector<RECT> taken;
    for (int i = 0; i < t->controlCount; ++i) {
        const ControlTemplate& c = t->controls[i];
        SCOPED_TRACE("control " + std::to_string(c.id));
        const RECT want = TemplateRectInPixels(Dialog(), c);
        RECT got = WindowRectInClient(Dialog(), GetDlgItem(Dialog(), c.id));
        EXPECT_EQ(Describe(got), Describe(want));
        // RECT's right and bottom are exclusive while the probes name painted pixels: the raised
        // frame's last column R + 3 and last row B + 4 become right + 4 and bottom + 5. These
        // numbers must follow RaisedProbes.
        if (c.id == 102)
            got = RECT{got.left - 4, got.top - 1, got.right + 4, got.bottom + 5};
        // Same reckoning for the sunken frame: last column R + 2 and last row B + 2 give + 3 on
        // both sides.
        if (c.id == 103)
            got = RECT{got.left - 4, got.top - 1, got.right + 3, got.bottom + 3};
        EXPECT_GE(got.left, 0);
        EXPECT_GE(got.top, 0);
        EXPECT_LE(got.right, picture.width) << "clipped on the right";
        EXPECT_LE(got.bottom, picture.height) << "clipped at the bottom";
        // Each rectangle is compared with those before it and added only afterwards, so every pair
        // is tested once and none against itself.
        for (const RECT& other : taken)
            EXPECT_FALSE(Overlap(got, other)) << Describe(got) << " meets " << Describe(other);
        taken.push_back(got);
    }
}

TEST_F(OrbisLook, GreySurfaceControlsAndFrames) {
    SetColorCount(256);
    const TestSupport::Picture picture = Show(new FramedWindow("ORBIS"));
    ASSERT_NE(Dialog(), nullptr);
    const ControlView raised = ViewOf(Dialog(), 102, picture);
    const ControlView sunken = ViewOf(Dialog(), 103, picture);
    const RECT close = WindowRectInClient(Dialog(), GetDlgItem(Dialog(), 2));
    const RECT list = WindowRectInClient(Dialog(), GetDlgItem(Dialog(), 101));

    // The surface between the Close button and the display line, right of the
    // instruction's frame, and the strip left of the search list.
    const int x0 = raised.originX + raised.width + 5;
    // The raised frame ends at column originX + R + 3, so x0 leaves one column spare: origin 10
    // and width 100 put the frame's end at 113 and x0 at 115. The lower bound is exclusive and
    // stops short of the sunken frame, whose top row is originY - 1.
    EXPECT_EQ(OffPattern(picture, x0, picture.width, close.bottom + 2, sunken.originY - 3), 0);
    EXPECT_EQ(OffPattern(picture, 0, list.left - 1, list.top, picture.height), 0);
    EXPECT_EQ(OffPattern(picture, 0, picture.width, picture.height - 3, picture.height), 0)
        << "the bottom edge of the window";

    // The empty display line is light grey inside its frame.
    for (int y = 2; y < sunken.height; ++y)
        for (int x = 0; x < sunken.width; ++x)
            ASSERT_EQ(sunken.At(x, y), kLightGrey) << "display line at (" << x << "," << y << ")";

    // The instruction: dark text on light grey, never on the white-dotted pattern.
    int grey = 0, white = 0, total = 0;
    // Row 0, next to the frame's top band, is left out of the count.
    for (int y = 1; y < raised.height; ++y) {
        for (int x = 0; x < raised.width; ++x) {
            grey += raised.At(x, y) == kLightGrey;
            white += raised.At(x, y) == kWhite;
            ++total;
        }
    }
    // Text pixels may have any colour but white, so the text is judged by the background. For a
    // control of 200 by 41 pixels 8000 are counted, and between 4001 and 7999 of them must be
    // light grey: mostly background, yet with something drawn on it.
    EXPECT_EQ(white, 0);
    EXPECT_GT(grey, total / 2);
    EXPECT_LT(grey, total) << "the instruction's text is drawn";

    // The search list's empty list shows light grey.
    EXPECT_EQ(picture.At((list.left + list.right) / 2, list.bottom - 6), kLightGrey);

    CheckProbes(raised, RaisedProbes(raised.width, raised.height));
    CheckProbes(sunken, SunkenProbes(sunken.width, sunken.height));
}

// A modal grey dialog: the zone dialog's template with its sunken static 301.
class ZoneLikeDialog : public TGreyDialog {
  public:
    // The static is attached by its id while the dialog object is built, before ExecDialog makes
    // the window.
    ZoneLikeDialog() : TGreyDialog(nullptr, "TimeZones") { new TSunkenStatic(this, 301, 0); }
};

struct DialogCase {
    int colors;
    bool grey;
};

// googletest finds this by argument-dependent lookup, so it must stay in DialogCase's namespace;
// otherwise a failing case is printed as raw bytes.
void PrintTo(const DialogCase& c, std::ostream* os) {
    *os << c.colors << " colours";
}

class GreyDialogLook : public LookTest, public testing::WithParamInterface<DialogCase> {};

TEST_P(GreyDialogLook, ModalDialogGetsTheSameLook) {
    SetColorCount(GetParam().colors);
    TestSupport::Picture picture;
    ControlView sunken{};
    RECT listRect{}, okRect{};
    HWND seen = nullptr;
    // ExecDialog does not return while the dialog is up, so the picture and rectangles are taken
    // from a delayed call inside its modal loop. They go into locals captured by reference,
    // because the dialog's controls can't be measured once it has closed.
    TestSupport::RunLater(50, [&] {
        seen = TestSupport::CurrentModalWindow();
        if (seen == nullptr)
            return;
        // Painting must be finished before the grab, or the picture could show a half-drawn
        // dialog.
        UpdateWindow(seen);
        TestSupport::ProcessEvents();
        picture = TestSupport::Grab(seen);
        sunken = ViewOf(seen, 301, picture);
        listRect = WindowRectInClient(seen, GetDlgItem(seen, 102));
        okRect = WindowRectInClient(seen, GetDlgItem(seen, 1));
        // This value comes back as ExecDialog's result, which shows that the dialog was ended here
        // and not in another way.
        EndDialog(seen, IDCANCEL);
    });
    const int result = GetApplication()->ExecDialog(new ZoneLikeDialog);
    ASSERT_NE(seen, nullptr) << "the dialog did not show";
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_GT(picture.width, 0);
    // A ControlView only borrows its picture, so it must point at the local that outlives the
    // delayed call.
    sunken.picture = &picture;

    // The surface left of the OK button, below the list.
    const int off = OffPattern(picture, 0, okRect.left - 1, listRect.bottom + 2, picture.height);
    const std::uint32_t listMiddle =
        picture.At((listRect.left + listRect.right) / 2, (listRect.top + listRect.bottom) / 2);
    if (GetParam().grey) {
        EXPECT_EQ(off, 0);
        EXPECT_EQ(listMiddle, kLightGrey) << "the empty zone list";
        CheckProbes(sunken, SunkenProbes(sunken.width, sunken.height));
    } else {
        // No single solid colour passes for the pattern: even plain light grey differs from it on
        // the white dots, one pixel in four.
        EXPECT_GT(off, 0) << "no pattern on the plain look";
        EXPECT_NE(listMiddle, kLightGrey);
        // With two colours the frame is black both at the client area's first pixel and at the
        // second column and row beyond its lower right.
        EXPECT_EQ(sunken.At(0, 0), kBlack);
        EXPECT_EQ(sunken.At(sunken.width + 1, sunken.height + 1), kBlack);
    }
}

INSTANTIATE_TEST_SUITE_P(ColorCounts, GreyDialogLook,
                         testing::Values(DialogCase{2, false}, DialogCase{256, true}),
                         [](const testing::TestParamInfo<DialogCase>& case_info) {
                             // The cases are named 2 and 256; googletest needs unique names, so a
                             // second case with the same count would need another scheme.
                             return std::to_string(case_info.param.colors);
                         });

} // namespace

namespace {

// The instruction's four wrapped lines fit its control: the lowest row is
// still background, so no descender of the last line is cut off.
TEST_F(OrbisLook, InstructionTextIsNotClipped) {
    SetColorCount(256);
    const TestSupport::Picture picture = Show(new FramedWindow("ORBIS"));
    ASSERT_NE(Dialog(), nullptr);
    const ControlView v = ViewOf(Dialog(), 102, picture);
    // Anything but the exact background colour counts as ink, so the faint edge pixels of smoothed
    // letters are caught too.
    int inked = 0;
    for (int x = 0; x < v.width; ++x)
        inked += v.At(x, v.height - 1) != kLightGrey;
    EXPECT_EQ(inked, 0) << "text reaches the control's bottom row";
}

} // namespace
