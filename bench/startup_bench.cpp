// Start-up of the whole program, from exec to the first display line shown,
// offscreen, against a bare Qt program that shows one empty dialog and quits,
// measured in the same run; and the peak memory of each.
//
// Goals: built-in list at most 1.5 times the bare program, the largest database
// (16380 locations, 49,140 entries) at most 3 times; peak memory with the largest
// database at most the bare program's plus 30 MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "largest_database.h"

extern char** environ;

namespace {

const std::string kProgram = std::string(HORALUX_BINARY_DIR) + "/app/horalux";
const std::string kBare = std::string(HORALUX_BINARY_DIR) + "/bench/bare_qt_dialog";

struct Run {
    double seconds = 0;
    double peakMegabytes = 0;
    bool ok = false;
};

// Starts `program` in `directory` with the program's test environment and waits
// for it, timing the whole process and reading its peak resident size.
Run RunOnce(const std::string& program, const std::string& directory) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("HORALUX_", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
            entry.rfind("XDG_RUNTIME_DIR=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("HORALUX_WINDIR=" + directory);
    env.push_back("XDG_RUNTIME_DIR=" + directory);
    env.push_back("HORALUX_TEST_CLOCK=1995-07-04 10:00:00");
    env.push_back("HORALUX_EXIT_WHEN_SHOWN=1");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(directory.c_str()) != 0)
            _exit(126);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    Run run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMegabytes = usage.ru_maxrss / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

std::string MakeDirectory(const char* tag) {
    std::string pattern = std::string("/tmp/horalux-bench-") + tag + "-XXXXXX";
    char* made = mkdtemp(pattern.data());
    return made ? made : "";
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Each iteration starts the bare program and then Horalux, one after the other, so
// that both meet the same load on the machine. x_bare compares the fastest runs,
// x_bare_median the medians.
void Compare(benchmark::State& state, const std::string& directory, double goalTimes,
             bool memoryGoal) {
    std::string bareDir = MakeDirectory("bare");
    std::vector<double> bare, ours, barePeak, ourPeak;
    for (auto _ : state) {
        Run b = RunOnce(kBare, bareDir);
        Run h = RunOnce(kProgram, directory);
        if (!b.ok || !h.ok) {
            state.SkipWithError("a program did not end cleanly");
            break;
        }
        state.SetIterationTime(h.seconds);
        bare.push_back(b.seconds);
        ours.push_back(h.seconds);
        barePeak.push_back(b.peakMegabytes);
        ourPeak.push_back(h.peakMegabytes);
    }
    std::filesystem::remove_all(bareDir);
    if (ours.empty())
        return;
    double bareMedian = Median(bare), ourMedian = Median(ours);
    double bareFastest = *std::min_element(bare.begin(), bare.end());
    double ourFastest = *std::min_element(ours.begin(), ours.end());
    double bareMax = *std::max_element(barePeak.begin(), barePeak.end());
    double ourMax = *std::max_element(ourPeak.begin(), ourPeak.end());
    state.counters["bare_ms"] = bareMedian * 1000;
    state.counters["median_ms"] = ourMedian * 1000;
    // The fastest runs show what each program costs; the medians include whatever
    // else the machine was doing.
    state.counters["fastest_ms"] = ourFastest * 1000;
    state.counters["bare_fastest_ms"] = bareFastest * 1000;
    state.counters["x_bare"] = ourFastest / bareFastest;
    state.counters["x_bare_median"] = ourMedian / bareMedian;
    state.counters["goal_x"] = goalTimes;
    state.counters["bare_MB"] = bareMax;
    state.counters["peak_MB"] = ourMax;
    if (memoryGoal) {
        state.counters["over_bare_MB"] = ourMax - bareMax;
        state.counters["goal_over_MB"] = 30;
    }
}

void BM_StartBuiltinList(benchmark::State& state) {
    std::string dir = MakeDirectory("builtin");
    Compare(state, dir, 1.5, false);
    std::filesystem::remove_all(dir);
}

void BM_StartLargestDatabase(benchmark::State& state) {
    std::string dir = MakeDirectory("largest");
    if (!WriteLargestDatabase(dir)) {
        state.SkipWithError("could not write the largest database");
        return;
    }
    Compare(state, dir, 3, true);
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_StartBuiltinList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);
BENCHMARK(BM_StartLargestDatabase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

} // namespace

BENCHMARK_MAIN();
