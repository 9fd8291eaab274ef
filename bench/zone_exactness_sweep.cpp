// Every minute of this year and the next, for every location that follows a
// system zone after the whole update: what the display shows against the zone's
// own time (the test samples; this checks each minute). Prints the counts and
// the goal of no mismatch; exits non-zero on one.
#include <cstdio>

#include <benchmark/benchmark.h>

#include "locations/builtin_locations.h"
#include "locations/location_book.h"
#include "platform/core/clock.h"
#include "sample_figures.h"
#include "tests/zones/zone_exactness.h"

namespace {

ExactnessResult last;

void BM_EveryMinuteOfTwoYears(benchmark::State& state) {
    const auto zones = OpenSystemZones();
    if (!zones) {
        state.SkipWithError("no zone data on this system");
        return;
    }
    const int year = ReadPcClock().year;
    for (auto _ : state) {
        LocationBook book(MakeBuiltinLocations());
        const ZoneUpdatePlan plan = PlanZoneUpdate(book, *zones, year);
        ApplyZoneUpdate(plan, book, true, true);
        last = CheckExactness(book, *zones, year, 1, "", &plan);
    }
    state.counters["locations"] = last.locations;
    state.counters["minutes"] = static_cast<double>(last.minutesChecked);
    state.counters["mismatches"] = static_cast<double>(last.mismatches);
}
BENCHMARK(BM_EveryMinuteOfTwoYears)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::printf("%d locations (%d skipped as not representable), %lld minutes, %lld "
                "mismatches%s%s\n",
                last.locations, last.skipped, last.minutesChecked, last.mismatches,
                last.mismatches ? ": first " : "", last.firstMismatch.c_str());
    ReportGoal("mismatches against the zone's own time, every minute of two years",
               static_cast<double>(last.mismatches), 0);
    benchmark::Shutdown();
    return last.mismatches == 0 ? 0 : 1;
}
