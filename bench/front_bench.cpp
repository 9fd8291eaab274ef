// The command line's answer, from exec to exit: `horalux --time "Albany, NY"`
// against `TZ=America/New_York date +%I:%M%p`, the same question asked of the
// system, started alternately in the same run so that both meet the same load.
//
// Goals: with the built-in list at most 1.5 times date, with the largest database
// (16380 locations, 49,140 search entries) at most 3 times. x_date compares the
// fastest runs, x_date_median the medians.
//
// The city list: `horalux --find Mum` at most 20 ms (median), and `--time Mumbai`,
// which no location begins with and the city list answers, at most twice
// `--time "Albany, NY"`, which the built-in list answers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "largest_database.h"
#include "sample_figures.h"

extern char** environ;

namespace {

const std::string kFront = std::string(HORALUX_BINARY_DIR) + "/front/horalux";

// Seconds from fork to the end of `argv` (output to /dev/null), with `extra`
// added to this process's environment (HORALUX_ variables left out); negative
// when it failed.
double RunOnce(const std::vector<std::string>& argv, const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("HORALUX_", 0) != 0)
            env.emplace_back(*e);
    env.insert(env.end(), extra.begin(), extra.end());
    std::vector<char*> envp, args;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void Compare(benchmark::State& state, const std::string& directory, double goalTimes) {
    const std::vector<std::string> date = {"/usr/bin/date", "+%I:%M%p"};
    const std::vector<std::string> front = {kFront, "--time", "Albany, NY"};
    const std::vector<std::string> dateEnv = {"TZ=America/New_York"};
    const std::vector<std::string> frontEnv = {"HORALUX_DATA_DIR=" + directory,
                                               "HORALUX_WINDIR=" + directory};
    std::vector<double> theirs, ours;
    for (auto _ : state) {
        double d = RunOnce(date, dateEnv);
        double h = RunOnce(front, frontEnv);
        if (d < 0 || h < 0) {
            state.SkipWithError("a program did not end cleanly");
            break;
        }
        state.SetIterationTime(h);
        theirs.push_back(d);
        ours.push_back(h);
    }
    if (ours.empty())
        return;
    double dateFastest = Fastest(theirs);
    double ourFastest = Fastest(ours);
    state.counters["date_ms"] = Median(theirs) * 1000;
    state.counters["median_ms"] = Median(ours) * 1000;
    state.counters["date_fastest_ms"] = dateFastest * 1000;
    state.counters["fastest_ms"] = ourFastest * 1000;
    state.counters["x_date"] = ourFastest / dateFastest;
    state.counters["x_date_median"] = Median(ours) / Median(theirs);
    state.counters["goal_x"] = goalTimes;
    ReportGoal(std::string("terminal answer / date, fastest, ") +
                   (goalTimes < 2 ? "built-in list" : "largest database"),
               state.counters["x_date"].value, goalTimes, "x");
}

void BM_TimeBuiltinList(benchmark::State& state) {
    std::string dir = MakeBenchDirectory("front-builtin");
    Compare(state, dir, 1.5);
    std::filesystem::remove_all(dir);
}

void BM_TimeLargestDatabase(benchmark::State& state) {
    std::string dir = MakeBenchDirectory("front-largest");
    if (!WriteLargestDatabase(dir)) {
        state.SkipWithError("could not write the largest database");
        return;
    }
    Compare(state, dir, 3);
    std::filesystem::remove_all(dir);
}

// The medians of `a` and `b` run alternately, in seconds.
std::pair<double, double> Alternate(benchmark::State& state, const std::vector<std::string>& a,
                                    const std::vector<std::string>& b,
                                    const std::vector<std::string>& env) {
    std::vector<double> as, bs;
    for (auto _ : state) {
        double x = RunOnce(a, env);
        double y = b.empty() ? 0 : RunOnce(b, env);
        if (x < 0 || y < 0) {
            state.SkipWithError("a program did not end cleanly");
            break;
        }
        state.SetIterationTime(x);
        as.push_back(x);
        bs.push_back(y);
    }
    return {Median(as), Median(bs)};
}

void BM_FindCities(benchmark::State& state) {
    std::string dir = MakeBenchDirectory("front-find");
    const std::vector<std::string> env = {"HORALUX_DATA_DIR=" + dir, "HORALUX_WINDIR=" + dir};
    auto [find, none] = Alternate(state, {kFront, "--find", "Mum"}, {}, env);
    state.counters["median_ms"] = find * 1000;
    state.counters["goal_median_ms"] = 20;
    std::filesystem::remove_all(dir);
}

void BM_TimeFromTheCityList(benchmark::State& state) {
    std::string dir = MakeBenchDirectory("front-city");
    const std::vector<std::string> env = {"HORALUX_DATA_DIR=" + dir, "HORALUX_WINDIR=" + dir};
    auto [city, location] =
        Alternate(state, {kFront, "--time", "Mumbai"}, {kFront, "--time", "Albany, NY"}, env);
    state.counters["median_ms"] = city * 1000;
    state.counters["database_median_ms"] = location * 1000;
    state.counters["x_database"] = location > 0 ? city / location : 0;
    state.counters["goal_x"] = 2;
    std::filesystem::remove_all(dir);
}

BENCHMARK(BM_FindCities)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_TimeFromTheCityList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_TimeBuiltinList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_TimeLargestDatabase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

BENCHMARK_MAIN();
