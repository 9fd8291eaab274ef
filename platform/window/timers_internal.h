#pragma once
// Inside the window layer only (Qt): ending timers with their window or with
// the application (timers.cpp).

#include "platform/window/window_internal.h"

namespace wl {

void KillWindowTimers(WindowObject* window);
void KillAllTimers();

} // namespace wl
