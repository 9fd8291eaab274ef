// The real program as a process: one instance per user, a second start hands over
// to the first and ends with 0, and no display gives one clear line.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <ostream>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cstdio>
#include <map>
#include <vector>

#include "child_process.h"
#include "platform/window/instance_link.h"
#include "tests/support/scratch_dir.h"

namespace {

const std::string kProgram = std::string(HORALUX_BINARY_DIR) + "/app/horalux";

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(access(kProgram.c_str(), X_OK), 0) << kProgram << " is not built";
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        savedRuntime_ = runtime ? runtime : "";
        // Instance sockets of these programs live in the scratch directory only.
        setenv("XDG_RUNTIME_DIR", dir_.Path().c_str(), 1);
    }
    void TearDown() override { setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1); }

    std::map<std::string, std::string> Offscreen(const char* show) const {
        std::map<std::string, std::string> env = {{"QT_QPA_PLATFORM", "offscreen"},
                                                  {"HORALUX_WINDIR", dir_.Path()},
                                                  {"XDG_RUNTIME_DIR", dir_.Path()},
                                                  {"HORALUX_TEST_CLOCK", "1995-07-04 10:00:00"}};
        if (show)
            env["HORALUX_SHOW"] = show;
        return env;
    }

    // The first instance, once it answers other processes.
    std::unique_ptr<InstanceRemote> WaitForInstance(ChildProcess& child) {
        for (int i = 0; i < 1500; ++i) {
            if (auto remote = FindInstance("ORBIS"))
                return remote;
            if (!child.Running())
                return nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return nullptr;
    }

    ScratchDir dir_;
    std::string savedRuntime_;
};

struct SecondStartCase {
    const char* name;
    const char* firstShow;
    bool firstIconic;
};
// Test names and failure messages show the case by its name, not its bytes.
void PrintTo(const SecondStartCase& c, std::ostream* os) {
    *os << c.name;
}

class SecondStart : public ProgramTest, public ::testing::WithParamInterface<SecondStartCase> {};

TEST_P(SecondStart, HandsOverToTheFirstAndEndsWithZero) {
    ChildProcess first({kProgram}, Offscreen(GetParam().firstShow), {}, dir_.Path(), "first");
    ASSERT_TRUE(first.Started());
    auto remote = WaitForInstance(first);
    ASSERT_NE(remote, nullptr) << first.Err();
    EXPECT_EQ(remote->IsIconic(), GetParam().firstIconic);

    ChildProcess second({kProgram}, Offscreen(nullptr), {}, dir_.Path(), "second");
    auto status = second.Wait(60);
    ASSERT_TRUE(status.has_value()) << "the second start did not end";
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_EQ(second.Out(), "");
    EXPECT_EQ(second.Err().find("Horalux"), std::string::npos) << second.Err();
    // A minimised first window is restored; an open one stays open and running.
    EXPECT_FALSE(remote->IsIconic());
    EXPECT_TRUE(first.Running());
    EXPECT_FALSE(dir_.Exists("ORBIS.INI"));
    first.Stop();
}

