// The Debian package as a user gets it: built by CPack (the package_build test
// before these), extracted with dpkg-deb -x, and checked for its control fields,
// its files and their modes, the desktop files' validity, and that the extracted
// window program starts and finds its help file where the package put it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/child_process.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Checks the built .deb from outside, through the Debian and desktop tools and by running the
// programs it holds. Each fixture test first finds the package in the build tree and unpacks it
// into a scratch directory of its own, so a test may add files to the tree without another seeing
// them. Every tool and program runs through one helper, which captures its output and exit status
// in that scratch directory. The tests then compare these texts, and files read from the unpacked
// tree, with what the package should hold. The package must have been built before, or the fixture
// stops each test with a hint.
const std::string kPackageDir = std::string(HORALUX_BINARY_DIR) + "/tests/package/deb";
const std::string kAppId = HORALUX_APP_ID;

struct CommandRun {
    int status = -1; // exit status; -1 when it did not end normally
    std::string out, err;
};

// Runs argv to its end and returns its status and both output streams. The variables in `set` and
// `unset` are handed to the child, so this process's own environment is not edited here. A `cwd`
// is entered by the test process itself while the child is made and left again before waiting, so
// the paths in argv and outputDir should be absolute when one is given.
CommandRun RunCommand(const std::vector<std::string>& argv, const std::string& outputDir,
                      const std::map<std::string, std::string>& set = {},
                      const std::vector<std::string>& unset = {}, const std::string& cwd = {}) {
    // Counts on over all calls in the process: run1, run2 and so on. Tests run several commands
    // with the same outputDir, and a repeated name would mix their captured output.
    static int counter = 0;
    CommandRun run;
    std::string previous;
    // Without a cwd `previous` stays empty, and that is also the sign below that there is nothing
    // to go back to.
    if (!cwd.empty()) {
        previous = fs::current_path().string();
        fs::current_path(cwd);
    }
    ChildProcess child(argv, set, unset, outputDir, "run" + std::to_string(++counter));
    if (!previous.empty())
        fs::current_path(previous);
    auto status = child.Wait(120);
    // A wait without a result, or a child ended by a signal, leaves status at -1. No exit status
    // has that value, so a check against 0 or 1 fails for them too.
    if (status && WIFEXITED(*status))
        run.status = WEXITSTATUS(*status);
    run.out = child.Out();
    run.err = child.Err();
    return run;
}

// Gives the bytes unchanged, without line end conversion. A file that cannot be opened gives an
// empty text and no error, so a test that looks for what must be absent also needs a check for
// something present.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Takes the first file that has both the extension and the name prefix. Directory order is
// unspecified, so the directory should hold one such package.
std::string PackageFile() {
    // With the error code a missing directory gives an empty loop, not an exception; the empty
    // result then becomes the message in SetUp.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kPackageDir, ec))
        if (entry.path().extension() == ".deb" &&
            entry.path().filename().string().rfind("horalux_", 0) == 0)
            return entry.path().string();
    return {};
}

// Width and height from a PNG's header chunk; 0 x 0 when it is no PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& bytes) {
    // The length check comes first because the fields read below end at byte 24: 8 bytes of
    // signature, 4 of chunk length, 4 of chunk type at 12, then width at 16 and height at 20.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // PNG numbers have the high byte first: 00 00 01 00 is 256. The cast to unsigned char matters
    // from 0x80 on: the last byte of a width of 128 would, as a signed char, set all the higher
    // bits of v.
    auto be32 = [&bytes](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {be32(16), be32(20)};
}

