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
    while (dirent* entry = readdir(d)) {
        if (EqualIgnoringCase(entry->d_name, name) && IsRegularFile(dir + "/" + entry->d_name)) {
            found = dir + "/" + entry->d_name;
            break;
        }
    }
    closedir(d);
    return found;
}

} // namespace

std::vector<std::string> HelpSearchDirectories() {
    std::vector<std::string> dirs{CurrentDirectory()};
    if (const char* env = std::getenv("HORALUX_HELP_DIR"); env && *env)
        dirs.emplace_back(env);
    if (std::string exe = ExecutableDirectory(); !exe.empty()) {
        dirs.push_back(exe);
        std::size_t slash = exe.rfind('/'); // the installation's prefix: exe's parent
        dirs.push_back((slash == std::string::npos ? std::string() : exe.substr(0, slash)) +
                       "/share/horalux");
    }
#ifdef HORALUX_RESOURCE_DIR
    dirs.emplace_back(HORALUX_RESOURCE_DIR);
#endif
    dirs.push_back(ProfileDirectory());
    return dirs;
}

std::string FindHelpFile(const std::string& name) {
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos)
        return IsRegularFile(name) ? name : std::string();
    for (const std::string& dir : HelpSearchDirectories())
        if (std::string path = FindIn(dir, name); !path.empty())
            return path;
    return {};
}
