// The sun's times against an independent almanac: every day of 2027-2040 for a
// table of places from the equator to the polar circles (bench/sun_almanac.py,
// PyEphem), sunrise, sunset, civil dawn and dusk, and the polar days and nights;
// and the sub-solar point that the map's terminator is drawn from. Beside ours,
// libnova's own rise and set (ln_get_solar_rst_horizon) for the same days, the
// way the library offers them.
//
// Prints the worst differences per band of latitude with their verdicts; skips
// where PyEphem (Debian python3-ephem) is not installed.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <libnova/solar.h>

#include "platform/zones/sun_position.h"
#include "platform/zones/sun_times.h"
#include "sample_figures.h"

namespace {

constexpr double kUnixEpochJulianDay = 2440587.5;
// A day on which the sun's culmination passes within this much of the altitude
// (degrees) can go either way between two ephemerides: their places of the sun
// differ by a few arcseconds. Such days are counted apart.
constexpr double kMarginal = 0.01;

// The bands of latitude and their goals (seconds): 0 is no goal, only figures.
struct Band {
    const char* name;
    double upTo;
    double goal;
};
constexpr Band kBands[] = {
    {"up to 60 degrees", 60, 60},
    {"60 to 66 degrees", 66, 180},
    {"beyond 66 degrees", 90, 0},
};

struct Worst {
    double seconds = 0;
    std::string where;
    long compared = 0;
    void Take(double d, const std::string& what) {
        ++compared;
        if (std::fabs(d) > seconds) {
            seconds = std::fabs(d);
            where = what;
        }
    }
};

// What one way of computing got wrong against the almanac in one band.
struct Tally {
    Worst times;
    long stateMismatches = 0;         // a day up, down or crossing where the almanac says otherwise
    long crossingMismatches = 0;      // a rise or set one has and the other not
    long marginal = 0;                // either of those on a day of the sun at the altitude
    double worstMarginOfMismatch = 0; // how near the horizon the sun passed on such a day
    std::string firstMismatch;
    void Mismatch(long* count, const std::string& what, double margin) {
        if (margin <= kMarginal) {
            ++marginal;
            return;
        }
        ++*count;
        worstMarginOfMismatch = std::max(worstMarginOfMismatch, margin);
        if (firstMismatch.empty())
            firstMismatch = what;
    }
};

struct Place {
    double latitude = 0, longitude = 0;
};

struct AlmanacDay {
    std::string place, date, kind;
    long long start = 0, end = 0;
    char state = 'X';
    std::vector<long long> rises, sets;
    double low = 0, high = 0;
};

std::vector<long long> Instants(const std::string& field) {
    std::vector<long long> v;
    if (field == "-")
        return v;
    std::stringstream in(field);
    std::string item;
    while (std::getline(in, item, ','))
        v.push_back(std::atoll(item.c_str()));
    return v;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> f;
    std::stringstream in(line);
    std::string item;
    while (std::getline(in, item, '\t'))
        f.push_back(item);
    return f;
}

std::optional<long long> First(const std::vector<long long>& v) {
    return v.empty() ? std::nullopt : std::optional<long long>(v.front());
}

char StateOf(SunPath p) {
    return p == SunPath::kUpAllDay ? 'U' : p == SunPath::kDownAllDay ? 'D' : 'X';
}

// One way's answer for a day: its state and first rise and set.
struct Answer {
    char state = 'X';
    std::optional<long long> rise, set;
};

void Compare(const AlmanacDay& a, const Answer& ours, Tally* t) {
    const std::string what = a.place + " " + a.date + " " + a.kind;
    // The margin by which the sun missed the altitude on the day (degrees).
    const double margin = std::min(std::fabs(a.low), std::fabs(a.high));
    if (ours.state != a.state) {
        t->Mismatch(&t->stateMismatches, what + " state " + ours.state + " vs " + a.state, margin);
        return;
    }
    const auto rise = First(a.rises), set = First(a.sets);
    if (rise.has_value() != ours.rise.has_value() || set.has_value() != ours.set.has_value()) {
        t->Mismatch(&t->crossingMismatches, what + " crossing", margin);
        return;
    }
    if (rise)
        t->times.Take(static_cast<double>(*ours.rise - *rise), what + " rise");
    if (set)
        t->times.Take(static_cast<double>(*ours.set - *set), what + " set");
}

Answer Ours(const Place& p, const AlmanacDay& a) {
    const SunDay d = SunDayBetween({p.latitude, p.longitude}, a.start, a.end);
    const SunCrossings& c = a.kind == "sun" ? d.sun : d.civil;
    Answer r;
    r.state = StateOf(c.path);
    if (c.rise)
        r.rise = *c.rise;
    if (c.set)
        r.set = *c.set;
    return r;
}

long long ToUtc(double jd) {
    return std::llround((jd - kUnixEpochJulianDay) * 86400);
}

// libnova's rise and set for the universal days over the place's day, kept where
// they fall inside it; its upper limb is the fixed -0.8333 degrees.
Answer Libnova(const Place& p, const AlmanacDay& a) {
    ln_lnlat_posn observer{p.longitude, p.latitude};
    Answer r;
    std::vector<long long> rises, sets;
    bool up = false, down = false;
    const double horizon = a.kind == "sun" ? LN_SOLAR_STANDART_HORIZON : LN_SOLAR_CIVIL_HORIZON;
    const double firstDay = std::floor(static_cast<double>(a.start) / 86400) - 1;
    for (int i = 0; i < 4; ++i) {
        // Any instant of the universal day names it (the library takes the day's 0h).
        const double jd = (firstDay + i) + kUnixEpochJulianDay + 0.75;
        ln_rst_time rst;
        const int status = ln_get_solar_rst_horizon(jd, &observer, horizon, &rst);
        const double dayStart = (firstDay + i) * 86400;
        const bool overlaps = dayStart < static_cast<double>(a.end) &&
                              dayStart + 86400 > static_cast<double>(a.start);
        if (status == 1 && overlaps)
            up = true;
        else if (status == -1 && overlaps)
            down = true;
        if (status != 0)
            continue;
        for (auto [jdEvent, list] : {std::pair{rst.rise, &rises}, std::pair{rst.set, &sets}}) {
            const long long t = ToUtc(jdEvent);
            if (t >= a.start && t < a.end)
                list->push_back(t);
        }
    }
    std::sort(rises.begin(), rises.end());
    std::sort(sets.begin(), sets.end());
    r.rise = First(rises);
    r.set = First(sets);
    r.state = r.rise || r.set ? 'X' : up && !down ? 'U' : down && !up ? 'D' : 'X';
    return r;
}

// The angle between two points of the sphere, degrees.
double Separation(EarthPosition a, EarthPosition b) {
    constexpr double kRadian = 3.14159265358979323846 / 180;
    const double s = std::sin(a.latitude * kRadian) * std::sin(b.latitude * kRadian) +
                     std::cos(a.latitude * kRadian) * std::cos(b.latitude * kRadian) *
                         std::cos((a.longitude - b.longitude) * kRadian);
    return std::acos(std::fmax(-1.0, std::fmin(1.0, s))) / kRadian;
}

struct Results {
    bool ran = false;
    std::string error;
    long days = 0;
    std::map<std::string, Tally> ours, libnova; // by band and kind: "up to 60 degrees sun"
    double worstSubsolar = 0;
    long subsolarPoints = 0;
};
Results results;

std::size_t BandOf(double latitude) {
    std::size_t i = 0;
    while (i + 1 < std::size(kBands) && std::fabs(latitude) > kBands[i].upTo)
        ++i;
    return i;
}

void Sweep() {
    const std::string command =
        "/usr/bin/python3 " HORALUX_SOURCE_DIR "/bench/sun_almanac.py 2027 2040";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        results.error = "cannot run " + command;
        return;
    }
    std::map<std::string, Place> places;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        const auto f = Fields(line);
        if (f.size() == 5 && f[0] == "place") {
            places[f[1]] = {std::atof(f[2].c_str()), std::atof(f[3].c_str())};
        } else if (f.size() == 11 && f[0] == "day") {
            AlmanacDay a;
            a.place = f[1];
            a.date = f[2];
            a.start = std::atoll(f[3].c_str());
            a.end = std::atoll(f[4].c_str());
            a.kind = f[5];
            a.state = f[6].empty() ? '?' : f[6][0];
            a.rises = Instants(f[7]);
            a.sets = Instants(f[8]);
            a.low = std::atof(f[9].c_str());
            a.high = std::atof(f[10].c_str());
            const Place& p = places[a.place];
            const std::string key = std::string(kBands[BandOf(p.latitude)].name) + " " + a.kind;
            Compare(a, Ours(p, a), &results.ours[key]);
            Compare(a, Libnova(p, a), &results.libnova[key]);
            if (a.kind == "sun")
                ++results.days;
        } else if (f.size() == 4 && f[0] == "subsolar") {
            const EarthPosition almanac{std::atof(f[2].c_str()), std::atof(f[3].c_str())};
            const double d = Separation(SubsolarPoint(std::atoll(f[1].c_str())), almanac);
            results.worstSubsolar = std::max(results.worstSubsolar, d);
            ++results.subsolarPoints;
        }
    }
    const int status = pclose(pipe.release());
    if (status != 0 || results.days == 0)
        results.error = "the almanac did not run (PyEphem: Debian python3-ephem)";
    results.ran = results.error.empty();
}

