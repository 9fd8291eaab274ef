#pragma once
// Inside the window layer only (Qt): the class procedures of the layer's
// windows, and copying texts out to callers (messaging.cpp).

#include <string>

#include "platform/window/window_internal.h"

namespace wl {

LRESULT ClassProc(WindowObject* window, unsigned message, WPARAM wParam, LPARAM lParam);
// Copies `text` into a caller's buffer of `size` (terminator included).
int CopyOut(const std::string& text, char* buffer, int size);

} // namespace wl
