// The front program as a process: it answers from the window's settings and
// database without a display and without writing anything, loads no window
// library for it, refuses what it does not know, and otherwise starts the window
// program in the data directory it makes.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "locations/builtin_locations.h"
#include "locations/database_file.h"
#include "platform/window/instance_link.h"
#include "tests/app/child_process.h"
#include "tests/app/clock_fixture.h"
#include "tests/support/time_zone_env.h"

namespace {

namespace fs = std::filesystem;

const std::string kFront = std::string(HORALUX_BINARY_DIR) + "/front/horalux";
const std::string kWindow = std::string(HORALUX_BINARY_DIR) + "/app/horalux";
const std::vector<std::string> kNoDisplay = {"DISPLAY",         "WAYLAND_DISPLAY",
                                             "QT_QPA_PLATFORM", "HORALUX_DATA_DIR",
                                             "XDG_DATA_HOME",   "XDG_CONFIG_HOME"};

struct FrontRun {
    int status = -1; // exit status, -1 when it did not exit by itself
    std::string out;
    std::string err;
};

// Every file below `dir` with its size and modification time.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        struct stat st {};
        stat(e.path().c_str(), &st);
        files[e.path().string()] =
            std::to_string(st.st_size) + "/" + std::to_string(st.st_mtim.tv_sec) + "." +
            std::to_string(st.st_mtim.tv_nsec) + "/" + std::to_string(st.st_mode);
    }
    return files;
}

class FrontProgram : public ClockWindowTest {
  protected:
    void SetUp() override {
        ClockWindowTest::SetUp();
        ASSERT_EQ(access(kFront.c_str(), X_OK), 0) << kFront << " is not built";
        // out_ was made last and took the current and profile directories: give
        // them back to the window's directory.
        ASSERT_EQ(chdir(dir_.Path().c_str()), 0);
        setenv("HORALUX_WINDIR", dir_.Path().c_str(), 1);
    }

    // Runs the front program with `args`, no display, the test clock, the profile
    // in dir_ and whatever `env` adds, from a directory of its own.
    FrontRun Front(const std::vector<std::string>& args,
                   std::map<std::string, std::string> env = {}) {
        std::vector<std::string> argv = {kFront};
        argv.insert(argv.end(), args.begin(), args.end());
        env.emplace("HORALUX_WINDIR", dir_.Path());
        env.emplace("HORALUX_TEST_CLOCK", "1995-07-04 10:00:00");
        env.emplace("HOME", out_.File("home"));
        std::string tag = "run" + std::to_string(++runs_);
        fs::path here = fs::current_path();
        fs::current_path(out_.Path());
        FrontRun run;
        {
            ChildProcess child(argv, env, kNoDisplay, out_.Path(), tag);
            auto status = child.Wait(60);
            if (status && WIFEXITED(*status))
                run.status = WEXITSTATUS(*status);
            run.out = child.Out();
            run.err = child.Err();
        }
        fs::current_path(here);
        fs::remove(out_.File(tag + ".out"));
        fs::remove(out_.File(tag + ".err"));
        return run;
    }

    ScratchDir out_; // the programs' output and home; dir_ holds profile and data
    int runs_ = 0;
};

// A database of the built-in locations and one of the test's, as ZONEBOOK.DTA in
// `dir`.
void WriteDatabase(const std::string& dir) {
    RegisterLocationStreamTypes();
    const std::unique_ptr<TLocationCollection> list = MakeBuiltinLocations();
    list->Insert(std::make_unique<TLocation>("Zanzibar Test", 3.0, 0, 0, 0.0, 0.0, 0, 0, 0, 0, 0, 0,
                                             0.0, "Nowhere", "999"));
    EXPECT_FALSE(SaveLocationList(*list, dir + "/" + kDatabaseFileName).HasError());
}