INSTANTIATE_TEST_SUITE_P(FirstWindow, SecondStart,
                         ::testing::Values(SecondStartCase{"minimised", "minimized", true},
                                           SecondStartCase{"open", "normal", false}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

// Starts at the same moment: the instance lock is the first thing each takes, so
// exactly one makes a window and every other one hands over to it and ends.
TEST_F(ProgramTest, ParallelStartsGiveExactlyOneWindow) {
    constexpr int kStarts = 20;
    std::vector<std::unique_ptr<ChildProcess>> starts;
    for (int i = 0; i < kStarts; ++i)
        starts.push_back(std::make_unique<ChildProcess>(
            std::vector<std::string>{kProgram}, Offscreen(nullptr), std::vector<std::string>{},
            dir_.Path(), "start" + std::to_string(i)));
    int handedOver = 0;
    std::vector<int> running;
    // Every start but the holder ends by itself; the holder keeps its window.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    for (;;) {
        handedOver = 0;
        running.clear();
        for (int i = 0; i < kStarts; ++i) {
            auto status = starts[i]->Wait(0);
            if (!status)
                running.push_back(i);
            else if (WIFEXITED(*status) && WEXITSTATUS(*status) == 0 && starts[i]->Err().empty())
                ++handedOver;
        }
        if (running.size() <= 1 || std::chrono::steady_clock::now() > until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(running.size(), 1u) << "starts still running after all others ended";
    EXPECT_EQ(handedOver, kStarts - 1);
    auto remote = FindInstance("ORBIS");
    ASSERT_NE(remote, nullptr);
    EXPECT_TRUE(remote->Alive());
    starts[running[0]]->Stop();
}

// A first instance that is stopped (or hung) keeps its lock: the next start makes
// no window, says so in one line naming the process, and ends.
TEST_F(ProgramTest, StoppedFirstInstanceIsNamedAndNoSecondWindowOpens) {
    ChildProcess first({kProgram}, Offscreen(nullptr), {}, dir_.Path(), "first");
    ASSERT_NE(WaitForInstance(first), nullptr) << first.Err();
    ASSERT_EQ(kill(first.Pid(), SIGSTOP), 0);
    ChildProcess second({kProgram}, Offscreen(nullptr), {}, dir_.Path(), "second");
    auto status = second.Wait(60);
    kill(first.Pid(), SIGCONT);
    ASSERT_TRUE(status.has_value()) << "the second start did not end";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    EXPECT_EQ(second.Err(), "Horalux is already running (process " + std::to_string(first.Pid()) +
                                ") but does not answer\n");
    // Running again, the first one answers once more.
    auto remote = WaitForInstance(first);
    ASSERT_NE(remote, nullptr);
    first.Stop();
}

TEST_F(ProgramTest, WithoutADisplayItSaysSoInOneLine) {
    // No runtime directory either, as over a plain remote login: Qt's warnings
    // about it must not add lines.
    ChildProcess run({kProgram}, {{"HORALUX_WINDIR", dir_.Path()}},
                     {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"},
                     dir_.Path(), "nodisplay");
    auto status = run.Wait(60);
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by a signal";
    EXPECT_NE(WEXITSTATUS(*status), 0);
    std::string err = run.Err();
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_NE(err.find("display"), std::string::npos) << err;
}

// A display named but not there: an X display number without a server, a Wayland
// socket left behind by a compositor that has gone, one that takes connections
// and never answers, one that does not exist. One line naming it, exit 1, no
// abort and none of Qt's text.
TEST_F(ProgramTest, DisplayThatDoesNotAnswerGetsOneLine) {
    const std::string runtime = dir_.Path() + "/runtime";
    mkdir(runtime.c_str(), 0700);
    auto unixSocket = [&runtime](const char* name, bool listening) {
        int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s/%s", runtime.c_str(), name);
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        if (listening) {
            EXPECT_EQ(listen(fd, 4), 0);
            return fd; // kept open: connections wait in its backlog, unanswered
        }
        close(fd); // the socket file stays, nobody behind it
        return -1;
    };
    const int mute = unixSocket("mute-0", true);
    unixSocket("gone-0", false);
    // X display numbers of this test's own range with no server behind them.
    std::vector<std::string> dead;
    for (int number = 58; number < 64 && dead.size() < 2; ++number)
        if (access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) != 0)
            dead.push_back(":" + std::to_string(number));
    ASSERT_EQ(dead.size(), 2u);
    const std::string deadDisplay = dead[0], otherDeadDisplay = dead[1];

    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        std::vector<std::string> args;
        std::vector<std::string> named;        // what the line names
        std::vector<std::string> unnamed = {}; // what it must not name
    } cases[] = {
        {"dead X display", {{"DISPLAY", deadDisplay}}, {}, {"xcb: no X display at " + deadDisplay}},
        {"Wayland socket of a compositor gone",
         {{"WAYLAND_DISPLAY", "gone-0"}},
         {},
         {"wayland: no Wayland compositor answers at gone-0"}},
        {"Wayland socket that never answers", {{"WAYLAND_DISPLAY", "mute-0"}}, {}, {"mute-0"}},
        {"no such Wayland socket", {{"WAYLAND_DISPLAY", "none-0"}}, {}, {"none-0"}},
        {"Wayland asked for by name, nothing there",
         {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "none-0"}},
         {},
         {"none-0"},
         {"xcb"}},
        // Each platform of the list is tried in order; the line gives why each failed.
        {"platform list, neither there",
         {{"QT_QPA_PLATFORM", "wayland;xcb"},
          {"WAYLAND_DISPLAY", "mute-0"},
          {"DISPLAY", deadDisplay}},
         {},
         {"wayland: no Wayland compositor answers at mute-0; xcb: no X display at " + deadDisplay}},
        // The command line's display and platform come before the environment's.
        {"-display names another dead display",
         {{"DISPLAY", otherDeadDisplay}},
         {"-display", deadDisplay},
         {"xcb: no X display at " + deadDisplay},
         {otherDeadDisplay}},
        {"-platform names a plugin Qt does not have",
         {{"DISPLAY", deadDisplay}, {"QT_QPA_PLATFORM", "xcb"}},
         {"-platform", "bogus"},
         {"bogus: Qt has no platform plugin 'bogus'"},
         {deadDisplay, "xcb"}},
        {"--platform list with options",
         {{"DISPLAY", deadDisplay}},
         {"--platform", "Bogus:x=1;xcb"},
         {"bogus: Qt has no platform plugin 'bogus'; xcb: no X display at " + deadDisplay}},
    };
    int i = 0;
    for (Case& c : cases) {
        c.env["HORALUX_WINDIR"] = dir_.Path();
        c.env["XDG_RUNTIME_DIR"] = runtime;
        std::vector<std::string> unset = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                          "XDG_SESSION_TYPE"};
        std::vector<std::string> argv = {kProgram};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ChildProcess run(argv, c.env, unset, dir_.Path(), "dead" + std::to_string(++i));
        auto status = run.Wait(60);
        ASSERT_TRUE(status.has_value()) << c.name << ": still running";
        ASSERT_TRUE(WIFEXITED(*status)) << c.name << ": ended by signal " << WTERMSIG(*status);
        EXPECT_EQ(WEXITSTATUS(*status), 1) << c.name;
        const std::string err = run.Err();
        EXPECT_EQ(err.find('\n'), err.size() - 1) << c.name << ":\n" << err;
        EXPECT_EQ(err.rfind("Horalux could not open a graphical display", 0), 0u) << c.name << err;
        for (const std::string& named : c.named)
            EXPECT_NE(err.find(named), std::string::npos) << c.name << ": " << err;
        for (const std::string& unnamed : c.unnamed)
            EXPECT_EQ(err.find(unnamed), std::string::npos) << c.name << ": " << err;
        // What an end user can do; a display for tests is no answer for them.
        EXPECT_NE(err.find("Start Horalux from your desktop session"), std::string::npos)
            << c.name << ": " << err;
        EXPECT_EQ(err.find("xvfb"), std::string::npos) << c.name << ": " << err;
        EXPECT_EQ(run.Out(), "") << c.name;
    }
    close(mute);
}

