// World View's first picture as a user sees it, through an X server of the
// benchmark's own (Xvfb, no window manager): from F4 pressed in the clock window
// (24 places pinned, built-in list) to the first picture of World View's window
// on the screen, against a Qt program whose F4 opens a dialog of the same
// controls. Both run at once and take the key in turn. A window counts as
// pictured once at most half of its pixels show the black root behind it (a
// window mapped with only a patch drawn is not yet its picture); settled once
// they stop changing (the last change within 400 ms of the key).
// Goal: the first picture at most 1.1 times the peer's (fastest and median); the
// settled picture is a plain figure. The two World Views must be of one size:
// drawing, handing pixels to the server and reading them back grow with the area.
#include <benchmark/benchmark.h>

// Before Xlib, whose macros (Status, Window) would clash with their names.
#include "locations/builtin_locations.h"
#include "locations/location_collection.h"
#include "sample_figures.h"

#include "x_display.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPins = 24;
// Where both programs open their World View (the peer has it built in): clear of
// both clock windows, so that an undrawn window shows the black root behind it.
constexpr int kViewLeft = 1000, kViewTop = 600;

struct Child {
    pid_t pid = -1;
    Window window = 0;
    std::vector<double> first, settled; // milliseconds
    int width = 0, height = 0;          // of its World View, last seen
    bool offScreen = false;             // a World View not whole on the screen
};

bool Start(Child& child, const std::string& program, const std::string& display,
           const std::string& directory) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    std::vector<std::string> env = DisplayEnvironment(environ, display, directory);
    env.push_back("HORALUX_TEST_CLOCK=1995-07-04 10:00:00");
    env.push_back("HORALUX_SHOWN_FD=100");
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
    const bool painted = poll(&p, 1, 10000) == 1 && read(fds[0], &byte, 1) == 1;
    close(fds[0]);
    return painted;
}

// The settings of a clock with 24 pinned places and World View's place saved.
bool WritePins(const std::string& directory) {
    BuildBuiltinLocations();
    std::ofstream out(directory + "/ORBIS.INI", std::ios::binary | std::ios::trunc);
    out << "[ORBIS]\nSystemZone=1\nSystemRules=1\n[WorldView]\nCount=" << kPins << "\n";
    for (int i = 0; i < kPins; ++i) {
        const TLocation& l = *LocationList->At(i * 13 % LocationList->Count());
        out << "Pin" << i + 1 << "=" << l.Name << "\t" << l.Region << "\n";
    }
    out << "Left=" << kViewLeft << "\nTop=" << kViewTop << "\nHeight=300\n";
    LocationList.reset();
    return static_cast<bool>(out.flush());
}

// A digest of the window's pixels, and whether more than half of them are still
// the root's black; false when the window could not be read. The server reads
// no window that is not whole on the screen, so such a window never counts as
// pictured; `c` notes it, and the window's size.
bool Picture(Display* d, Window w, Child& c, std::uint64_t* digest, bool* undrawn) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable)
        return false;
    c.width = a.width;
    c.height = a.height;
    int left = 0, top = 0;
    Window child;
    XTranslateCoordinates(d, w, a.root, 0, 0, &left, &top, &child);
    if (left < 0 || top < 0 || left + a.width > WidthOfScreen(a.screen) ||
        top + a.height > HeightOfScreen(a.screen)) {
        c.offScreen = true;
        return false;
    }
    XImage* image = XGetImage(d, w, 0, 0, static_cast<unsigned>(a.width),
                              static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    std::uint64_t h = 1469598103934665603ull;
    long black = 0;
    for (int y = 0; y < image->height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
        for (int x = 0; x < image->width; ++x) {
            const std::uint32_t p = row[x] & 0xFFFFFF;
            black += p == 0;
            h = (h ^ p) * 1099511628211ull;
        }
    }
    XDestroyImage(image);
    *digest = h;
    *undrawn = black * 2 > static_cast<long>(image->width) * image->height;
    return true;
}

