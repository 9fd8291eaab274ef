// Finding the running instance across processes: a second process finds the
// first one's window by class, restores or raises it and ends; a socket left by
// a process that died does not stand in the way of the next one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "instance_peer.h"
#include "platform/window/instance_link.h"
#include "platform/window/test_support.h"
#include "platform/window/window.h"
#include "test_window.h"
#include "tests/support/scratch_dir.h"

namespace {

// Reads the peer's lines until one starts with `prefix`; "" if none comes.
std::string LineStartingWith(PeerProcess& peer, const std::string& prefix) {
    for (std::string line = peer.ReadLine(); !line.empty(); line = peer.ReadLine())
        if (line.rfind(prefix, 0) == 0)
            return line;
    return {};
}

std::string SocketOf(const std::string& lowerClassName) {
    return InstanceSocketDirectory() + "/win-" + lowerClassName;
}

// A request written straight to a socket of this process; the answer is read
// while this process's event loop serves it.
std::string RawAsk(const std::string& path, const std::string& bytes) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return "(no connection)";
    }
    (void)!write(fd, bytes.data(), bytes.size());
    std::string answer;
    for (int i = 0; i < 300 && answer.find('\n') == std::string::npos; ++i) {
        TestSupport::ProcessEventsFor(5);
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 0) > 0) {
            char chunk[128];
            ssize_t n = read(fd, chunk, sizeof chunk);
            if (n <= 0)
                break;
            answer.append(chunk, static_cast<size_t>(n));
        }
    }
    close(fd);
    return answer;
}

TEST(InstanceLink, SecondProcessRestoresTheMinimisedFirstAndEnds) {
    std::unique_ptr<TestWindow> first(MakeTestWindow("SVCFIRST"));
    ASSERT_NE(first, nullptr);
    HWND h = first->HWindow;
    auto listener = ListenForInstances("SvcFirst", {[h] { return IsIconic(h); },
                                                    [h](int command) { ShowWindow(h, command); },
                                                    [h] { BringWindowToTop(h); }});
    ASSERT_NE(listener, nullptr);

    ShowWindow(h, SW_SHOWMINIMIZED);
    ASSERT_TRUE(IsIconic(h));
    {
        PeerProcess second({"find", "svcfirst"});
        ASSERT_TRUE(second.Started());
        EXPECT_EQ(second.ReadLine(), "restored");
        EXPECT_EQ(second.Wait(), 0);
    }
    EXPECT_FALSE(IsIconic(h));
    EXPECT_TRUE(IsWindowVisible(h));

    // Open but behind others: the second start brings it to the top.
    std::unique_ptr<TestWindow> other(MakeTestWindow("SVCOTHER"));
    ShowWindow(other->HWindow, SW_SHOWNORMAL);
    {
        PeerProcess second({"find", "SVCFIRST"});
        EXPECT_EQ(second.ReadLine(), "raised");
        EXPECT_EQ(second.Wait(), 0);
    }
    TestSupport::ProcessEvents();
    EXPECT_FALSE(IsIconic(h));
    EXPECT_EQ(GetActiveWindow(), h);
}

TEST(InstanceLink, FirstInstanceOfAnotherProcessIsFoundAndActedOn) {
    PeerProcess first({"serve", "SVCPEER"}, {"HORALUX_SHOW=minimized"});
    ASSERT_EQ(LineStartingWith(first, "ready"), "ready iconic=1");

    HWND remote = FindWindow("svcpeer", nullptr); // class names ignore case
    ASSERT_NE(remote, nullptr);
    EXPECT_TRUE(IsIconic(remote));
    ShowWindow(remote, SW_RESTORE);
    EXPECT_EQ(LineStartingWith(first, "size"), "size 0"); // restored over there
    EXPECT_FALSE(IsIconic(remote));
    EXPECT_TRUE(BringWindowToTop(remote));
    // This process cannot take the class over while the first one lives.
    EXPECT_EQ(ListenForInstances("SVCPEER", {}), nullptr);
    EXPECT_NE(FindWindow("SVCPEER", nullptr), nullptr);
}