// Settings of the user's own: a zone east of Greenwich on daylight-saving time,
// a 24-hour format with a leading zero, and a database with a location of its own.
// The window made here and the program started from elsewhere show the same.
TEST_F(FrontProgram, ReadsSettingsAndDatabaseAsTheWindowDoes) {
    dir_.Write("ORBIS.INI", "[ORBIS]\nGMTAdjustKey=-1\nDSTActiveKey=1\n");
    dir_.Write("WIN.INI", "[intl]\niTime=1\niTLZero=1\ns1159=\ns2359=\n");
    WriteDatabase(dir_.Path());
    LoadTimeFormat();
    Start();
    auto before = Snapshot(dir_.Path());
    for (const char* typed : {"Zanzibar", "999", "Albany, NY", "adelaide"}) {
        SendMessage(SearchList(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        Type(typed);
        ASSERT_NE(Line(), "") << typed;
        FrontRun run = Front({"--time", typed}, {{"HORALUX_DATA_DIR", dir_.Path()}});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, Line() + "\n") << typed;
        EXPECT_EQ(run.err, "");
    }
    EXPECT_EQ(Line(), "The time in Adelaide, Austl. is 17:30");
    FrontRun list = Front({"--list", "zan"}, {{"HORALUX_DATA_DIR", dir_.Path()}});
    EXPECT_EQ(list.out, "Zanzibar Test, Nowhere (999)  11:00\n");
    EXPECT_EQ(Snapshot(dir_.Path()), before);
}

// With no settings file both follow the system's zone: a PC in India at 10:00
// on 4 July 1995 is 04:30 Greenwich time, 00:30 in Albany.
TEST_F(FrontProgram, FollowsTheSystemZoneAsTheWindowDoes) {
    ScopedTimeZone tz("Asia/Kolkata");
    Start();
    Type("Albany, NY");
    EXPECT_EQ(Line(), "The time in Albany, NY is 12:30AM");
    FrontRun run = Front({"--time", "Albany, NY"}, {{"TZ", "Asia/Kolkata"}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Line() + "\n");
}

// Without a data directory it answers from the built-in list, and makes neither
// the data directory nor the profile directory; with no display at all.
TEST_F(FrontProgram, WritesNothingAnywhere) {
    fs::create_directory(out_.File("home"));
    Start();
    Type("Albany, NY");
    std::map<std::string, std::string> defaults = {{"HORALUX_WINDIR", ""}};
    FrontRun time = Front({"--time", "Albany, NY"}, defaults);
    EXPECT_EQ(time.status, 0) << time.err;
    EXPECT_EQ(time.out, Line() + "\n");
    FrontRun list = Front({"--list", "", "--caption"}, defaults);
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), EntryCount());
    EXPECT_TRUE(fs::is_empty(out_.File("home")));
}

struct ExitCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* outHas; // nullptr: standard output stays empty
    bool errLine;       // one line on standard error
};
void PrintTo(const ExitCase& c, std::ostream* os) {
    *os << c.name;
}

