// The display computation of a location that follows its zone (SystemRules 1)
// against the same location computed from its stored rule (SystemRules 0): each
// reads the PC clock and computes the line. The goal, at the median of several
// runs, is at most 2x.
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "clock/location_display.h"
#include "clock/system_zone.h"
#include "locations/location.h"
#include "locations/location_book.h"
#include "platform/core/clock.h"
#include "platform/zones/zone_clock.h"
#include "repetition_times.h"
#include "sample_figures.h"
#include "timecalc/local_settings.h"
#include "timecalc/time_format.h"

namespace {

const TLocation kAlbany("Albany, NY", -5, 1, 0, 0, 0, 2, 1, 3, 1, 1, 11, 1, "New York", "518");

constexpr int kRepetitions = 9;

// The settings are globals shared by both benchmarks in one process, so each run sets them all
// again; otherwise SystemRules would keep the value the previous benchmark left.
void Measure(benchmark::State& state, bool systemRules) {
    SystemZone = false;
    GMTAdjust = 0, GMTAdjustMinutes = 0, DSTActive = false;
    SystemRules = systemRules;
    const PlaceFacts place{"America/New_York"};
    int offset = 0;
    // Checked once before the timed loop. With systemRules false the lookup is skipped, so the
    // stored-rule run needs no zone data; the offset itself is not used further.
    if (systemRules && !FollowedOffset(ReadPcClock(), CurrentLocalSettings(), place, &offset)) {
        state.SkipWithError("no zone America/New_York in the zone data");
        return;
    }
    for (auto _ : state) {
        // The clock reading is timed on both sides, which draws the ratio towards 1: with 50 ns
        // for it, computations of 100 and 200 ns compare as 250 / 150, about 1.67.
        DisplayText d = LocationDisplay(ReadPcClock(), kAlbany, place, false);
        benchmark::DoNotOptimize(d);
    }
}

void BM_DisplayStoredRule(benchmark::State& state) {
    Measure(state, false);
}
BENCHMARK(BM_DisplayStoredRule)->Repetitions(kRepetitions);

void BM_DisplayFollowingZone(benchmark::State& state) {
    Measure(state, true);
}
BENCHMARK(BM_DisplayFollowingZone)->Repetitions(kRepetitions);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Built before the runs, so its cost is in neither side's time.
    TimePicture = BuildTimePicture();
    RepetitionTimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The keys must match the benchmark functions' names. A benchmark left out by a filter has no
    // times, and then no ratio is reported.
    const std::vector<double>& stored = reporter.times["BM_DisplayStoredRule"];
    const std::vector<double>& following = reporter.times["BM_DisplayFollowingZone"];
    if (!stored.empty() && !following.empty()) {
        std::printf("stored rule: median %.1f ns; following its zone: median %.1f ns\n",
                    Median(stored), Median(following));
        // Medians of 200 ns stored and 300 ns following give 1.5x, within the goal of 2.
        ReportGoal("following location / stored rule, median", Median(following) / Median(stored),
                   2, "x");
    }
    benchmark::Shutdown();
    return 0;
}
