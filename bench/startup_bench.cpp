// Start-up of the whole program as a user sees it: from exec to the window shown
// with its display line painted (the program reports the first paint on a pipe),
// against two yardsticks started in the same run, one after the other in turn: a
// bare Qt program showing one empty dialog, and one showing a label and a line
// edit (the fair floor: every program that shows text pays for the font
// database). The time to the end of each process is a second figure; peak memory
// a third. Through an X server of the benchmark's own (Xvfb), once with no window
// manager and once under openbox; HORALUX_BENCH_PLATFORM=offscreen runs them
// offscreen instead.
//
// Goals, against the label and edit (which pays Qt's font load as Horalux does),
// fastest and median each: at most 1.05x with the built-in list, 1.15x with the
// largest database (16380 locations, 49,140 entries); peak memory with the
// largest database at most the bare program's plus 30 MB. The ratios to the bare
// dialog are printed for information only. With SystemRules 1 against 0: at most
// 1.03x to the painted line, at most 2 MB more memory. With a catalog of every
// marked text (the template's texts as their own translation, so that each
// window's layout is the same) against English without one: at most 1.02x to
// the painted line. A first start with the world's principal places against the
// built-in rows read as a database: at most 1.05x to the painted line, at most
// 2 MB more memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Before Xlib, whose macros (Status, Window) would clash with their names.
#include "largest_database.h"
#include "sample_figures.h"

#include "x_display.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    const char* tag;
    std::string path;
};

const Program kPrograms[] = {
    {"bare", std::string(HORALUX_BINARY_DIR) + "/bench/bare_qt_dialog"},
    {"label_edit", std::string(HORALUX_BINARY_DIR) + "/bench/label_edit_dialog"},
    {"horalux", std::string(HORALUX_BINARY_DIR) + "/app/horalux"},
};
constexpr int kProgramCount = 3;

struct Run {
    double shownSeconds = 0; // to the first paint reported
    double exitSeconds = 0;  // to the end of the process
    double peakMegabytes = 0;
    bool ok = false;
};

// The benchmark's own X server, unless the programs run offscreen.
XServer g_x;

bool Offscreen() {
    const char* p = std::getenv("HORALUX_BENCH_PLATFORM");
    return p && std::string(p) == "offscreen";
}

// The window manager a benchmark runs under (its argument: 1 for openbox, 0 for
// none), started for it and ended after it.
class WindowManager {
  public:
    explicit WindowManager(benchmark::State& state) {
        if (state.range(0) == 1 && !g_x.display.empty() && (pid_ = StartOpenbox(g_x.display)) < 0)
            state.SkipWithError("openbox did not start");
    }
    ~WindowManager() { StopProcess(pid_); }
    static const char* Name(benchmark::State& state) {
        return Offscreen() ? "offscreen" : state.range(0) == 1 ? "openbox" : "no window manager";
    }

  private:
    pid_t pid_ = -1;
};

// Starts `program` in `directory` with the program's test environment, waits for
// the byte on the pipe and then for the end, timing both from just before exec.
Run RunOnce(const std::string& program, const std::string& directory,
            const std::vector<std::string>& extraEnvironment = {}) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return {};
    const int writer = 100; // the child's end, at a number of its own
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("HORALUX_", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
            entry.rfind("XDG_RUNTIME_DIR=", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0)
            env.push_back(entry);
    }
    if (Offscreen()) {
        env.push_back("QT_QPA_PLATFORM=offscreen");
    } else {
        env.push_back("QT_QPA_PLATFORM=xcb");
        env.push_back("DISPLAY=" + g_x.display);
    }
    env.push_back("HORALUX_WINDIR=" + directory);
    env.push_back("XDG_RUNTIME_DIR=" + directory);
    env.push_back("HORALUX_TEST_CLOCK=1995-07-04 10:00:00");
    env.push_back("HORALUX_EXIT_WHEN_SHOWN=1");
    env.push_back("HORALUX_SHOWN_FD=" + std::to_string(writer));
    env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(directory.c_str()) != 0 || dup2(fds[1], writer) < 0)
            _exit(126);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    close(fds[1]);
    Run run;
    char byte = 0;
    pollfd p{fds[0], POLLIN, 0};
    bool heard = poll(&p, 1, 30000) == 1 && read(fds[0], &byte, 1) == 1;
    run.shownSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    close(fds[0]);
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    run.exitSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.peakMegabytes = usage.ru_maxrss / 1024.0;
    run.ok = heard && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

