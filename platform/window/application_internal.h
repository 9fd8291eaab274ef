#pragma once
// Inside the window layer only (Qt): the application's side of window
// destruction and WIN.INI changes, and captions as shown (application.cpp).

#include <QString>

#include <string>

#include "platform/window/window_internal.h"

namespace wl {

void WindowDestroyed(WindowObject* window);
// WM_WININICHANGE naming `section` to every live top-level dialog (the WIN.INI watch).
void SendWinIniChangeToTopLevelWindows(const char* section);
// A caption as shown: a line break becomes a blank.
QString CaptionText(const std::string& text);

} // namespace wl