TEST_F(ProgramTest, RunScriptWithoutADisplaySaysSoInOneLine) {
    const std::string front = std::string(HORALUX_BINARY_DIR) + "/front/horalux";
    ChildProcess run({"/bin/bash", std::string(HORALUX_SOURCE_DIR) + "/scripts/run.sh", front},
                     {{"HORALUX_WINDIR", dir_.Path()}, {"HORALUX_DATA_DIR", dir_.Path()}},
                     {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, dir_.Path(), "script");
    auto status = run.Wait(60);
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 1);
    std::string err = run.Err();
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_NE(err.find("desktop"), std::string::npos) << err;
    EXPECT_EQ(err.find("xvfb"), std::string::npos) << err;
}

// The start-up measurement's way of running: shows its first line, ends at once
// with 0 and, not having been asked, writes nothing.
TEST_F(ProgramTest, ExitWhenShownEndsWithoutWritingAnything) {
    auto env = Offscreen(nullptr);
    env["HORALUX_EXIT_WHEN_SHOWN"] = "1";
    ChildProcess run({kProgram}, env, {}, dir_.Path(), "shown");
    auto status = run.Wait(60);
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0) << run.Err();
    EXPECT_FALSE(dir_.Exists("ORBIS.INI"));
    EXPECT_FALSE(dir_.Exists("ZONEBOOK.DTA"));
}

