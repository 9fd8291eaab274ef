// Update From System Zones: the whole plan (open the system's zone data, derive
// the rule of every zone for the year, map the 340 built-in locations, make the
// world's principal places and leave out those the list has, write the dialog's
// lines) against its goal of 100 ms. The first run is measured
// apart, before Qt has read any zone file; then the repeated runs, fastest and median.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "locations/builtin_locations.h"
#include "locations/zone_update.h"
#include "locations/zone_update_text.h"
#include "platform/core/clock.h"
#include "platform/zones/system_zones.h"
#include "sample_figures.h"

namespace {

constexpr int kRepetitions = 9;
constexpr double kGoalMs = 100;

int Year() {
    return ReadPcClock().year;
}

// The plan, and the lines the dialog shows of it.
struct WholeUpdateResult {
    ZoneUpdatePlan plan;
    std::vector<std::string> lines;
};

// The built-in list as a list made before the rows knew their places.
LocationBook& Book() {
    static LocationBook book(MakeBuiltinLocations());
    return book;
}

WholeUpdateResult WholeUpdate() {
    const auto zones = OpenSystemZones();
    if (!zones)
        return {};
    WholeUpdateResult update{PlanZoneUpdate(Book(), *zones, Year()), {}};
    update.lines = ZoneUpdateLines(update.plan.outcomes);
    return update;
}

void BM_WholeUpdate(benchmark::State& state) {
    for (auto _ : state) {
        WholeUpdateResult update = WholeUpdate();
        benchmark::DoNotOptimize(update);
    }
}
BENCHMARK(BM_WholeUpdate)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);

class TimesReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times.push_back(r.GetAdjustedRealTime());
    }
    std::vector<double> times; // milliseconds
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Book();
    const auto start = std::chrono::steady_clock::now();
    const WholeUpdateResult update = WholeUpdate();
    const ZoneUpdatePlan& plan = update.plan;
    const double coldMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (plan.year == 0) {
        std::printf("no zone data on this system\n");
        return 1;
    }
    std::printf("year %d: %d mapped, %d unmapped, %d updated, %d added, %d not representable, "
                "%d transliterated\n",
                plan.year, plan.mapped, plan.unmapped, plan.Updated(), plan.Added(),
                plan.notRepresentable, plan.transliterated);
    for (const std::string& line : update.lines)
        if (line.find(": not added (") != std::string::npos ||
            line.find(": left as it was (") != std::string::npos)
            std::printf("  %s\n", line.c_str());
    ReportGoal("first whole update", coldMs, kGoalMs, " ms");
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!reporter.times.empty()) {
        std::sort(reporter.times.begin(), reporter.times.end());
        ReportGoal("whole update, min", reporter.times.front(), kGoalMs, " ms");
        ReportGoal("whole update, median", reporter.times[reporter.times.size() / 2], kGoalMs,
                   " ms");
    }
    benchmark::Shutdown();
    return 0;
}
