// Find City over the whole gazetteer: from one more letter typed into its search
// field to the list of matches shown with their times, in the dialog as the clock
// window opens it. Goal: median at most 5 ms. Also, as plain figures, the
// gazetteer's first use, which the dialog pays once and start-up never: the
// first ever (every catalog read, the library's list walked, both kept in the
// cache directory) and a later one (both read from there); and what the index
// holds: its names in every language, the zones' places added, the cities
// whose zone the zone data changed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/clock_commands.h"
#include "clock_window_bench.h"
#include "dialogs/find_city_dialog.h"
#include "platform/core/clock.h"
#include "platform/window/test_support.h"
#include "platform/zones/gazetteer.h"

namespace {

HWND dialog = nullptr;
double firstUseSeconds = 0, firstEverSeconds = 0;

int ListCount() {
    return static_cast<int>(SendMessage(GetDlgItem(dialog, kFindCityListId), LB_GETCOUNT, 0, 0));
}

void BM_LetterToListWithTimes(benchmark::State& state) {
    const char* names[] = {"Mumbai",   "Sao Paulo", "Shanghai", "London", "Lagos", "Karachi",
                           "Berlin",   "Madrid",    "Toronto",  "Sydney", "Cairo", "Bogota",
                           "Yokohama", "Havana",    "Hanoi",    "Lima"};
    HWND field = GetDlgItem(dialog, kFindCityTextId);
    std::vector<double> samples;
    int next = 0;
    bool empty = false;
    for (auto _ : state) {
        const std::string name = names[next++ % std::size(names)];
        SendMessage(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        TestSupport::ProcessEvents();
        double total = 0;
        for (char c : name) {
            const char text[2] = {c, 0};
            auto start = std::chrono::steady_clock::now();
            TestSupport::TypeText(field, text);
            TestSupport::ProcessEvents();
            const double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            samples.push_back(s);
            total += s;
        }
        state.SetIterationTime(total / static_cast<double>(name.size()));
        empty = empty || ListCount() == 0;
    }
    if (empty)
        state.SkipWithError("a name found nothing");
    state.counters["keys"] = static_cast<double>(samples.size());
    state.counters["median_ms"] = Median(samples) * 1000;
    std::sort(samples.begin(), samples.end());
    state.counters["p90_ms"] = samples[samples.size() * 9 / 10] * 1000;
    state.counters["goal_median_ms"] = 5;
    state.counters["first_use_ms"] = firstUseSeconds * 1000;
    state.counters["first_ever_ms"] = firstEverSeconds * 1000;
    const GazetteerFacts facts = LoadedGazetteerFacts();
    state.counters["names"] = facts.names;
    state.counters["zone_places"] = facts.zoneCities;
    state.counters["zones_changed"] = facts.namedAfter + facts.linked + facts.nearest;
    ReportGoal("Find City, letter to list with times, median", state.counters["median_ms"].value, 5,
               " ms");
}

BENCHMARK(BM_LetterToListWithTimes)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(32);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::string dir = EnterBenchDirectory("find-city");
    if (dir.empty())
        return 1;
    SetTestClock({1995, 7, 4, 10, 0, 0, 0});
    int status = 0;
    {
        ClockData data;
        TApplication app("HORALUX-BENCH");
        TClockWindow* window = ShowClockWindow(app, data);
        if (!window)
            return 1;
        // The first use ever, then a later one from what it kept.
        setenv("XDG_CACHE_HOME", (dir + "/cache").c_str(), 1);
        for (double* seconds : {&firstEverSeconds, &firstUseSeconds}) {
            SetGazetteerLibrary(nullptr);
            auto start = std::chrono::steady_clock::now();
            if (const Result loaded = LoadGazetteer(); loaded.HasError()) {
                std::fprintf(stderr, "%s\n", loaded.ErrorString().c_str());
                status = 1;
            }
            *seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        if (status == 0) {
            TestSupport::RunLater(0, [] {
                dialog = TestSupport::CurrentModalWindow();
                if (dialog)
                    benchmark::RunSpecifiedBenchmarks();
                TestSupport::PressKey(dialog, VK_ESCAPE);
            });
            SendMessage(window->HWindow, WM_SYSCOMMAND, cm_FindCity, 0);
        }
        delete window;
    }
    RunExitHandlers();
    std::filesystem::remove_all(dir);
    return status;
}
