// The window tests run inside one application object, offscreen.
#include <gtest/gtest.h>

#include "platform/application.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int result;
    {
        TApplication app("TESTS");
        result = RUN_ALL_TESTS();
    }
    RunExitHandlers();
    return result;
}
