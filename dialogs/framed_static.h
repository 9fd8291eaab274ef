#pragma once
// Static texts with a frame painted on the window surface around them: raised
// (a light top and left, a dark, stepped bottom and right) or sunken (the
// reverse). With fewer than 8 screen colours both get a thin black outline.
//
// The frame lies partly outside the control, at negative coordinates and beyond
// its width and height; the control's paint context reaches over the window
// surface around it, so the frame lands there.

#include "platform/window/controls.h"

// One fill of a frame: a rectangle in the control's client coordinates, filled
// with a stock brush (WHITE_BRUSH, GRAY_BRUSH or BLACK_BRUSH).
struct FrameFill {
    int stockBrush;
    int x, y, width, height;
};

// The fills of one frame, in painting order (later ones paint over earlier).
struct FramePlan {
    FrameFill fills[8];
    int count = 0;
};

enum class FrameStyle { Raised, Sunken };

// The frame around a client area of clientWidth x clientHeight pixels: the 3-D
// frame of `style` when colorDisplay, else the plain black outline.
FramePlan PlanFrame(FrameStyle style, bool colorDisplay, int clientWidth, int clientHeight);

class TFramedStatic : public TStatic {
  public:
    TFramedStatic(TWindowsObject* parent, int resourceId, int textLength);
    // The inherited set-up, then WS_BORDER off: the frame is the only border.
    void SetupWindow() override;
    // Paints the frame around the control; the base paints none.
    virtual void PaintFrame();

  protected:
    // WM_PAINT: the control paints itself as usual, then the frame.
    void WMPaint(TMessage& msg);
    // Fills the plan's rectangles through a context of this control.
    void PaintPlan(const FramePlan& plan);
};

class TRaisedStatic : public TFramedStatic {
  public:
    using TFramedStatic::TFramedStatic;
    void PaintFrame() override;
};

class TSunkenStatic : public TFramedStatic {
  public:
    using TFramedStatic::TFramedStatic;
    void PaintFrame() override;
};
