// The dialog tests need the application object (the window system connection)
// for their whole run.

#include <gtest/gtest.h>

#include "platform/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        TApplication app("DLGTEST");
        if (app.Status != 0)
            return app.Status;
        result = RUN_ALL_TESTS();
    }
    RunExitHandlers();
    return result;
}
