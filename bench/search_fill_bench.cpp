// The whole fill of the clock window's search list, as start-up runs it, with the
// built-in list (340 locations, 1,020 entries) and with the largest database
// (16380 locations, 49,140 entries), measured in turn in one run.
// Goal: the cost per entry at 49,140 at most 1.2 times the cost at 1,020 (medians).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/clock_app.h"
#include "app/clock_window.h"
#include "clock_window_bench.h"
#include "largest_database.h"
#include "locations/database_file.h"
#include "platform/core/clock.h"
#include "platform/window/application.h"
#include "platform/window/test_support.h"
#include "sample_figures.h"

namespace {

TClockWindow* window = nullptr;
std::unique_ptr<TLocationCollection> builtinList, largestList;

// Nanoseconds per entry of one whole fill from `list` (given back afterwards).
double FillOnce(std::unique_ptr<TLocationCollection>& list) {
    window->Book().Replace(std::move(list));
    auto start = std::chrono::steady_clock::now();
    window->FillSearchList(nullptr);
    double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    int entries = window->ComboBox->GetCount();
    list = window->Book().Release();
    return entries > 0 ? ns / entries : 0;
}

void BM_FillPerEntry(benchmark::State& state) {
    std::vector<double> small, large;
    for (auto _ : state) {
        // As many built-in fills as make one largest fill's entries, in turn.
        for (int i = 0; i < 48; ++i)
            small.push_back(FillOnce(builtinList));
        large.push_back(FillOnce(largestList));
        state.SetIterationTime(large.back() * 49140 * 1e-9);
    }
    state.counters["ns_per_entry_1020"] = Median(small);
    state.counters["ns_per_entry_49140"] = Median(large);
    state.counters["ms_49140"] = Median(large) * 49140 / 1e6;
    state.counters["x_per_entry"] = Median(large) / Median(small);
    state.counters["goal_x"] = 1.2;
    ReportGoal("search fill per entry, 49,140 / 1,020 entries", state.counters["x_per_entry"].value,
               1.2, "x");
}

BENCHMARK(BM_FillPerEntry)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::string dir = EnterBenchDirectory("fill");
    if (dir.empty())
        return 1;
    SetTestClock({1995, 7, 4, 10, 0, 0, 0});
    {
        ClockData data;
        TApplication app("HORALUX-BENCH");
        // No database in the directory: the window starts with the built-in list.
        window = ShowClockWindow(app, data);
        if (!window)
            return 1;
        builtinList = data.book.Release();
        // The largest list read from its file, as start-up reads it, into new
        // slots (the list it is written from stays until then): its records lie
        // in memory in the list's order, as in the program. A list built by
        // sorted inserts has them scattered, and its fill waits on the cache.
        const std::string databaseDir = MakeBenchDirectory("fill-database");
        const std::string databasePath = databaseDir + "/" + kDatabaseFileName;
        MakeLargestList();
        if (databaseDir.empty() || SaveLocations(databasePath).HasError())
            return 1;
        largestList = ReadLocations(databasePath).release();
        LocationList.reset();
        std::filesystem::remove_all(databaseDir);
        if (!largestList || largestList->Count() != MaxCollectionSize)
            return 1;
        benchmark::RunSpecifiedBenchmarks();
        data.book.Replace(std::move(builtinList));
        window->FillSearchList(nullptr);
        delete window;
    }
    RunExitHandlers();
    std::filesystem::remove_all(dir);
    return 0;
}
