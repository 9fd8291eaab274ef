#include "platform/window/display_probe.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string SocketPath() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name)
        name = "wayland-0";
    if (name[0] == '/')
        return name;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return {};
    return std::string(runtime) + "/" + name;
}

} // namespace

bool WaylandCompositorAnswers(int milliseconds) {
    if (const char* handed = std::getenv("WAYLAND_SOCKET"); handed && *handed)
        return true;
    const std::string path = SocketPath();
    sockaddr_un address{};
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
        if (send(fd, sync, sizeof sync, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof sync)) {
            const auto end =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
            std::uint32_t reply[3];
            std::size_t got = 0;
            while (got < sizeof reply) {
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
            answered = got == sizeof reply && reply[0] == 2;
        }
    }
    close(fd);
    return answered;
}
