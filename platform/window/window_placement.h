#pragma once
// Where the clock window goes at start: at its saved top-left corner, unless that
// would leave its caption on no screen (a screen since removed, a smaller desktop),
// in which case it goes to the default corner so the user can always reach it.

#include <vector>

#include "platform/window/window.h"

inline constexpr int kDefaultWindowLeft = 200;
inline constexpr int kDefaultWindowTop = 100;

// True when a window of `width` x `height` with its top-left corner at `corner`
// has enough of its caption strip (the top rows) on one of `screens` to be grabbed
// with the mouse. With no screens known, any place counts as reachable.
bool CaptionReachable(POINT corner, int width, int height, const std::vector<RECT>& screens);

// `saved` when the caption is reachable there, else the default corner.
POINT ReachableCorner(POINT saved, int width, int height, const std::vector<RECT>& screens);

// The top-left corner nearest to `corner` at which a window of `width` x
// `height` lies wholly on the screen that holds the most of it (else the first
// screen); at that screen's top-left corner when the window is larger than it.
// With no screens known, `corner` itself.
POINT KeepOnScreen(POINT corner, int width, int height, const std::vector<RECT>& screens);
