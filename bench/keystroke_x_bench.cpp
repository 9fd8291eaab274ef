// From a key pressed at the X server to the display line's pixels changed, through
// an X server of the benchmark's own (Xvfb): Horalux holding the largest database
// (16380 locations, 49,140 entries) against the label and edit program, whose
// label takes the typed text. Both run at once; the keys go to one and then the
// other, so that both meet the same load. Each sample is one key: a letter into
// the empty field, or the Backspace that empties it again; every one changes the
// line. The line's rows are found by a first key (rows that change on a key but
// not with the blinking cursor), then polled until they change.
// Goal: Horalux's median at most 1.3 times the label and edit program's.
#include <benchmark/benchmark.h>

// Before Xlib, whose macros (Status, Window) would clash with its names.
#include "largest_database.h"
#include "sample_figures.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

pid_t g_xvfb = -1;
std::string g_display;

// Starts Xvfb on a free display; the display's name, or empty.
std::string StartXvfb() {
    int fds[2];
    if (pipe(fds) != 0)
        return "";
    g_xvfb = fork();
    if (g_xvfb == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 20000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    return number.empty() ? "" : ":" + number;
}

struct Child {
    pid_t pid = -1;
    Window window = 0;
    int top = 0, bottom = 0; // the polled rows, in the window
    int width = 0;
    std::vector<double> samples;
};

// Starts a program on the benchmark's display and waits for its first paint.
bool Start(Child& child, const std::string& program, const std::string& directory, bool echo) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("HORALUX_", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
            entry.rfind("XDG_RUNTIME_DIR=", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("DISPLAY=" + g_display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("HORALUX_WINDIR=" + directory);
    env.push_back("XDG_RUNTIME_DIR=" + directory);
    env.push_back("HORALUX_TEST_CLOCK=1995-07-04 10:00:00");
    env.push_back("HORALUX_SHOWN_FD=100");
    if (echo)
        env.push_back("HORALUX_ECHO_TYPING=1");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    child.pid = fork();
    if (child.pid == 0) {
        if (chdir(directory.c_str()) != 0 || dup2(fds[1], 100) < 0)
            _exit(126);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    close(fds[1]);
    char byte;
    pollfd p{fds[0], POLLIN, 0};
    bool painted = poll(&p, 1, 10000) == 1 && read(fds[0], &byte, 1) == 1;
    close(fds[0]);
    // A program that does not report its paint (an older build, to compare
    // with) counts as shown once it has run that long.
    return painted || waitpid(child.pid, nullptr, WNOHANG) == 0;
}

// The mapped top-level window of process `pid` (by _NET_WM_PID).
Window FindWindow(Display* d, pid_t pid) {
    Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    Window root = DefaultRootWindow(d), parent, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(d, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable)
            continue;
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &data) == Success &&
            data && items == 1 &&
            *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid))
            found = children[i];
        if (data)
            XFree(data);
    }
    if (children)
        XFree(children);
    return found;
}