class FrontExits : public FrontProgram, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(FrontExits, StatusAndOutput) {
    const ExitCase& c = GetParam();
    FrontRun run = Front(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.outHas)
        EXPECT_NE(run.out.find(c.outHas), std::string::npos) << run.out;
    else
        EXPECT_EQ(run.out, "");
    if (c.errLine) {
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_EQ(run.err.rfind("horalux: ", 0), 0u) << run.err;
    } else {
        EXPECT_EQ(run.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrontExits,
    ::testing::Values(
        ExitCase{"help", {"--help"}, 0, "--caption", false},
        ExitCase{"version", {"--version"}, 0, "horalux 4.", false},
        ExitCase{"time", {"--time", "Alb"}, 0, "The time in Albany, GA is 2:00PM\n", false},
        ExitCase{"caption", {"--caption", "--time", "518"}, 0, "Albany, NY 2:00PM\n", false},
        ExitCase{"list", {"--list", "518"}, 0, "518 Albany, NY, New York  2:00PM\n", false},
        ExitCase{"no_match", {"--time", "Zzyzx"}, 1, nullptr, true},
        ExitCase{"empty", {"--time", ""}, 1, nullptr, true},
        ExitCase{"list_no_match", {"--list", "Zzyzx"}, 1, nullptr, true},
        ExitCase{"unknown", {"--verbose"}, 2, nullptr, true},
        ExitCase{"stray", {"Albany"}, 2, nullptr, true},
        ExitCase{"missing_text", {"--list"}, 2, nullptr, true}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// Under the locale's French (the tests' catalog): the answer's sentence and the
// refusal in French, in UTF-8 on the terminal.
TEST_F(FrontProgram, AnswersAndRefusesInTheUsersLanguage) {
    const std::map<std::string, std::string> french = {
        {"HORALUX_LOCALE_DIR", HORALUX_TEST_TRANSLATIONS},
        {"LC_ALL", ""},
        {"LANG", ""},
        {"LC_MESSAGES", "fr_FR.UTF-8"}};
    const FrontRun time = Front({"--time", "Albany, NY"}, french);
    EXPECT_EQ(time.status, 0) << time.err;
    EXPECT_EQ(time.out, "Il est 2:00PM \xC3\xA0 Albany, NY\n");
    const FrontRun refused = Front({"--verbose"}, french);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "horalux: argument inconnu \xC2\xAB --verbose \xC2\xBB (horalux --help "
                           "donne les options)\n");
    EXPECT_EQ(Front({"--time", "Albany, NY"}).out, "The time in Albany, NY is 2:00PM\n");
}

// The command line loads the clock's libraries without the window layer's, and
// without Qt at all: the local zone comes from the C library, so neither Qt Core
// nor the ICU it would pull in are loaded (the loader's own report says so).
TEST_F(FrontProgram, LoadsNoQtLibrary) {
    FrontRun run = Front({"--time", "Alb"}, {{"LD_DEBUG", "libs"}});
    EXPECT_EQ(run.status, 0);
    ASSERT_NE(run.err.find("libc.so"), std::string::npos) << "no loader report";
    for (const char* library : {"libQt6Core", "libQt6Gui", "libQt6Widgets", "libQt6", "libicu"})
        EXPECT_EQ(run.err.find(library), std::string::npos) << library << " loaded";
}

struct DataDirCase {
    const char* name;
    std::map<std::string, std::string> env; // "@" stands for the test's directory
    const char* made;                       // below the test's directory
};
void PrintTo(const DataDirCase& c, std::ostream* os) {
    *os << c.name;
}

class FrontDataDirectory : public FrontProgram,
                           public ::testing::WithParamInterface<DataDirCase> {};

// With no arguments but Qt's, the window program starts with them (here the
// platform, since there is no display) in the data directory, made 0700.
TEST_P(FrontDataDirectory, WindowStartsThereWithQtsOptions) {
    std::map<std::string, std::string> env;
    for (auto [name, value] : GetParam().env) {
        if (value.rfind("@", 0) == 0)
            value = out_.Path() + value.substr(1);
        env[name] = value;
    }
    env["HORALUX_EXIT_WHEN_SHOWN"] = "1";
    env["XDG_RUNTIME_DIR"] = out_.Path();
    FrontRun run = Front({"-platform", "offscreen"}, env);
    EXPECT_EQ(run.status, 0) << run.err;
    std::string made = out_.Path() + "/" + GetParam().made;
    struct stat st {};
    ASSERT_EQ(stat(made.c_str(), &st), 0) << made;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

INSTANTIATE_TEST_SUITE_P(
    Places, FrontDataDirectory,
    ::testing::Values(DataDirCase{"xdg_data_home", {{"XDG_DATA_HOME", "@/xdg"}}, "xdg/horalux"},
                      DataDirCase{"relative_xdg_is_ignored",
                                  {{"XDG_DATA_HOME", "xdg"}},
                                  "home/.local/share/horalux"},
                      DataDirCase{"home", {}, "home/.local/share/horalux"},
                      DataDirCase{"override", {{"HORALUX_DATA_DIR", "@/mine"}}, "mine"}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// An X server of the test's own on a free display (Xvfb -displayfd), ended with
// the test; no display number when Xvfb cannot run here.
class OwnXServer {
  public:
    OwnXServer() {
        int fds[2];
        if (access("/usr/bin/Xvfb", X_OK) != 0 || pipe(fds) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The number arrives with a line feed after it, not always in one piece.
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            display_ = ":" + number;
    }
    ~OwnXServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// -display reaches the window program's connection: with no DISPLAY set it
// shows its window on the display named there.
TEST_F(FrontProgram, WindowOpensOnTheDisplayNamedByQtsOption) {
    OwnXServer x;
    if (x.Display().empty())
        GTEST_SKIP() << "Xvfb cannot run here";
    // libxkbcommon-x11 copies atom names of a given length with strndup; the strict
    // check would read past them for a terminator they need not have.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions = std::string(asan ? asan : "") + ":strict_string_checks=0";
    FrontRun run = Front({"-display", x.Display()}, {{"HORALUX_EXIT_WHEN_SHOWN", "1"},
                                                     {"ASAN_OPTIONS", asanOptions},
                                                     {"XDG_RUNTIME_DIR", out_.Path()},
                                                     {"XDG_DATA_HOME", out_.File("xdg")}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("display"), std::string::npos) << run.err;
}

// The window program replaces the front program (same process) and runs in the
// data directory.
TEST_F(FrontProgram, WindowRunsInTheDataDirectory) {
    std::string data = out_.File("xdg/horalux");
    std::map<std::string, std::string> env = {{"XDG_DATA_HOME", out_.File("xdg")},
                                              {"XDG_RUNTIME_DIR", out_.Path()},
                                              {"HORALUX_WINDIR", dir_.Path()},
                                              {"HOME", out_.File("home")}};
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string savedRuntime = runtime ? runtime : "";
    setenv("XDG_RUNTIME_DIR", out_.Path().c_str(), 1);
    ChildProcess child({kFront, "-platform", "offscreen"}, env, kNoDisplay, out_.Path(), "window");
    std::unique_ptr<InstanceRemote> remote;
    for (int i = 0; i < 1500 && !remote && child.Running(); ++i) {
        remote = FindInstance("ORBIS");
        if (!remote)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    ASSERT_NE(remote, nullptr) << child.Err();
    std::string proc = "/proc/" + std::to_string(child.Pid());
    EXPECT_EQ(fs::read_symlink(proc + "/cwd"), fs::path(data));
    EXPECT_EQ(fs::read_symlink(proc + "/exe"), fs::canonical(kWindow));
    child.Stop();
}

} // namespace

namespace {

// --world prints the pinned places as World View shows them, one a line and
// tab-separated, ending in the sunrise and sunset columns (empty for a place
// whose position is not known); a pin whose place is gone is left out. --at plans a local moment,
// across a change of daylight saving of the system's zone too.
TEST_F(FrontProgram, WorldPrintsThePinnedRowsNowAndAtAPlannedMoment) {
    dir_.Write("ORBIS.INI", "[ORBIS]\nGMTAdjustKey=8\nDSTActiveKey=0\n[WorldView]\nCount=3\n"
                            "Pin1=Albany, NY\tNew York\nPin2=Atlantis\tSea\n"
                            "Pin3=Adelaide, Austl.\tAustralia\n");
    FrontRun now = Front({"--world"});
    EXPECT_EQ(now.status, 0) << now.err;
    EXPECT_EQ(now.out, "Albany, NY\t2:00PM\tToday\t+4 h\t\t\n"
                       "Adelaide, Austl.\t3:30AM\tTomorrow\t+17:30 h\t\t\n");
    EXPECT_EQ(now.err, "horalux: 1 pinned place is no longer in the list and was dropped.\n");
    FrontRun planned = Front({"--world", "--at", "1995-07-04 21:00"});
    EXPECT_EQ(planned.status, 0) << planned.err;
    EXPECT_EQ(planned.out, "At 9:00PM Tue here\n"
                           "Albany, NY\t1:00AM\tTomorrow\t+4 h\t\t\n"
                           "Adelaide, Austl.\t2:30PM\tTomorrow\t+17:30 h\t\t\n");

    dir_.Write("ORBIS.INI", "[ORBIS]\nSystemZone=1\nSystemRules=0\n[WorldView]\nCount=1\n"
                            "Pin1=Bombay, India\tIndia\n");
    const std::map<std::string, std::string> newYork = {{"TZ", "America/New_York"},
                                                        {"TZDIR", HORALUX_FIXTURE_ZONEINFO}};
    // Daylight saving starts 14 March 2027 at 2:00 (to 3:00) and ends 7 November
    // at 2:00 (back to 1:00): 1:30 that morning comes twice, the first is taken;
    // 2:30 on 14 March is never shown, the plan moves on by the hour skipped.
    const struct {
        const char* at;
        const char* out;
    } plans[] = {
        {"--at=2027-03-09 09:00",
         "At 9:00AM Tue here\nBombay, India\t7:30PM\tToday\t+10:30 h\t6:52AM\t6:46PM\n"},
        {"2027-03-16 09:00",
         "At 9:00AM Tue here\nBombay, India\t6:30PM\tToday\t+9:30 h\t6:46AM\t6:48PM\n"},
        {"2027-11-07 01:30", "At 1:30AM Sun here (first of two)\nBombay, "
                             "India\t11:00AM\tToday\t+9:30 h\t6:41AM\t6:03PM\n"},
        {"2027-11-07 00:59",
         "At 12:59AM Sun here\nBombay, India\t10:29AM\tToday\t+9:30 h\t6:41AM\t6:03PM\n"},
        {"2027-11-07 02:00",
         "At 2:00AM Sun here\nBombay, India\t12:30PM\tToday\t+10:30 h\t6:41AM\t6:03PM\n"},
        {"2027-03-14 02:30", "At 3:30AM Sun here (2:30AM does not exist: 1 h later)\n"
                             "Bombay, India\t1:00PM\tToday\t+9:30 h\t6:48AM\t6:48PM\n"},
        {"2027-03-14 02:00", "At 3:00AM Sun here (2:00AM does not exist: 1 h later)\n"
                             "Bombay, India\t12:30PM\tToday\t+9:30 h\t6:48AM\t6:48PM\n"},
        {"2027-03-14 01:59",
         "At 1:59AM Sun here\nBombay, India\t12:29PM\tToday\t+10:30 h\t6:48AM\t6:48PM\n"},
    };
    for (const auto& p : plans) {
        const std::string at = p.at;
        const FrontRun run = at.starts_with("--at=") ? Front({"--world", at}, newYork)
                                                     : Front({"--world", "--at", at}, newYork);
        EXPECT_EQ(run.out, p.out) << p.at;
    }

    dir_.Write("ORBIS.INI", "[ORBIS]\nGMTAdjustKey=8\n");
    FrontRun none = Front({"--world"});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "horalux: no places are pinned to World View\n");
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--world", "--at", "tomorrow"},
          std::vector<std::string>{"--at", "1995-07-04 21:00"},
          std::vector<std::string>{"--world", "--time", "Albany"},
          std::vector<std::string>{"--world", "--caption"}}) {
        FrontRun refused = Front(bad);
        EXPECT_EQ(refused.status, 2) << bad[0] << " " << bad[1];
        EXPECT_EQ(refused.out, "");
    }
}

// --world tells on standard error what became of the pins ORBIS.INI names: a
// Count that cannot be read (its text through the terminal's filter) and the
// pins whose place is gone; the rows are printed all the same.
TEST_F(FrontProgram, WorldTellsOfPinsKeptAndDroppedOnStandardError) {
    const struct {
        const char* section;
        const char* out;
        const char* err;
    } cases[] = {
        {"Count=abc\nPin1=Albany, NY\tNew York\nPin2=Phoenix, AZ\tArizona\n",
         "Albany, NY\t2:00PM\tToday\t+4 h\t\t\nPhoenix, AZ\t11:00AM\tToday\t+1 h\t\t\n",
         "horalux: Count=abc in ORBIS.INI could not be read; 2 pinned places were kept.\n"},
        {"Count=0x10\nPin1=Albany, NY\tNew York\nPin2=Atlantis\tSea\n",
         "Albany, NY\t2:00PM\tToday\t+4 h\t\t\n",
         "horalux: Count=0x10 in ORBIS.INI could not be read; 1 pinned place was kept. 1 "
         "pinned place is no longer in the list and was dropped.\n"},
        {"Count=2\nPin1=Atlantis\tSea\nPin2=Albany, NY\tNew York\n",
         "Albany, NY\t2:00PM\tToday\t+4 h\t\t\n",
         "horalux: 1 pinned place is no longer in the list and was dropped.\n"},
        {"Count=\x1b]0;x\x07\nPin1=Albany, NY\tNew York\n", "Albany, NY\t2:00PM\tToday\t+4 h\t\t\n",
         "horalux: Count=?]0;x? in ORBIS.INI could not be read; 1 pinned place was kept.\n"},
        {"Count=1\nPin1=Atlantis\tSea\n", "",
         "horalux: 1 pinned place is no longer in the list and was dropped.\n"
         "horalux: no places are pinned to World View\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        dir_.Write("ORBIS.INI",
                   std::string("[ORBIS]\nGMTAdjustKey=8\nDSTActiveKey=0\n[WorldView]\n") +
                       c.section);
        const FrontRun run = Front({"--world"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

} // namespace
