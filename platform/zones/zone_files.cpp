/*
 * Loads zone data files whole within a size bound, and decides which zone names lead to a file.
 * ReadZoneDataFileInto does the opening, checking and reading for both readers, which report
 * failures as results. CheckedZoneFile builds on them, going from the name's grammar to resolved
 * paths to the file's first bytes, and answers any failure with an empty string.
 */
#include "platform/zones/zone_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/core/format_directives.h"
#include "platform/core/translation.h"

namespace {

// Spelled-out ASCII ranges keep the answer independent of the C locale.
bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '+';
}

std::string RealPath(const std::string& path) {
    char resolved[PATH_MAX];
    // realpath also fails for a path that does not exist, which gives an empty string too.
    if (!realpath(path.c_str(), resolved))
        return {};
    return resolved;
}

} // namespace

ResultOf<std::string> ReadZoneDataFile(const std::string& path, std::size_t limit) {
    std::string text;
    if (Result read = ReadZoneDataFileInto(path, limit, text); read.HasError())
        return read;
    return text;
}

Result ReadZoneDataFileInto(const std::string& path, std::size_t limit, std::string& text) {
    text.clear();
    // With O_NONBLOCK, opening a FIFO that has no writer returns at once, so the type check below
    // is reached.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Result::FileFailed("Cannot read", path, errno);
    struct stat st {};
    // Holds errno from the moment of failure, since later calls, close among them, may overwrite
    // it.
    int error = 0;
    std::string cause;
    // Asking the descriptor rather than the path ensures that the file checked is the one read.
    if (::fstat(fd, &st) != 0) {
        error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        error = EINVAL;
        cause = Translated("not a regular file");
    } else if (static_cast<unsigned long long>(st.st_size) > limit) {
        error = EFBIG;
        // A limit of 256 * 1024 reads "larger than 256 KB", one of 4 * 1024 * 1024 "larger than 4
        // MB".
        cause =
            limit < 1024 * 1024
                ? FillIn(Translated("larger than %d KB"), {std::to_string(limit / 1024)})
                : FillIn(Translated("larger than %d MB"), {std::to_string(limit / (1024 * 1024))});
    } else {
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = errno;
                break;
            }
            if (n == 0)
                break;
            // A file that grows while it is read is held to the same bound.
            if (text.size() + static_cast<std::size_t>(n) > limit) {
                error = EFBIG;
                cause = Translated("larger than its bound");
                break;
            }
            text.append(buffer, static_cast<std::size_t>(n));
        }
        // A failure midway leaves no partial text with the caller.
        if (error != 0)
            text.clear();
    }
    ::close(fd);
    if (error == 0)
        return Result::Done();
    return cause.empty() ? Result::FileFailed("Cannot read", path, error)
                         : Result::FileFailed("Cannot read", path, error, cause);
}

bool IsZoneName(std::string_view id) {
    if (id.empty() || id.size() > 255 || id.front() == '/' || id.back() == '/')
        return false;
    std::size_t start = 0;
    // In "Asia//Tokyo" the second component starts and ends at 5, so it is empty and the name is
    // refused.
    while (start <= id.size()) {
        std::size_t end = id.find('/', start);
        if (end == std::string_view::npos)
            end = id.size();
        const std::string_view part = id.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        for (const char c : part)
            if (!IsNameCharacter(c))
                return false;
        start = end + 1;
    }
    return true;
}

std::string CheckedZoneFile(const std::string& directory, std::string_view id) {
    if (!IsZoneName(id))
        return {};
    // Both paths are resolved, so a directory that is itself a link still compares as a prefix.
    const std::string root = RealPath(directory);
    if (root.empty())
        return {};
    const std::string file = RealPath(directory + "/" + std::string(id));
    // The character after the prefix must be a slash, or a sibling such as "/zones-old/UTC" would
    // pass for a file in "/zones". The root "/" already ends in one.
    if (file.size() <= root.size() || file.compare(0, root.size(), root) != 0 ||
        (root != "/" && file[root.size()] != '/'))
        return {};
    // Reading the whole file applies the type and size checks as well; one shorter than four bytes
    // fails the comparison.
    const ResultOf<std::string> head = ReadZoneDataFile(file, kZoneFileLimit);
    if (head.HasError() || head.value().compare(0, 4, "TZif") != 0)
        return {};
    return file;
}
