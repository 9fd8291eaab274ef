#pragma once
// The application object and the program's exit handlers (application.cpp).
//
//   int main() {
//       TClockApp app("ORBIS");   // derived from TApplication, InitMainWindow overridden
//       int status = app.Run();
//       ... app is finished at the end of its scope ...
//   }
//
// Make the application object inside main (not as a static): it owns the
// platform's window system connection, which must be gone before the program's
// static objects are.

#include <string>

#include "platform/window/framework.h"
#include "platform/window/window.h"

class TApplication {
  public:
    // Connects to the window system (offscreen when QT_QPA_PLATFORM says so). With
    // no display at all, it writes one line saying so and how to get one to
    // standard error and sets Status nonzero: Run then does nothing.
    explicit TApplication(const char* name);
    // Deletes a main window still there, then leaves the window system.
    virtual ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Sets MainWindow (or leaves it nullptr: Run then skips the message loop).
    virtual void InitMainWindow();
    // InitMainWindow, creates the main window (SetupWindow runs) and shows it
    // with nCmdShow.
    virtual void InitInstance();
    // InitInstance, then MessageLoop when there is a main window. Returns Status.
    virtual int Run();
    // Runs until the main window has been destroyed.
    virtual void MessageLoop();

    // Creates a modeless window object's window; on failure deletes the object
    // and returns nullptr.
    TWindowsObject* MakeWindow(TWindowsObject* window);
    // Runs a modal dialog and deletes the object afterwards. Returns its result,
    // or -1 when it could not be created (reported in a message box).
    int ExecDialog(TDialog* dialog);

    std::string Name;
    TWindowsObject* MainWindow = nullptr;
    // The start-up show command: HORALUX_SHOW in the environment, a number
    // (SW_ value) or one of hide, normal, minimized (minimised), maximized,
    // noactivate, show, minnoactive, na, restore; else SW_SHOWNORMAL.
    int nCmdShow = SW_SHOWNORMAL;
    HINSTANCE hInstance;
    int Status = 0;

  private:
    // An application object made while another exists (in tests) borrows its
    // connection and gives the first one back at its end.
    TApplication* previous_ = nullptr;
    bool ownsConnection_ = false;
};

// The program's command line, so that the window system's own options (-platform
// NAME, -display D, -style S, ...) reach it. Call before the first application
// object is made; `argv` must stay valid while the program runs. Without it the
// connection sees no options.
void SetProgramArguments(int argc, char** argv);

// The application object, or nullptr before it is made and after it is gone.
TApplication* GetApplication();

// Exit handlers run in the reverse order of their installation, once, by
// RunExitHandlers (which main calls after the application object is finished)
// or else when the program exits.
using ExitHandler = void (*)();
void InstallExitHandler(ExitHandler handler);
void RunExitHandlers();