class Package : public ::testing::Test {
  protected:
    // A fatal failure in here keeps the test body from running, so the bodies can rely on deb_ and
    // on a complete tree under root_.
    void SetUp() override {
        deb_ = PackageFile();
        ASSERT_FALSE(deb_.empty()) << "no package in " << kPackageDir
                                   << " (the package_build test makes it: ctest -R package)";
        root_ = dir_.File("root");
        // Unpacking with -x writes the files and nothing else: no package scripts run, and the
        // system's package database is not touched.
        CommandRun x = RunCommand({"/usr/bin/dpkg-deb", "-x", deb_, root_}, dir_.Path());
        ASSERT_EQ(x.status, 0) << x.err;
    }
    // Takes a path below /usr without a leading slash, the same form as the keys of the file list
    // test.
    std::string Usr(const std::string& path) const { return root_ + "/usr/" + path; }

    ScratchDir dir_;
    std::string deb_;
    std::string root_;
};

TEST_F(Package, ControlFieldsNameTheProgramItsVersionAndWhatItNeeds) {
    // Asked for several fields, dpkg-deb prints them as "Name: value" lines, which the searches
    // below expect; asked for a single one it would print the bare value.
    CommandRun fields = RunCommand({"/usr/bin/dpkg-deb", "-f", deb_, "Package", "Version",
                                    "Depends", "Recommends", "Architecture", "Section"},
                                   dir_.Path());
    ASSERT_EQ(fields.status, 0) << fields.err;
    const std::string& f = fields.out;
    // The first call prints just the fields it names, so a Homepage field could not show there.
    // This one prints the whole control file.
    CommandRun control = RunCommand({"/usr/bin/dpkg-deb", "-f", deb_}, dir_.Path());
    ASSERT_EQ(control.status, 0) << control.err;
    EXPECT_EQ(control.out.find("Homepage:"), std::string::npos)
        << "a home page the project does not keep:\n"
        << control.out;
    EXPECT_NE(f.find("Package: horalux\n"), std::string::npos) << f;
    EXPECT_NE(f.find("Version: " HORALUX_VERSION "\n"), std::string::npos) << f;
    // The output ends with a line feed, as in "amd64\n". The search for the field uses it as the
    // end of the value; the file name check cuts it off by taking all but the last character.
    CommandRun arch = RunCommand({"/usr/bin/dpkg", "--print-architecture"}, dir_.Path());
    EXPECT_NE(f.find("Architecture: " + arch.out), std::string::npos) << f;
    EXPECT_EQ(fs::path(deb_).filename().string(),
              "horalux_" HORALUX_VERSION "_" + arch.out.substr(0, arch.out.size() - 1) + ".deb");
    // Computed from the programs' links (Qt Widgets and Gui, with the X11 plugin)
    // and listed (the Wayland plugin, the dialogs' font, the city list, which is
    // loaded when first used).
    for (const char* dependency : {"libqt6widgets6", "libqt6gui6", "libqt6core6", "qt6-wayland",
                                   "fonts-dejavu-core", "libgeonames0", "libgeonames-common"})
        EXPECT_NE(f.find(dependency), std::string::npos) << dependency << " missing in\n" << f;
    // The map's pictures, which it can do without.
    EXPECT_NE(f.find("Recommends: xplanet-images\n"), std::string::npos) << f;
}

