#pragma once
// Whether a Wayland compositor answers on its socket, asked before the window
// system connection is made: Qt's own connection waits without end for a
// compositor that accepts the connection and never answers.

// True when the compositor named by WAYLAND_DISPLAY (a name in $XDG_RUNTIME_DIR,
// or a full path) answers a round trip within `milliseconds`. True also when the
// socket is handed over in WAYLAND_SOCKET (nothing to ask then).
bool WaylandCompositorAnswers(int milliseconds);
