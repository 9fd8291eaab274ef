// The reliability tests. The same program, started with the save child's flag,
// is the process that the crash test kills in the middle of its saves.
#include <gtest/gtest.h>

#include <cstring>

#include "save_child.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kSaveChildFlag) == 0)
        return RunSaveChild(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
