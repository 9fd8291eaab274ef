// The clock program's tests, with the program's modules initialised as at start-up.
#include "app/clock_app.h"
#include "tests/support/window_test_main.h"

int main(int argc, char** argv) {
    return RunWindowTests(argc, argv, "HORALUX-TEST", InitialiseModules);
}
