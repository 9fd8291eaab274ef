// The grey look at a fractional scale factor: the application object is made
// with Qt scaling every window by HORALUX_TEST_SCALE (1.5 unless given),
// headless unless a platform is named, in a scratch directory that is also the
// profile directory.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/window/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0); // also when CTest lists the tests
    const char* scale = std::getenv("HORALUX_TEST_SCALE");
    setenv("QT_SCALE_FACTOR", scale && *scale ? scale : "1.5", 1);
    char pattern[] = "/tmp/horalux-scaled-XXXXXX";
    const char* scratch = mkdtemp(pattern);
    if (scratch == nullptr || chdir(scratch) != 0)
        return 1;
    setenv("HORALUX_WINDIR", scratch, 1);
    unsetenv("HORALUX_NUMCOLORS"); // each test sets the colour count it needs
    int result = 0;
    {
        TApplication app("SCALEDTEST");
        if (app.Status != 0)
            return app.Status;
        result = RUN_ALL_TESTS();
    }
    RunExitHandlers();
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return result;
}
