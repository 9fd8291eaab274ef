#pragma once
// What the window system connection will try, worked out before it is made: the
// platforms Qt tries in order, the displays they open, and whether a Wayland
// compositor answers on its socket (Qt's own connection waits without end for a
// compositor that accepts the connection and never answers).

#include <string>
#include <vector>

// The platforms Qt tries, in order: the last `-platform NAME` of the command line,
// else QT_QPA_PLATFORM, else the session type's choice followed by xcb. Each is a
// list separated by ';'; a name is lower-cased and loses its ':' options.
std::vector<std::string> PlatformsToTry(int argc, char** argv);

// True for the names of Qt's Wayland platforms ("wayland", "wayland-egl", ...).
bool IsWaylandPlatform(const std::string& name);

// The X display the xcb platform opens: the last `-display NAME`, else DISPLAY;
// empty when neither names one.
std::string XDisplayToOpen(int argc, char** argv);

// The Wayland display a Wayland platform connects to: WAYLAND_DISPLAY, else
// "wayland-0".
std::string WaylandDisplayToOpen();

// True when the compositor named by WAYLAND_DISPLAY (a name in $XDG_RUNTIME_DIR,
// or a full path) answers a round trip within `milliseconds`. True also when the
// socket is handed over in WAYLAND_SOCKET (nothing to ask then).
bool WaylandCompositorAnswers(int milliseconds);
