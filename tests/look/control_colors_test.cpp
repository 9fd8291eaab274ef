// The answer of the grey windows to WM_CTLCOLOR, per colour count and kind, and
// the one-time set-up behind it.

#include <cstdlib>
#include <ostream>
#include <string>

#include "dialogs/grey_dialog.h"
#include "look_fixture.h"
#include "resources/window_styles.h"

namespace {

// All three start with WS_BORDER, so the border test can see from which ones it was removed.
// FramedWindow treats 102 and 103 as framed statics and 104 as an ordinary one.
constexpr ControlTemplate kBorderControls[] = {
    {102, "STATIC", "framed", 10, 10, 60, 12, WS_CHILD | WS_VISIBLE | WS_BORDER | SS_LEFT},
    {103, "STATIC", "framed too", 10, 30, 60, 12, WS_CHILD | WS_VISIBLE | WS_BORDER | SS_LEFT},
    {104, "STATIC", "plain", 10, 50, 60, 12, WS_CHILD | WS_VISIBLE | WS_BORDER | SS_LEFT},
};
constexpr DialogTemplate kBorderTemplate = {
    "BORDERTEST", 0, "Borders",       10, 10, 100, 80, WS_VISIBLE | WS_CAPTION | WS_SYSMENU, "",
    "",           0, kBorderControls, 3};

struct CountCase {
    int reported;
    bool grey;
};

// A reported count is read as a signed 16-bit number: 8 or more is a colour screen.
TEST(ColorCount, EightOrMoreAsSigned16BitGivesTheGreyLook) {
    // The wrap-around cases keep only the low 16 bits: 32768 becomes -32768 and 65536 becomes 0,
    // both below 8, while 65544 becomes 8 and just qualifies.
    const CountCase cases[] = {
        {2, false},  {4, false},    {7, false},     {8, true},      {16, true},    {256, true},
        {-1, false}, {32767, true}, {32768, false}, {65536, false}, {65544, true}, {0, false},
    };
    for (const CountCase& c : cases)
        EXPECT_EQ(IsColorCount(c.reported), c.grey) << c.reported;
}

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of CountCase;
// without it a failure would show the parameter as raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.reported << " colours";
}

class ControlColors : public LookTest, public testing::WithParamInterface<CountCase> {
  protected:
    // The template is registered once for all parameters and must be there before a test shows a
    // window by the name BORDERTEST.
    static void SetUpTestSuite() { TestSupport::RegisterDialogTemplate(&kBorderTemplate); }
    static void TearDownTestSuite() { TestSupport::UnregisterDialogTemplate(&kBorderTemplate); }
};

TEST_P(ControlColors, SetUpReadsTheScreenAndAlwaysMakesTheBrush) {
    SetColorCount(GetParam().reported);
    EXPECT_EQ(ColorDisplay, GetParam().grey);
    EXPECT_NE(DialogBrush, 0) << "the pattern brush exists whatever the colour count";
}

TEST_P(ControlColors, AnswerPerKind) {
    SetColorCount(GetParam().reported);
    Show(new FramedWindow("BORDERTEST"));
    ASSERT_NE(Dialog(), nullptr);
    const HBRUSH lightGrey = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    // If the two brushes were the same, the check per kind below could not tell which one was
    // returned.
    ASSERT_NE(lightGrey, DialogBrush);
    for (int kind = CTLCOLOR_MSGBOX; kind <= CTLCOLOR_STATIC; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        HDC dc = GetDC(GetDlgItem(Dialog(), 104));
        ASSERT_NE(dc, 0);
        // An unlikely background colour, so that both a change to light grey and no change at all
        // can be recognised afterwards.
        const COLORREF marker = RGB(1, 2, 3);
        SetBkColor(dc, marker);
        const COLORREF text = GetTextColor(dc);
        // The low word of the last argument carries the control's number and the high word the
        // kind being asked about.
        const LRESULT answer = SendMessage(Dialog(), WM_CTLCOLOR, dc, MAKELONG(104, kind));
        if (GetParam().grey) {
            // Only the dialog surface gets the pattern brush; the other kinds get the stock light
            // grey one.
            const HBRUSH want = kind == CTLCOLOR_DLG ? DialogBrush : lightGrey;
            EXPECT_EQ(answer, static_cast<LRESULT>(want));
            EXPECT_EQ(HIWORD(static_cast<std::uint32_t>(answer)), 0);
            EXPECT_EQ(GetBkColor(dc), RGB(192, 192, 192));
        } else {
            EXPECT_EQ(answer, 0) << "the system chooses the colours";
            EXPECT_EQ(GetBkColor(dc), marker) << "the context is left alone";
        }
        EXPECT_EQ(GetTextColor(dc), text) << "the text colour is never touched";
        ReleaseDC(GetDlgItem(Dialog(), 104), dc);
    }
}

// The frame is a framed static's only border: its set-up takes WS_BORDER off,
// and leaves an ordinary static's border alone.
TEST_P(ControlColors, FramedStaticsDropTheirBorder) {
    SetColorCount(GetParam().reported);
    Show(new FramedWindow("BORDERTEST"));
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(GetWindowLong(GetDlgItem(Dialog(), 102), GWL_STYLE) & WS_BORDER, 0u);
    EXPECT_EQ(GetWindowLong(GetDlgItem(Dialog(), 103), GWL_STYLE) & WS_BORDER, 0u);
    EXPECT_EQ(GetWindowLong(GetDlgItem(Dialog(), 104), GWL_STYLE) & WS_BORDER, WS_BORDER);
    // The other style bits must survive: clearing the whole style would also pass the border
    // checks.
    EXPECT_NE(GetWindowLong(GetDlgItem(Dialog(), 102), GWL_STYLE) & WS_VISIBLE, 0u);
}

INSTANTIATE_TEST_SUITE_P(ColorCounts, ControlColors,
                         testing::Values(CountCase{2, false}, CountCase{4, false},
                                         CountCase{-1, false}, CountCase{16, true},
                                         CountCase{256, true}),
                         [](const testing::TestParamInfo<CountCase>& case_info) {
                             // Test names may not contain a minus sign, so -1 becomes "minus1".
                             const int c = case_info.param.reported;
                             return c < 0 ? "minus" + std::to_string(-c) : std::to_string(c);
                         });

// The clean-up runs before exit handlers installed earlier and deletes the
// brush; run in a fresh process so that it is the first set-up there.
HBRUSH brushSeenByEarlierHandler = 1;
// Records what an older handler sees. The variable starts at 1, so a handler that never ran fails
// the test just as one that still saw a brush does.
void EarlierHandler() {
    brushSeenByEarlierHandler = DialogBrush;
}

TEST(AppearanceExit, CleanUpDeletesTheBrushBeforeEarlierHandlersRun) {
    // The threadsafe style starts the test program anew for the child, so no brush or handler from
    // earlier tests is inherited, as it would be with a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if a brush was made, the older handler saw 0, and deleting the
    // old handle again fails. The order of installation matters: EarlierHandler goes in before
    // SetUpAppearance, so it must run after the clean-up.
    EXPECT_EXIT(
        {
            InstallExitHandler(EarlierHandler);
            SetUpAppearance();
            const HBRUSH made = DialogBrush;
            RunExitHandlers();
            const bool deleted = !DeleteObject(made); // already gone: nothing to delete
            std::exit(made != 0 && brushSeenByEarlierHandler == 0 && deleted ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
