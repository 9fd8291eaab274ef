#pragma once
// Inside the window layer: at a scale factor other than 1 (1.25, 1.5, 2) the
// style's frames and panels are drawn as at 1x and then laid on whole screen
// pixels, each pixel of the 1x drawing becoming one or more of the screen's.
// Drawn directly, the one-pixel lines of a frame would be one screen pixel
// thin, or fall on fractional positions, and leave screen rows between them
// unpainted, through which the window's pattern shows. At 1x nothing changes.

class QStyle;

// `base` wrapped, to be set as the application's style; it owns `base`.
QStyle* WithWholePixelFrames(QStyle* base);
