// The display computation and the time format against the C library's way to the
// same text: localtime_r for a zone named by TZ, then strftime("%I:%M%p").
// After the runs the ratios of the fastest runs (ours / C library) are printed; the
// goal is at most 1.
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "sample_figures.h"
#include "timecalc/remote_time.h"
#include "timecalc/time_format.h"

namespace {

const RemoteLocation kAlbany{"Albany, NY", -5.0, DaylightRule{1, 1, 4, 5, 1, 10}, 1.0};
constexpr PcClockReading kNow{1995, 7, 4, 10, 0, 0, 0};
constexpr LocalSettings kPacific{8, 0, false};

// New York with the U.S. rule of the time (first Sunday of April to last Sunday of
// October), spelt out so no zone database is needed.
void SetZoneOnce() {
    static const bool done = [] {
        setenv("TZ", "EST5EDT,M4.1.0,M10.5.0", 1);
        tzset();
        return true;
    }();
    (void)done;
}

// The machine is shared: each side runs several times and the fastest run counts.
constexpr int kRepetitions = 7;

// 4 July 1995 18:00 Greenwich.
constexpr std::time_t kInstant = 804880800;

void BM_Display(benchmark::State& state) {
    for (auto _ : state) {
        DisplayText d = ComputeDisplay(kNow, kPacific, kAlbany, TimePicture, false);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_Display)->Repetitions(kRepetitions);

void BM_FormatTime(benchmark::State& state) {
    TimeOfDay t = 14 * 3600;
    for (auto _ : state) {
        std::string s = FormatTime(TimePicture, t, true);
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_FormatTime)->Repetitions(kRepetitions);

void BM_LocaltimeStrftime(benchmark::State& state) {
    SetZoneOnce();
    std::time_t instant = kInstant;
    for (auto _ : state) {
        std::tm local{};
        char text[16];
        benchmark::DoNotOptimize(instant);
        localtime_r(&instant, &local);
        std::size_t n = std::strftime(text, sizeof text, "%I:%M%p", &local);
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_LocaltimeStrftime)->Repetitions(kRepetitions);

// Keeps the console output and remembers each benchmark's fastest run.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
                const std::string name = r.run_name.function_name;
                const double t = r.GetAdjustedRealTime();
                const auto it = times.find(name);
                if (it == times.end() || t < it->second)
                    times[name] = t;
            }
    }
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    SetZoneOnce();
    TimePicture = BuildTimePicture();
    {
        // Both sides write the same time.
        std::tm local{};
        std::time_t instant = kInstant;
        localtime_r(&instant, &local);
        char text[16];
        std::strftime(text, sizeof text, "%I:%M%p", &local);
        std::printf("display: \"%s\"  C library: \"%s\"\n",
                    ComputeDisplay(kNow, kPacific, kAlbany, TimePicture, false).line.c_str(), text);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto base = reporter.times.find("BM_LocaltimeStrftime");
    if (base != reporter.times.end() && base->second > 0) {
        for (const char* name : {"BM_Display", "BM_FormatTime"}) {
            const auto it = reporter.times.find(name);
            if (it != reporter.times.end())
                ReportGoal(std::string(name) + " / localtime_r+strftime", it->second / base->second,
                           1, "x");
        }
    }
    benchmark::Shutdown();
    return 0;
}
