// The front program's answer where it cannot be written: a full disk, a closed
// standard output, a reader gone with SIGPIPE as the shell leaves it and with
// SIGPIPE ignored. A lost answer is never status 0: it is one line on standard
// error and status 3, or the quiet end by SIGPIPE that shells expect of a filter.
// A database that is there but cannot be used is said on standard error, and
// the answer comes from the built-in list.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <ostream>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/support/scratch_dir.h"

// Spawns the front program with a chosen standard output and compares how it ended, and what it
// said, with a row of a table. RunFront serves both parameterized suites: it builds the
// environment and arguments, redirects descriptors 1 and 2, waits up to a deadline and reads the
// captured files back. FrontOutput varies where the answer goes, while FrontDatabase always writes
// to a file and varies what stands at ZONEBOOK.DTA. One ScratchDir per test holds the profile, the
// data and the captures.
extern char** environ;

namespace {

const std::string kFront = std::string(HORALUX_BINARY_DIR) + "/front/horalux";

// The two BrokenPipe values set up the same pipe and differ only in how the child starts out
// treating SIGPIPE.
enum class Out { File, DevFull, Closed, BrokenPipe, BrokenPipeIgnored };

struct Ended {
    std::optional<int> status; // wait status; nothing when it did not end in time
    std::string out;
    std::string err;
};

// Runs the front program with `args` and its standard output as `out` says, the
// profile and data directories in `dir`.
Ended RunFront(const ScratchDir& dir, const std::vector<std::string>& args, Out out) {
    // The child gets this list in place of the test's own environment, so a locale or display
    // variable of the caller cannot change the answer. Only PATH and the sanitizers' options are
    // copied over.
    std::vector<std::string> env = {"HORALUX_WINDIR=" + dir.Path(),
                                    "HORALUX_DATA_DIR=" + dir.Path(), "LC_ALL=C.UTF-8",
                                    "HORALUX_TEST_CLOCK=1995-07-04 10:00:00", "TZ=UTC"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("ASAN_", 0) == 0 || std::string(*e).rfind("UBSAN_", 0) == 0 ||
            std::string(*e).rfind("LSAN_", 0) == 0 || std::string(*e).rfind("PATH=", 0) == 0)
            env.emplace_back(*e);
    // The arrays point into the strings of env, args and kFront, so env must be complete by now: a
    // later push could move its strings and leave dangling pointers. Each array needs the null
    // pointer at its end.
    std::vector<char*> envp, argv{const_cast<char*>(kFront.c_str())};
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const std::string outPath = dir.File("front.out"), errPath = dir.File("front.err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int pipeFds[2] = {-1, -1};
    // The file actions are only recorded here. They run in the child, in the order added, and
    // leave the test's own descriptors alone.
    switch (out) {
    case Out::File:
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        break;
    case Out::DevFull:
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
        break;
    case Out::Closed:
        posix_spawn_file_actions_addclose(&actions, 1);
        break;
    case Out::BrokenPipe:
    case Out::BrokenPipeIgnored:
        // The reader is gone before the program writes a byte.
        if (pipe2(pipeFds, O_CLOEXEC) != 0)
            return {};
        // With no read end left, the child's first write raises SIGPIPE, or fails with EPIPE where
        // the signal is ignored. The write end is close-on-exec, but its dup2 copy as descriptor 1
        // is not and so survives the exec.
        close(pipeFds[0]);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        break;
    }
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    // Signals in this set go back to their default action in the child, whatever the test runner
    // had set. SIGPIPE must stay out of it for BrokenPipeIgnored, or the reset would undo the
    // inherited ignoring.
    if (out != Out::BrokenPipeIgnored)
        sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // An ignored signal stays ignored across exec, as a parent that ignores it
    // hands it on.
    struct sigaction ignore {
    }, previous{};
    // The spawn attributes can reset a signal but not ignore one, so the test process itself
    // ignores SIGPIPE for the length of the spawn.
    ignore.sa_handler = SIG_IGN;
    if (out == Out::BrokenPipeIgnored)
        sigaction(SIGPIPE, &ignore, &previous);
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, kFront.c_str(), &actions, &attributes, argv.data(), envp.data());
    // The child has inherited its disposition by now. Restoring comes before any return, so a
    // failed spawn does not leave the test process ignoring SIGPIPE.
    if (out == Out::BrokenPipeIgnored)
        sigaction(SIGPIPE, &previous, nullptr);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (pipeFds[1] >= 0)
        close(pipeFds[1]);
    Ended ended;
    // A failed spawn and a timeout both return without a status, which the tests assert on before
    // they look at anything else.
    if (spawned != 0)
        return ended;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child runs, so the deadline is checked about every
    // 10 ms. A blocking wait would hang the suite along with the program.
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            // This wait may block, since SIGKILL cannot be caught; it reaps the child so that no
            // zombie remains.
            waitpid(pid, &status, 0);
            return ended;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ended.status = status;
    // Only Out::File sends the answer to front.out; in the other cases there is no answer to
    // compare.
    ended.out = dir.Read("front.out");
    ended.err = dir.Read("front.err");
    return ended;
}

struct OutputCase {
    const char* name;
    std::vector<std::string> args;
    Out out;
    int status;          // exit status; -1: ended by SIGPIPE
    const char* errLine; // the line on standard error; nullptr: none
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the object's bytes.
void PrintTo(const OutputCase& c, std::ostream* os) {
    *os << c.name;
}

class FrontOutput : public ::testing::TestWithParam<OutputCase> {};

TEST_P(FrontOutput, StatusAndMessage) {
    ASSERT_EQ(access(kFront.c_str(), X_OK), 0) << kFront << " is not built";
    ScratchDir dir;
    const OutputCase& c = GetParam();
    Ended run = RunFront(dir, c.args, c.out);
    ASSERT_TRUE(run.status) << "the program did not end";
    if (c.status < 0) {
        ASSERT_TRUE(WIFSIGNALED(*run.status)) << "exit status " << WEXITSTATUS(*run.status);
        EXPECT_EQ(WTERMSIG(*run.status), SIGPIPE);
    } else {
        ASSERT_TRUE(WIFEXITED(*run.status)) << "signal " << WTERMSIG(*run.status);
        EXPECT_EQ(WEXITSTATUS(*run.status), c.status) << run.err;
    }
    // The whole of standard error is compared, so a second line fails the case as surely as a
    // missing one.
    EXPECT_EQ(run.err, c.errLine ? std::string(c.errLine) + "\n" : "");
}

// The endings are the C library's texts for ENOSPC, EBADF and EPIPE, kept in English by the LC_ALL
// that RunFront sets.
const char* const kFull = "horalux: cannot write the answer: No space left on device";
const char* const kClosed = "horalux: cannot write the answer: Bad file descriptor";
const char* const kBroken = "horalux: cannot write the answer: Broken pipe";
// An empty text matches every location, so this asks for the whole list.
const std::vector<std::string> kListAll = {"--list", ""};

// The lambda turns each case's name into the test's suffix, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Outputs, FrontOutput,
    ::testing::Values(OutputCase{"list_written", kListAll, Out::File, 0, nullptr},
                      OutputCase{"list_full", kListAll, Out::DevFull, 3, kFull},
                      OutputCase{"time_full", {"--time", "alb"}, Out::DevFull, 3, kFull},
                      OutputCase{
                          "caption_full", {"--time", "alb", "--caption"}, Out::DevFull, 3, kFull},
                      OutputCase{"help_full", {"--help"}, Out::DevFull, 3, kFull},
                      OutputCase{"version_full", {"--version"}, Out::DevFull, 3, kFull},
                      // Nothing to write: the no-match status stands.
                      OutputCase{"no_match_full",
                                 {"--time", "Zzyzx"},
                                 Out::DevFull,
                                 1,
                                 "horalux: no location begins with \"Zzyzx\""},
                      OutputCase{"list_closed", kListAll, Out::Closed, 3, kClosed},
                      OutputCase{"help_closed", {"--help"}, Out::Closed, 3, kClosed},
                      OutputCase{"version_closed", {"--version"}, Out::Closed, 3, kClosed},
                      OutputCase{"list_reader_gone", kListAll, Out::BrokenPipe, -1, nullptr},
                      OutputCase{"help_reader_gone", {"--help"}, Out::BrokenPipe, -1, nullptr},
                      OutputCase{"list_reader_gone_sigpipe_ignored", kListAll,
                                 Out::BrokenPipeIgnored, 3, kBroken},
                      OutputCase{"version_reader_gone_sigpipe_ignored",
                                 {"--version"},
                                 Out::BrokenPipeIgnored,
                                 3,
                                 kBroken}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// What ZONEBOOK.DTA in the data directory is.
struct DatabaseCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get all
    // they need from the path.
    void (*make)(const std::string& path);
    const char* problem; // how the line names it; nullptr: no line
};
void PrintTo(const DatabaseCase& c, std::ostream* os) {
    *os << c.name;
}

// Content that fails to parse "is damaged"; what is refused before parsing "cannot be read".
// Opening the fifo in the ordinary way would wait for a writer, and /dev/zero never ends, so a
// program that tried either would run into RunFront's deadline.
const DatabaseCase kDatabases[] = {
    {"missing", [](const std::string&) {}, nullptr},
    {"empty", [](const std::string& p) { ScratchDir::WriteFile(p, ""); },
     "is damaged (Stream read error)"},
    {"cut_short",
     [](const std::string& p) {
         // A list's header promising records that are not there.
         ScratchDir::WriteBytes(p, {0x97, 0x00, 0x05, 0x00, 0x05, 0x00, 0x05, 0x00, 0x96});
     },
     "is damaged (Stream read error)"},
    {"other_kind", [](const std::string& p) { ScratchDir::WriteFile(p, "not a database"); },
     "is damaged (Stream get error)"},
    {"fifo", [](const std::string& p) { mkfifo(p.c_str(), 0600); },
     "cannot be read (Stream init error: not a regular file)"},
    {"link_to_dev_zero", [](const std::string& p) { symlink("/dev/zero", p.c_str()); },
     "cannot be read (Stream init error: not a regular file)"},
    {"directory", [](const std::string& p) { std::filesystem::create_directory(p); },
     "cannot be read (Stream init error: not a regular file)"},
    {"too_large",
     [](const std::string& p) {
         // The file has to exist before resize_file can extend it.
         ScratchDir::WriteFile(p, "");
         // 156 * 16380 is 2,555,280; with 9 that makes 2,555,289, and the last byte takes the file
         // over the limit.
         std::filesystem::resize_file(p, 9 + 156 * 16380 + 1);
     },
     "cannot be read (Stream init error: larger than a database can be)"},
};

class FrontDatabase : public ::testing::TestWithParam<DatabaseCase> {};

TEST_P(FrontDatabase, AnUnusableDatabaseIsSaidAndTheBuiltInListAnswers) {
    ScratchDir dir;
    const std::string path = dir.File("ZONEBOOK.DTA");
    GetParam().make(path);
    Ended run = RunFront(dir, {"--time", "Albany, NY"}, Out::File);
    // The status must be tested first, because dereferencing an empty optional is undefined.
    ASSERT_TRUE(run.status && WIFEXITED(*run.status)) << "the program did not end by itself";
    EXPECT_EQ(WEXITSTATUS(*run.status), 0) << run.err;
    // The test clock's 10:00 is Greenwich time under TZ=UTC, and Albany in July, on daylight
    // saving, is four hours behind it.
    EXPECT_EQ(run.out, "The time in Albany, NY is 6:00AM\n");
    // A missing database is an ordinary start and must be silent; the others are named with their
    // full path, though the exit status is still 0.
    if (GetParam().problem)
        EXPECT_EQ(run.err, "horalux: " + path + " " + GetParam().problem +
                               "; answering from the built-in list\n");
    else
        EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Files, FrontDatabase, ::testing::ValuesIn(kDatabases),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

} // namespace
