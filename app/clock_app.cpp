#include "app/clock_app.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/clock_commands.h"
#include "app/clock_window.h"
#include "clock/database_preload.h"
#include "clock/first_start_preload.h"
#include "clock/saving_close.h"
#include "clock/settings.h"
#include "dialogs/appearance.h"
#include "locations/database_file.h"
#include "platform/core/format_directives.h"
#include "platform/core/translation.h"
#include "platform/window/first_paint.h"
#include "platform/window/instance_link.h"
#include "timecalc/time_format.h"

namespace {

bool EnvironmentFlag(const char* name) {
    const char* value = std::getenv(name);
    return value && std::strcmp(value, "1") == 0;
}

// Claims the clock window for this process: the claim is taken once
// and kept until the program ends, so that of two starts at any moment only one
// can go on to make a window. A start that cannot have it says why when the
// holder does not answer, or when there is no private place for the claim.
ClaimState ClaimClockWindow() {
    long holder = 0;
    ClaimState claim = ClaimInstance(kClockClassName, &holder);
    switch (claim) {
    case ClaimState::Ours:
    case ClaimState::Answering:
        break;
    case ClaimState::Silent:
        std::fprintf(stderr, "%s\n",
                     FillIn(TranslatedUtf8("Horalux is already running (process %d) but does not "
                                           "answer"),
                            {std::to_string(holder)})
                         .c_str());
        break;
    case ClaimState::Unavailable:
        std::fprintf(stderr, "%s\n",
                     TranslatedUtf8("Horalux cannot start: it found no private runtime directory "
                                    "(XDG_RUNTIME_DIR or the temporary directory) to run once per "
                                    "user."));
        break;
    }
    return claim;
}

} // namespace

TClockApp::TClockApp() : TApplication(kApplicationName) {
    ExitWhenShown = EnvironmentFlag("HORALUX_EXIT_WHEN_SHOWN");
}

TClockApp::~TClockApp() {
    delete MainWindow;
    MainWindow = nullptr;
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
    if (ClaimClockWindow() != ClaimState::Ours) {
        FirstInstance = false;
        Status = 1;
        return;
    }
    FirstInstance = true;
    RemoveStaleSaveFiles();
    MainWindow = new TClockWindow(nullptr, data_);
}

void TClockApp::InitInstance() {
    TApplication::InitInstance();
    if (!ExitWhenShown || !FirstInstance || !MainWindow || !MainWindow->HWindow)
        return;
    // Shown means the display line drawn; a window started minimised draws no line.
    HWND window = MainWindow->HWindow;
    if (IsIconic(window))
        PostMessage(window, wm_ExitWhenShown, 0, 0);
    else
        WhenFirstPainted(GetDlgItem(window, kDisplayLineId),
                         [window] { PostMessage(window, wm_ExitWhenShown, 0, 0); });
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
    // The claim comes first, before any module reads a file: a start that will
    // hand over to a running instance does nothing else.
    ClaimState claim = ClaimClockWindow();
    if (claim == ClaimState::Silent || claim == ClaimState::Unavailable)
        return 1;
    // A large database takes longer to read and sort into the search list than
    // the window system takes to start: the two go on at once. Without one, a
    // process of its own makes the first start's places meanwhile; it is
    // started first, while this process runs one thread.
    if (claim == ClaimState::Ours) {
        StartFirstStartPlaces(kDatabaseFileName);
        StartDatabasePreload(kDatabaseFileName);
    }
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
    EndDatabasePreload();
    EndFirstStartPlaces();
    RunExitHandlers();
    return status;
}