void BM_EveryDayOf2027To2040(benchmark::State& state) {
    for (auto _ : state)
        Sweep();
    if (!results.ran)
        state.SkipWithError(results.error.c_str());
    state.counters["days"] = static_cast<double>(results.days);
}
BENCHMARK(BM_EveryDayOf2027To2040)->Unit(benchmark::kSecond)->Iterations(1);

void Print(const char* who, const std::map<std::string, Tally>& tallies, bool verdicts) {
    for (const Band& band : kBands)
        for (const char* kind : {"sun", "civil"}) {
            const std::string key = std::string(band.name) + " " + kind;
            const auto it = tallies.find(key);
            if (it == tallies.end())
                continue;
            const Tally& t = it->second;
            const std::string what =
                std::string(who) + ", " +
                (std::string(kind) == "sun" ? "sunrise and sunset" : "civil dawn and dusk") + ", " +
                band.name;
            if (verdicts && band.goal > 0 && std::string(kind) == "sun") {
                ReportGoal(what + ", worst difference (" + t.times.where + ")", t.times.seconds,
                           band.goal, " s");
            } else {
                std::printf("%s, worst difference: %.0f s (%s)\n", what.c_str(), t.times.seconds,
                            t.times.where.c_str());
            }
            std::printf("  %ld times compared; %ld days of another state, %ld of a crossing "
                        "missing%s%s (the sun %.3f degrees from the altitude at most then); "
                        "%ld more with the sun within %.2f degrees of it\n",
                        t.times.compared, t.stateMismatches, t.crossingMismatches,
                        t.firstMismatch.empty() ? "" : ": first ", t.firstMismatch.c_str(),
                        t.worstMarginOfMismatch, t.marginal, kMarginal);
            if (verdicts && std::string(kind) == "sun")
                ReportGoal(what + ", days of the wrong state",
                           static_cast<double>(t.stateMismatches + t.crossingMismatches), 0);
        }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    if (results.ran) {
        std::printf("%ld place-days against PyEphem\n", results.days);
        Print("ours", results.ours, true);
        Print("libnova's ln_get_solar_rst_horizon", results.libnova, false);
        std::printf("%ld sub-solar points compared\n", results.subsolarPoints);
        ReportGoal("terminator: the sub-solar point's worst distance from the almanac's",
                   results.worstSubsolar, 0.2, " degrees");
    }
    benchmark::Shutdown();
    return 0;
}
