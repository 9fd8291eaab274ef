// The World Map with 24 pinned places, each with a position, and the PC's own
// place marked, on the system's pictures (xplanet-images):
//
// - from the command to the painted map, the pictures read, decoded and scaled
//   at the first paint of each open: goal at most 50 ms (median);
// - a minute's tick of the clock's timer with the map open: the Earth lit for the
//   new minute and painted with its marks: goal at most 5 ms (median);
// - the memory the open map holds (heap, pictures and widgets): goal at most
//   12 MB more than with it closed, and none left once it is closed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <malloc.h>
#include <optional>
#include <string>
#include <vector>

#include "app/clock_commands.h"
#include "clock/place_sun.h"
#include "clock_window_bench.h"
#include "dialogs/world_map_window.h"
#include "platform/core/clock.h"
#include "spread_positions.h"

namespace {

TClockWindow* window = nullptr;

TWorldMap* Opened() {
    return window->WorldMapWindow().Opened();
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Bytes the allocator has handed out, small and mapped blocks alike.
double HeapBytes() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

void Close() {
    delete Opened();
    TestSupport::ProcessEvents();
}

// Opens the map and waits for its first paint; false when it showed no Earth.
bool OpenAndPaint() {
    SendMessage(window->HWindow, WM_SYSCOMMAND, cm_WorldMap, 0);
    TWorldMap* map = Opened();
    if (!map)
        return false;
    UpdateWindow(map->HWindow);
    TestSupport::ProcessEvents();
    return map->Earth().width() > 0 && map->Marks().marks.size() == kMaxWorldPins + 1;
}

void BM_OpenWorldMap(benchmark::State& state) {
    std::vector<double> samples;
    double held = 0, left = 0;
    bool shown = true;
    Close();
    for (auto _ : state) {
        const double before = HeapBytes();
        const auto start = std::chrono::steady_clock::now();
        shown = OpenAndPaint() && shown;
        const double s = Seconds(start);
        held = std::max(held, HeapBytes() - before);
        const bool pictures = Opened() && Opened()->Earth().HasPictures();
        Close();
        left = std::max(left, HeapBytes() - before);
        state.SetIterationTime(s);
        samples.push_back(s);
        if (!pictures) {
            state.SkipWithError("no pictures: xplanet-images is not installed");
            return;
        }
    }
    if (!shown) {
        state.SkipWithError("the map did not show the Earth with 25 marks");
        return;
    }
    state.counters["median_ms"] = Median(samples) * 1000;
    state.counters["fastest_ms"] = Fastest(samples) * 1000;
    state.counters["held_MB"] = held / 1e6;
    state.counters["left_MB"] = left / 1e6;
    ReportGoal("World Map with 25 marks, command to painted map, median", Median(samples) * 1000,
               50, " ms");
    ReportGoal("memory the open World Map holds", held / 1e6, 12, " MB");
    ReportGoal("memory left once World Map is closed", left / 1e6, 0.1, " MB");
}

void BM_MinuteTickWithTheMap(benchmark::State& state) {
    if (!Opened() && !OpenAndPaint()) {
        state.SkipWithError("the map did not open");
        return;
    }
    HWND picture = GetDlgItem(Opened()->HWindow, kMapPictureId);
    std::vector<double> samples;
    int minute = 0;
    for (auto _ : state) {
        // A new minute at each tick, so that the Earth is lit anew each time.
        minute = (minute + 1) % 60;
        SetTestClock({2027, 7, 4, 10, minute, 0, 0});
        const auto start = std::chrono::steady_clock::now();
        SendMessage(window->HWindow, WM_TIMER, kRefreshTimerId, 0);
        UpdateWindow(picture);
        TestSupport::ProcessEvents();
        const double s = Seconds(start);
        state.SetIterationTime(s);
        samples.push_back(s);
    }
    state.counters["median_ms"] = Median(samples) * 1000;
    state.counters["fastest_ms"] = Fastest(samples) * 1000;
    ReportGoal("minute tick with World Map open, lit anew and painted, median",
               Median(samples) * 1000, 5, " ms");
    Close();
}

BENCHMARK(BM_OpenWorldMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MinuteTickWithTheMap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::string dir = EnterBenchDirectory("map");
    if (dir.empty())
        return 1;
    // The PC in Berlin, so that its own place is marked too.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    SetTestClock({2027, 7, 4, 10, 0, 0, 0});
    {
        ClockData data;
        TApplication app("HORALUX-BENCH");
        window = ShowClockWindow(app, data);
        if (!window || data.book.Count() == 0)
            return 1;
        PinSpreadPlaces(data);
        // The first open of the run pays for what stays for good (fonts, the
        // window classes): the figures are of the opens after it.
        OpenAndPaint();
        Close();
        benchmark::RunSpecifiedBenchmarks();
        delete window;
    }
    RunExitHandlers();
    std::filesystem::remove_all(dir);
    return 0;
}
