// The command line's answers, from exec to exit, each against the same question
// asked of the system (`TZ=America/New_York date +%I:%M%p`), started in turn in
// the same run so that both meet the same load:
//
//   `horalux --time "Albany, NY"`, a place of the database: at most 1.2 times date
//   (fastest and median); with the largest database (16380 locations, 49,140
//   search entries) at most 3 times;
//   `horalux --world` with 24 pinned places: at most 1.5 times date.
//
// The city list: `horalux --find Mum` at most 20 ms (median) with the city data
// kept by an earlier search, and as a plain figure the first search ever (every
// catalog read, the list walked, both kept); `--time Mumbai`, which no location
// begins with and the city list answers, at most twice `--time "Albany, NY"`,
// which the built-in list answers (medians).
//
// The sun: `horalux --sun` at most twice `horalux --time` of the same place
// (medians), for a city of the city list (`Mumbai`) and for a location of the
// built-in list (`"Albany, NY"`, once the list knows its position).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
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
const std::vector<std::string> kDate = {"/usr/bin/date", "+%I:%M%p"};
const std::vector<std::string> kDateEnv = {"TZ=America/New_York"};
constexpr int kPins = 24;

// Seconds from fork to the end of `argv` (output to `output`, /dev/null unless
// named), with `extra` added to this process's environment (HORALUX_ variables
// left out); negative when it failed.
double RunOnce(const std::vector<std::string>& argv, const std::vector<std::string>& extra,
               const char* output = "/dev/null") {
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
        int out = open(output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, 1);
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// The data and profile directories, and the cache directory where the city
// list and its catalogs' names are kept (a first search keeps them).
std::vector<std::string> DirectoryEnv(const std::string& directory,
                                      const std::string& cache = "cache") {
    return {"HORALUX_DATA_DIR=" + directory, "HORALUX_WINDIR=" + directory,
            "XDG_CACHE_HOME=" + directory + "/" + cache};
}

// Runs `ours` and date in turn, once each an iteration; milliseconds of each.
// False when a program failed.
bool AgainstDate(benchmark::State& state, const std::vector<std::string>& ours,
                 const std::vector<std::string>& env, std::vector<double>& ourMs,
                 std::vector<double>& dateMs) {
    for (auto _ : state) {
        const double d = RunOnce(kDate, kDateEnv);
        const double h = RunOnce(ours, env);
        if (d < 0 || h < 0) {
            state.SkipWithError("a program did not end cleanly");
            return false;
        }
        state.SetIterationTime(h);
        dateMs.push_back(d * 1000);
        ourMs.push_back(h * 1000);
    }
    state.counters["date_ms"] = Median(dateMs);
    state.counters["median_ms"] = Median(ourMs);
    state.counters["date_fastest_ms"] = Fastest(dateMs);
    state.counters["fastest_ms"] = Fastest(ourMs);
    state.counters["x_date"] = Fastest(ourMs) / Fastest(dateMs);
    state.counters["x_date_median"] = Median(ourMs) / Median(dateMs);
    return !ourMs.empty();
}

void CompareTime(benchmark::State& state, const std::string& directory, double goalTimes,
                 const char* what) {
    std::vector<double> ours, date;
    if (AgainstDate(state, {kFront, "--time", "Albany, NY"}, DirectoryEnv(directory), ours, date))
        ReportRatioGoals(std::string("--time \"Albany, NY\", ") + what, "date", ours, date,
                         goalTimes);
    state.counters["goal_x"] = goalTimes;
}

void BM_TimeBuiltinList(benchmark::State& state) {
    std::string dir = MakeBenchDirectory("front-builtin");
    CompareTime(state, dir, 1.2, "built-in list");
    std::filesystem::remove_all(dir);
}

void BM_TimeLargestDatabase(benchmark::State& state) {
    std::string dir = MakeBenchDirectory("front-largest");
    if (!WriteLargestDatabase(dir)) {
        state.SkipWithError("could not write the largest database");
        return;
    }
    CompareTime(state, dir, 3, "largest database");
    std::filesystem::remove_all(dir);
}

// A settings file in `directory` that pins 24 places of the built-in list to
// World View, as the window saves them.
bool WritePins(const std::string& directory) {
    BuildBuiltinLocations();
    std::ofstream out(directory + "/ORBIS.INI", std::ios::binary | std::ios::trunc);
    out << "[ORBIS]\nSystemZone=1\nSystemRules=1\n[WorldView]\nCount=" << kPins << "\n";
    for (int i = 0; i < kPins; ++i) {
        const TLocation& l = *LocationList->At(i * 13 % LocationList->Count());
        out << "Pin" << i + 1 << "=" << l.Name << "\t" << l.Region << "\n";
    }
    LocationList.reset();
    return static_cast<bool>(out.flush());
}

int LineCount(const std::string& path) {
    std::ifstream in(path);
    return static_cast<int>(
        std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

void BM_World24(benchmark::State& state) {
    const std::string dir = MakeBenchDirectory("front-world");
    const std::vector<std::string> world = {kFront, "--world"};
    const std::string rows = dir + "/rows.txt";
    if (!WritePins(dir) || RunOnce(world, DirectoryEnv(dir), rows.c_str()) < 0 ||
        LineCount(rows) != kPins) {
        state.SkipWithError("--world did not print 24 rows");
        std::filesystem::remove_all(dir);
        return;
    }
    std::vector<double> ours, date;
    if (AgainstDate(state, world, DirectoryEnv(dir), ours, date))
        ReportRatioGoals("--world, 24 pins", "date", ours, date, 1.5);
    state.counters["goal_x"] = 1.5;
    std::filesystem::remove_all(dir);
}

// The medians of `a` and `b` run alternately, in milliseconds.
std::pair<double, double> Alternate(benchmark::State& state, const std::vector<std::string>& a,
                                    const std::vector<std::string>& b,
                                    const std::vector<std::string>& env) {
    std::vector<double> as, bs;
    for (auto _ : state) {
        double x = RunOnce(a, env);
        double y = RunOnce(b, b == kDate ? kDateEnv : env);
        if (x < 0 || y < 0) {
            state.SkipWithError("a program did not end cleanly");
            break;
        }
        state.SetIterationTime(x);
        as.push_back(x * 1000);
        bs.push_back(y * 1000);
    }
    return {Median(as), Median(bs)};
}

// With the city data kept by a first search before (as after any first search
// since the city packages last changed).
void BM_FindCities(benchmark::State& state) {
    std::string dir = MakeBenchDirectory("front-find");
    RunOnce({kFront, "--find", "Mum"}, DirectoryEnv(dir));
    auto [find, date] = Alternate(state, {kFront, "--find", "Mum"}, kDate, DirectoryEnv(dir));
    state.counters["median_ms"] = find;
    state.counters["date_median_ms"] = date;
    state.counters["goal_median_ms"] = 20;
    ReportGoal("--find Mum, median", find, 20, " ms");
    std::filesystem::remove_all(dir);
}

// The first search ever, or after the city packages changed: every catalog
// read and the library's list walked, and both kept. A plain figure.
void BM_FindCitiesFirstEver(benchmark::State& state) {
    std::string dir = MakeBenchDirectory("front-find-first");
    std::vector<double> runs;
    int n = 0;
    for (auto _ : state) {
        const double s =
            RunOnce({kFront, "--find", "Mum"}, DirectoryEnv(dir, "cache" + std::to_string(n++)));
        if (s < 0) {
            state.SkipWithError("a program did not end cleanly");
            break;
        }
        state.SetIterationTime(s);
        runs.push_back(s * 1000);
    }
    state.counters["median_ms"] = Median(runs);
    std::filesystem::remove_all(dir);
}

void BM_TimeFromTheCityList(benchmark::State& state) {
    std::string dir = MakeBenchDirectory("front-city");
    RunOnce({kFront, "--time", "Mumbai"}, DirectoryEnv(dir)); // the city data kept
    auto [city, location] = Alternate(state, {kFront, "--time", "Mumbai"},
                                      {kFront, "--time", "Albany, NY"}, DirectoryEnv(dir));
    state.counters["median_ms"] = city;
    state.counters["database_median_ms"] = location;
    state.counters["x_database"] = location > 0 ? city / location : 0;
    state.counters["goal_x"] = 2;
    ReportGoal("--time Mumbai (city list) / --time \"Albany, NY\" (database), median",
               state.counters["x_database"].value, 2, "x");
    std::filesystem::remove_all(dir);
}

// `--sun TEXT` against `--time TEXT`, run alternately.
void CompareSun(benchmark::State& state, const char* text, const char* what) {
    std::string dir = MakeBenchDirectory("front-sun");
    if (RunOnce({kFront, "--sun", text}, DirectoryEnv(dir)) < 0) {
        state.SkipWithError((std::string("--sun ") + text + " gives no line: no position").c_str());
        std::filesystem::remove_all(dir);
        return;
    }
    auto [sun, time] =
        Alternate(state, {kFront, "--sun", text}, {kFront, "--time", text}, DirectoryEnv(dir));
    state.counters["median_ms"] = sun;
    state.counters["time_median_ms"] = time;
    state.counters["x_time"] = time > 0 ? sun / time : 0;
    state.counters["goal_x"] = 2;
    ReportGoal(std::string("--sun / --time, ") + what + ", median", state.counters["x_time"].value,
               2, "x");
    std::filesystem::remove_all(dir);
}

void BM_SunOfACity(benchmark::State& state) {
    CompareSun(state, "Mumbai", "Mumbai (city list)");
}

void BM_SunOfALocation(benchmark::State& state) {
    CompareSun(state, "Albany, NY", "\"Albany, NY\" (built-in list)");
}

BENCHMARK(BM_SunOfACity)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_SunOfALocation)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_FindCities)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_FindCitiesFirstEver)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TimeFromTheCityList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_TimeBuiltinList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_TimeLargestDatabase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_World24)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

BENCHMARK_MAIN();