// Collects path and mode of each packaged file in a map and compares it as a whole with the
// expected one, so a missing file, an extra file and a wrong mode all fail. A newly installed file
// needs its entry here.
TEST_F(Package, HoldsExactlyTheInstalledFilesWithTheirModes) {
    std::map<std::string, std::string> expected = {
        {"libexec/horalux/horalux-window", "-rwxr-xr-x"},
        {"share/horalux/ZONEBOOK.HLP", "-rw-r--r--"},
        {"share/applications/" + kAppId + ".desktop", "-rw-r--r--"},
        {"share/metainfo/" + kAppId + ".metainfo.xml", "-rw-r--r--"},
        {"share/icons/hicolor/scalable/apps/" + kAppId + ".svg", "-rw-r--r--"},
        {"share/man/man1/horalux.1.gz", "-rw-r--r--"},
        {"share/doc/horalux/copyright", "-rw-r--r--"},
        {"share/doc/horalux/changelog.gz", "-rw-r--r--"},
    };
#ifdef HORALUX_FRONT
    // The front program is expected just in builds that define HORALUX_FRONT; without it a
    // packaged bin/horalux would count as an extra file.
    expected["bin/horalux"] = "-rwxr-xr-x";
#endif
    // The catalog of each language po/LINGUAS lists.
    std::istringstream linguas(ReadFile(std::string(HORALUX_SOURCE_DIR) + "/po/LINGUAS"));
    for (std::string line; std::getline(linguas, line);) {
        // A comment is recognised by '#' in the first column. Other lines may name several
        // languages, parted by blanks, and an empty line adds none.
        if (line.rfind('#', 0) == 0)
            continue;
        std::istringstream words(line);
        for (std::string language; words >> language;)
            expected["share/locale/" + language + "/LC_MESSAGES/horalux.mo"] = "-rw-r--r--";
    }
    // The icon test further down has the same sizes in a list of its own; a new size has to go
    // into both.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        expected["share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                 "/apps/" + kAppId + ".png"] = "-rw-r--r--";

    CommandRun list = RunCommand({"/usr/bin/dpkg-deb", "-c", deb_}, dir_.Path());
    ASSERT_EQ(list.status, 0) << list.err;
    std::map<std::string, std::string> files;
    std::istringstream lines(list.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string mode, owner, size, date, time, path;
        // The listing has the form of tar's: mode, owner/group, size, date, time, path. Reading by
        // blanks means a packaged path must not contain one.
        fields >> mode >> owner >> size >> date >> time >> path;
        // Directories are listed too, so the root "./" and "./usr/" itself have to pass.
        EXPECT_EQ(path.rfind("./usr/", 0) == 0 || path == "./", true) << "outside /usr: " << line;
        EXPECT_EQ(owner, "root/root") << line;
        // A directory is checked for its mode and left out of the map, which is why `expected`
        // names no directories. For a file the leading "./usr/" is cut: "./usr/bin/horalux"
        // becomes "bin/horalux".
        if (mode[0] == 'd')
            EXPECT_EQ(mode, "drwxr-xr-x") << line;
        else
            files[path.substr(std::string("./usr/").size())] = mode;
    }
    EXPECT_EQ(files, expected);
}

TEST_F(Package, DesktopEntryAndMetainfoPassTheirValidators) {
    const std::string desktop = Usr("share/applications/" + kAppId + ".desktop");
    const std::string metainfo = Usr("share/metainfo/" + kAppId + ".metainfo.xml");
    CommandRun d = RunCommand({"/usr/bin/desktop-file-validate", desktop}, dir_.Path());
    EXPECT_EQ(d.status, 0) << d.out << d.err;
    // The validator can print warnings and hints and still exit with 0, so silence is asked for as
    // well.
    EXPECT_EQ(d.out + d.err, "");
    // With the network checks: any address it names must answer.
    CommandRun a =
        RunCommand({"/usr/bin/appstreamcli", "validate", "--pedantic", metainfo}, dir_.Path());
    EXPECT_EQ(a.status, 0) << a.out << a.err;
    // Only the one pedantic note on the id's capital (the desktop's own convention).
    EXPECT_EQ(a.out.find("E: "), std::string::npos) << a.out;
    // The letter before the colon is the severity: errors, warnings and infos must all be absent,
    // while pedantic notes, marked P, are not looked for.
    EXPECT_EQ(a.out.find("W: "), std::string::npos) << a.out;
    EXPECT_EQ(a.out.find("I: "), std::string::npos) << a.out;

    const std::string entry = ReadFile(desktop);
    // The line feed at the end of a text pins the whole value: "Exec=horalux" with an argument
    // after it would not match. Keywords has none, so further words may follow.
    for (const char* line :
         {"Exec=horalux\n", "Categories=Utility;Clock;\n", "StartupNotify=true\n",
          "StartupWMClass=horalux\n", "Keywords=world clock;time zone;time;city;area code;"})
        EXPECT_NE(entry.find(line), std::string::npos) << line;
    EXPECT_NE(entry.find("Icon=" + kAppId + "\n"), std::string::npos);
    const std::string meta = ReadFile(metainfo);
    for (const std::string& part : std::vector<std::string>{
             "<id>" + kAppId + "</id>", "<project_license>GPL-3.0-or-later</project_license>",
             "<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>",
             "<release version=\"" HORALUX_VERSION "\"", "<content_rating type=\"oars-1.1\"/>",
             // what a first start does: no zone to be told
             "From the first start it follows your system's time zone"})
        EXPECT_NE(meta.find(part), std::string::npos) << part;
    // No address the project cannot keep: no web site, no screenshot host.
    for (const char* part : {"<url", "<screenshot", "http"})
        EXPECT_EQ(meta.find(part), std::string::npos) << part;
}

