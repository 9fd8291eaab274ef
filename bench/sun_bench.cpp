// The sun's times and the world map's day and night.
//
// - The sun's day (sunrise, sunset, civil twilight) of one place on a day not
//   asked for before (the sun's positions of those days computed afresh): what
//   a terminal answer pays; goal at most 1 ms.
// - The sun's days of 24 places of one day, a World View's rows: goal at most
//   2 ms, a tenth of the view's opening budget.
// - A minute's repaint of the map at 1024 x 512: the day and night plan for the
//   new minute, its levels, and the pictures combined by them; goal at most 5 ms,
//   in colour and in black and white.
// - The map's first picture: the system's pictures (xplanet-images) read,
//   decoded and scaled, then combined; the pictures' share of the map's opening
//   budget of 50 ms, and the memory the map holds (goal at most 12 MB, none once
//   it is gone).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <malloc.h>
#include <vector>

#include "platform/window/application.h"
#include "platform/window/earth_map.h"
#include "platform/zones/day_night_plan.h"
#include "platform/zones/sun_times.h"
#include "repetition_times.h"
#include "sample_figures.h"

namespace {

constexpr int kMapWidth = 1024, kMapHeight = 512;
// 21 June 2030, 12:00 UTC.
constexpr std::int64_t kNoon = 1908302400;

const EarthPosition kPlaces[24] = {
    {51.5074, -0.1278},   {40.7128, -74.006},   {35.6762, 139.6503},  {-33.8688, 151.2093},
    {48.8566, 2.3522},    {52.52, 13.405},      {55.7558, 37.6173},   {19.4326, -99.1332},
    {-23.5505, -46.6333}, {28.6139, 77.209},    {39.9042, 116.4074},  {1.3521, 103.8198},
    {64.1466, -21.9426},  {69.6492, 18.9553},   {-54.8019, -68.303},  {-77.8419, 166.6863},
    {1.8721, -157.4278},  {-13.8333, -171.767}, {30.0444, 31.2357},   {-1.2921, 36.8219},
    {60.1699, 24.9384},   {61.2181, -149.9003}, {34.0522, -118.2437}, {-36.8485, 174.7633},
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Bytes the allocator has handed out, small and mapped blocks alike.
double HeapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

void BM_SunDayOfOnePlaceOnANewDay(benchmark::State& state) {
    std::vector<double> samples;
    // New York's days from 1 January 2031, each run 40 days on: none of its
    // positions are kept from the run before.
    std::int64_t midnight = 1924990800;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const SunDay d = SunDayBetween(kPlaces[1], midnight, midnight + 86400);
        benchmark::DoNotOptimize(d);
        const double s = Seconds(start);
        state.SetIterationTime(s);
        samples.push_back(s);
        midnight += 40 * 86400;
    }
    state.counters["median_us"] = Median(samples) * 1e6;
    ReportGoal("the sun's day of one place on a day not computed before, median",
               Median(samples) * 1000, 1, " ms");
}
BENCHMARK(BM_SunDayOfOnePlaceOnANewDay)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

void BM_SunDaysOf24Places(benchmark::State& state) {
    std::vector<double> samples;
    int month = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const EarthPosition& p : kPlaces) {
            const SunDay d = SunDayOn(p, 2033, 1 + month % 12, 15, 0);
            benchmark::DoNotOptimize(d);
        }
        const double s = Seconds(start);
        state.SetIterationTime(s);
        samples.push_back(s);
        ++month;
    }
    state.counters["median_us"] = Median(samples) * 1e6;
    ReportGoal("the sun's days of 24 places (World View's rows), median", Median(samples) * 1000, 2,
               " ms");
}
BENCHMARK(BM_SunDaysOf24Places)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(100);

EarthMap* map = nullptr;

void MinuteRepaint(benchmark::State& state, MapLook look, const char* what) {
    std::vector<std::uint8_t> levels(static_cast<std::size_t>(kMapWidth) * kMapHeight);
    map->Compose(kMapWidth, kMapHeight, levels.data(), look); // the size's pictures made
    std::vector<double> samples;
    std::int64_t minute = kNoon;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const DayNightPlan plan(minute, kMapWidth, kMapHeight);
        plan.FillDaylight(levels.data());
        map->Compose(kMapWidth, kMapHeight, levels.data(), look);
        const double s = Seconds(start);
        state.SetIterationTime(s);
        samples.push_back(s);
        minute += 60;
    }
    state.counters["median_ms"] = Median(samples) * 1000;
    ReportGoal(std::string("a minute's repaint of the 1024 x 512 map, ") + what + ", median",
               Median(samples) * 1000, 5, " ms");
}

void BM_MinuteRepaintColour(benchmark::State& state) {
    if (!map->HasPictures())
        state.SkipWithError("no pictures: xplanet-images is not installed");
    else
        MinuteRepaint(state, MapLook::kColour, "colour");
}
BENCHMARK(BM_MinuteRepaintColour)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_MinuteRepaintTwoColour(benchmark::State& state) {
    MinuteRepaint(state, MapLook::kTwoColour, "black and white");
}
BENCHMARK(BM_MinuteRepaintTwoColour)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

void BM_FirstMapFromThePictures(benchmark::State& state) {
    std::vector<double> samples;
    double held = 0, left = 0;
    std::vector<std::uint8_t> levels(static_cast<std::size_t>(kMapWidth) * kMapHeight);
    bool pictures = true;
    for (auto _ : state) {
        const double before = HeapBytes();
        const auto start = std::chrono::steady_clock::now();
        auto* first = new EarthMap();
        const DayNightPlan plan(kNoon, kMapWidth, kMapHeight);
        plan.FillDaylight(levels.data());
        first->Compose(kMapWidth, kMapHeight, levels.data(), MapLook::kColour);
        const double s = Seconds(start);
        pictures = pictures && first->HasPictures();
        held = std::max(held, HeapBytes() - before);
        delete first;
        left = std::max(left, HeapBytes() - before);
        state.SetIterationTime(s);
        samples.push_back(s);
    }
    if (!pictures) {
        state.SkipWithError("no pictures: xplanet-images is not installed");
        return;
    }
    state.counters["median_ms"] = Median(samples) * 1000;
    state.counters["held_MB"] = held / 1e6;
    ReportGoal("the map's first 1024 x 512 picture, pictures read and scaled, median",
               Median(samples) * 1000, 50, " ms");
    ReportGoal("memory the 1024 x 512 map holds (pictures, scaled pair, frame)", held / 1e6, 12,
               " MB");
    ReportGoal("memory left once the map is gone", left / 1e6, 0.1, " MB");
}
BENCHMARK(BM_FirstMapFromThePictures)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        // The picture decoders are the window system's.
        TApplication app("HORALUX-BENCH");
        EarthMap shared;
        (void)shared.Load();
        map = &shared;
        benchmark::RunSpecifiedBenchmarks();
        map = nullptr;
    }
    RunExitHandlers();
    benchmark::Shutdown();
    return 0;
}
