/*
 * Works out from the command line, the environment and one socket exchange which Qt platforms are
 * to be tried and what they would connect to. PlatformsToTry yields the names in order,
 * IsWaylandPlatform tells the two sorts apart, and XDisplayToOpen and WaylandDisplayToOpen give
 * the display for each sort. WaylandCompositorAnswers gets its path from SocketPath, which builds
 * on WaylandDisplayToOpen, and makes one timed request on a connection of its own. Nothing is kept
 * between calls.
 */
#include "platform/window/display_probe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// An empty variable counts as unset, so a caller's fallback applies to both.
const char* NonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// The value of the last `-option VALUE` (or `--option VALUE`) of the command line;
// null when there is none.
const char* LastOptionValue(int argc, char** argv, const char* option) {
    const char* value = nullptr;
    // Stops one short of the end, so an option with no value after it is ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] == '-' && arg[1] == '-')
            ++arg;
        // The value is stepped over too, so it is not read as an option: after "-platform -display
        // :1" the platform is "-display" and no display is named.
        if (arg[0] == '-' && std::strcmp(arg + 1, option) == 0)
            value = argv[++i];
    }
    return value;
}

// The platform list as Qt chooses it when nothing names one: X11, unless the
// session says it is a Wayland one, with X11 after it in case it is wrong.
std::string SessionPlatforms() {
    const char* session = NonEmptyEnv("XDG_SESSION_TYPE");
    if (session && std::strcmp(session, "wayland") == 0)
        return "wayland;xcb";
    return "xcb";
}

// A name starting with '/' is the path itself; with XDG_RUNTIME_DIR=/run/user/1000 and no
// WAYLAND_DISPLAY the result is /run/user/1000/wayland-0. Empty when a relative name has no
// directory to go in.
std::string SocketPath() {
    const std::string display = WaylandDisplayToOpen();
    const char* name = display.c_str();
    if (name[0] == '/')
        return name;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return {};
    return std::string(runtime) + "/" + name;
}

} // namespace

std::vector<std::string> PlatformsToTry(int argc, char** argv) {
    std::string list;
    if (const char* named = LastOptionValue(argc, argv, "platform"))
        list = named;
    else if (const char* env = NonEmptyEnv("QT_QPA_PLATFORM"))
        list = env;
    else
        list = SessionPlatforms();
    std::vector<std::string> platforms;
    std::size_t start = 0;
    // Empty pieces are dropped: "Wayland;;xcb:opt" gives "wayland" and "xcb".
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos)
            end = list.size();
        std::string name = list.substr(start, end - start);
        name = name.substr(0, name.find(':'));
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!name.empty())
            platforms.push_back(name);
        start = end + 1;
    }
    return platforms;
}

bool IsWaylandPlatform(const std::string& name) {
    return name.rfind("wayland", 0) == 0;
}

std::string XDisplayToOpen(int argc, char** argv) {
    if (const char* named = LastOptionValue(argc, argv, "display"))
        return named;
    const char* env = NonEmptyEnv("DISPLAY");
    return env ? env : "";
}

std::string WaylandDisplayToOpen() {
    const char* name = NonEmptyEnv("WAYLAND_DISPLAY");
    return name ? name : "wayland-0";
}

bool WaylandCompositorAnswers(int milliseconds) {
    if (const char* handed = std::getenv("WAYLAND_SOCKET"); handed && *handed)
        return true;
    const std::string path = SocketPath();
    sockaddr_un address{};
    // The terminating zero is copied along below and needs its place in sun_path, hence >= and not
    // >.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool answered = false;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        // wl_display.sync (object 1, request 0, 12 bytes) asking for callback
        // object 2: the compositor answers with the callback's done event.
        const std::uint32_t sync[3] = {1, 12u << 16, 2};
        // With MSG_NOSIGNAL a peer that has already closed makes the send fail; a SIGPIPE would
        // end the process.
        if (send(fd, sync, sizeof sync, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof sync)) {
            const auto end =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
            std::uint32_t reply[3];
            std::size_t got = 0;
            while (got < sizeof reply) {
                // The time left is taken anew on each turn, so a reply coming in pieces does not
                // stretch the wait: of 100 ms, 30 already spent leave the next poll 70.
                auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                end - std::chrono::steady_clock::now())
                                .count();
                pollfd p{fd, POLLIN, 0};
                if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0)
                    break;
                ssize_t n = recv(fd, reinterpret_cast<char*>(reply) + got, sizeof reply - got, 0);
                if (n <= 0)
                    break;
                got += static_cast<std::size_t>(n);
            }
            // An event starts with the id of the object it comes from. An error from wl_display
            // carries 1, not 2, and counts as no answer.
            answered = got == sizeof reply && reply[0] == 2;
        }
    }
    close(fd);
    return answered;
}
