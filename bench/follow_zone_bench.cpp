// The display computation while following the system's zone against the same
// computation with fixed local settings: each reads the PC clock and computes the
// line; following also takes the local settings from the system's zone first.
// After the runs the ratios of the fastest and of the median runs are printed
// (following / fixed); the goal is at most 2.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "clock/system_zone.h"
#include "platform/core/clock.h"
#include "repetition_times.h"
#include "sample_figures.h"
#include "timecalc/remote_time.h"
#include "timecalc/time_format.h"

namespace {

const RemoteLocation kAlbany{"Albany, NY", -5.0, DaylightRule{1, 1, 4, 5, 1, 10}, 1.0};

// The machine is shared: each side runs several times.
constexpr int kRepetitions = 9;

void SetZone(const char* tz) {
    if (tz)
        setenv("TZ", tz, 1);
    else
        unsetenv("TZ");
    tzset();
}

void BM_DisplayFixed(benchmark::State& state) {
    SetZone("America/New_York");
    SystemZone = false;
    GMTAdjust = 5, GMTAdjustMinutes = 0, DSTActive = false;
    for (auto _ : state) {
        const PcClockReading now = ReadPcClock();
        DisplayText d = ComputeDisplay(now, CurrentLocalSettings(), kAlbany, TimePicture, false);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_DisplayFixed)->Repetitions(kRepetitions);

// The display computation while following the zone that `tz` gives (nullptr: TZ
// unset).
void MeasureFollowing(benchmark::State& state, const char* tz) {
    SetZone(tz);
    SystemZone = true;
    for (auto _ : state) {
        const PcClockReading now = ReadPcClock();
        FollowSystemZone(now);
        DisplayText d = ComputeDisplay(now, CurrentLocalSettings(), kAlbany, TimePicture, false);
        benchmark::DoNotOptimize(d);
    }
    SystemZone = false;
}

// TZ names the zone.
void BM_DisplayFollowingTz(benchmark::State& state) {
    MeasureFollowing(state, "America/New_York");
}
BENCHMARK(BM_DisplayFollowingTz)->Repetitions(kRepetitions);

// TZ unset: the system's /etc/localtime, looked at again once a second.
void BM_DisplayFollowingSystem(benchmark::State& state) {
    MeasureFollowing(state, nullptr);
}
BENCHMARK(BM_DisplayFollowingSystem)->Repetitions(kRepetitions);

double Min(std::vector<double> v) {
    return *std::min_element(v.begin(), v.end());
}
// The median: the mean of the two middle samples for an even count.
double MiddleMedian(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TimePicture = BuildTimePicture();
    RepetitionTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto base = reporter.times.find("BM_DisplayFixed");
    if (base != reporter.times.end() && !base->second.empty()) {
        const double baseMin = Min(base->second), baseMedian = MiddleMedian(base->second);
        std::printf("fixed settings: min %.1f ns, median %.1f ns\n", baseMin, baseMedian);
        for (const char* name : {"BM_DisplayFollowingTz", "BM_DisplayFollowingSystem"}) {
            const auto it = reporter.times.find(name);
            if (it == reporter.times.end() || it->second.empty())
                continue;
            const double min = Min(it->second), median = MiddleMedian(it->second);
            std::printf("%-26s min %.1f ns, median %.1f ns; / fixed: min %.2f, median %.2f\n", name,
                        min, median, min / baseMin, median / baseMedian);
            ReportGoal(std::string(name) + " / fixed settings, median", median / baseMedian, 2,
                       "x");
        }
    }
    benchmark::Shutdown();
    return 0;
}