struct Samples {
    std::vector<double> shown, exit, peak;
};

// Each iteration starts all three programs, in an order that turns round from
// one iteration to the next, so that each meets the same load on the machine.
// Counters: *_ms the median to the painted line, *_min_ms the fastest, *_exit_ms
// the median to the end; x_* the ratios of Horalux to a yardstick (fastest and
// median).
void Compare(benchmark::State& state, const std::string& directory, bool largest) {
    std::array<std::string, kProgramCount> dirs = {MakeBenchDirectory("bare"),
                                                   MakeBenchDirectory("label"), directory};
    std::array<Samples, kProgramCount> samples;
    int turn = 0;
    for (auto _ : state) {
        bool ok = true;
        for (int k = 0; k < kProgramCount; ++k) {
            int which = (turn + k) % kProgramCount;
            Run r = RunOnce(kPrograms[which].path, dirs[static_cast<std::size_t>(which)]);
            ok = ok && r.ok;
            auto& s = samples[static_cast<std::size_t>(which)];
            s.shown.push_back(r.shownSeconds * 1000);
            s.exit.push_back(r.exitSeconds * 1000);
            s.peak.push_back(r.peakMegabytes);
            if (which == 2)
                state.SetIterationTime(r.shownSeconds);
        }
        ++turn;
        if (!ok) {
            state.SkipWithError("a program did not report its paint or did not end cleanly");
            break;
        }
    }
    std::filesystem::remove_all(dirs[0]);
    std::filesystem::remove_all(dirs[1]);
    const Samples& ours = samples[2];
    if (ours.shown.empty())
        return;
    for (int k = 0; k < kProgramCount; ++k) {
        const Samples& s = samples[static_cast<std::size_t>(k)];
        std::string tag = kPrograms[k].tag;
        state.counters[tag + "_ms"] = Median(s.shown);
        state.counters[tag + "_min_ms"] = Fastest(s.shown);
        state.counters[tag + "_exit_ms"] = Median(s.exit);
        state.counters[tag + "_MB"] = *std::max_element(s.peak.begin(), s.peak.end());
    }
    for (int k = 0; k < 2; ++k) {
        const Samples& s = samples[static_cast<std::size_t>(k)];
        std::string tag = kPrograms[k].tag;
        state.counters["x_" + tag + "_min"] = Fastest(ours.shown) / Fastest(s.shown);
        state.counters["x_" + tag] = Median(ours.shown) / Median(s.shown);
    }
    const double goal = largest ? 1.15 : 1.05;
    const std::string list = largest ? "largest database" : "built-in list";
    state.counters["goal_x_label_edit"] = goal;
    ReportRatioGoals("start to painted line, " + list + ", " + WindowManager::Name(state),
                     "label and edit", ours.shown, samples[1].shown, goal);
    if (largest) {
        state.counters["over_bare_MB"] =
            state.counters["horalux_MB"].value - state.counters["bare_MB"].value;
        ReportGoal("peak memory with the largest database over the bare program's",
                   state.counters["over_bare_MB"].value, 30, " MB");
    }
}

void BM_StartBuiltinList(benchmark::State& state) {
    WindowManager manager(state);
    std::string dir = MakeBenchDirectory("builtin");
    Compare(state, dir, false);
    std::filesystem::remove_all(dir);
}

