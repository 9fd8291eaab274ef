// Finding a help file by name: current directory, data directory, profile directory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/core/help_locate.h"
#include "tests/support/scratch_dir.h"

namespace {

// Checks the lookup of a help file by name against real files in a scratch tree. The fixture makes
// a data directory there and names it in HORALUX_HELP_DIR; the tests then put files of one name in
// several places and compare the path FindHelpFile returns with the one that has to win. The lists
// behind that search, HelpSearchDirectories and XdgDataDirectories, are also checked directly.
// Environment variables belong to the whole process, so what a test sets would reach the next one
// unless it is undone.
class HelpLocate : public ::testing::Test {
  protected:
    void SetUp() override {
        data_ = temp_.Path() + "/data";
        std::filesystem::create_directory(data_);
        setenv("HORALUX_HELP_DIR", data_.c_str(), 1);
    }
    // gtest calls this even when a failed ASSERT has left the test body early.
    void TearDown() override { unsetenv("HORALUX_HELP_DIR"); }

    ScratchDir temp_{"profile"};
    std::string data_;
};

// The fourth row leaves a gap in the middle: a copy in the current directory wins whether or not
// the data directory has one.
TEST_F(HelpLocate, SearchesCurrentThenDataThenProfileDirectory) {
    struct Case {
        bool inCurrent, inData, inProfile;
        const char* expected; // "cur", "data", "profile" or "" for not found
    } cases[] = {
        {true, true, true, "cur"},  {false, true, true, "data"}, {false, false, true, "profile"},
        {true, false, true, "cur"}, {false, false, false, ""},
    };
    const std::string name = "SVCTEST.HLP";
    for (const Case& c : cases) {
        std::string cur = temp_.Path() + "/" + name;
        std::string data = data_ + "/" + name;
        std::string profile = temp_.Profile() + "/" + name;
        // Files of the previous row have to go first. Row two expects "data" and would still find
        // the current directory's copy from row one. Removing a file that does not exist is no
        // error, so the first pass works too.
        for (const std::string& p : {cur, data, profile})
            std::filesystem::remove(p);
        if (c.inCurrent)
            ScratchDir::WriteFile(cur, "x");
        if (c.inData)
            ScratchDir::WriteFile(data, "x");
        if (c.inProfile)
            ScratchDir::WriteFile(profile, "x");
        // The label becomes a std::string because == on two char pointers would compare addresses.
        // The "" label stays empty, which is also what FindHelpFile returns when nothing is found.
        std::string expected = std::string(c.expected) == "cur"       ? cur
                               : std::string(c.expected) == "data"    ? data
                               : std::string(c.expected) == "profile" ? profile
                                                                      : "";
        EXPECT_EQ(FindHelpFile(name), expected) << c.expected;
    }
}

TEST_F(HelpLocate, NameMatchesWithoutRegardToCaseExactNameFirst) {
    ScratchDir::WriteFile(data_ + "/svctest.hlp", "x");
    EXPECT_EQ(FindHelpFile("SVCTEST.HLP"), data_ + "/svctest.hlp");
    // Both spellings now lie side by side, which needs a file system that tells case apart.
    ScratchDir::WriteFile(data_ + "/SVCTEST.HLP", "x");
    EXPECT_EQ(FindHelpFile("SVCTEST.HLP"), data_ + "/SVCTEST.HLP");
}

TEST_F(HelpLocate, DirectoriesAndPathsAreNotTakenForFiles) {
    // The current directory is searched first, so this directory is met before the real file in
    // the profile directory and has to be passed over.
    std::filesystem::create_directory(temp_.Path() + "/SVCTEST.HLP");
    ScratchDir::WriteFile(temp_.Profile() + "/SVCTEST.HLP", "x");
    EXPECT_EQ(FindHelpFile("SVCTEST.HLP"), temp_.Profile() + "/SVCTEST.HLP");
    // A name with a directory is taken as it is, not searched for.
    EXPECT_EQ(FindHelpFile("sub/SVCTEST.HLP"), "");
    EXPECT_EQ(FindHelpFile(temp_.Profile() + "/SVCTEST.HLP"), temp_.Profile() + "/SVCTEST.HLP");
    EXPECT_EQ(FindHelpFile(""), "");
}

TEST_F(HelpLocate, SearchOrderIsListedForTheMissingFileReport) {
    std::vector<std::string> dirs = HelpSearchDirectories();
    // Stops the test before front() and dirs[1] are read from a list that is too short. Only the
    // two ends and the second place are fixed, as other directories may stand between them.
    ASSERT_GE(dirs.size(), 3u);
    EXPECT_EQ(dirs.front(), temp_.Path());
    EXPECT_EQ(dirs[1], data_);
    EXPECT_EQ(dirs.back(), temp_.Profile());
}

TEST_F(HelpLocate, ShippedHelpFileIsFoundFromAnyDirectory) {
    // The build knows its source tree, so the program finds its help file when
    // run from wherever it was built.
    std::string found = FindHelpFile("ZONEBOOK.HLP");
    ASSERT_FALSE(found.empty());
    // equivalent() compares the files themselves, so another spelling of the path or a link to the
    // source copy passes. A copy in the build tree is recognised by its path prefix.
    EXPECT_TRUE(std::filesystem::equivalent(found, std::string(HORALUX_SOURCE_DIR) +
                                                       "/resources/ZONEBOOK.HLP") ||
                found.find(HORALUX_BINARY_DIR) == 0)
        << found;
}

// An installed copy finds its help file through the XDG data directories as the
// desktop names them, most important first, and ignores what is not a full path.
TEST_F(HelpLocate, XdgDataDirectoriesInTheirOrder) {
    const std::string home = temp_.Path() + "/home", one = temp_.Path() + "/one",
                      two = temp_.Path() + "/two";
    struct Case {
        const char* name;
        // "H" stands for the scratch home path; other text is put into the variable as it is.
        const char* dataHome; // nullptr: unset
        std::string dataDirs; // empty: unset
        // A leading '~' stands for the scratch directory, which HOME names during the loop.
        std::vector<std::string> expected;
    } cases[] = {
        {"both set", "H", one + ":" + two, {home + "/horalux", one + "/horalux", two + "/horalux"}},
        {"relative and empty entries skipped",
         "rel/home",
         "::rel:" + two + ":",
         {"~/.local/share/horalux", two + "/horalux"}},
        {"defaults",
         nullptr,
         "",
         {"~/.local/share/horalux", "/usr/local/share/horalux", "/usr/share/horalux"}},
    };
    const char* savedHome = std::getenv("HOME");
    setenv("HOME", temp_.Path().c_str(), 1);
    for (const Case& c : cases) {
        if (c.dataHome)
            setenv("XDG_DATA_HOME", std::string(c.dataHome) == "H" ? home.c_str() : c.dataHome, 1);
        else
            unsetenv("XDG_DATA_HOME");
        if (c.dataDirs.empty())
            unsetenv("XDG_DATA_DIRS");
        else
            setenv("XDG_DATA_DIRS", c.dataDirs.c_str(), 1);
        std::vector<std::string> expected;
        // Only the tilde is cut off, so "~/.local/share/horalux" becomes the scratch path followed
        // by "/.local/share/horalux".
        for (const std::string& e : c.expected)
            expected.push_back(e[0] == '~' ? temp_.Path() + e.substr(1) : e);
        EXPECT_EQ(XdgDataDirectories(), expected) << c.name;
        // They come after the program's own places and before the profile directory.
        std::vector<std::string> all = HelpSearchDirectories();
        // The extra one is the profile directory at the end. A shorter list would put the start of
        // the comparison below before its beginning.
        ASSERT_GE(all.size(), expected.size() + 1) << c.name;
        // With three expected entries in a list of n, the comparison starts at index n - 4 and
        // ends just before the last entry.
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(),
                               all.end() - 1 - static_cast<long>(expected.size())))
            << c.name;
    }

    // The first data directory that holds the file wins.
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("XDG_DATA_DIRS", (one + ":" + two).c_str(), 1);
    // The files are then written from the least important directory to the most important, so each
    // new one has to displace the winner before it.
    for (const std::string& d : {home, one, two})
        std::filesystem::create_directories(d + "/horalux");
    ScratchDir::WriteFile(two + "/horalux/SVCTEST.HLP", "x");
    EXPECT_EQ(FindHelpFile("SVCTEST.HLP"), two + "/horalux/SVCTEST.HLP");
    ScratchDir::WriteFile(one + "/horalux/svctest.hlp", "x");
    // The lower-case name in the earlier directory beats the exact name in the later one:
    // directory order counts before spelling.
    EXPECT_EQ(FindHelpFile("SVCTEST.HLP"), one + "/horalux/svctest.hlp");
    ScratchDir::WriteFile(home + "/horalux/SVCTEST.HLP", "x");
    EXPECT_EQ(FindHelpFile("SVCTEST.HLP"), home + "/horalux/SVCTEST.HLP");
    // The data directory named for the program still comes first.
    ScratchDir::WriteFile(data_ + "/SVCTEST.HLP", "x");
    EXPECT_EQ(FindHelpFile("SVCTEST.HLP"), data_ + "/SVCTEST.HLP");

    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
    if (savedHome)
        setenv("HOME", savedHome, 1);
}

} // namespace
