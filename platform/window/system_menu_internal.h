#pragma once
// Inside the window layer only (Qt): the system menu of top-level windows
// (system_menu.cpp).

#include "platform/window/window_internal.h"

namespace wl {

// The platform's items: Restore and Minimize only with `minimizeBox`.
void CreateSystemMenu(WindowObject* window, QWidget* frame, bool minimizeBox);
// Greys Restore while the window is not minimised, Minimize while it is.
void SystemMenuFollowsState(WindowObject* window, bool minimized);
void DestroySystemMenu(WindowObject* window);
bool OpenSystemMenu(WindowObject* window);
bool SystemMenuOpen(WindowObject* window);
bool TriggerSystemMenuItem(WindowObject* window, unsigned id);
int SystemMenuHeight(WindowObject* window);
void PlaceSystemMenu(WindowObject* window, int width);
bool IsMenuWidget(const QObject* object);
// The title the menu bar shows for the menu; empty without one.
QString SystemMenuTitle(WindowObject* window);

} // namespace wl