void BM_StartLargestDatabase(benchmark::State& state) {
    WindowManager manager(state);
    std::string dir = MakeBenchDirectory("largest");
    if (!WriteLargestDatabase(dir)) {
        state.SkipWithError("could not write the largest database");
        return;
    }
    Compare(state, dir, true);
    std::filesystem::remove_all(dir);
}

// A directory whose ORBIS.INI holds the settings of a first start but for
// SystemRules, which it gives as `systemRules`.
std::string SettingsDirectory(int systemRules) {
    std::string dir = MakeBenchDirectory(systemRules ? "rules1" : "rules0");
    if (dir.empty())
        return dir;
    FILE* f = std::fopen((dir + "/ORBIS.INI").c_str(), "w");
    if (f == nullptr)
        return "";
    std::fprintf(f, "[ORBIS]\nSystemZone=1\nSystemRules=%d\n", systemRules);
    std::fclose(f);
    return dir;
}

// Starts the window program in the two directories in turn (the first of a
// round alternating), each time to its painted line, into `samples`; the time of
// the second is the iteration's. Removes the directories; false when no round
// was measured (a program did not report its paint, which is said).
bool StartInTurn(benchmark::State& state, const std::array<std::string, 2>& dirs,
                 const std::vector<std::string>& env, std::array<Samples, 2>& samples) {
    int turn = 0;
    for (auto _ : state) {
        bool ok = true;
        for (int k = 0; k < 2; ++k) {
            const int which = (turn + k) % 2;
            Run r = RunOnce(kPrograms[2].path, dirs[static_cast<std::size_t>(which)], env);
            ok = ok && r.ok;
            auto& s = samples[static_cast<std::size_t>(which)];
            s.shown.push_back(r.shownSeconds * 1000);
            s.peak.push_back(r.peakMegabytes);
            if (which == 1)
                state.SetIterationTime(r.shownSeconds);
        }
        ++turn;
        if (!ok) {
            state.SkipWithError("a program did not report its paint or did not end cleanly");
            break;
        }
    }
    for (const std::string& dir : dirs)
        std::filesystem::remove_all(dir);
    return !samples[1].shown.empty();
}

// The figures of a pair started in turn: each one's median and fastest time and
// median peak memory under its tag, the second's times against the first's
// (at most `limit` times), and its memory over the first's (at most 2 MB).
void ReportPair(benchmark::State& state, const std::array<Samples, 2>& samples,
                const std::array<const char*, 2>& tags, const std::array<const char*, 2>& names,
                double limit, const char* memory) {
    for (std::size_t k = 0; k < 2; ++k) {
        const std::string tag = tags[k];
        state.counters[tag + "_ms"] = Median(samples[k].shown);
        state.counters[tag + "_min_ms"] = Fastest(samples[k].shown);
        state.counters[tag + "_MB"] = Median(samples[k].peak);
    }
    const std::string first = tags[0];
    state.counters["x_" + first] = Median(samples[1].shown) / Median(samples[0].shown);
    state.counters["over_" + first + "_MB"] = Median(samples[1].peak) - Median(samples[0].peak);
    ReportRatioGoals(names[1], names[0], samples[1].shown, samples[0].shown, limit);
    ReportGoal(memory, state.counters["over_" + first + "_MB"].value, 2, " MB");
}

// The built-in list with SystemRules 1 (its rows follow their zones) against the
// same with 0, started in turn: to the painted line at most 1.03x (median), and
// peak memory at most 2 MB more.
void BM_StartSystemRules(benchmark::State& state) {
    WindowManager manager(state);
    const std::array<std::string, 2> dirs = {SettingsDirectory(0), SettingsDirectory(1)};
    if (dirs[0].empty() || dirs[1].empty()) {
        state.SkipWithError("could not write the settings");
        return;
    }
    std::array<Samples, 2> samples;
    if (!StartInTurn(state, dirs, {}, samples))
        return;
    ReportPair(state, samples, {"rules0", "rules1"},
               {"SystemRules 0", "start-up with SystemRules 1"}, 1.03,
               "peak memory with SystemRules 1 over 0, median");
}

