/*
 * Moves into the profile folder, sets the settings globals, arms the kill and saves once, so the
 * exit code tells how that one save went.
 */
#include "settings_child.h"

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <unistd.h>

#include "clock/settings.h"
#include "platform/core/file.h"
#include "timecalc/local_settings.h"

int RunSettingsChild(int argc, char** argv) {
    if (argc != 5)
        return 2;
    // The child dies with its parent, so an aborted test run leaves none behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (chdir(argv[2]) != 0 || setenv("HORALUX_WINDIR", argv[2], 1) != 0)
        return 2;
    const int op = std::atoi(argv[3]);
    const int nth = std::atoi(argv[4]);
    // Every key differs from the file the parent made.
    SystemZone = true;
    DSTActive = true;
    GMTAdjust = -5;
    GMTAdjustMinutes = -30;
    WinOnTop = true;
    if (nth > 0)
        FileFaultPlan::KillAtNth(static_cast<FileFaultPlan::Op>(op), nth);
    return WriteSettings({false, {11, 22, 333, 444}, 55}).HasError() ? 3 : 0;
}
