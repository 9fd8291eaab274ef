#include "save_child.h"

#include <csignal>
#include <cstdlib>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>

#include "largest_list.h"
#include "locations/database_file.h"

namespace {

void Mark(int fd, char byte) {
    if (write(fd, &byte, 1) != 1)
        _exit(4); // the parent is gone
}

} // namespace

int RunSaveChild(int argc, char** argv) {
    if (argc != 5)
        return 2;
    // Never outlive the test that started us.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1 || chdir(argv[2]) != 0)
        return 2;
    int edition = std::atoi(argv[3]) & 1;
    const int fd = std::atoi(argv[4]);
    std::unique_ptr<TLocationCollection> lists[2] = {LargestListEdition(0), LargestListEdition(1)};
    // As the program does at start: the file on disk is read first, so that its
    // saves replace a file whose bytes they know (no backup is kept of it).
    if (LoadLocations().HasError())
        return 2;
    LocationList.reset();
    for (;;) {
        Mark(fd, static_cast<char>('a' + edition));
        LocationList = std::move(lists[edition]);
        const bool failed = SaveLocations().HasError();
        lists[edition] = std::move(LocationList);
        if (failed) {
            Mark(fd, 'X');
            return 3;
        }
        Mark(fd, static_cast<char>('A' + edition));
        edition ^= 1;
    }
}