std::vector<std::uint32_t> Rows(Display* d, Window w, int top, int bottom, int width) {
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

void Key(Display* d, KeySym sym) {
    KeyCode code = XKeysymToKeycode(d, sym);
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
}

void Focus(Display* d, const Child& c) {
    XSetInputFocus(d, c.window, RevertToParent, CurrentTime);
    XSync(d, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
}

// Rows of the window whose pixels differ between two whole-window pictures.
std::vector<bool> ChangedRows(const std::vector<std::uint32_t>& a,
                              const std::vector<std::uint32_t>& b, int width, int height) {
    std::vector<bool> rows(static_cast<std::size_t>(height), false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::size_t i = static_cast<std::size_t>(y) * width + x;
            if (i < a.size() && i < b.size() && a[i] != b[i])
                rows[static_cast<std::size_t>(y)] = true;
        }
    return rows;
}

// Finds the line's rows: rows a key changes, without those the cursor's blinking
// changes; the lowest such band of rows for the yardstick, the highest for the
// clock (its line lies above the list).
bool Calibrate(Display* d, Child& c, bool highest) {
    XWindowAttributes a;
    XGetWindowAttributes(d, c.window, &a);
    c.width = a.width;
    Focus(d, c);
    std::vector<bool> blink(static_cast<std::size_t>(a.height), false);
    auto before = Rows(d, c.window, 0, a.height, a.width);
    for (int i = 0; i < 6; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        auto now = Rows(d, c.window, 0, a.height, a.width);
        auto rows = ChangedRows(before, now, a.width, a.height);
        for (int y = 0; y < a.height; ++y)
            blink[static_cast<std::size_t>(y)] = blink[static_cast<std::size_t>(y)] || rows[y];
    }
    before = Rows(d, c.window, 0, a.height, a.width);
    Key(d, XK_m);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    auto after = Rows(d, c.window, 0, a.height, a.width);
    Key(d, XK_BackSpace);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    auto rows = ChangedRows(before, after, a.width, a.height);
    // Bands of changed rows away from the cursor's.
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < a.height; ++y) {
        bool use = rows[static_cast<std::size_t>(y)] && !blink[static_cast<std::size_t>(y)];
        if (!use)
            continue;
        if (!bands.empty() && bands.back().second >= y - 2)
            bands.back().second = y + 1;
        else
            bands.push_back({y, y + 1});
    }
    if (bands.empty())
        return false;
    auto band = highest ? bands.front() : bands.back();
    c.top = band.first;
    c.bottom = band.second;
    return true;
}

// One key into `c`; the time until its line's rows change (negative: no change).
double TimeKey(Display* d, Child& c, KeySym sym) {
    auto before = Rows(d, c.window, c.top, c.bottom, c.width);
    auto start = Clock::now();
    Key(d, sym);
    while (Clock::now() - start < std::chrono::seconds(2)) {
        if (Rows(d, c.window, c.top, c.bottom, c.width) != before)
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    return -1;
}

void BM_KeyToLineThroughX(benchmark::State& state) {
    g_display = StartXvfb();
    if (g_display.empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    std::string dir = std::filesystem::temp_directory_path() / "horalux-bench-keysXXXXXX";
    if (!mkdtemp(dir.data()) || !WriteLargestDatabase(dir)) {
        state.SkipWithError("no directory for the database");
        return;
    }
    std::string floorDir = dir + "-floor";
    std::filesystem::create_directory(floorDir);
    std::filesystem::permissions(floorDir, std::filesystem::perms::owner_all);
    Child ours, floor;
    // HORALUX_BENCH_PROGRAM: another build of the program to measure.
    const char* other = std::getenv("HORALUX_BENCH_PROGRAM");
    std::string program =
        other && *other ? other : std::string(HORALUX_BINARY_DIR) + "/app/horalux";
    bool started =
        Start(ours, program, dir, false) &&
        Start(floor, std::string(HORALUX_BINARY_DIR) + "/bench/label_edit_dialog", floorDir, true);
    Display* d = started ? XOpenDisplay(g_display.c_str()) : nullptr;
    if (d) {
        ours.window = FindWindow(d, ours.pid);
        floor.window = FindWindow(d, floor.pid);
    }
    if (!d || !ours.window || !floor.window || !Calibrate(d, ours, true) ||
        !Calibrate(d, floor, false)) {
        state.SkipWithError("the windows or their lines were not found");
    } else {
        const KeySym letters[] = {XK_a, XK_b, XK_c, XK_d, XK_g, XK_h, XK_k, XK_l,
                                  XK_m, XK_n, XK_p, XK_r, XK_s, XK_t, XK_w};
        int next = 0;
        bool lost = false;
        for (auto _ : state) {
            KeySym letter = letters[next++ % 15];
            double total = 0;
            for (Child* c : {&ours, &floor}) {
                Focus(d, *c);
                for (KeySym sym : {letter, static_cast<KeySym>(XK_BackSpace)}) {
                    double ms = TimeKey(d, *c, sym);
                    lost = lost || ms < 0;
                    c->samples.push_back(ms);
                    if (c == &ours)
                        total += ms;
                }
            }
            state.SetIterationTime(total / 2000);
        }
        if (lost)
            state.SkipWithError("a key did not change the line");
        state.counters["horalux_ms"] = Median(ours.samples);
        state.counters["horalux_min_ms"] =
            *std::min_element(ours.samples.begin(), ours.samples.end());
        state.counters["label_edit_ms"] = Median(floor.samples);
        state.counters["label_edit_min_ms"] =
            *std::min_element(floor.samples.begin(), floor.samples.end());
        state.counters["x_label_edit"] = Median(ours.samples) / Median(floor.samples);
        state.counters["goal_x"] = 1.3;
        ReportGoal("key to line through X / label and edit, median",
                   state.counters["x_label_edit"].value, 1.3, "x");
    }
    if (d)
        XCloseDisplay(d);
    for (pid_t pid : {ours.pid, floor.pid, g_xvfb})
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    std::filesystem::remove_all(dir);
    std::filesystem::remove_all(floorDir);
}

BENCHMARK(BM_KeyToLineThroughX)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

BENCHMARK_MAIN();
