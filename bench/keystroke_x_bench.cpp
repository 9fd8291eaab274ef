// From a key pressed at the X server to the display line's pixels changed, through
// an X server of the benchmark's own (Xvfb, no window manager): Horalux holding
// the largest database (16380 locations, 49,140 entries) against two peers: the
// label and edit program, whose label takes the typed text, and a program whose
// list of 49,140 rows jumps to the typed text and whose line names the row (an
// empty field empties its line and leaves the list). All run at once; the keys go
// to one and then the next, so that all meet the same load. Each sample is one
// key: a letter into the empty field, or the BackSpace that empties it again;
// every one changes the line. The line's rows are found by a first key (rows that
// change on a key but not with the blinking cursor), then polled until they change.
// Goals: every key at most 1.3 times the label and edit program's (fastest and
// median); BackSpace to the blank line at most 1.1 times the list-jumping peer's.
#include <benchmark/benchmark.h>

// Before Xlib, whose macros (Status, Window) would clash with their names.
#include "largest_database.h"
#include "sample_figures.h"

#include "x_display.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string g_display;

struct Child {
    pid_t pid = -1;
    Window window = 0;
    int top = 0, bottom = 0; // the polled rows, in the window
    int width = 0;
    std::vector<double> letters, backspaces; // milliseconds
};

// Starts a program on the benchmark's display and waits for its first paint.
bool Start(Child& child, const std::string& program, const std::string& directory, bool echo) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    std::vector<std::string> env = DisplayEnvironment(environ, g_display, directory);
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

void Focus(Display* d, const Child& c) {
    Focus(d, c.window);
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
    XServer x = StartXvfb("1280x1024");
    g_display = x.display;
    if (g_display.empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    const std::string dir = MakeBenchDirectory("keys"), floorDir = MakeBenchDirectory("keys-floor"),
                      listDir = MakeBenchDirectory("keys-list");
    if (dir.empty() || floorDir.empty() || listDir.empty() || !WriteLargestDatabase(dir)) {
        state.SkipWithError("no directory for the database");
        StopProcess(x.pid);
        return;
    }
    Child ours, floor, list;
    // HORALUX_BENCH_PROGRAM: another build of the program to measure.
    const char* other = std::getenv("HORALUX_BENCH_PROGRAM");
    std::string program =
        other && *other ? other : std::string(HORALUX_BINARY_DIR) + "/app/horalux";
    const std::string peers = std::string(HORALUX_BINARY_DIR) + "/bench/";
    bool started = Start(ours, program, dir, false) &&
                   Start(floor, peers + "label_edit_dialog", floorDir, true) &&
                   Start(list, peers + "list_jump_dialog", listDir, false);
    Display* d = started ? OpenDisplay(g_display) : nullptr;
    if (d) {
        ours.window = FindWindow(d, ours.pid);
        floor.window = FindWindow(d, floor.pid);
        list.window = FindWindow(d, list.pid);
        // Side by side, so that no window hides another's line (the clock keeps
        // its place at 200, 100).
        XMoveWindow(d, floor.window, 800, 50);
        XMoveWindow(d, list.window, 800, 400);
        XSync(d, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    if (!d || !ours.window || !floor.window || !list.window || !Calibrate(d, ours, true) ||
        !Calibrate(d, floor, false) || !Calibrate(d, list, true)) {
        state.SkipWithError("the windows or their lines were not found");
    } else {
        const KeySym letters[] = {XK_a, XK_b, XK_c, XK_d, XK_g, XK_h, XK_k, XK_l,
                                  XK_m, XK_n, XK_p, XK_r, XK_s, XK_t, XK_w};
        int next = 0;
        bool lost = false;
        for (auto _ : state) {
            KeySym letter = letters[next++ % 15];
            double total = 0;
            for (Child* c : {&ours, &floor, &list}) {
                Focus(d, *c);
                const double typed = TimeKey(d, *c, letter);
                const double erased = TimeKey(d, *c, XK_BackSpace);
                lost = lost || typed < 0 || erased < 0;
                c->letters.push_back(typed);
                c->backspaces.push_back(erased);
                if (c == &ours)
                    total = typed + erased;
            }
            state.SetIterationTime(total / 2000);
        }
        if (lost)
            state.SkipWithError("a key did not change the line");
        auto both = [](const Child& c) {
            std::vector<double> all = c.letters;
            all.insert(all.end(), c.backspaces.begin(), c.backspaces.end());
            return all;
        };
        state.counters["horalux_ms"] = Median(both(ours));
        state.counters["horalux_min_ms"] = Fastest(both(ours));
        state.counters["label_edit_ms"] = Median(both(floor));
        state.counters["label_edit_min_ms"] = Fastest(both(floor));
        state.counters["backspace_ms"] = Median(ours.backspaces);
        state.counters["list_backspace_ms"] = Median(list.backspaces);
        state.counters["x_label_edit"] = Median(both(ours)) / Median(both(floor));
        state.counters["x_list_backspace"] = Median(ours.backspaces) / Median(list.backspaces);
        ReportRatioGoals("key to line through X", "label and edit", both(ours), both(floor), 1.3);
        ReportRatioGoals("BackSpace to the blank line through X", "list-jumping peer",
                         ours.backspaces, list.backspaces, 1.1);
        std::printf("letter to line through X: min %.3g ms, median %.3g ms; list-jumping peer: "
                    "min %.3g ms, median %.3g ms\n",
                    Fastest(ours.letters), Median(ours.letters), Fastest(list.letters),
                    Median(list.letters));
    }
    if (d)
        XCloseDisplay(d);
    for (pid_t* pid : {&ours.pid, &floor.pid, &list.pid, &x.pid})
        StopProcess(*pid);
    for (const std::string& removed : {dir, floorDir, listDir})
        std::filesystem::remove_all(removed);
}

BENCHMARK(BM_KeyToLineThroughX)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

} // namespace

BENCHMARK_MAIN();
