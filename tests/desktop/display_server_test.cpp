// The window on Wayland (weston, headless) and on X11 (Xvfb): it appears, the
// server shows it, and it shows its line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/child_process.h"
#include "tests/support/scratch_dir.h"

namespace {

std::string ThisProgram() {
    char path[4096];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

bool Executable(const std::string& path) {
    return access(path.c_str(), X_OK) == 0;
}

// A display server of this test, ended (by its pid) when the object goes.
class Server {
  public:
    ~Server() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            for (int i = 0; i < 100 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (waitpid(pid_, nullptr, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
    }
    // weston without a screen, its socket `name` in `runtime`.
    bool StartWeston(const std::string& runtime, const std::string& name, const std::string& log) {
        pid_ = Spawn({"/usr/bin/weston", "--backend=headless-backend.so", "--socket=" + name,
                      "--idle-time=0", "--no-config"},
                     {{"XDG_RUNTIME_DIR", runtime}}, log, -1);
        const std::string socket = runtime + "/" + name;
        for (int i = 0; i < 500 && pid_ > 0; ++i) {
            struct stat st;
            if (stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Xvfb on a display number it chooses itself; the number in `display`.
    bool StartXvfb(const std::string& log, std::string& display) {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        pid_ = Spawn({"/usr/bin/Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp",
                      "-screen", "0", "1024x768x24"},
                     {}, log, fds[1]);
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        display = ":" + number;
        return !number.empty();
    }

  private:
    static pid_t Spawn(const std::vector<std::string>& argv,
                       const std::map<std::string, std::string>& env, const std::string& log,
                       int keepFd) {
        pid_t pid = fork();
        if (pid == 0) {
            for (const auto& [name, value] : env)
                setenv(name.c_str(), value.c_str(), 1);
            int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(out, 1);
            dup2(out, 2);
            for (int fd = 3; fd < 256; ++fd)
                if (fd != keepFd)
                    close(fd);
            std::vector<char*> args;
            for (const std::string& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        return pid;
    }

    pid_t pid_ = -1;
};

// The desktop entry's StartupWMClass, as xprop prints it.
constexpr const char* kWindowClass = "WM_CLASS(STRING) = \"horalux\", \"horalux\"\n";

struct ServerCase {
    const char* name;
    const char* platform;    // QT_QPA_PLATFORM
    const char* server;      // "wayland" or "xcb": the server started
    const char* windowClass; // what the server reports of the window's class, if anything
    const char* deadWayland; // a WAYLAND_DISPLAY with nothing behind it, if any
};
void PrintTo(const ServerCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplayServer : public ::testing::TestWithParam<ServerCase> {
  protected:
    ScratchDir dir_;
};

TEST_P(DisplayServer, WindowAppearsAndShowsItsLine) {
    const std::string runtime = dir_.File("runtime");
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    std::map<std::string, std::string> env = {{"QT_QPA_PLATFORM", GetParam().platform},
                                              {"XDG_RUNTIME_DIR", runtime},
                                              {"HORALUX_WINDIR", dir_.Path()},
                                              {"HORALUX_TEST_CLOCK", "1995-07-04 10:00:00"},
                                              // The clock's own zone, followed from the system
                                              {"TZ", "America/Los_Angeles"}};
    std::vector<std::string> unset = {"DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
                                      "HORALUX_SHOW", "HORALUX_EXIT_WHEN_SHOWN"};
    Server server;
    if (GetParam().deadWayland)
        env["WAYLAND_DISPLAY"] = GetParam().deadWayland;
    if (std::string(GetParam().server) == "wayland") {
        if (!Executable("/usr/bin/weston"))
            GTEST_SKIP() << "weston is not installed (scripts/install-deps.sh installs it)";
        ASSERT_TRUE(server.StartWeston(runtime, "horalux-test", dir_.File("weston.log")))
            << dir_.Read("weston.log");
        env["WAYLAND_DISPLAY"] = "horalux-test";
        // Qt's Wayland plugin and Mesa keep memory to the end of the process; the
        // suppressions that name them need the whole stack of each allocation.
        const char* lsan = std::getenv("LSAN_OPTIONS");
        env["LSAN_OPTIONS"] = std::string(lsan ? lsan : "") + ":fast_unwind_on_malloc=0";
    } else {
        if (!Executable("/usr/bin/Xvfb"))
            GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs it)";
        std::string display;
        ASSERT_TRUE(server.StartXvfb(dir_.File("xvfb.log"), display)) << dir_.Read("xvfb.log");
        env["DISPLAY"] = display;
        // libxkbcommon-x11 copies atom names of a given length with strndup; the
        // strict check would read past them for a terminator they need not have.
        const char* asan = std::getenv("ASAN_OPTIONS");
        env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + ":strict_string_checks=0";
    }

    ChildProcess client({ThisProgram(), "--session"}, env, unset, dir_.Path(), "client");
    auto status = client.Wait(120);
    ASSERT_TRUE(status.has_value()) << "the session did not end\n" << client.Err();
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by a signal\n" << client.Err();
    EXPECT_EQ(WEXITSTATUS(*status), 0) << client.Err();
    EXPECT_EQ(client.Out(), std::string("platform ") + GetParam().server +
                                "\n"
                                "exposed yes\n" +
                                GetParam().windowClass +
                                "line The time in Albany, NY is 1:00PM\n"
                                "ink yes\n")
        << client.Err();
    EXPECT_FALSE(dir_.Exists("ORBIS.INI"));
}

INSTANTIATE_TEST_SUITE_P(Servers, DisplayServer,
                         ::testing::Values(ServerCase{"Wayland", "wayland", "wayland", "", nullptr},
                                           ServerCase{"X11", "xcb", "xcb", kWindowClass, nullptr},
                                           // Wayland where it is, X11 elsewhere: here X11
                                           ServerCase{"WaylandListOnX11", "wayland;xcb", "xcb",
                                                      kWindowClass, "horalux-none-0"}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
