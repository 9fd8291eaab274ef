#pragma once
// The user's data directory, where the window program runs and keeps its
// database ZONEBOOK.DTA: $HORALUX_DATA_DIR when set, else $XDG_DATA_HOME/horalux
// (an absolute XDG_DATA_HOME only, as the XDG base directories say), else
// ~/.local/share/horalux.

#include <string>

#include "platform/core/result.h"

// The directory's path; empty when there is no home directory to put it in.
std::string DataDirectory();

// Makes `path` and its missing parents, each with mode 0700 (an existing
// directory keeps its mode). A failure, its message one line naming the
// directory, when it cannot be made or is no directory.
Result MakeDataDirectory(const std::string& path);
