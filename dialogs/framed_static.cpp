#include "dialogs/framed_static.h"

#include "dialogs/appearance.h"
#include "platform/window/gdi.h"
#include "resources/window_styles.h"

namespace {

void Add(FramePlan& plan, int brush, int x, int y, int width, int height) {
    plan.fills[plan.count++] = FrameFill{brush, x, y, width, height};
}

// Light top and left bands two pixels thick; the dark bottom and right edges
// are three staggered lines that step outwards one pixel at a time, so light
// and dark meet in short diagonals at the lower left and upper right.
void PlanRaised(FramePlan& plan, int w, int h) {
    Add(plan, WHITE_BRUSH, -4, -1, w + 2, 2);
    Add(plan, WHITE_BRUSH, -4, 1, 2, h);
    Add(plan, GRAY_BRUSH, -2, h - 1, w + 3, 1);
    Add(plan, GRAY_BRUSH, -3, h, w + 4, 1);
    Add(plan, GRAY_BRUSH, -4, h + 1, w + 5, 1);
    Add(plan, GRAY_BRUSH, w - 2, 1, 1, h - 2);
    Add(plan, GRAY_BRUSH, w - 1, 0, 1, h - 1);
    Add(plan, GRAY_BRUSH, w, -1, 1, h);
}

// Dark top and left bands three pixels thick, two light lines at the bottom and
// the right.
void PlanSunken(FramePlan& plan, int w, int h) {
    Add(plan, GRAY_BRUSH, -4, -1, w + 3, 3);
    Add(plan, GRAY_BRUSH, -4, 0, 3, h);
    Add(plan, WHITE_BRUSH, -3, h - 1, w + 3, 1);
    Add(plan, WHITE_BRUSH, -2, h, w + 3, 1);
    Add(plan, WHITE_BRUSH, w - 1, 1, 1, h);
    Add(plan, WHITE_BRUSH, w, 0, 1, h + 1);
}

// Between the client area (r x b) and the raised frame's inner lines: the two
// columns left of it, the column right of it and the two rows below it.
void PlanRaisedGaps(FramePlan& plan, int r, int b) {
    Add(plan, LTGRAY_BRUSH, -2, 1, 2, b + 1);
    Add(plan, LTGRAY_BRUSH, r, 1, 1, b + 1);
    Add(plan, LTGRAY_BRUSH, 0, b, r, 2);
}

// The same for the sunken frame: one column either side, one row below (its top
// band covers the client's first rows).
void PlanSunkenGaps(FramePlan& plan, int r, int b) {
    if (b > 1) {
        Add(plan, LTGRAY_BRUSH, -1, 2, 1, b - 1);
        Add(plan, LTGRAY_BRUSH, r, 2, 1, b - 1);
    }
    Add(plan, LTGRAY_BRUSH, 0, b, r, 1);
}

// One-pixel black rectangle from (0, 0) to (w - 1, h - 1).
void PlanOutline(FramePlan& plan, int w, int h) {
    Add(plan, BLACK_BRUSH, 0, 0, w, 1);
    Add(plan, BLACK_BRUSH, 0, 0, 1, h);
    Add(plan, BLACK_BRUSH, 1, h - 1, w - 1, 1);
    Add(plan, BLACK_BRUSH, w - 1, 1, 1, h - 1);
}

} // namespace

FramePlan PlanFrame(FrameStyle style, bool colorDisplay, int clientWidth, int clientHeight,
                    bool scaled) {
    // The raised frame stands one pixel further out than the sunken one.
    const int grow = style == FrameStyle::Raised ? 3 : 2;
    const int w = clientWidth + grow;
    const int h = clientHeight + grow;
    FramePlan plan;
    if (!colorDisplay) {
        PlanOutline(plan, w, h);
    } else if (style == FrameStyle::Raised) {
        if (scaled)
            PlanRaisedGaps(plan, clientWidth, clientHeight);
        PlanRaised(plan, w, h);
    } else {
        if (scaled)
            PlanSunkenGaps(plan, clientWidth, clientHeight);
        PlanSunken(plan, w, h);
    }
    return plan;
}

TFramedStatic::TFramedStatic(TWindowsObject* parent, int resourceId, int textLength)
    : TStatic(parent, resourceId, textLength) {
    OnMessage(WM_PAINT, &TFramedStatic::WMPaint);
}

void TFramedStatic::SetupWindow() {
    TStatic::SetupWindow();
    const std::uint32_t style = GetWindowLong(HWindow, GWL_STYLE);
    SetWindowLong(HWindow, GWL_STYLE, style & ~WS_BORDER);
}

void TFramedStatic::PaintFrame() {}

void TFramedStatic::WMPaint(TMessage& msg) {
    DefWndProc(msg);
    PaintFrame();
}

void TFramedStatic::PaintStyle(FrameStyle style) {
    HDC dc = GetDC(HWindow);
    RECT client{};
    GetClientRect(HWindow, &client);
    const bool scaled = GetDeviceCaps(dc, LOGPIXELSX) != kUnscaledPixelsPerInch;
    const FramePlan plan = PlanFrame(style, ColorDisplay, client.right - client.left,
                                     client.bottom - client.top, scaled);
    HGDIOBJ before = 0;
    for (int i = 0; i < plan.count; ++i) {
        const FrameFill& f = plan.fills[i];
        const HGDIOBJ previous = SelectObject(dc, GetStockObject(f.stockBrush));
        if (i == 0)
            before = previous;
        PatBlt(dc, f.x, f.y, f.width, f.height, PATCOPY);
    }
    if (plan.count > 0)
        SelectObject(dc, before); // the context's own brush goes back before release
    ReleaseDC(HWindow, dc);
}

void TRaisedStatic::PaintFrame() {
    PaintStyle(FrameStyle::Raised);
}

void TSunkenStatic::PaintFrame() {
    PaintStyle(FrameStyle::Sunken);
}
