#pragma once
// The clock window as the in-process benchmarks run it: in a scratch directory of
// their own (also the profile directory), offscreen unless QT_QPA_PLATFORM says
// otherwise.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/clock_app.h"
#include "app/clock_window.h"
#include "clock/clock_data.h"
#include "platform/window/application.h"
#include "platform/window/test_support.h"
#include "sample_figures.h"

// A new scratch directory, made the current one and the profile directory; "" when
// none could be made.
inline std::string EnterBenchDirectory(const char* tag) {
    std::string dir = MakeBenchDirectory(tag);
    if (dir.empty())
        return dir;
    setenv("HORALUX_WINDIR", dir.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::filesystem::current_path(dir);
    return dir;
}

// The modules initialised and the clock window made and shown on `data` (which
// outlives it), as the program starts it; nullptr when it could not be made.
inline TClockWindow* ShowClockWindow(TApplication& app, ClockData& data) {
    InitialiseModules();
    auto* window = static_cast<TClockWindow*>(app.MakeWindow(new TClockWindow(nullptr, data)));
    if (!window)
        return nullptr;
    ShowWindow(window->HWindow, SW_SHOWNORMAL);
    TestSupport::ProcessEvents();
    return window;
}
