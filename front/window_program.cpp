/*
 * Locates the window program relative to the running executable, whatever the current directory,
 * and replaces this process with it through execv. An empty path means that none was found.
 */
#include "front/window_program.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>

#include "platform/core/format_directives.h"
#include "platform/core/translation.h"

namespace {

std::string ProgramDirectory() {
    char self[PATH_MAX];
    // readlink adds no NUL, so the string is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return "";
    std::string path(self, static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/'));
}

} // namespace

std::string WindowProgramPath() {
    std::string dir = ProgramDirectory();
    if (dir.empty())
        return "";
    // The first candidate that may be executed wins, so the order sets the preference.
    for (const char* relative : {HORALUX_WINDOW_FROM_BINDIR, "../app/horalux"}) {
        std::string candidate = dir + "/" + relative;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
}

std::string StartWindowProgram(const std::string& program,
                               const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // The pointers borrow from `program` and `arguments`, which outlive the call; execv leaves the
    // strings unmodified.
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    // execv finds the end of the arguments by this null.
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    const std::string reason = std::strerror(errno); // before a look-up can touch errno
    // TRANSLATORS: the window program's path, then the system's reason.
    return FillIn(TranslatedUtf8("cannot start %s: %s"), {program, reason});
}
