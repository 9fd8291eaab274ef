#pragma once
// The screens of the desktop, for keeping windows where the user can reach them
// (screen_areas.cpp).

#include <vector>

#include "platform/window/window.h"

// The available area (panels left out) of every screen, in screen coordinates,
// the primary screen first; empty when there is no window system connection.
std::vector<RECT> ScreenAreas();
