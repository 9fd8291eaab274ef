// Tests of the help viewer, the WIN.INI watch and the instance link. The same
// program also serves as the other process of the instance tests (see
// instance_peer.h): started with --instance-peer it plays a second Horalux.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "instance_peer.h"
#include "platform/window/application.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], kInstancePeerFlag) == 0)
        return RunInstancePeer(argc - 2, argv + 2);

    ::testing::InitGoogleTest(&argc, argv);
    // Sockets and settings of this run stay in directories of its own, away from
    // a Horalux the user may be running.
    char runtime[] = "/tmp/horalux-svc-run-XXXXXX";
    if (!mkdtemp(runtime))
        return 2;
    setenv("XDG_RUNTIME_DIR", runtime, 1);
    setenv("HORALUX_WINDIR", runtime, 1);
    int status;
    {
        TApplication app("TEST");
        status = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all(runtime, ignored);
    return status;
}
