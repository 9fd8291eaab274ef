// Every kind of control at a fractional scale factor, on a window whose surface
// is painted a colour no control uses: inside a control's frame, or within a
// control drawn by the window system, no pixel shows that surface. A seam there
// would show the dotted pattern between border and fill.
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "resources/window_styles.h"
#include "tests/look/look_fixture.h"
#include "tests/scaled_look/scale_factor.h"

namespace {

constexpr std::uint32_t kSurface = 0xFF00FF; // the test's surface: magenta
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;

enum Id {
    kRaised = 102, // the window's framed statics (FramedWindow)
    kSunken = 103,
    kEdit = 110,
    kList = 111,
    kSimpleCombo = 112,
    kDropDown = 113,
    kDropList = 114,
    kPush = 115,
    kDefault = 116,
    kCheck = 117,
    kRadio = 118,
};

constexpr ControlTemplate kKindControls[] = {
    {kRaised, "STATIC", "Raised text", 8, 8, 90, 20, kChild | SS_LEFT},
    {kSunken, "STATIC", "The time in Albany, NY is 1:00PM", 8, 36, 150, 10,
     kChild | SS_CENTER | SS_NOPREFIX},
    {kEdit, "EDIT", "Field", 8, 54, 80, 12, kChild | ES_LEFT | WS_BORDER | WS_TABSTOP},
    {kList, "LISTBOX", "", 8, 72, 80, 40,
     kChild | LBS_NOTIFY | LBS_HASSTRINGS | WS_BORDER | WS_VSCROLL | WS_TABSTOP},
    {kSimpleCombo, "COMBOBOX", "", 100, 54, 80, 60,
     kChild | CBS_SIMPLE | CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP},
    {kDropDown, "COMBOBOX", "", 8, 120, 80, 60, kChild | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP},
    {kDropList, "COMBOBOX", "", 100, 120, 80, 60,
     kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {kPush, "BUTTON", "&Push", 8, 140, 50, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {kDefault, "BUTTON", "OK", 64, 140, 50, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {kCheck, "BUTTON", "&Check box", 120, 140, 70, 12, kChild | BS_AUTOCHECKBOX | WS_TABSTOP},
    {kRadio, "BUTTON", "&Radio button", 120, 156, 70, 12, kChild | BS_RADIOBUTTON | WS_TABSTOP},
};
constexpr DialogTemplate kKindTemplate = {"SEAMKINDS",
                                          0,
                                          "Kinds",
                                          10,
                                          10,
                                          200,
                                          176,
                                          WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                                          "",
                                          "",
                                          0,
                                          kKindControls,
                                          static_cast<int>(std::size(kKindControls))};

std::string Hex(std::uint32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%06X", c);
    return buffer;
}

struct KindCase {
    const char* name;
    int id;
    // For a framed static: the logical rectangle inside its frame's lines,
    // relative to the control's client area and its size R x B; the frame's
    // own staggered corners lie outside it. Otherwise the control's own rectangle.
    bool framed;
    int left, top, right, bottom; // added to 0, 0, R, B
};
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

class ControlSeams : public LookTest, public ::testing::WithParamInterface<KindCase> {
  protected:
    void SetUp() override {
        TestSupport::RegisterDialogTemplate(&kKindTemplate);
        SetColorCount(256);
        pattern_ = DialogBrush;
        DialogBrush = CreateSolidBrush(RGB(255, 0, 255));
    }
    void TearDown() override {
        LookTest::TearDown();
        DeleteObject(DialogBrush);
        DialogBrush = pattern_;
        TestSupport::UnregisterDialogTemplate(&kKindTemplate);
    }
    HBRUSH pattern_ = 0;
};

TEST_P(ControlSeams, NoSurfaceShowsInsideTheControl) {
    const KindCase& c = GetParam();
    const double scale = ScaleFactor();
    const TestSupport::Picture p = Show(new FramedWindow("SEAMKINDS"));
    ASSERT_GT(p.width, 0);
    HWND control = GetDlgItem(Dialog(), c.id);
    SendMessage(GetDlgItem(Dialog(), kList), LB_ADDSTRING, 0,
                reinterpret_cast<LPARAM>("Albany, NY"));
    ASSERT_NE(control, nullptr);
    const TestSupport::Picture q = TestSupport::Grab(Dialog());
    const ControlView v = ViewOf(Dialog(), c.id, q);
    auto device = [scale](int logical) { return static_cast<int>(std::lround(logical * scale)); };
    int left, top, right, bottom; // device pixels, right and bottom exclusive
    if (c.framed) {
        left = device(v.originX + c.left);
        top = device(v.originY + c.top);
        right = device(v.originX + v.width + c.right);
        bottom = device(v.originY + v.height + c.bottom);
    } else {
        RECT outer{};
        GetWindowRect(control, &outer);
        POINT corner{outer.left, outer.top};
        ScreenToClient(Dialog(), &corner);
        // Within the control's outermost pixel, which some kinds leave to the
        // surface at 1x already (a default button's right edge).
        left = device(corner.x + 1);
        top = device(corner.y + 1);
        right = device(corner.x + outer.right - outer.left - 1);
        bottom = device(corner.y + outer.bottom - outer.top - 1);
    }
    ASSERT_LT(left, right);
    ASSERT_LT(top, bottom);
    int seams = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            ASSERT_TRUE(x >= 0 && y >= 0 && x < q.width && y < q.height) << c.name;
            if (q.At(x, y) == kSurface && ++seams <= 3)
                ADD_FAILURE() << c.name << ": the surface shows at (" << x << "," << y
                              << ") inside [" << left << "," << right << ") x [" << top << ","
                              << bottom << ") at scale " << scale;
        }
    EXPECT_EQ(seams, 0) << c.name << " at scale " << scale << ", around " << Hex(kSurface);
}

// The frames' inner edges: raised from (-2, 1) to (R, B + 1), sunken from (-1, 2)
// to (R, B); the rows and columns between them and the client are the fill's.
INSTANTIATE_TEST_SUITE_P(Kinds, ControlSeams,
                         ::testing::Values(KindCase{"RaisedStatic", kRaised, true, -2, 1, 1, 2},
                                           KindCase{"SunkenStatic", kSunken, true, -1, 2, 1, 1},
                                           KindCase{"Edit", kEdit, false, 0, 0, 0, 0},
                                           KindCase{"ListBox", kList, false, 0, 0, 0, 0},
                                           KindCase{"SimpleCombo", kSimpleCombo, false, 0, 0, 0, 0},
                                           KindCase{"DropDownCombo", kDropDown, false, 0, 0, 0, 0},
                                           KindCase{"DropDownList", kDropList, false, 0, 0, 0, 0},
                                           KindCase{"PushButton", kPush, false, 0, 0, 0, 0},
                                           KindCase{"DefaultButton", kDefault, false, 0, 0, 0, 0},
                                           KindCase{"CheckBox", kCheck, false, 0, 0, 0, 0},
                                           KindCase{"RadioButton", kRadio, false, 0, 0, 0, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
