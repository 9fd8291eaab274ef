// Control colours asked of the dialog per kind of control, the dialog surface in
// the answered brush, a static's margin for frames, the colour count.
#include <map>
#include <set>

#include "platform/window/gdi.h"
#include "window_fixture.h"

using namespace fixture;

namespace {

constexpr std::uint32_t kLightGrey = 0xC0C0C0;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0xFF0000;

// Answers WM_CTLCOLOR as a grey look does: a pattern for its surface, light grey
// for the controls; records the kinds asked.
class Painted : public TDlgWindow {
  public:
    explicit Painted(HBRUSH surface) : TDlgWindow(nullptr, "TESTFULL"), surface_(surface) {
        OnMessage(WM_CTLCOLOR, &Painted::CtlColor);
    }
    void CtlColor(TMessage& msg) {
        DefWndProc(msg);
        int kind = HIWORD(static_cast<std::uint64_t>(msg.LParam));
        asked[kind].insert(LOWORD(static_cast<std::uint64_t>(msg.LParam)));
        SetBkColor(static_cast<HDC>(msg.WParam), RGB(192, 192, 192));
        msg.Result = kind == CTLCOLOR_DLG ? surface_ : GetStockObject(LTGRAY_BRUSH);
    }
    std::map<int, std::set<int>> asked;

