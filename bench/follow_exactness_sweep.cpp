// Every whole hour from 2026-12-25 to 2040-12-31, for every location that
// follows a zone after a first start without a database: the time the display
// shows (local settings on Greenwich time) against the C library's own reading
// of the same zone file (localtime_r with TZ=":<zone directory>/<zone>"). Twice:
// the built-in list with its shipped links, and the same after "Update From
// System Zones..." planned for the 12 months from 2026-12-25 and applied.
// Prints the counts; exits non-zero on a mismatch.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "clock/location_display.h"
#include "locations/builtin_locations.h"
#include "locations/location_book.h"
#include "locations/zone_links_file.h"
#include "locations/zone_update.h"
#include "platform/zones/system_zones.h"
#include "platform/zones/zone_clock.h"
#include "sample_figures.h"
#include "timecalc/local_settings.h"
#include "timecalc/remote_time.h"

namespace {

constexpr std::int64_t kFrom = 1798156800; // 2026-12-25 00:00 UTC
constexpr std::int64_t kTo = 2240611200;   // 2041-01-01 00:00 UTC

struct SweepResult {
    int locations = 0;
    int zones = 0;
    long long hours = 0; // location-hours compared
    long long mismatches = 0;
    int locationsWrong = 0;
    std::string first;
};

PcClockReading ReadingOf(std::int64_t utc) {
    std::tm t{};
    const std::time_t at = static_cast<std::time_t>(utc);
    gmtime_r(&at, &t);
    PcClockReading r;
    r.year = t.tm_year + 1900;
    r.month = t.tm_mon + 1;
    r.day = t.tm_mday;
    r.hours = t.tm_hour;
    r.minutes = t.tm_min;
    r.seconds = t.tm_sec;
    return r;
}

// The C library's time of day in `zone` at every hour of the sweep; empty when
// it cannot read the zone.
std::vector<TimeOfDay> LibraryTimes(const std::string& zone) {
    const char* old = std::getenv("TZ");
    const std::string kept = old ? old : "";
    const std::string tz = ":" + ZoneDataDirectory() + "/" + zone;
    setenv("TZ", tz.c_str(), 1);
    tzset();
    std::vector<TimeOfDay> times;
    for (std::int64_t utc = kFrom; utc < kTo; utc += 3600) {
        std::tm t{};
        const std::time_t at = static_cast<std::time_t>(utc);
        localtime_r(&at, &t);
        times.push_back(t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec);
    }
    if (old)
        setenv("TZ", kept.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    return times;
}

SweepResult Sweep(const LocationBook& book) {
    SweepResult result;
    const LocalSettings utc{0, 0, false};
    std::map<std::string, std::vector<const TLocation*>> byZone;
    for (int i = 0; i < book.Count(); ++i)
        if (const char* zone = book.FollowedZone(*book.At(i)))
            byZone[zone].push_back(book.At(i));
    for (const auto& [zone, locations] : byZone) {
        const std::vector<TimeOfDay> want = LibraryTimes(zone);
        ++result.zones;
        for (const TLocation* l : locations) {
            ++result.locations;
            bool wrong = false;
            std::size_t k = 0;
            for (std::int64_t at = kFrom; at < kTo; at += 3600, ++k) {
                const PcClockReading now = ReadingOf(at);
                const TimeOfDay shown =
                    ComputeRemoteClock(now, utc, RemoteLocationAt(now, utc, *l, book.FactsOf(*l)))
                        .time;
                ++result.hours;
                if (shown == want[k])
                    continue;
                if (result.mismatches++ == 0)
                    result.first = std::string(l->Name) + " (" + zone + ") at " +
                                   std::to_string(at) + ": shows " + std::to_string(shown) +
                                   ", C library " + std::to_string(want[k]);
                wrong = true;
            }
            result.locationsWrong += wrong ? 1 : 0;
        }
    }
    return result;
}

SweepResult shipped, updated;

void Report(const char* what, const SweepResult& r) {
    std::printf("%s: %d following locations (%d zones), %lld location-hours, %lld mismatches "
                "at %d locations%s%s\n",
                what, r.locations, r.zones, r.hours, r.mismatches, r.locationsWrong,
                r.mismatches ? "; first: " : "", r.first.c_str());
}

void BM_EveryHourTo2040(benchmark::State& state) {
    const auto zones = OpenSystemZones();
    if (!zones) {
        state.SkipWithError("no zone data on this system");
        return;
    }
    const std::string dir = MakeBenchDirectory("sweep");
    SystemRules = true;
    for (auto _ : state) {
        // A first start: no database, the built-in list and its shipped links.
        LocationBook book(MakeBuiltinLocations());
        book.SetPlaces(LoadZoneLinks(dir + "/ZONEBOOK.DTA", *book.List()).places);
        shipped = Sweep(book);
        ApplyZoneUpdate(PlanComingZoneUpdate(book, *zones, kFrom), book, true, true);
        updated = Sweep(book);
    }
    std::filesystem::remove_all(dir);
    state.counters["locations"] = updated.locations;
    state.counters["hours"] = static_cast<double>(updated.hours);
    state.counters["mismatches"] = static_cast<double>(shipped.mismatches + updated.mismatches);
}
BENCHMARK(BM_EveryHourTo2040)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    Report("built-in list as shipped", shipped);
    Report("after Update From System Zones", updated);
    const long long total = shipped.mismatches + updated.mismatches;
    ReportGoal("mismatches against the C library, 2026-12-25 to 2040-12-31",
               static_cast<double>(total), 0);
    benchmark::Shutdown();
    return total == 0 ? 0 : 1;
}
