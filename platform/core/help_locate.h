#pragma once
// Where the help viewer looks for a help file named without a directory.

#include <string>
#include <vector>

// The directories searched, in order: the current directory; the program's data
// directories ($HORALUX_HELP_DIR when set, the executable's directory, share/horalux
// of the installation the executable lies in (beside bin/ or above
// libexec/horalux/), and the source tree's resources/ for a program run from its
// build tree); the XDG data directories' horalux/; then the profile directory.
// Entries that do not exist are kept: the viewer names them when the file is not
// found.
std::vector<std::string> HelpSearchDirectories();

// horalux/ in each XDG data directory, most important first: $XDG_DATA_HOME (else
// ~/.local/share), then each of $XDG_DATA_DIRS (else /usr/local/share:/usr/share).
// Relative entries are skipped.
std::vector<std::string> XdgDataDirectories();

// Full path of the help file, or empty when it is found nowhere. A name with a
// '/' is taken as a path and not searched. In each directory the exact name is
// tried first, then a file whose name differs only in ASCII case (help files are
// asked for by their classic upper-case names).
std::string FindHelpFile(const std::string& name);
