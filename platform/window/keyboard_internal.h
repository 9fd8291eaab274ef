#pragma once
// Inside the window layer only (Qt): the path of one key event through the key
// state, the hooks, the dialog manager and Qt's shortcuts (keyboard.cpp).

#include "platform/window/window_internal.h"

namespace wl {

// The hook, key state, dialog manager and Qt's shortcuts for one key event;
// true: consumed.
bool FilterKeyEvent(QObject* receiver, QKeyEvent* event);
// Whether a ShortcutOverride to `receiver` is to be accepted, keeping Qt's
// shortcuts from a key of the layer's windows until the hook and the dialog
// manager have passed it (FilterKeyEvent then offers it to them).
bool HoldsShortcuts(QObject* receiver);
// Offers a key press to Qt's shortcut map as the window system does before
// delivering it; true when a shortcut took it.
bool SendToShortcutMap(QObject* target, const QKeyEvent* event);
int VirtualKeyOf(const QKeyEvent* event);

} // namespace wl
