/*
 * Finds the path of the user's data directory from the environment and makes it on demand.
 * DataDirectory creates nothing and returns "" when it finds no home, which MakeDataDirectory
 * turns into a failure.
 */
#include "front/data_directory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/format_directives.h"
#include "platform/core/translation.h"

namespace {

// A variable set to nothing counts as unset.
const char* NonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

std::string HomeDirectory() {
    if (const char* home = NonEmptyEnv("HOME"))
        return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir && *entry->pw_dir ? entry->pw_dir : "";
}

} // namespace

std::string DataDirectory() {
    if (const char* dir = NonEmptyEnv("HORALUX_DATA_DIR"))
        return dir;
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/horalux";
    std::string home = HomeDirectory();
    return home.empty() ? "" : home + "/.local/share/horalux";
}

Result MakeDataDirectory(const std::string& path) {
    if (path.empty())
        return Result::Failed(ENOENT, TranslatedUtf8("no home directory to keep the data directory "
                                                     "in (HOME is not set)"));
    // Makes each parent before its child: for "/a/b" first "/a", then the whole path once find
    // gives npos. Starting at 1 skips the root.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        // EEXIST also passes for a plain file; the stat after the loop catches that.
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            // Saved at once, for the calls that build the message may change errno.
            const int error = errno;
            // TRANSLATORS: the directory, then the system's reason.
            return Result::Failed(error, FillIn(TranslatedUtf8("cannot make the data directory "
                                                               "%s: %s"),
                                                {part, std::strerror(error)}));
        }
        if (slash == std::string::npos)
            break;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return Result::Failed(
            ENOTDIR, FillIn(TranslatedUtf8("the data directory %s is not a directory"), {path}));
    return Result::Done();
}
