// Making the user's data directory before the window program starts in it.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>

#include "front/data_directory.h"
#include "tests/support/scratch_dir.h"

namespace {

// Calls MakeDataDirectory on paths inside a scratch directory and checks both what is left on disk
// and what the returned Result says. The first test makes a path with a missing parent, reads the
// mode back with stat, and calls again to show that an existing directory counts as success. The
// second walks a table of paths that must fail and compares the error code and the whole message.
TEST(DataDirectory, IsMadeWithItsParentsForTheUserAlone) {
    ScratchDir dir;
    const std::string path = dir.File("share/horalux");
    const Result made = MakeDataDirectory(path);
    ASSERT_FALSE(made.HasError()) << made.ErrorString();
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // Once there, it is fine as it is.
    EXPECT_FALSE(MakeDataDirectory(path).HasError());
}

TEST(DataDirectory, AFailureNamesTheDirectoryAndTheCause) {
    ScratchDir dir;
    // A regular file stands where a directory is needed: as the parent in file/horalux, and as the
    // final path itself.
    dir.Write("file", "not a directory");
    const struct {
        std::string path;
        int error;
        std::string message;
    } cases[] = {
        {"", ENOENT, "no home directory to keep the data directory in (HOME is not set)"},
        {dir.File("file/horalux"), ENOTDIR,
         "cannot make the data directory " + dir.File("file/horalux") + ": Not a directory"},
        {dir.File("file"), ENOTDIR,
         "the data directory " + dir.File("file") + " is not a directory"},
    };
    for (const auto& c : cases) {
        const Result made = MakeDataDirectory(c.path);
        EXPECT_TRUE(made.HasError()) << c.path;
        EXPECT_EQ(made.Error(), c.error) << c.path;
        EXPECT_EQ(made.ErrorString(), c.message);
    }
}

} // namespace
