// The simple sorted combo box of the window layer, alone: filling it with 1,020
// and 49,140 entries with item data (as the search list is filled: three passes
// of name-first, region-first and code-first texts), and one more character typed
// into the 49,140-entry field until the selection notification has reached the
// dialog.
// Goals: 49,140 entries within 150 ms; the cost per entry at 49,140 at most 3x the
// cost at 1,020; a typed character's median at most 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/window/application.h"
#include "platform/window/controls.h"
#include "platform/window/framework.h"
#include "platform/window/test_support.h"
#include "resources/window_styles.h"
#include "sample_figures.h"

namespace {

constexpr int kList = 101;

const ControlTemplate kControls[] = {{kList, "COMBOBOX", "", 7, 61, 200, 62,
                                      WS_CHILD | WS_VISIBLE | CBS_SIMPLE | CBS_SORT |
                                          CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                                          WS_TABSTOP}};
const DialogTemplate kTemplate{
    "BENCHLIST", 0,  "", 45,        47, 215, 129, WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
    "",          "", 0,  kControls, 1};

// Names, regions and codes of made-up places, in name order, with their entry
// texts as the search list builds them.
struct Place {
    std::string name, region, code;
};

std::vector<Place> Places(int count) {
    static const char* const kRegions[] = {"California", "Ontario", "New South Wales", "Bavaria",
                                           "Hokkaido",   "Texas",   "Queensland",      "Brittany"};
    std::vector<Place> places;
    for (int i = 0; i < count; ++i) {
        char name[40], code[12];
        // Spread over the alphabet, with shared beginnings like real names.
        std::snprintf(name, sizeof name, "%c%c%s %05d", 'A' + (i * 7) % 26, 'a' + (i * 11) % 26,
                      (i % 3) ? "ville" : "burg", i);
        std::snprintf(code, sizeof code, "%d", 200 + (i * 37) % 800);
        places.push_back({name, kRegions[i % 8], code});
    }
    std::sort(places.begin(), places.end(),
              [](const Place& a, const Place& b) { return a.name < b.name; });
    return places;
}

std::vector<std::string> EntryTexts(const std::vector<Place>& places) {
    std::vector<std::string> texts;
    for (const Place& p : places)
        texts.push_back(p.name + ", " + p.region + " (" + p.code + ")");
    for (const Place& p : places)
        texts.push_back(p.region + ", " + p.name + " (" + p.code + ")");
    for (const Place& p : places)
        texts.push_back(p.code + " " + p.name + ", " + p.region);
    return texts;
}

// A dialog that notes when the list's notifications arrive.
class ListWindow : public TDlgWindow {
  public:
    ListWindow() : TDlgWindow(nullptr, "BENCHLIST") {
        List = new TComboBox(this, kList, 40);
        OnControl(kList, &ListWindow::Heard);
    }
    void Heard(TMessage& msg) {
        ++heard;
        selection = List->GetSelIndex();
        DefWndProc(msg);
    }
    TComboBox* List;
    int heard = 0;
    int selection = -1;
};

ListWindow* g_window = nullptr;

// Entries to the mean milliseconds of one whole fill, from each size's last run
// (the library runs a benchmark again until it has run long enough).
std::map<int, double> fillMs;

void Fill(TComboBox* list, const std::vector<std::string>& texts) {
    list->ClearList();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        int p = list->AddString(texts[i].c_str());
        list->SetItemData(p, static_cast<std::int32_t>(i % (texts.size() / 3)));
    }
}

void BM_Fill(benchmark::State& state) {
    const auto texts = EntryTexts(Places(static_cast<int>(state.range(0)) / 3));
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Fill(g_window->List, texts);
        benchmark::ClobberMemory();
    }
    fillMs[static_cast<int>(texts.size())] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count() /
        static_cast<double>(state.iterations());
    if (g_window->List->GetCount() != static_cast<int>(texts.size()))
        state.SkipWithError("entries lost");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
    state.counters["entries"] = static_cast<double>(texts.size());
    state.counters["ns_per_entry"] = benchmark::Counter(
        static_cast<double>(state.iterations() * static_cast<int64_t>(texts.size())),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    TestSupport::ProcessEvents();
}

void BM_TypeOneMoreCharacter(benchmark::State& state) {
    const auto places = Places(16380);
    Fill(g_window->List, EntryTexts(places));
    TestSupport::ProcessEvents();
    HWND list = g_window->List->HWindow;
    std::vector<double> samples;
    int next = 0;
    for (auto _ : state) {
        // A place's name typed up to its sixth character; the sixth is timed.
        const std::string& name = places[static_cast<size_t>((next++ * 7919) % 16380)].name;
        SetWindowText(list, name.substr(0, 5).c_str());
        TestSupport::ProcessEvents();
        char key[2] = {name[5], '\0'};
        int before = g_window->heard;
        auto start = std::chrono::steady_clock::now();
        TestSupport::TypeText(list, key);
        double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
        if (g_window->heard == before || g_window->selection < 0)
            state.SkipWithError("the notification or the selection was missing");
        TestSupport::ProcessEvents(); // the repaint, outside the timed part
    }
    std::sort(samples.begin(), samples.end());
    state.counters["median_us"] = samples[samples.size() / 2] * 1e6;
    state.counters["p90_us"] = samples[samples.size() * 9 / 10] * 1e6;
    state.counters["goal_median_us"] = 1000;
    ReportGoal("one more character typed into 49,140 entries, median",
               state.counters["median_us"].value, 1000, " us");
}

BENCHMARK(BM_Fill)->Arg(1020)->Arg(49140)->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK(BM_TypeOneMoreCharacter)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    {
        TApplication app("BENCH");
        TestSupport::RegisterDialogTemplate(&kTemplate);
        g_window = new ListWindow;
        app.MakeWindow(g_window);
        ShowWindow(g_window->HWindow, SW_SHOWNORMAL);
        TestSupport::ProcessEvents();
        benchmark::RunSpecifiedBenchmarks();
        delete g_window;
    }
    if (fillMs.count(1020) && fillMs.count(49140)) {
        ReportGoal("fill of 49,140 entries, mean", fillMs[49140], 150, " ms");
        ReportGoal("fill cost per entry, 49,140 / 1,020 entries",
                   (fillMs[49140] / 49140) / (fillMs[1020] / 1020), 3, "x");
    }
    benchmark::Shutdown();
    return 0;
}