TEST_F(Package, IconsManualAndLicence) {
    // These are unsigned to match the type PngSize returns. A missing or damaged icon reads as 0 x
    // 0 and so fails for its size.
    for (std::uint32_t size : {16u, 22u, 24u, 32u, 48u, 64u, 128u, 256u}) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        auto [w, h] =
            PngSize(ReadFile(Usr("share/icons/hicolor/" + dir + "/apps/" + kAppId + ".png")));
        EXPECT_EQ(w, size) << dir;
        EXPECT_EQ(h, size) << dir;
    }
    const std::string svg = ReadFile(Usr("share/icons/hicolor/scalable/apps/" + kAppId + ".svg"));
    // rfind with position 0 tests the very beginning: the root element must come first, with no
    // XML declaration or comment before it.
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_NE(svg.find("viewBox=\"0 0 32 32\""), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");

    // Unpacks to standard output and leaves the packaged file in place, so the page can be
    // searched as roff source. That is why the options below are spelled with \- for each hyphen.
    CommandRun man =
        RunCommand({"/bin/gzip", "-dc", Usr("share/man/man1/horalux.1.gz")}, dir_.Path());
    ASSERT_EQ(man.status, 0) << man.err;
    // This forbids the sign anywhere in the page, so the manual cannot contain an "@" for another
    // purpose either.
    EXPECT_EQ(man.out.find("@"), std::string::npos) << "a placeholder was left";
    for (const char* part :
         {".TH HORALUX 1", "Horalux " HORALUX_VERSION, "\\-\\-time", "\\-\\-list", "\\-\\-caption",
          "\\-\\-help", "\\-\\-version", "ORBIS.INI", "WIN.INI", "ZONEBOOK.DTA", "ZONEBOOK.HLP",
          "HORALUX_WINDIR", "XDG_DATA_HOME", "Alt+W", "Alt+Space", "Select Time Zone...",
          "Follow System Time Zone", ".B 3\n",
          "A first start (no settings file yet) follows the system's"})
        EXPECT_NE(man.out.find(part), std::string::npos) << part;

    const std::string licence = ReadFile(Usr("share/doc/horalux/copyright"));
    EXPECT_NE(licence.find("License: GPL-3.0+"), std::string::npos);
    EXPECT_NE(licence.find("Copyright: 2026 the Horalux authors"), std::string::npos);
    EXPECT_NE(licence.find("City data: GeoNames (geonames.org), CC BY 4.0"), std::string::npos);
}