// Once it holds the claim, a start removes what killed saves left beside every
// file a saving close writes (the database, the links, their backups, the
// pending links, the settings): files of the save's own pattern that are regular
// and this user's. Anything else of a like name stays, and a start
// that hands over removes nothing.
TEST_F(ProgramTest, StaleSaveFilesOfOursAreRemovedByTheHolderOnly) {
    const std::vector<std::string> stale = {
        ".ZONEBOOK.DTA.k3x9a0.tmp", ".ZONEBOOK.BAK.00zz11.tmp",    ".ORBIS.INI.q1w2e3.tmp",
        ".ZONEBOOK.TZ.a1b2c3.tmp",  ".ZONEBOOK.TZ.NEW.d4e5f6.tmp", ".ZONEBOOK.TZ.BAK.g7h8i9.tmp"};
    for (const std::string& name : stale)
        dir_.Write(name, "half a save");
    dir_.Write("kept.txt", "the user's");
    const std::vector<std::string> kept = {".ZONEBOOK.DTA.abc.tmp",    // not the pattern
                                           ".ZONEBOOK.DTA.link01.tmp", // a link
                                           ".ZONEBOOK.DTA.dir001.tmp", // a directory
                                           ".ORBIS.INI.other1.tmp",    // another user's
                                           "ZONEBOOK.DTA.aaaaaa.tmp"}; // no leading dot
    dir_.Write(kept[0], "x");
    ASSERT_EQ(symlink("kept.txt", dir_.File(kept[1]).c_str()), 0);
    ASSERT_EQ(mkdir(dir_.File(kept[2]).c_str(), 0700), 0);
    dir_.Write(kept[3], "x");
    dir_.Write(kept[4], "x");
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(lchown(dir_.File(kept[3]).c_str(), 4242, 4242), 0);
    }

    ChildProcess first({kProgram}, Offscreen(nullptr), {}, dir_.Path(), "first");
    ASSERT_TRUE(first.Started());
    auto remote = WaitForInstance(first);
    ASSERT_NE(remote, nullptr) << first.Err();
    for (const std::string& name : stale) {
        EXPECT_FALSE(dir_.Exists(name)) << name;
    }
    for (const std::string& name : kept) {
        if (root || name != kept[3]) {
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir_.File(name))))
                << name;
        }
    }
    EXPECT_EQ(dir_.Read("kept.txt"), "the user's");

    // While the first holds the claim, a second start's files are not its own to
    // judge: nothing goes.
    dir_.Write(stale[0], "a save under way");
    ChildProcess second({kProgram}, Offscreen(nullptr), {}, dir_.Path(), "second");
    ASSERT_TRUE(second.Wait(60).has_value());
    EXPECT_EQ(dir_.Read(stale[0]), "a save under way");
    first.Stop();
}

// Start-up measurements hear of the first paint on a pipe: one byte, before the
// program ends, and then the end of the pipe.
TEST_F(ProgramTest, FirstPaintIsReportedOnThePipe) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    auto env = Offscreen(nullptr);
    env["HORALUX_EXIT_WHEN_SHOWN"] = "1";
    env["HORALUX_SHOWN_FD"] = std::to_string(fds[1]);
    ChildProcess run({kProgram}, env, {}, dir_.Path(), "painted");
    close(fds[1]);
    std::string heard;
    char buffer[8];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 60000) <= 0)
            break;
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        heard.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    EXPECT_EQ(heard, "p");
    auto status = run.Wait(60);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << run.Err();
}

} // namespace
