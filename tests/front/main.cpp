// The front program's tests: some compare its answers with a clock window made in
// this process, so they run inside one application object, offscreen, with a
// profile directory of their own from the first moment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "app/clock_app.h"
#include "platform/window/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    char pattern[] = "/tmp/horalux-front-main-XXXXXX";
    const char* home = mkdtemp(pattern);
    if (!home)
        return 1;
    setenv("HORALUX_WINDIR", home, 1);
    setenv("XDG_RUNTIME_DIR", home, 1); // instance sockets stay private to this run
    unsetenv("HORALUX_SHOW");
    unsetenv("HORALUX_TEST_CLOCK");
    int status;
    {
        TApplication app("HORALUX-TEST");
        InitialiseModules();
        status = RUN_ALL_TESTS();
    }
    RunExitHandlers();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return status;
}
