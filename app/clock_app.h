#pragma once
// TClockApp: the application object under the name "ORBIS", with the
// single-instance test. A second start hands the user the running window
// (restored when minimised, else brought to the top) and ends quietly.

#include "clock/clock_data.h"
#include "platform/window/application.h"

class TClockApp : public TApplication {
  public:
    TClockApp();
    // The main window goes while the data it shows is still there.
    ~TClockApp() override;

    // Looks for a window of class ORBIS (in this process or another); if there is
    // one, restores or raises it and makes no main window. Otherwise makes the
    // clock window.
    void InitMainWindow() override;
    void InitInstance() override;
    // Runs only for the first instance.
    void MessageLoop() override;

    bool FirstInstance = false;
    // For start-up measurements: end as soon as the display line has been drawn
    // (at once when starting minimised), without the save question
    // (HORALUX_EXIT_WHEN_SHOWN=1).
    bool ExitWhenShown = false;

  private:
    // The locations and World View's pins the clock window shows, handed to it.
    ClockData data_;
};

// The program's modules, in their order, before any window exists: the time
// format is read, then the grey look is set up (its brush released at exit). Needs
// the connection to the window system, for the screen's colour count.
void InitialiseModules();

// The whole program: the application's connection, the modules, the main window
// and its message loop, then the exit handlers. Returns the exit code (0, or
// nonzero when no window system could be reached).
int RunClockProgram();
