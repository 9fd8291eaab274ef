#pragma once
// The main() of the test programs that drive windows: every test runs inside one
// application object, headless unless a platform is named (also while CTest lists
// the tests), in a scratch directory of the run's own that is the current
// directory, the profile directory (the application watches WIN.INI there) and the
// home of the instance sockets, so test programs running side by side never find
// each other's windows and no test touches the user's files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/window/application.h"

// Runs the tests with an application named `name`; `setUp`, when given, runs
// once the application object exists (the clock program's modules, say).
inline int RunWindowTests(int argc, char** argv, const char* name, void (*setUp)() = nullptr) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::string pattern = (std::filesystem::temp_directory_path() / "horalux-run-XXXXXX").string();
    const char* scratch = mkdtemp(pattern.data());
    if (scratch == nullptr || chdir(scratch) != 0)
        return 1;
    setenv("HORALUX_WINDIR", scratch, 1);
    setenv("XDG_RUNTIME_DIR", scratch, 1);
    // Switches of a person's session that would change what the tests see; each
    // test sets the ones it needs.
    unsetenv("HORALUX_SHOW");
    unsetenv("HORALUX_TEST_CLOCK");
    unsetenv("HORALUX_NUMCOLORS");
    int result = 0;
    {
        TApplication app(name);
        if (app.Status != 0)
            return app.Status;
        if (setUp)
            setUp();
        result = RUN_ALL_TESTS();
    }
    RunExitHandlers();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return result;
}