// A directory whose WIN.INI names the language of the program's texts.
std::string LanguageDirectory(const char* sLanguage) {
    std::string dir = MakeBenchDirectory(sLanguage);
    if (dir.empty())
        return dir;
    FILE* f = std::fopen((dir + "/WIN.INI").c_str(), "w");
    if (f == nullptr)
        return "";
    std::fprintf(f, "[intl]\nsLanguage=%s\n", sLanguage);
    std::fclose(f);
    return dir;
}

// The built-in list with the texts from a catalog (sLanguage=deu, the bench's
// catalog of every marked text) against English (sLanguage=enu, no catalog),
// started in turn: to the painted line at most 1.02x (median).
void BM_StartWithCatalog(benchmark::State& state) {
    WindowManager manager(state);
    const std::array<std::string, 2> dirs = {LanguageDirectory("enu"), LanguageDirectory("deu")};
    if (dirs[0].empty() || dirs[1].empty()) {
        state.SkipWithError("could not write WIN.INI");
        return;
    }
    if (!std::filesystem::exists(HORALUX_BENCH_CATALOGS "/de/LC_MESSAGES/horalux.mo")) {
        state.SkipWithError("the bench's catalog is missing");
        return;
    }
    const std::vector<std::string> catalogs = {"HORALUX_LOCALE_DIR=" HORALUX_BENCH_CATALOGS};
    std::array<Samples, 2> samples;
    if (!StartInTurn(state, dirs, catalogs, samples))
        return;
    state.counters["english_ms"] = Median(samples[0].shown);
    state.counters["catalog_ms"] = Median(samples[1].shown);
    state.counters["catalog_min_ms"] = Fastest(samples[1].shown);
    state.counters["x_english"] = Median(samples[1].shown) / Median(samples[0].shown);
    ReportRatioGoals("start-up with a catalog", "without", samples[1].shown, samples[0].shown,
                     1.02);
}

// A directory holding the built-in list as a saved database, with the settings
// of a first start: the 340 rows following their zones, the list a first start
// showed before it listed the world's principal places.
std::string BuiltinDatabaseDirectory() {
    std::string dir = MakeBenchDirectory("rows");
    if (dir.empty())
        return dir;
    FILE* f = std::fopen((dir + "/ORBIS.INI").c_str(), "w");
    if (f == nullptr)
        return "";
    std::fprintf(f, "[ORBIS]\nSystemZone=1\nSystemRules=1\n");
    std::fclose(f);
    return WriteBuiltinDatabase(dir) ? dir : "";
}

// A first start with the principal places (no files at all) against the built-in
// rows alone: at most 1.05x to the painted line (median), at most 2 MB more memory.
void BM_StartFirstStartPlaces(benchmark::State& state) {
    WindowManager manager(state);
    const std::array<std::string, 2> dirs = {BuiltinDatabaseDirectory(),
                                             MakeBenchDirectory("first")};
    if (dirs[0].empty() || dirs[1].empty()) {
        state.SkipWithError("could not write the built-in database");
        return;
    }
    // A fresh first start each time: nothing it saved, since it saves nothing.
    std::array<Samples, 2> samples;
    if (!StartInTurn(state, dirs, {}, samples))
        return;
    ReportPair(state, samples, {"rows", "places"},
               {"the built-in rows", "first start with the principal places"}, 1.05,
               "peak memory with the principal places over the built-in rows, median");
}

// Argument: 0 with no window manager, 1 under openbox.
BENCHMARK(BM_StartBuiltinList)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(25);
BENCHMARK(BM_StartLargestDatabase)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(25);
BENCHMARK(BM_StartSystemRules)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK(BM_StartWithCatalog)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK(BM_StartFirstStartPlaces)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!Offscreen()) {
        g_x = StartXvfb();
        if (g_x.display.empty()) {
            std::fprintf(stderr, "Xvfb did not start\n");
            return 1;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    StopProcess(g_x.pid);
    benchmark::Shutdown();
    return 0;
}
