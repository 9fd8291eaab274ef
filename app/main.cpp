// Horalux's window program: the world clock's window. Honours the start-up show
// command; the window system's own options (-platform, -display, ...) reach it.
#include "app/clock_app.h"
#include "platform/window/application.h"

int main(int argc, char** argv) {
    SetProgramArguments(argc, argv);
    return RunClockProgram();
}