TEST(InstanceLink, NoInstanceMeansNoWindow) {
    EXPECT_EQ(FindWindow("SVCNOBODY", nullptr), nullptr);
    PeerProcess second({"find", "SVCNOBODY"});
    EXPECT_EQ(second.ReadLine(), "none");
    EXPECT_EQ(second.Wait(), 3);
}

TEST(InstanceLink, SocketOfADeadProcessDoesNotBlockTheNextStart) {
    {
        PeerProcess first({"serve", "SVCSTALE"});
        ASSERT_EQ(LineStartingWith(first, "ready"), "ready iconic=0");
        first.Kill(SIGKILL); // no chance to clean up
    }
    ASSERT_TRUE(std::filesystem::exists(SocketOf("svcstale")));
    EXPECT_EQ(FindWindow("SVCSTALE", nullptr), nullptr);

    PeerProcess next({"serve", "SVCSTALE"});
    ASSERT_EQ(LineStartingWith(next, "ready"), "ready iconic=0");
    HWND remote = FindWindow("SVCSTALE", nullptr);
    ASSERT_NE(remote, nullptr);
    EXPECT_FALSE(IsIconic(remote));

    // And in this process too: a stale socket is taken over.
    next.Kill(SIGKILL);
    auto listener = ListenForInstances("SVCSTALE", {});
    EXPECT_NE(listener, nullptr);
}

