#pragma once
// The moment a window has been drawn, for start-up measurements: a program
// started with HORALUX_SHOWN_FD naming an open descriptor (a pipe's writing end,
// 3 or above) hears on it when the window has been drawn.

#include <functional>

#include "platform/core/messages.h"

// Calls `painted` once, from the event loop, after `window` (a control) has first
// been painted and its frame's pixels handed to the window system; never when the
// window goes before it is painted.
void WhenFirstPainted(HWND window, std::function<void()> painted);

// With HORALUX_SHOWN_FD set: writes one byte to that descriptor when `window` has
// first been painted and closes it (unwritten when the window goes before). Only
// the first call of a process watches; the descriptor is not passed on to
// programs started meanwhile. Without the variable nothing happens.
void ReportFirstPaint(HWND window);
