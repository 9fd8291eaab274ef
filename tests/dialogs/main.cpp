// The dialog tests need the application object (the window system connection)
// for their whole run. Each run has its own profile directory and its own
// instance sockets, so test programs running side by side never find each
// other's clock window, and no test touches the user's own files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/window/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char pattern[] = "/tmp/horalux-dialogs-main-XXXXXX";
    const char* home = mkdtemp(pattern);
    if (!home)
        return 1;
    setenv("HORALUX_WINDIR", home, 1);
    setenv("XDG_RUNTIME_DIR", home, 1);
    int result = 0;
    {
        TApplication app("DLGTEST");
        if (app.Status != 0)
            return app.Status;
        result = RUN_ALL_TESTS();
    }
    RunExitHandlers();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return result;
}
