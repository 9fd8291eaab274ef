/*
 * Holds both ends of a two-process test: RunInstancePeer is what the child runs, either keeping a
 * window open or looking for one, and PeerProcess is the parent's handle on that child. The child
 * is this same executable with its standard output on a pipe, so a line goes from Say through the
 * pipe into buffer_ and out of ReadLine. While it waits in ReadLine or Wait, the parent keeps
 * handling its own window events. pid_ is positive only while a child is still to be reaped.
 */
#include "instance_peer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/window/application.h"
#include "platform/window/test_support.h"
#include "platform/window/window.h"
#include "test_window.h"

extern char** environ;

namespace {

// Standard output is a pipe here, which stdio buffers in blocks; without the flush a line could
// stay in the peer while ReadLine runs out of time.
void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class PeerWindow : public TestWindow {
  public:
    using TestWindow::TestWindow;

  protected:
    void OnSize(int kind) override { Say("size " + std::to_string(kind)); }
};

class PeerApp : public TApplication {
  public:
    PeerApp(std::string className) : TApplication("PEER"), className_(std::move(className)) {}
    void InitMainWindow() override { MainWindow = new PeerWindow(className_); }
    void InitInstance() override {
        TApplication::InitInstance();
        if (!MainWindow || !MainWindow->HWindow)
            return;
        // Ends with the test that started it, so that no peer is left behind.
        SetTimer(MainWindow->HWindow, 1, 100, &PeerApp::Tick);
        // Printed last, when the window exists and the timer is set, so a test that has read it
        // can go on to look for the window.
        Say(std::string("ready iconic=") + (IsIconic(MainWindow->HWindow) ? "1" : "0"));
    }

  private:
    // The timer's time is the clock's, not the peer's age: the age is counted here.
    static void Tick(HWND window, unsigned, unsigned, std::uint32_t) {
        if (getppid() != parent ||
            std::chrono::steady_clock::now() - started > std::chrono::minutes(1))
            PostMessage(window, WM_CLOSE, 0, 0);
    }

  public:
    static inline pid_t parent = 0;
    static inline std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

  private:
    std::string className_;
};

int Serve(const std::string& className) {
    // Saved before Run so that Tick can notice the test ending: the peer then gets another parent
    // and getppid() changes.
    PeerApp::parent = getppid();
    TestSupport::RegisterDialogTemplate(&kTestWindowTemplate);
    PeerApp app(className);
    return app.Run();
}

int Find(const std::string& className) {
    TApplication app("PEER");
    HWND window = FindWindow(className.c_str(), nullptr);
    if (!window) {
        Say("none");
        return 3;
    }
    if (IsIconic(window)) {
        ShowWindow(window, SW_RESTORE);
        Say("restored");
    } else {
        BringWindowToTop(window);
        Say("raised");
    }
    return 0;
}

} // namespace

int RunInstancePeer(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[0], "serve") == 0)
        return Serve(argv[1]);
    if (argc == 2 && std::strcmp(argv[0], "find") == 0)
        return Find(argv[1]);
    std::fprintf(stderr, "instance peer: serve <class> | find <class>\n");
    return 2;
}

PeerProcess::PeerProcess(std::vector<std::string> args, std::vector<std::string> env) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy on standard output does not carry the close-on-exec flag, so it stays open in the
    // peer while both original pipe ends close there.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);

    std::vector<std::string> argStrings{"/proc/self/exe", kInstancePeerFlag};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    // Pointers are taken only once all the strings are in place, as growing the vector could move
    // them.
    std::vector<char*> argv;
    for (std::string& a : argStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e)
        envStrings.emplace_back(*e);
    envStrings.insert(envStrings.end(), env.begin(), env.end());
    std::vector<char*> envp;
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid;
    if (posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data()) == 0)
        pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up its write end, or read would not report end of file after the peer
    // exits.
    close(pipeFds[1]);
    out_ = pipeFds[0];
}

PeerProcess::~PeerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0)
        close(out_);
}

std::string PeerProcess::ReadLine(int milliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (true) {
        if (size_t end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        // Checked after the buffer, so a line that has already arrived is returned even when time
        // is up or the pipe has closed.
        if (out_ < 0 || std::chrono::steady_clock::now() >= deadline)
            return {};
        TestSupport::ProcessEvents(); // answer the peer's questions meanwhile
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, 10) > 0) {
            char chunk[256];
            ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) {
                close(out_);
                out_ = -1;
            } else {
                buffer_.append(chunk, static_cast<size_t>(n));
            }
        }
    }
}

int PeerProcess::Wait(int milliseconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (pid_ > 0 && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            // A normal exit gives its own code, such as 3 from Find; death by SIGKILL (9) gives
            // 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        TestSupport::ProcessEventsFor(10);
    }
    return -1;
}

int PeerProcess::Signal(int signal) {
    return pid_ > 0 ? kill(pid_, signal) : -1;
}

void PeerProcess::Kill(int signal) {
    // Blocks until the peer is gone, so the signal has to be one that ends it. Clearing pid_ keeps
    // the destructor from signalling a number the system may have reused.
    if (pid_ > 0) {
        kill(pid_, signal);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}