// The manual as man renders it: every section in order, each menu command and
// World View key its own tagged paragraph (a request glued to the line before
// would print as text inside the paragraph above), and no request left as text.
TEST_F(Package, RenderedManualHasItsSectionsAndOneParagraphPerCommand) {
    // The fixed width and locale make line breaks and characters the same on each machine, and the
    // unset variables keep a user's own pager and man options out. With --warnings the formatter's
    // complaints reach standard error, which has to be empty.
    CommandRun man = RunCommand(
        {"/usr/bin/man", "--warnings", "-l", Usr("share/man/man1/horalux.1.gz")}, dir_.Path(),
        {{"MANWIDTH", "80"}, {"LC_ALL", "C.UTF-8"}}, {"MANPAGER", "PAGER", "MANOPT"});
    ASSERT_EQ(man.status, 0) << man.err;
    EXPECT_EQ(man.err, "") << "groff warns";
    std::vector<std::string> lines;
    std::istringstream in(man.out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Compares whole lines, so a heading counts where it stands alone in the first column and not
    // where its word occurs in running text.
    auto lineIndex = [&lines](const std::string& line) {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line)
                return static_cast<int>(i);
        return -1;
    };
    int previous = -1;
    for (const char* section :
         {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "THE WINDOW MENU", "WORLD VIEW", "FILES",
          "ENVIRONMENT", "EXIT STATUS", "EXAMPLES", "COPYRIGHT"}) {
        const int at = lineIndex(section);
        EXPECT_GT(at, previous) << section << " missing or out of order";
        // A missing section gives -1 and must not lower the mark: with NAME at 2 and SYNOPSIS
        // missing, DESCRIPTION is still measured against 2.
        previous = std::max(previous, at);
    }
    // A tag stands alone on its line at the paragraph indent (a short one shares
    // its line with the text after it).
    auto tagged = [&lines](const std::string& tag) {
        // For "Now" the text after the tag begins at 7 + 3 = 10: "       Now" passes by its length
        // and "       Now    Sets" by the two blanks at 10, while "       Now and then" is running
        // text and does not.
        for (const std::string& line : lines)
            if (line.rfind("       " + tag, 0) == 0 &&
                (line.size() == 7 + tag.size() || line.compare(7 + tag.size(), 2, "  ") == 0))
                return true;
        return false;
    };
    for (const char* tag : {"Select Time Zone...",
                            "Follow System Time Zone",
                            "Follow System Rules",
                            "Add/Edit Database...",
                            "Update From System Zones...",
                            "Find City... (also F3)",
                            "Always On Top",
                            "World View... (also F4)",
                            "Pin to World View",
                            "Help (also F1)",
                            "About",
                            "Delete or Unpin",
                            "Alt+Up, Alt+Down",
                            "Time here, Day",
                            "Now",
                            "Escape, Close",
                            "ZONEBOOK.TZ",
                            "--time TEXT",
                            "--find TEXT",
                            "--world"})
        EXPECT_TRUE(tagged(tag)) << tag << " is no paragraph of its own";
    // Looks through the whole line, not just its start, since a request glued to other text is
    // printed in the middle of it.
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(".TP"), std::string::npos) << line;
        EXPECT_EQ(line.find("\\f"), std::string::npos) << line;
    }
}

