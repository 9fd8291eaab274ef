// Tests of the help viewer, the WIN.INI watch and the instance link. The same
// program also serves as the other process of the instance tests (see
// instance_peer.h): started with --instance-peer it plays a second Horalux.
#include <cstring>

#include "instance_peer.h"
#include "tests/support/window_test_main.h"

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], kInstancePeerFlag) == 0)
        return RunInstancePeer(argc - 2, argv + 2);
    return RunWindowTests(argc, argv, "TEST");
}
