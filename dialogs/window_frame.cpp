/*
 * Measures a window's frame as its outer size less its client size, or its parent's when it has no
 * frame width.
 */
#include "dialogs/window_frame.h"

POINT FrameOf(HWND window, HWND parent) {
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    POINT frame{(outer.right - outer.left) - client.right,
                (outer.bottom - outer.top) - client.bottom};
    if (frame.x <= 0 && parent && parent != window)
        frame = FrameOf(parent, nullptr);
    return frame;
}
