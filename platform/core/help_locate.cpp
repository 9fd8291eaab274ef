/*
 * Finds a help file on disk from its bare name. FindHelpFile walks the list that
 * HelpSearchDirectories builds and returns the first hit from FindIn. The list is built anew for
 * each search from the environment, the current directory and the executable's location, so its
 * order decides which of several copies is used.
 */
#include "platform/core/help_locate.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "platform/core/ascii_case.h"
#include "platform/core/profile.h"

namespace {

std::string ExecutableDirectory() {
    char path[PATH_MAX];
    // readlink does not terminate the buffer, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    std::string exe(path, static_cast<std::size_t>(n));
    std::size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

std::string CurrentDirectory() {
    char path[PATH_MAX];
    return getcwd(path, sizeof path) ? std::string(path) : std::string(".");
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    // stat follows links, so a link to a regular file counts as one.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FindIn(const std::string& dir, const std::string& name) {
    std::string exact = dir + "/" + name;
    if (IsRegularFile(exact))
        return exact;
    DIR* d = opendir(dir.c_str());
    if (!d)
        return {};
    std::string found;
    // The scan runs only when the exact name is missing. If several names differ just in case, the
    // first that readdir yields wins, and that order is unspecified.
    while (dirent* entry = readdir(d)) {
        if (EqualIgnoringCase(entry->d_name, name) && IsRegularFile(dir + "/" + entry->d_name)) {
            found = dir + "/" + entry->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

// "/usr/bin" gives "/usr", and "/usr" gives an empty string, which with "/share/horalux" appended
// still forms a path from the root.
std::string ParentOf(const std::string& dir) {
    std::size_t slash = dir.rfind('/');
    return slash == std::string::npos ? std::string() : dir.substr(0, slash);
}

// Whether the program runs where it was built (make run, tests), not installed.
bool RunsFromBuildTree(const std::string& exeDir) {
#ifdef HORALUX_BUILD_DIR
    const std::string build = HORALUX_BUILD_DIR;
    // The added '/' keeps "/src/build2" from passing as part of "/src/build"; only directories
    // below the build directory match.
    return exeDir.compare(0, build.size() + 1, build + "/") == 0;
#else
    (void)exeDir;
    return false;
#endif
}

void AddDataDirectory(std::vector<std::string>& dirs, const std::string& base) {
    if (!base.empty() && base[0] == '/') // relative entries are ignored, as XDG says
        dirs.push_back(base + "/horalux");
}

} // namespace

std::vector<std::string> XdgDataDirectories() {
    std::vector<std::string> dirs;
    // A relative XDG_DATA_HOME is treated as unset, so the HOME fallback still applies.
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home == '/')
        AddDataDirectory(dirs, home);
    else if (const char* user = std::getenv("HOME"); user && *user)
        AddDataDirectory(dirs, std::string(user) + "/.local/share");
    const char* list = std::getenv("XDG_DATA_DIRS");
    std::string rest = list && *list ? list : "/usr/local/share:/usr/share";
    // For "/a:/b" start goes 0, 3, 6 and the loop stops past size 5. Empty entries are dropped by
    // AddDataDirectory.
    for (std::size_t start = 0; start <= rest.size();) {
        std::size_t end = rest.find(':', start);
        if (end == std::string::npos)
            end = rest.size();
        AddDataDirectory(dirs, rest.substr(start, end - start));
        start = end + 1;
    }
    return dirs;
}

std::vector<std::string> HelpSearchDirectories() {
    std::vector<std::string> dirs{CurrentDirectory()};
    if (const char* env = std::getenv("HORALUX_HELP_DIR"); env && *env)
        dirs.emplace_back(env);
    const std::string exe = ExecutableDirectory();
    if (!exe.empty()) {
        dirs.push_back(exe);
        // The installation's prefix: the parent of bin/, or the grandparent of
        // libexec/horalux/ where the window program lives.
        const std::string parent = ParentOf(exe);
        dirs.push_back(parent + "/share/horalux");
        // From "/usr/libexec/horalux" this gives "/usr/share/horalux"; from "/usr/bin" the line
        // above already does.
        dirs.push_back(ParentOf(parent) + "/share/horalux");
    }
#ifdef HORALUX_RESOURCE_DIR
    if (RunsFromBuildTree(exe))
        dirs.emplace_back(HORALUX_RESOURCE_DIR);
#endif
    for (std::string& dir : XdgDataDirectories())
        dirs.push_back(std::move(dir));
    dirs.push_back(ProfileDirectory());
    return dirs;
}

std::string FindHelpFile(const std::string& name) {
    if (name.empty())
        return {};
    // A name with a slash must match exactly; the case-blind search is not tried for it.
    if (name.find('/') != std::string::npos)
        return IsRegularFile(name) ? name : std::string();
    for (const std::string& dir : HelpSearchDirectories())
        if (std::string path = FindIn(dir, name); !path.empty())
            return path;
    return {};
}
