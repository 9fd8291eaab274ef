// The program on real display servers: a headless Wayland compositor (weston) and
// an X server (Xvfb). Each test starts its server, then runs this program again
// with --session as a client of it: the clock program in that process, which
// reports what it saw on standard output.
#include <gtest/gtest.h>

#include <cstring>

#include "session.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--session") == 0)
        return RunClockSession();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
