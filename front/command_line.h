#pragma once
// What the front program was asked to do, read from its arguments: answer on the
// terminal (--time, --list, with --caption; --world and --sun, with --at), print
// help or the version, or start the window program with Qt's own options handed
// on. Anything else is refused.

#include <string>
#include <vector>

enum class FrontAction { Window, Help, Version, Time, List, Find, World, Sun, Refused };

struct FrontRequest {
    FrontAction action = FrontAction::Window;
    std::string text;     // what --time, --list, --find or --sun look up
    bool caption = false; // --caption: "Albany, NY 2:00PM"
    // --world --at "2027-03-09 09:00": the planned local moment; --sun --at
    // "2027-03-09": the place's day.
    std::string at;
    // Qt's options (-platform NAME, -display D, -reverse, ...) in their order,
    // values included, for the window program.
    std::vector<std::string> windowArguments;
    std::string refusal; // why, for Refused: one line without the program's name, in the
                         // user's language (UTF-8)
};

// Reads argv[1] to argv[argc-1]. --help and --version win over what follows them;
// Qt's options given with --time or --list are accepted and have no effect.
FrontRequest ReadCommandLine(int argc, const char* const* argv);

// The text --help prints, and the lines --version prints ("horalux 4.0", the
// licence, the credit of the city data).
// Both in the user's language, in UTF-8.
std::string FrontUsage();
std::string FrontVersion();
