#pragma once
// An X server of the benchmark's own (Xvfb, black root so that an undrawn window
// reads as one colour), optionally a window manager (openbox) on it, and what the
// benchmarks through X do there: find a process's window, read its pixels, press
// keys with XTest. Include after the program's own headers: Xlib's macros
// (Status, Window, None) would clash with their names.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A process started for the benchmark, killed and reaped by Stop.
inline void StopProcess(pid_t& pid) {
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

struct XServer {
    pid_t pid = -1;
    std::string display; // ":N", empty when it did not start
};

// Starts Xvfb on a free display (`size` such as "1024x768", 24 bits), or on the
// one HORALUX_XVFB_DISPLAY names (":191"), so that runs beside others keep apart.
inline XServer StartXvfb(const char* size = "1024x768") {
    const char* chosen = std::getenv("HORALUX_XVFB_DISPLAY");
    XServer server;
    int fds[2];
    if (pipe(fds) != 0)
        return server;
    server.pid = fork();
    if (server.pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]), screen = std::string(size) + "x24";
        if (chosen && *chosen)
            execlp("Xvfb", "Xvfb", chosen, "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                   "-br", "-nolisten", "tcp", static_cast<char*>(nullptr));
        else
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-br",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 20000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (!number.empty())
        server.display = ":" + number;
    return server;
}

// Opens the display with X errors ignored (a window that went between two calls
// makes the second fail, which the callers see in its result); nullptr when it
// does not answer.
inline Display* OpenDisplay(const std::string& display) {
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    return XOpenDisplay(display.c_str());
}

// Whether a window manager has announced itself on the display's root window.
inline bool WindowManagerRunning(Display* d) {
    Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &items, &after, &data) == Success &&
                       data && items == 1;
    if (data)
        XFree(data);
    return found;
}

// Starts openbox on `display` and waits until it manages the screen; its
// process, or -1 when it did not come up within ten seconds.
inline pid_t StartOpenbox(const std::string& display) {
    pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    Display* d = XOpenDisplay(display.c_str());
    bool up = false;
    for (int i = 0; d && i < 200 && !up; ++i) {
        up = WindowManagerRunning(d);
        if (!up)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (d)
        XCloseDisplay(d);
    if (!up)
        StopProcess(pid);
    return pid;
}

// The process a top-level window belongs to (_NET_WM_PID), or 0.
inline unsigned long WindowProcess(Display* d, Window w) {
    Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long items, after, pid = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data && items == 1)
        pid = *reinterpret_cast<unsigned long*>(data);
    if (data)
        XFree(data);
    return pid;
}

// The mapped top-level windows of process `pid` (by _NET_WM_PID), in stacking
// order, without a window manager's frames.
inline std::vector<Window> ProcessWindows(Display* d, pid_t pid) {
    Window root = DefaultRootWindow(d), parent, *children = nullptr;
    unsigned count = 0;
    std::vector<Window> found;
    if (!XQueryTree(d, root, &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable)
            continue;
        if (WindowProcess(d, children[i]) == static_cast<unsigned long>(pid)) {
            found.push_back(children[i]);
            continue;
        }
        // A window manager's frame holds the client one level down.
        Window r, p, *inner = nullptr;
        unsigned n = 0;
        if (XQueryTree(d, children[i], &r, &p, &inner, &n))
            for (unsigned k = 0; k < n; ++k)
                if (WindowProcess(d, inner[k]) == static_cast<unsigned long>(pid))
                    found.push_back(inner[k]);
        if (inner)
            XFree(inner);
    }
    if (children)
        XFree(children);
    return found;
}

inline Window FindWindow(Display* d, pid_t pid) {
    const std::vector<Window> windows = ProcessWindows(d, pid);
    return windows.empty() ? 0 : windows.front();
}

// The pixels of rows [top, bottom) of `w`, `width` wide; empty when they could not
// be read (the window gone or not mapped yet).
inline std::vector<std::uint32_t> Rows(Display* d, Window w, int top, int bottom, int width) {
    std::vector<std::uint32_t> pixels;
    XImage* image = XGetImage(d, w, 0, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(bottom - top));
    for (int y = 0; y < bottom - top; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)));
    XDestroyImage(image);
    return pixels;
}

inline void Key(Display* d, KeySym sym) {
    KeyCode code = XKeysymToKeycode(d, sym);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
}

inline void Focus(Display* d, Window w) {
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

// A program's environment for the benchmark's display: this process's, without
// the HORALUX_ variables, the platform, the runtime directory and the display,
// which come from the arguments.
inline std::vector<std::string> DisplayEnvironment(char** environ_, const std::string& display,
                                                   const std::string& directory) {
    std::vector<std::string> env;
    for (char** e = environ_; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("HORALUX_", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
            entry.rfind("XDG_RUNTIME_DIR=", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("DISPLAY=" + display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("HORALUX_WINDIR=" + directory);
    env.push_back("XDG_RUNTIME_DIR=" + directory);
    return env;
}