TEST(InstanceLink, OneListenerPerClassAndOwnerOnlySockets) {
    auto listener = ListenForInstances("SVCONE", {});
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(ListenForInstances("svcone", {}), nullptr);

    struct stat st;
    ASSERT_EQ(lstat(InstanceSocketDirectory().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(lstat(SocketOf("svcone").c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_EQ(st.st_mode & 077, 0u) << std::oct << st.st_mode;

    listener.reset(); // the socket goes with its listener
    EXPECT_FALSE(std::filesystem::exists(SocketOf("svcone")));
    EXPECT_NE(ListenForInstances("SVCONE", {}), nullptr);
}

TEST(InstanceLink, RequestsAreAnsweredOneWordALine) {
    bool iconic = true;
    int shown = -1, raised = 0;
    auto listener = ListenForInstances(
        "SVCWORDS", {[&] { return iconic; }, [&](int c) { shown = c; }, [&] { ++raised; }});
    ASSERT_NE(listener, nullptr);
    std::string path = SocketOf("svcwords");
    struct Case {
        const char* request;
        const char* answer;
    } cases[] = {
        {"ping\n", "ok\n"},   {"iconic\n", "yes\n"},   {"show 9\n", "ok\n"}, {"raise\n", "ok\n"},
        {"show 12\n", "?\n"}, {"show x\n", "?\n"},     {"show\n", "?\n"},    {"quit\n", "?\n"},
        {"\n", "?\n"},        {"ping extra\n", "?\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RawAsk(path, c.request), c.answer) << c.request;
    EXPECT_EQ(shown, 9);
    EXPECT_EQ(raised, 1);
    // A peer that never ends its line is answered and dropped.
    EXPECT_EQ(RawAsk(path, std::string(200, 'x')), "?\n");
    iconic = false;
    EXPECT_EQ(RawAsk(path, "iconic\n"), "no\n");
}

// Sets XDG_RUNTIME_DIR and TMPDIR (unset when empty) for one test and puts them
// back after it.
class RuntimeDirectory {
  public:
    RuntimeDirectory(const std::string& runtime, const std::string& tmp) {
        for (int i = 0; i < 2; ++i) {
            const char* v = std::getenv(kNames[i]);
            saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
            const std::string& value = i == 0 ? runtime : tmp;
            if (value.empty())
                unsetenv(kNames[i]);
            else
                setenv(kNames[i], value.c_str(), 1);
        }
    }
    ~RuntimeDirectory() {
        for (int i = 0; i < 2; ++i) {
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }

  private:
    static constexpr const char* kNames[2] = {"XDG_RUNTIME_DIR", "TMPDIR"};
    std::optional<std::string> saved_[2];
};

// A directory named as ours that is not ours to use is never used: another
// user's, one others may enter, or a link. A private one made beside it serves,
// and every later start finds that same one.
TEST(InstanceLink, ForeignSocketDirectoryIsNeverUsed) {
    ScratchDir temp{"profile"};
    const std::string tmp = temp.Path() + "/tmp";
    ASSERT_EQ(mkdir(tmp.c_str(), 01777), 0);
    ASSERT_EQ(mkdir((temp.Path() + "/elsewhere").c_str(), 0700), 0);
    const std::string fixed = tmp + "/horalux-" + std::to_string(getuid());
    struct Case {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"someone else's",
         [&] { mkdir(fixed.c_str(), 0700), (void)!chown(fixed.c_str(), 4242, 4242); }},
        {"open to others", [&] { mkdir(fixed.c_str(), 0700), chmod(fixed.c_str(), 0755); }},
        {"a link", [&] { (void)!symlink((temp.Path() + "/elsewhere").c_str(), fixed.c_str()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(tmp);
        ASSERT_EQ(mkdir(tmp.c_str(), 0700), 0);
        c.plant();
        RuntimeDirectory env("", tmp); // no XDG_RUNTIME_DIR, as over a plain login
        const std::string dir = InstanceSocketDirectory();
        ASSERT_FALSE(dir.empty());
        EXPECT_NE(dir, fixed);
        EXPECT_EQ(dir.rfind(fixed + "-", 0), 0u) << dir;
        struct stat st;
        ASSERT_EQ(lstat(dir.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_uid, getuid());
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        EXPECT_EQ(InstanceSocketDirectory(), dir); // the next start meets there
        auto listener = ListenForInstances("SVCFOREIGN", {});
        ASSERT_NE(listener, nullptr);
        EXPECT_TRUE(std::filesystem::exists(dir + "/win-svcforeign"));
        EXPECT_FALSE(std::filesystem::exists(temp.Path() + "/elsewhere/win-svcforeign"));
    }
    // Inside XDG_RUNTIME_DIR the same holds for its horalux directory.
    const std::string runtime = temp.Path() + "/run";
    mkdir(runtime.c_str(), 0700);
    mkdir((runtime + "/horalux").c_str(), 0755);
    chmod((runtime + "/horalux").c_str(), 0755);
    RuntimeDirectory env(runtime, tmp);
    const std::string dir = InstanceSocketDirectory();
    EXPECT_EQ(dir.rfind(runtime + "/horalux-", 0), 0u) << dir;
}

// The holder of a class that is stopped keeps its lock: a claim waits for its
// answer, gives up after the wait and names the process; once it runs again the
// claim finds it answering.
TEST(InstanceLink, StoppedHolderIsReportedWithItsProcess) {
    PeerProcess first({"serve", "SVCSTOP"});
    ASSERT_EQ(LineStartingWith(first, "ready"), "ready iconic=0");
    ASSERT_EQ(first.Signal(SIGSTOP), 0);
    auto start = std::chrono::steady_clock::now();
    InstanceClaim claim = ClaimInstanceClass("SVCSTOP", 1500);
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(claim.state, ClaimState::Silent);
    EXPECT_EQ(claim.holder, first.Pid());
    EXPECT_EQ(claim.hold, nullptr);
    EXPECT_GE(waited, std::chrono::milliseconds(1400));
    EXPECT_LT(waited, std::chrono::milliseconds(4000));
    ASSERT_EQ(first.Signal(SIGCONT), 0);
    EXPECT_EQ(first.Wait(200), -1) << "the holder ended";
    claim = ClaimInstanceClass("SVCSTOP", 5000);
    EXPECT_EQ(claim.state, ClaimState::Answering);
    EXPECT_EQ(claim.holder, first.Pid());
}

// Whoever holds the lock keeps the class; a process that died leaves its lock to
// the next claim at once.
TEST(InstanceLink, ClaimsAreHeldUntilTheHolderEnds) {
    InstanceClaim mine = ClaimInstanceClass("SVCCLAIM", 0);
    ASSERT_EQ(mine.state, ClaimState::Ours);
    ASSERT_NE(mine.hold, nullptr);
    struct stat st;
    ASSERT_EQ(lstat((mine.hold->Path() + ".lock").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A second claim (another descriptor, as another process would have) fails.
    EXPECT_EQ(ClaimInstanceClass("svcclaim", 0).state, ClaimState::Silent);
    mine.hold.reset();
    EXPECT_EQ(ClaimInstanceClass("SVCCLAIM", 0).state, ClaimState::Ours);
}

} // namespace
