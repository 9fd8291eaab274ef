// From a key typed into the search field to the display line updated, in the
// clock window holding the largest database (16380 locations, 49,140 entries).
// Goal: median at most 1 ms. Also the whole fill of that list, as a plain figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/clock_app.h"
#include "app/clock_commands.h"
#include "app/clock_window.h"
#include "clock_window_bench.h"
#include "largest_database.h"
#include "platform/core/clock.h"
#include "platform/window/application.h"
#include "platform/window/test_support.h"
#include "sample_figures.h"

namespace {

TClockWindow* window = nullptr;

// Read back from the control itself, so the check in BM_KeyToDisplayLine covers what the window
// shows.
std::string Line() {
    return TestSupport::WindowText(GetDlgItem(window->HWindow, kDisplayLineId));
}

void BM_KeyToDisplayLine(benchmark::State& state) {
    HWND list = GetDlgItem(window->HWindow, kSearchListId);
    std::vector<double> samples;
    int next = 0;
    bool wrong = false;
    for (auto _ : state) {
        // One location's name typed key by key; each key is one sample.
        const LocationBook& book = window->Book();
        // The stride 7919 is prime and does not divide 16380, so successive iterations land far
        // apart and repeat no row: 0, 7919, 15838, then 23757 - 16380 = 7377.
        const TLocation& target = *book.At((next++ * 7919) % book.Count());
        // Each name starts from an empty field; clearing it and handling the resulting events stay
        // outside the timed span.
        SendMessage(list, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        TestSupport::ProcessEvents();
        std::string name = target.Name;
        double total = 0;
        for (char c : name) {
            char text[2] = {c, 0};
            auto start = std::chrono::steady_clock::now();
            TestSupport::TypeText(list, text);
            // Inside the timed span, so work the key leaves in the event queue counts towards that
            // key.
            TestSupport::ProcessEvents();
            double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            samples.push_back(s);
            total += s;
        }
        // The library is given the mean per key of this name, while the counters below come from
        // the single keys of all names.
        state.SetIterationTime(total / static_cast<double>(name.size()));
        // rfind from position 0 tests for a prefix, which leaves the time after "is " unchecked.
        // One miss is remembered and fails the benchmark after the loop.
        wrong = wrong || Line().rfind("The time in " + name + " is ", 0) != 0;
    }
    if (wrong)
        state.SkipWithError("the line did not follow the typing");
    std::sort(samples.begin(), samples.end());
    state.counters["keys"] = static_cast<double>(samples.size());
    // With 400 samples this takes index 200, and the next line index 360.
    state.counters["median_ms"] = samples[samples.size() / 2] * 1000;
    state.counters["p90_ms"] = samples[samples.size() * 9 / 10] * 1000;
    state.counters["goal_median_ms"] = 1;
    ReportGoal("key to display line, median", state.counters["median_ms"].value, 1, " ms");
}

void BM_FillWholeList(benchmark::State& state) {
    for (auto _ : state)
        window->FillSearchList(nullptr);
    state.counters["entries"] = static_cast<double>(window->ComboBox->GetCount());
}

BENCHMARK(BM_KeyToDisplayLine)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(40);
BENCHMARK(BM_FillWholeList)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::string dir = EnterBenchDirectory("typing");
    // The database has to be in place before ShowClockWindow, since the window loads its list at
    // start-up.
    if (dir.empty() || !WriteLargestDatabase(dir))
        return 1;
    SetTestClock({1995, 7, 4, 10, 0, 0, 0});
    {
        ClockData data;
        TApplication app("HORALUX-BENCH");
        window = ShowClockWindow(app, data);
        if (!window)
            return 1;
        benchmark::RunSpecifiedBenchmarks();
        // Deleted by hand while app and data, declared before it in this block, still exist.
        delete window;
    }
    RunExitHandlers();
    std::filesystem::remove_all(dir);
    return 0;
}
