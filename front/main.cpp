// horalux: the world clock's front program. Answers --time, --list, --help and
// --version on the terminal; otherwise starts the window program in the user's
// data directory.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "app/core/clock_data.h"
#include "front/command_line.h"
#include "front/data_directory.h"
#include "front/terminal_answers.h"
#include "front/window_program.h"
#include "timecalc/time_format.h"

namespace {

int Fail(const std::string& why, int status) {
    std::fprintf(stderr, "horalux: %s\n", why.c_str());
    return status;
}

// Reads what the window reads, the database from the data directory if it is
// there; creates nothing.
int Answer(const FrontRequest& request) {
    std::string dir = DataDirectory();
    LoadTimeFormat();
    LoadClockData(dir.empty() ? "" : dir + "/" + kDatabaseFileName, DatabaseUse::Reading);
    TerminalAnswer answer = request.action == FrontAction::Time
                                ? AnswerTime(*LocationList, request.text, request.caption)
                                : AnswerList(*LocationList, request.text, request.caption);
    std::fputs(answer.out.c_str(), stdout);
    std::fputs(answer.err.c_str(), stderr);
    return std::fflush(stdout) == 0 ? answer.status : 1;
}

int StartWindow(const FrontRequest& request) {
    std::string dir = DataDirectory();
    std::string why;
    if (!MakeDataDirectory(dir, &why))
        return Fail(why, 1);
    if (chdir(dir.c_str()) != 0)
        return Fail("cannot change into the data directory " + dir, 1);
    std::string program = WindowProgramPath();
    if (program.empty())
        return Fail(
            "the window program is missing beside this one (libexec/horalux/horalux-window)", 1);
    return Fail(StartWindowProgram(program, request.windowArguments), 1);
}

} // namespace

int main(int argc, char** argv) {
    FrontRequest request = ReadCommandLine(argc, argv);
    switch (request.action) {
    case FrontAction::Help:
        std::fputs(FrontUsage(), stdout);
        return 0;
    case FrontAction::Version:
        std::printf("%s\n", FrontVersion());
        return 0;
    case FrontAction::Refused:
        return Fail(request.refusal + " (horalux --help lists the options)", 2);
    case FrontAction::Time:
    case FrontAction::List:
        // Nothing was written and the answer is out: the lists go with the process
        // rather than record by record (a large database's records take a good
        // part of its answer time to free).
        std::_Exit(Answer(request));
    case FrontAction::Window:
        break;
    }
    return StartWindow(request);
}
