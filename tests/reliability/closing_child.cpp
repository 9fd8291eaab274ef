/*
 * Runs one session in the given directory through to its saving close, which a chosen file
 * operation can cut short.
 */
#include "closing_child.h"

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <unistd.h>

#include "clock/saving_close.h"
#include "closing_session.h"
#include "platform/core/file.h"

int RunClosingChild(int argc, char** argv) {
    if (argc != 5)
        return 2;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (chdir(argv[2]) != 0 || setenv("HORALUX_WINDIR", argv[2], 1) != 0)
        return 2;
    const int op = std::atoi(argv[3]);
    const int nth = std::atoi(argv[4]);
    SetSessionClock();
    ClockData data;
    StartSession(data);
    EditSession(data);
    // Armed after the start and the edits, so their file operations don't count: nth 1 is the
    // close's first.
    if (nth > 0)
        FileFaultPlan::KillAtNth(static_cast<FileFaultPlan::Op>(op), nth);
    const SavingClose saved = SaveClosingSession(data, SessionSnapshot());
    return saved.settings.HasError() || saved.locations.HasError() ? 3 : 0;
}
