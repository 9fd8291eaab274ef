// A static that draws a picture of its own and takes clicks (SS_NOTIFY): the
// click's point in its client coordinates and the notification to its dialog;
// a static without SS_NOTIFY lets clicks through. Drawing text and ellipses in
// its paint, text extents, and the screen's pixels per inch.
#include <vector>

#include "platform/window/gdi.h"
#include "window_fixture.h"

using namespace fixture;

namespace {

constexpr int kPicture = 401;
constexpr int kPlainText = 402;
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlue = 0x0000FF;

const ControlTemplate kPictureControls[] = {
    {kPicture, "STATIC", "", 10, 10, 100, 50, kChild | SS_NOTIFY | SS_NOPREFIX},
    {kPlainText, "STATIC", "Plain", 10, 70, 100, 10, kChild | SS_LEFT},
};
const DialogTemplate kPictureDialog{
    "TESTPICTURE",    0, "Picture", 10, 10, 150, 100, WS_POPUP | WS_CAPTION, "", "", 0,
    kPictureControls, 2};

// White, a blue ellipse, "Map" in red; records the clicks it hears.
class Drawing : public TStatic {
  public:
    Drawing(TWindowsObject* parent, int id) : TStatic(parent, id, 0) {
        OnMessage(WM_PAINT, &Drawing::Paint);
        OnMessage(WM_LBUTTONDOWN, &Drawing::Click);
    }
    void Paint(TMessage&) {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(HWindow, &ps);
        HGDIOBJ old = SelectObject(dc, GetStockObject(WHITE_BRUSH));
        PatBlt(dc, 0, 0, ps.rcPaint.right, ps.rcPaint.bottom, PATCOPY);
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        SelectObject(dc, blue);
        Ellipse(dc, 4, 4, 25, 25);
        SetTextColor(dc, RGB(255, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        TextOut(dc, 40, 4, "Map", 3);
        const std::uint32_t measured = GetTextExtent(dc, "Map", 3);
        extent = {LOWORD(measured), HIWORD(measured)};
        SelectObject(dc, old);
        DeleteObject(blue);
        EndPaint(HWindow, &ps);
    }
    void Click(TMessage& msg) {
        clicks.push_back({LOWORD(static_cast<std::uint64_t>(msg.LParam)),
                          HIWORD(static_cast<std::uint64_t>(msg.LParam))});
        DefWndProc(msg); // the dialog hears STN_CLICKED
    }
    std::vector<POINT> clicks;
    SIZE extent{0, 0};
};

class PictureDialog : public TDlgWindow {
  public:
    PictureDialog() : TDlgWindow(nullptr, "TESTPICTURE") {
        drawing = new Drawing(this, kPicture);
        OnControl(kPicture, &PictureDialog::Notified);
    }
    void Notified(TMessage& msg) {
        notifications.push_back(HIWORD(static_cast<std::uint64_t>(msg.LParam)));
    }
    Drawing* drawing;
    std::vector<int> notifications;
};

class PictureStatic : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        TestSupport::RegisterDialogTemplate(&kPictureDialog);
    }
    void TearDown() override {
        WindowTest::TearDown();
        TestSupport::UnregisterDialogTemplate(&kPictureDialog);
    }
};

TEST_F(PictureStatic, AClickReachesItAtItsPointAndItsDialogHearsOfIt) {
    auto* d = Open(new PictureDialog);
    HWND picture = GetDlgItem(d->HWindow, kPicture);
    TestSupport::ClickAt(picture, 17, 23);
    TestSupport::ClickAt(picture, 0, 0);
    TestSupport::ProcessEvents();
    ASSERT_EQ(d->drawing->clicks.size(), 2u);
    EXPECT_EQ(d->drawing->clicks[0].x, 17);
    EXPECT_EQ(d->drawing->clicks[0].y, 23);
    EXPECT_EQ(d->drawing->clicks[1].x, 0);
    EXPECT_EQ(d->drawing->clicks[1].y, 0);
    EXPECT_EQ(d->notifications, (std::vector<int>{STN_CLICKED, STN_CLICKED}));
    // Outside the client area (in the static's margin) is no click of it.
    TestSupport::ClickAt(picture, -3, 5);
    TestSupport::ProcessEvents();
    EXPECT_EQ(d->drawing->clicks.size(), 2u);
}

TEST_F(PictureStatic, DrawsEllipsesAndTextInItsPaint) {
    auto* d = Open(new PictureDialog);
    const TestSupport::Picture p = TestSupport::Grab(GetDlgItem(d->HWindow, kPicture));
    ASSERT_GT(p.width, 60);
    EXPECT_EQ(p.At(14, 14), kBlue);    // inside the ellipse
    EXPECT_EQ(p.At(4, 4), kWhite);     // its bounding box's corner lies outside it
    EXPECT_EQ(p.At(14, 4), 0x000000u); // its outline, black
    EXPECT_GT(d->drawing->extent.cx, 10);
    EXPECT_GT(d->drawing->extent.cy, 6);
    int red = 0;
    for (int y = 4; y < 4 + d->drawing->extent.cy; ++y)
        for (int x = 40; x < 40 + d->drawing->extent.cx; ++x)
            red += (p.At(x, y) & 0xFF0000) > 0x800000 && (p.At(x, y) & 0xFFFF) < 0x8080;
    EXPECT_GT(red, 10);
    for (int y = 0; y < p.height; ++y)
        EXPECT_EQ(p.At(p.width - 1, y), kWhite); // no text beyond its extent
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    ReleaseDC(nullptr, screen);
}

} // namespace