  private:
    HBRUSH surface_;
};

// Paints a red band around its client area after the default painting.
class FramedText : public TStatic {
  public:
    FramedText(TWindowsObject* parent, int id) : TStatic(parent, id, 0) {
        OnMessage(WM_PAINT, &FramedText::Paint);
    }
    void Paint(TMessage& msg) {
        DefWndProc(msg);
        RECT r;
        GetClientRect(HWindow, &r);
        HDC dc = GetDC(HWindow);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        HGDIOBJ old = SelectObject(dc, red);
        PatBlt(dc, -4, -1, r.right + 8, 2, PATCOPY);           // above, spilling left and right
        PatBlt(dc, -4, r.bottom + 2, r.right + 8, 1, PATCOPY); // below
        SelectObject(dc, old);
        DeleteObject(red);
        ReleaseDC(HWindow, dc);
    }
};

class PaintingTest : public WindowTest {
  protected:
    // Where a control's client area lies in the dialog's picture.
    static POINT Origin(HWND dialog, HWND control) {
        POINT p{0, 0};
        ClientToScreen(control, &p);
        ScreenToClient(dialog, &p);
        return p;
    }
};

TEST_F(PaintingTest, EachKindOfControlIsAskedForItsColours) {
    auto* w = Open(new Painted(GetStockObject(WHITE_BRUSH)));
    TestSupport::Grab(w->HWindow);
    EXPECT_TRUE(w->asked[CTLCOLOR_DLG].count(0));
    EXPECT_TRUE(w->asked[CTLCOLOR_STATIC].count(kText));
    EXPECT_TRUE(w->asked[CTLCOLOR_STATIC].count(kFramed));
    EXPECT_TRUE(w->asked[CTLCOLOR_BTN].count(IDOK));
    EXPECT_TRUE(w->asked[CTLCOLOR_BTN].count(kRadio));
    EXPECT_TRUE(w->asked[CTLCOLOR_LISTBOX].count(kList));
    EXPECT_TRUE(w->asked[CTLCOLOR_LISTBOX].count(kCombo)); // the combo box's list
    EXPECT_TRUE(w->asked[CTLCOLOR_EDIT].count(kEdit));
    EXPECT_TRUE(w->asked[CTLCOLOR_EDIT].count(kCombo)); // its edit field
}

TEST_F(PaintingTest, SurfaceTakesThePatternBrush) {
    HBITMAP bitmap = LoadBitmap(GetInstance(), "MY_BRUSH");
    ASSERT_NE(bitmap, 0) << "the program's pattern bitmap";
    HBRUSH pattern = CreatePatternBrush(bitmap);
    DeleteObject(bitmap); // the brush keeps its own copy
    ASSERT_NE(pattern, 0);
    auto* w = Open(new Painted(pattern));
    TestSupport::Picture picture = TestSupport::Grab(w->HWindow);
    ASSERT_GT(picture.width, 16);
    // A corner of the surface away from the controls.
    for (int y = 0; y < 8; ++y)
        for (int x = picture.width - 8; x < picture.width; ++x) {
            bool white = (y % 2 == 1) && (x % 2 == 0);
            EXPECT_EQ(picture.At(x, y), white ? kWhite : kLightGrey) << x << "," << y;
        }
    Forget(w);
    delete w;
    DeleteObject(pattern);
}

TEST_F(PaintingTest, FrameAroundAStaticLandsOnTheSurfaceAroundIt) {
    auto* w = new Painted(GetStockObject(WHITE_BRUSH));
    new FramedText(w, kFramed);
    Open(w);
    HWND control = GetDlgItem(w->HWindow, kFramed);
    RECT r;
    GetClientRect(control, &r);
    POINT o = Origin(w->HWindow, control);
    TestSupport::Picture picture = TestSupport::Grab(w->HWindow);
    // The band above starts four pixels left of the control and ends four right.
    EXPECT_EQ(picture.At(o.x - 4, o.y - 1), kRed);
    EXPECT_EQ(picture.At(o.x + r.right + 3, o.y), kRed);
    EXPECT_EQ(picture.At(o.x - 5, o.y - 1), kWhite); // the surface beyond it
    EXPECT_EQ(picture.At(o.x + r.right / 2, o.y + r.bottom + 2), kRed);
    EXPECT_EQ(picture.At(o.x + r.right / 2, o.y + r.bottom + 1), kWhite);     // left unpainted
    EXPECT_EQ(picture.At(o.x + r.right / 2, o.y + r.bottom - 1), kLightGrey); // its own fill
}

TEST_F(PaintingTest, SystemColoursWhenTheDialogDoesNotAnswer) {
    auto* w = Open(new RecordingWindow(nullptr, "TESTFULL", &log));
    TestSupport::Picture picture = TestSupport::Grab(w->HWindow);
    ASSERT_GT(picture.width, 0);
    EXPECT_NE(picture.At(picture.width - 2, 2), kLightGrey);
}

TEST_F(PaintingTest, ColourCount) {
    HDC screen = GetDC(nullptr);
    EXPECT_GE(static_cast<short>(GetDeviceCaps(screen, NUMCOLORS)), 8); // a colour screen
    for (int colors : {2, 4, -1, 16, 256}) {
        TestSupport::SetScreenColorCountOverride(colors);
        EXPECT_EQ(GetDeviceCaps(screen, NUMCOLORS), colors);
        EXPECT_EQ(GetScreenColorCount(), colors);
    }
    TestSupport::SetScreenColorCountOverride(0);
    ReleaseDC(nullptr, screen);
}

TEST_F(PaintingTest, StockAndOwnObjects) {
    EXPECT_NE(GetStockObject(LTGRAY_BRUSH), 0);
    EXPECT_EQ(GetStockObject(99), 0);
    EXPECT_TRUE(DeleteObject(GetStockObject(LTGRAY_BRUSH))); // does nothing
    EXPECT_NE(GetStockObject(LTGRAY_BRUSH), 0);
    HBRUSH own = CreateSolidBrush(RGB(1, 2, 3));
    EXPECT_TRUE(DeleteObject(own));
    EXPECT_FALSE(DeleteObject(own));
    EXPECT_EQ(LoadBitmap(GetInstance(), "NO_SUCH_BITMAP"), 0);
    // A context taken outside a paint paints nothing, and says so by no failure.
    HDC dc = GetDC(nullptr);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(PatBlt(dc, 0, 0, 10, 10, PATCOPY));
    EXPECT_EQ(SetBkColor(dc, RGB(192, 192, 192)), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(dc), RGB(192, 192, 192));
    ReleaseDC(nullptr, dc);
}

TEST_F(PaintingTest, StyleBitsOfAControl) {
    auto* w = Open(new RecordingWindow(nullptr, "TESTFULL", &log));
    HWND framed = GetDlgItem(w->HWindow, kFramed);
    std::uint32_t style = GetWindowLong(framed, GWL_STYLE);
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX),
              WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX);
    SetWindowLong(framed, GWL_STYLE, style | WS_BORDER);
    EXPECT_TRUE(GetWindowLong(framed, GWL_STYLE) & WS_BORDER);
    SetWindowLong(framed, GWL_STYLE, GetWindowLong(framed, GWL_STYLE) & ~WS_BORDER);
    EXPECT_FALSE(GetWindowLong(framed, GWL_STYLE) & WS_BORDER);
    EXPECT_EQ(GetWindowLong(framed, GWL_ID), static_cast<std::uint32_t>(kFramed));
}

} // namespace
