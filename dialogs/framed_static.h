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
    FrameFill fills[11];
    int count = 0;
};

enum class FrameStyle { Raised, Sunken };

// The frame around a client area of clientWidth x clientHeight pixels: the 3-D
// frame of `style` when colorDisplay, else the plain black outline.
//
// At 1x the 3-D frames leave the rows and columns between the client area and
// their inner lines to the window's pattern. Where the screen stretches every
// pixel (`scaled`: a scale factor other than 1) those become one or two screen
// pixels each, a dotted seam between frame and fill; there the plan first
// fills them light grey, as the client area is, so that the frame holds the fill.
FramePlan PlanFrame(FrameStyle style, bool colorDisplay, int clientWidth, int clientHeight,
                    bool scaled = false);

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
    // Paints the frame of `style` around this control, for the screen's scale.
    void PaintStyle(FrameStyle style);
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
