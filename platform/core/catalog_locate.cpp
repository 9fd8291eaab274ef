#include "platform/core/catalog_locate.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace {

std::string ExecutableDirectory() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    const std::string exe(path, static_cast<std::size_t>(n));
    const std::size_t slash = exe.rfind('/');
    return slash == std::string::npos ? std::string() : exe.substr(0, slash);
}

std::string ParentOf(const std::string& dir) {
    const std::size_t slash = dir.rfind('/');
    return slash == std::string::npos ? std::string() : dir.substr(0, slash);
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A catalog name is a locale name, never a path.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

} // namespace

std::vector<std::string> CatalogDirectories() {
    std::vector<std::string> dirs;
    // A directory the environment names is the only one searched, as TZDIR is for
    // zones: a test or a translator sees its own catalogs and no installed one.
    if (const char* env = std::getenv("HORALUX_LOCALE_DIR"); env && *env) {
        dirs.emplace_back(env);
        return dirs;
    }
    const std::string exe = ExecutableDirectory();
    if (!exe.empty()) {
        const std::string parent = ParentOf(exe);
        dirs.push_back(parent + "/share/locale");
        dirs.push_back(ParentOf(parent) + "/share/locale");
#ifdef HORALUX_BUILD_DIR
        const std::string build = HORALUX_BUILD_DIR;
        if (exe.compare(0, build.size() + 1, build + "/") == 0)
            dirs.push_back(build + "/locale");
#endif
    }
    return dirs;
}

std::string FindCatalog(const std::string& name) {
    if (!IsPlainName(name))
        return {};
    for (const std::string& dir : CatalogDirectories()) {
        std::string path = dir + "/" + name + "/LC_MESSAGES/" + kCatalogDomain + ".mo";
        if (IsRegularFile(path))
            return path;
    }
    return {};
}
