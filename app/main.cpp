// Horalux: a world clock. Takes no arguments; honours the start-up show command.
#include "app/clock_app.h"

int main() {
    return RunClockProgram();
}
