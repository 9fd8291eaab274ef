#pragma once
// For start-up measurements: a program started with HORALUX_SHOWN_FD naming an
// open descriptor (a pipe's writing end, 3 or above) hears on it when the window
// has been drawn. Without the variable nothing happens.

#include "platform/core/messages.h"

// Once `window` (a control) has first been painted and the frame's pixels handed
// to the window system, writes one byte to the descriptor and closes it; when the
// window goes before that, closes it unwritten. Only the first call of a process
// watches; the descriptor is not passed on to programs started meanwhile.
void ReportFirstPaint(HWND window);