TEST_F(Package, ExtractedProgramStartsOffscreenAndFindsItsHelpFile) {
    const std::string window = Usr("libexec/horalux/horalux-window");
    const std::string data = dir_.File("data"), empty = dir_.File("empty");
    fs::create_directories(data);
    fs::create_directories(empty);
    // The XDG data directories point to an empty one, so a copy of the program installed on this
    // machine cannot supply the help file. HORALUX_HELP_DIR is unset in each run below for the
    // same reason.
    const std::map<std::string, std::string> env = {
        {"QT_QPA_PLATFORM", "offscreen"}, {"HORALUX_WINDIR", data},
        {"XDG_RUNTIME_DIR", dir_.Path()}, {"XDG_DATA_HOME", empty},
        {"XDG_DATA_DIRS", empty},         {"HORALUX_EXIT_WHEN_SHOWN", "1"}};
    // `data` is both HORALUX_WINDIR and the current directory here, so a file written to either
    // place shows in the check after it.
    CommandRun shown = RunCommand({window}, dir_.Path(), env, {"HORALUX_HELP_DIR"}, data);
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_TRUE(fs::is_empty(data)) << "the program wrote a file without being asked";

    // The lookup the window program makes, from its own directory, in an empty
    // current directory: the help file of the package, not of the source tree.
    const std::string probe = Usr("libexec/horalux/help_probe");
    // The copy must lie beside the window program because the lookup starts from the directory of
    // the running program. copy_file takes the permissions along, so the copy can be executed.
    fs::copy_file(HORALUX_HELP_PROBE, probe);
    const std::string help = Usr("share/horalux/ZONEBOOK.HLP");
    CommandRun beside =
        RunCommand({probe, "ZONEBOOK.HLP"}, dir_.Path(), env, {"HORALUX_HELP_DIR"}, data);
    EXPECT_EQ(beside.status, 0);
    EXPECT_EQ(beside.out, help + "\n");

    // Anywhere else, the XDG data directories lead to it; without them nothing does
    // (no path of the build machine is left in the program).
    const std::string elsewhere = dir_.File("elsewhere/help_probe");
    fs::create_directories(dir_.File("elsewhere"));
    fs::copy_file(HORALUX_HELP_PROBE, elsewhere);
    auto xdg = env;
    // The empty directory stands first, so the lookup has to go on past an entry without the file.
    // `xdg` is a copy; `env` stays as it was for the last run.
    xdg["XDG_DATA_DIRS"] = empty + ":" + Usr("share");
    CommandRun found =
        RunCommand({elsewhere, "ZONEBOOK.HLP"}, dir_.Path(), xdg, {"HORALUX_HELP_DIR"}, data);
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.out, help + "\n");
    CommandRun lost =
        RunCommand({elsewhere, "ZONEBOOK.HLP"}, dir_.Path(), env, {"HORALUX_HELP_DIR"}, data);
    // 1 is the probe's own status for a file not found. A wrong argument count would give 2, and a
    // crash -1.
    EXPECT_EQ(lost.status, 1) << lost.out;
}

#ifdef HORALUX_FRONT
// The installed horalux: its version, and the window started through it in the
// data directory it makes, readable by the user only.
TEST_F(Package, ExtractedFrontProgramStartsTheWindowInTheDataDirectory) {
    const std::string front = Usr("bin/horalux");
    // Without either display variable: asking for the version must not need a window system.
    CommandRun version =
        RunCommand({front, "--version"}, dir_.Path(), {}, {"DISPLAY", "WAYLAND_DISPLAY"});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_NE(version.out.find(HORALUX_VERSION), std::string::npos) << version.out;

    const std::string home = dir_.File("data-home"), start = dir_.File("start");
    fs::create_directories(home);
    fs::create_directories(start);
    // HORALUX_DATA_DIR is unset so that a value from the tester's environment cannot move the data
    // directory away from XDG_DATA_HOME. `home` exists already, but its horalux subdirectory is
    // left for the program to make.
    CommandRun shown = RunCommand({front}, dir_.Path(),
                                  {{"QT_QPA_PLATFORM", "offscreen"},
                                   {"HORALUX_WINDIR", dir_.Path()},
                                   {"XDG_RUNTIME_DIR", dir_.Path()},
                                   {"XDG_DATA_HOME", home},
                                   {"HORALUX_EXIT_WHEN_SHOWN", "1"}},
                                  {"HORALUX_DATA_DIR", "HORALUX_HELP_DIR"}, start);
    EXPECT_EQ(shown.status, 0) << shown.err;
    struct stat st;
    ASSERT_EQ(stat((home + "/horalux").c_str(), &st), 0) << "no data directory";
    // The mask drops the file type bits from st_mode. With the common umask of 022 a plainly made
    // directory would have 0755, so the owner-only mode has to be asked for by the program.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(fs::is_empty(start)) << "the launcher's directory got a file";
}
#endif

} // namespace
