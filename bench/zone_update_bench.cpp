// Update From System Zones: the whole plan (open the system's zone data, derive
// the rule of every zone for the year, map the 340 built-in locations, make the
// world cities) against its goal of 100 ms. The first run is measured apart,
// before Qt has read any zone file; then the repeated runs, fastest and median.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "locations/builtin_locations.h"
#include "locations/zone_update.h"
#include "platform/core/clock.h"
#include "platform/zones/system_zones.h"
#include "sample_figures.h"

namespace {

constexpr int kRepetitions = 9;
constexpr double kGoalMs = 100;

int Year() {
    return ReadPcClock().year;
}

ZoneUpdatePlan WholeUpdate() {
    const auto zones = OpenSystemZones();
    if (!zones)
        return {};
    return PlanZoneUpdate(*LocationList, *zones, Year());
}

void BM_WholeUpdate(benchmark::State& state) {
    for (auto _ : state) {
        ZoneUpdatePlan plan = WholeUpdate();
        benchmark::DoNotOptimize(plan);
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
    BuildBuiltinLocations();
    const auto start = std::chrono::steady_clock::now();
    const ZoneUpdatePlan plan = WholeUpdate();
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
    for (const std::string& line : plan.lines)
        if (line.find(": not added (") != std::string::npos ||
            line.find(": left as it was (") != std::string::npos)
            std::printf("  %s\n", line.c_str());
    ReportGoal("first whole update", coldMs, kGoalMs, " ms");
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (!reporter.times.empty()) {
        std::sort(reporter.times.begin(), reporter.times.end());
        std::printf("whole update: min %.1f ms\n", reporter.times.front());
        ReportGoal("whole update, median", reporter.times[reporter.times.size() / 2], kGoalMs,
                   " ms");
    }
    benchmark::Shutdown();
    return 0;
}
