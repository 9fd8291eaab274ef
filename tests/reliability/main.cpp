// The reliability tests. The same program started with the save child's flag is
// the process that the crash test kills in the middle of its saves, with the
// settings child's flag one whose settings save is killed at a chosen operation, with
// the closing child's flag one whose whole saving close is; with
// --leak-probe it leaks on purpose, to show that the leak checker is awake; with
// --exit-early it sets the program up and ends through exit(), leaving the exit
// handlers to the end of the process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "app/clock_app.h"
#include "closing_child.h"
#include "save_child.h"
#include "settings_child.h"

namespace {

void* volatile g_sink = nullptr;

// Memory that nothing points to any more when the program ends.
int LeakOnPurpose() {
    for (int i = 1; i <= 8; ++i) {
        g_sink = std::malloc(static_cast<std::size_t>(i) * 24);
        g_sink = nullptr;
    }
    return 0;
}

// An application object and the modules, then exit() as a program that ends
// early would: the exit handlers run as the process ends.
int ExitEarly() {
    {
        TClockApp app;
        if (app.Status != 0)
            return 2;
        InitialiseModules();
    }
    std::exit(0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kSaveChildFlag) == 0)
        return RunSaveChild(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], kSettingsChildFlag) == 0)
        return RunSettingsChild(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], kClosingChildFlag) == 0)
        return RunClosingChild(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--leak-probe") == 0)
        return LeakOnPurpose();
    if (argc > 1 && std::strcmp(argv[1], "--exit-early") == 0)
        return ExitEarly();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
