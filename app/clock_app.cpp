#include "app/clock_app.h"

#include <cstdlib>
#include <cstring>

#include "app/clock_commands.h"
#include "app/clock_window.h"
#include "dialogs/appearance.h"
#include "timecalc/time_format.h"

namespace {

bool EnvironmentFlag(const char* name) {
    const char* value = std::getenv(name);
    return value && std::strcmp(value, "1") == 0;
}

} // namespace

TClockApp::TClockApp() : TApplication(kApplicationName) {
    ExitWhenShown = EnvironmentFlag("HORALUX_EXIT_WHEN_SHOWN");
}

void TClockApp::InitMainWindow() {
    HWND running = FindWindow(kClockClassName, nullptr);
    if (running) {
        FirstInstance = false;
        if (IsIconic(running))
            ShowWindow(running, SW_SHOWNORMAL);
        else
            BringWindowToTop(running);
        return;
    }
    FirstInstance = true;
    MainWindow = new TClockWindow(nullptr);
}

void TClockApp::InitInstance() {
    TApplication::InitInstance();
    if (ExitWhenShown && FirstInstance && MainWindow && MainWindow->HWindow)
        PostMessage(MainWindow->HWindow, wm_ExitWhenShown, 0, 0);
}

void TClockApp::MessageLoop() {
    if (FirstInstance && MainWindow)
        TApplication::MessageLoop();
}

void InitialiseModules() {
    LoadTimeFormat();
    SetUpAppearance();
}

int RunClockProgram() {
    int status;
    {
        // The window system connection comes first: the grey look asks the screen
        // for its colour count, which only a connected screen can answer. Both
        // modules still initialise before any window exists.
        TClockApp app;
        if (app.Status == 0)
            InitialiseModules();
        status = app.Run();
    }
    RunExitHandlers();
    return status;
}
