#pragma once
// What a top-level window's frame adds to its client area, for placing a window
// of the program's own before it is shown.

#include "platform/window/window.h"

// What the window's frame, its menu bar and the window manager's frame, adds to
// its client area in width and height. A window not yet shown has no frame from
// the window manager yet (nothing beside its client area): it will get the one
// its parent has.
POINT FrameOf(HWND window, HWND parent);
