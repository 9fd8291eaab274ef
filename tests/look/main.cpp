/*
 * Hands the process's arguments to RunWindowTests under the name LOOKTEST.
 */
#include "tests/support/window_test_main.h"

int main(int argc, char** argv) {
    return RunWindowTests(argc, argv, "LOOKTEST");
}