// F4 into `c`'s clock window; the times to World View's first and settled
// pictures, then Escape closes it. False when no window came.
bool OpenOnce(Display* d, Child& c) {
    Focus(d, c.window);
    const std::vector<Window> before = ProcessWindows(d, c.pid);
    const auto start = Clock::now();
    Key(d, XK_F4);
    Window view = 0;
    double first = -1, settled = -1;
    std::uint64_t last = 0;
    while (Clock::now() - start < std::chrono::milliseconds(400)) {
        if (!view) {
            for (Window w : ProcessWindows(d, c.pid))
                if (std::find(before.begin(), before.end(), w) == before.end())
                    view = w;
            if (!view)
                continue;
        }
        std::uint64_t digest = 0;
        bool undrawn = true;
        if (!Picture(d, view, c, &digest, &undrawn) || undrawn)
            continue;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (first < 0)
            first = ms;
        if (digest != last)
            settled = ms;
        last = digest;
    }
    if (view) {
        Focus(d, view);
        Key(d, XK_Escape);
        for (int i = 0; i < 100 && ProcessWindows(d, c.pid).size() > before.size(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (first < 0)
        return false;
    c.first.push_back(first);
    c.settled.push_back(settled);
    return true;
}

void BM_WorldViewFirstPicture(benchmark::State& state) {
    XServer x = StartXvfb("1600x1200");
    const std::string ourDir = MakeBenchDirectory("view"),
                      peerDir = MakeBenchDirectory("view-peer");
    Child ours, peer;
    const bool started =
        !x.display.empty() && !ourDir.empty() && !peerDir.empty() && WritePins(ourDir) &&
        Start(ours, std::string(HORALUX_BINARY_DIR) + "/app/horalux", x.display, ourDir) &&
        Start(peer, std::string(HORALUX_BINARY_DIR) + "/bench/world_view_peer", x.display, peerDir);
    Display* d = started ? OpenDisplay(x.display) : nullptr;
    if (d) {
        ours.window = FindWindow(d, ours.pid);
        peer.window = FindWindow(d, peer.pid);
    }
    if (!d || !ours.window || !peer.window) {
        state.SkipWithError("the programs or their windows did not come up");
    } else {
        int turn = 0;
        bool lost = false;
        for (auto _ : state) {
            for (int k = 0; k < 2; ++k) {
                Child& c = (turn + k) % 2 ? peer : ours;
                lost = !OpenOnce(d, c) || lost;
            }
            ++turn;
            state.SetIterationTime(ours.first.empty() ? 0 : ours.first.back() / 1000);
        }
        std::printf("World View's window: %dx%d; peer's: %dx%d\n", ours.width, ours.height,
                    peer.width, peer.height);
        if (ours.offScreen || peer.offScreen)
            state.SkipWithError("a World View was not whole on the screen");
        else if (lost)
            state.SkipWithError("a World View did not open or show");
        else if (ours.width != peer.width || ours.height != peer.height)
            state.SkipWithError("the peer's World View is not of the same size");
        state.counters["horalux_ms"] = Median(ours.first);
        state.counters["peer_ms"] = Median(peer.first);
        state.counters["horalux_settled_ms"] = Median(ours.settled);
        state.counters["peer_settled_ms"] = Median(peer.settled);
        ReportRatioGoals("World View's first picture through X", "a dialog of the same controls",
                         ours.first, peer.first, 1.1);
        std::printf("World View's settled picture through X: min %.3g ms, median %.3g ms; peer: "
                    "min %.3g ms, median %.3g ms (%.2fx at the median)\n",
                    Fastest(ours.settled), Median(ours.settled), Fastest(peer.settled),
                    Median(peer.settled), Median(ours.settled) / Median(peer.settled));
    }
    if (d)
        XCloseDisplay(d);
    for (pid_t* pid : {&ours.pid, &peer.pid, &x.pid})
        StopProcess(*pid);
    for (const std::string& removed : {ourDir, peerDir})
        std::filesystem::remove_all(removed);
}

BENCHMARK(BM_WorldViewFirstPicture)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

} // namespace

BENCHMARK_MAIN();
