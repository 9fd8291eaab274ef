// World View with 24 pinned places, each with a position and so its sun column
// (night from the sun, sunrise and sunset): from the command to its rows painted
// (goal at most 20 ms), and a minute tick of the clock's timer that computes and
// shows the 24 rows again (goal at most 1 ms of main-thread time, painting
// included), beside the same tick with World View closed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/clock_commands.h"
#include "clock/place_sun.h"
#include "clock/world_view.h"
#include "clock_window_bench.h"
#include "dialogs/world_view_window.h"
#include "locations/location_collection.h"
#include "platform/core/clock.h"
#include "spread_positions.h"

namespace {

TClockWindow* window = nullptr;

TWorldView* Opened() {
    return window->WorldViewWindow().Opened();
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_OpenWorldView24(benchmark::State& state) {
    std::vector<double> samples;
    bool wrong = false;
    for (auto _ : state) {
        delete Opened();
        TestSupport::ProcessEvents();
        const auto start = std::chrono::steady_clock::now();
        SendMessage(window->HWindow, WM_SYSCOMMAND, cm_WorldView, 0);
        TWorldView* view = Opened();
        if (view)
            UpdateWindow(view->HWindow);
        TestSupport::ProcessEvents();
        const double s = Seconds(start);
        state.SetIterationTime(s);
        samples.push_back(s);
        wrong =
            wrong || !view ||
            SendDlgItemMessage(view->HWindow, kWorldRowsId, LB_GETCOUNT, 0, 0) != kMaxWorldPins ||
            view->Rows().front().sun.empty();
    }
    if (wrong)
        state.SkipWithError("World View did not show 24 rows with their sun");
    state.counters["median_ms"] = Median(samples) * 1000;
    state.counters["fastest_ms"] = Fastest(samples) * 1000;
    state.counters["goal_ms"] = 20;
    ReportGoal("World View with 24 pins, command to painted rows, median",
               state.counters["median_ms"].value, 20, " ms");
}

// The same tick with World View closed: what the clock window itself spends.
void MeasureTick(benchmark::State& state, bool open) {
    if (open && !Opened())
        SendMessage(window->HWindow, WM_SYSCOMMAND, cm_WorldView, 0);
    if (!open)
        delete Opened();
    TestSupport::ProcessEvents();
    HWND rows = open ? GetDlgItem(Opened()->HWindow, kWorldRowsId)
                     : GetDlgItem(window->HWindow, kDisplayLineId);
    std::vector<double> samples, handler;
    int minute = 0;
    for (auto _ : state) {
        // A new minute at each tick, so that every tick shows the rows again.
        minute = (minute + 1) % 60;
        SetTestClock({1995, 7, 4, 10, minute, 0, 0});
        const auto start = std::chrono::steady_clock::now();
        SendMessage(window->HWindow, WM_TIMER, kRefreshTimerId, 0);
        handler.push_back(Seconds(start));
        UpdateWindow(rows);
        TestSupport::ProcessEvents();
        const double s = Seconds(start);
        state.SetIterationTime(s);
        samples.push_back(s);
    }
    state.counters["median_ms"] = Median(samples) * 1000;
    state.counters["handler_median_ms"] = Median(handler) * 1000;
    if (open) {
        state.counters["goal_ms"] = 1;
        ReportGoal("minute tick with 24 World View rows, painting included, median",
                   state.counters["median_ms"].value, 1, " ms");
    }
}

void BM_MinuteTickClockOnly(benchmark::State& state) {
    MeasureTick(state, false);
}

void BM_MinuteTick24(benchmark::State& state) {
    MeasureTick(state, true);
}

// Manual time makes the library report the seconds given to SetIterationTime, which leaves out
// closing and checking. The counters stay in milliseconds even where the unit is microseconds.
BENCHMARK(BM_OpenWorldView24)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_MinuteTickClockOnly)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_MinuteTick24)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::string dir = EnterBenchDirectory("world");
    if (dir.empty())
        return 1;
    SetTestClock({1995, 7, 4, 10, 0, 0, 0});
    {
        ClockData data;
        TApplication app("HORALUX-BENCH");
        window = ShowClockWindow(app, data);
        if (!window || data.book.Count() == 0)
            return 1;
        PinSpreadPlaces(data);
        benchmark::RunSpecifiedBenchmarks();
        delete window;
    }
    RunExitHandlers();
    std::filesystem::remove_all(dir);
    return 0;
}
