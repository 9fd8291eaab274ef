#pragma once
// Where the help viewer looks for a help file named without a directory.

#include <string>
#include <vector>

// The directories searched, in order: the current directory; the program's data
// directories ($HORALUX_HELP_DIR when set, the executable's directory, share/horalux
// beside that directory, and the source tree's resources/ of a build that was not
// installed); then the profile directory. Entries that do not exist are kept:
// the viewer names them when the file is not found.
std::vector<std::string> HelpSearchDirectories();

// Full path of the help file, or empty when it is found nowhere. A name with a
// '/' is taken as a path and not searched. In each directory the exact name is
// tried first, then a file whose name differs only in ASCII case (help files are
// asked for by their classic upper-case names).
std::string FindHelpFile(const std::string& name);
