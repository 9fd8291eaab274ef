// Finding a help file by name: current directory, data directory, profile directory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/help_locate.h"
#include "tests/support/scratch_dir.h"

namespace {

class HelpLocate : public ::testing::Test {
  protected:
    void SetUp() override {
        data_ = temp_.Path() + "/data";
        std::filesystem::create_directory(data_);
        setenv("HORALUX_HELP_DIR", data_.c_str(), 1);
    }
    void TearDown() override { unsetenv("HORALUX_HELP_DIR"); }

    ScratchDir temp_{"profile"};
    std::string data_;
};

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
        for (const std::string& p : {cur, data, profile})
            std::filesystem::remove(p);
        if (c.inCurrent)
            ScratchDir::WriteFile(cur, "x");
        if (c.inData)
            ScratchDir::WriteFile(data, "x");
        if (c.inProfile)
            ScratchDir::WriteFile(profile, "x");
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
    ScratchDir::WriteFile(data_ + "/SVCTEST.HLP", "x");
    EXPECT_EQ(FindHelpFile("SVCTEST.HLP"), data_ + "/SVCTEST.HLP");
}

TEST_F(HelpLocate, DirectoriesAndPathsAreNotTakenForFiles) {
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
    EXPECT_TRUE(std::filesystem::equivalent(found, std::string(HORALUX_SOURCE_DIR) +
                                                       "/resources/ZONEBOOK.HLP") ||
                found.find(HORALUX_BINARY_DIR) == 0)
        << found;
}

} // namespace
