// Prints where the help file lookup finds a help file, as a program placed where
// this one lies would find it: the package test puts it beside the extracted
// window program. Prints nothing (and exits 1) when the file is found nowhere.
#include <cstdio>

#include "platform/core/help_locate.h"

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const std::string path = FindHelpFile(argv[1]);
    if (path.empty())
        return 1;
    std::printf("%s\n", path.c_str());
    return 0;
}
