#pragma once
// Starting the window program in place of the front program (same process, so a
// launcher or a window manager sees one program).

#include <string>
#include <vector>

// The window program beside this one: installed, <bindir>/../libexec/horalux/
// horalux-window; in the build tree, front/../app/horalux. Empty when neither is
// there.
std::string WindowProgramPath();

// Replaces this process by `program` with `arguments` after its name. Returns only
// when that failed, with a one-line reason.
std::string StartWindowProgram(const std::string& program,
                               const std::vector<std::string>& arguments);
