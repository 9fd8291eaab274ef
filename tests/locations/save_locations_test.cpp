#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "locations/builtin_locations.h"
#include "locations/database_file.h"
#include "locations_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Op = FileFaultPlan::Op;

class SaveLocationsTest : public ScratchDirTest {
  protected:
    // An earlier database of two records on disk, and the built-in list in memory.
    void SetUp() override {
        ScratchDirTest::SetUp();
        auto old = std::make_unique<TLocationCollection>(2, 1);
        old->Insert(
            std::make_unique<TLocation>("Old One", 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "R", "1"));
        old->Insert(
            std::make_unique<TLocation>("Old Two", 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "R", "2"));
        LocationList = std::move(old);
        ASSERT_FALSE(SaveLocations().HasError());
        oldFile_ = ReadBytes("ZONEBOOK.DTA");
        ASSERT_EQ(oldFile_.size(), 9u + 2 * 156);
        BuildBuiltinLocations();
        MessageBoxResponder::Clear();
    }

    // The failure the save told of (the save itself shows no box), and the old
    // file as it was.
    void ExpectFailedSave(const Result& status, const char* text, const std::string& what) {
        EXPECT_TRUE(status.HasError()) << what;
        EXPECT_STREQ(SaveErrorText(status.Code()), text) << what;
        EXPECT_NE(status.ErrorString().find("ZONEBOOK."), std::string::npos)
            << what << ": " << status.ErrorString();
        EXPECT_TRUE(MessageBoxResponder::Shown().empty()) << what;
        EXPECT_EQ(ReadBytes("ZONEBOOK.DTA"), oldFile_) << what;
        EXPECT_FALSE(TemporaryLeft()) << what;
        EXPECT_EQ(LocationList->Count(), 340) << what; // the list in memory is unchanged
    }

    Bytes oldFile_;
};

TEST_F(SaveLocationsTest, FailuresKeepTheOldFileAndTellWhy) {
    // 53049 bytes go out as 51 full buffers and a last one at the flush before close.
    const struct {
        const char* what;
        Op op;
        int nth;
        int error;
        bool shortWrite;
        const char* text;
    } cases[] = {
        {"create refused", Op::Open, 1, EACCES, false, "Stream init error"},
        {"first write refused", Op::Write, 1, EIO, false, "Stream error"},
        {"a middle write refused", Op::Write, 30, EIO, false, "Stream error"},
        {"disk full at a buffer flush", Op::Write, 20, ENOSPC, true, "Data stream write error"},
        {"disk full at the last flush", Op::Write, 52, ENOSPC, true, "Data stream write error"},
        {"flush to disk refused", Op::Sync, 1, EIO, false, "Stream error"},
        {"rename refused", Op::Rename, 1, EXDEV, false, "Stream error"},
    };
    for (const auto& c : cases) {
        MessageBoxResponder::Clear();
        FileFaultPlan::FailNth(c.op, c.nth, c.error, c.shortWrite);
        const Result status = SaveLocations();
        FileFaultPlan::Clear();
        ExpectFailedSave(status, c.text, c.what);
        EXPECT_EQ(status.Error(), c.error) << c.what;
    }
    // And with nothing planned the same save goes through.
    MessageBoxResponder::Clear();
    EXPECT_FALSE(SaveLocations().HasError());
    EXPECT_EQ(ReadBytes("ZONEBOOK.DTA").size(), 53049u);
}

// After the rename the directory is flushed too; a refusal there changes nothing,
// since the new file is already whole in its place.
TEST_F(SaveLocationsTest, RefusedDirectoryFlushStillSaves) {
    FileFaultPlan::FailNth(Op::Sync, 2, EIO);
    EXPECT_FALSE(SaveLocations().HasError());
    FileFaultPlan::Clear();
    EXPECT_TRUE(MessageBoxResponder::Shown().empty());
    EXPECT_EQ(ReadBytes("ZONEBOOK.DTA").size(), 53049u);
    EXPECT_FALSE(TemporaryLeft());
}

TEST_F(SaveLocationsTest, RecordThatCannotBeWrittenIsAPutError) {
    LocationList->At(100)->DSTShift = std::numeric_limits<double>::infinity();
    const Result status = SaveLocations();
    ExpectFailedSave(status, "Data stream put error", "unencodable real");
}

TEST_F(SaveLocationsTest, ReadOnlyFileIsNotReplaced) {
    ASSERT_EQ(chmod("ZONEBOOK.DTA", 0444), 0);
    const Result status = SaveLocations();
    ExpectFailedSave(status, "Stream init error", "read-only file");
    EXPECT_EQ(status.ErrorString(), "Cannot write ZONEBOOK.DTA: Permission denied");
    struct stat st {};
    ASSERT_EQ(stat("ZONEBOOK.DTA", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
}

// Whatever an earlier run or someone else left beside the database (files,
// directories, links to a victim's file) neither blocks the save nor is written
// through: every file the save makes is new, under a name of its own.
TEST_F(SaveLocationsTest, NothingPlantedBesideTheFileBlocksOrRedirectsTheSave) {
    WriteBytes("victim", {'v'});
    ASSERT_EQ(chmod("victim", 0600), 0);
    ASSERT_EQ(symlink("victim", "ZONEBOOK.TMP"), 0);
    ASSERT_EQ(mkdir(".ZONEBOOK.DTA.aaaaaa.tmp", 0700), 0);
    WriteBytes(".ZONEBOOK.DTA.bbbbbb.tmp", {1, 2, 3});
    ASSERT_EQ(symlink("victim", ".ZONEBOOK.DTA.cccccc.tmp"), 0);
    ASSERT_EQ(symlink("victim", "ZONEBOOK.BAK"), 0);
    ASSERT_FALSE(LoadLocations().HasError()); // the two records
    WriteBytes("ZONEBOOK.DTA", {9, 9});       // changed since: a backup is due
    BuildBuiltinLocations();
    EXPECT_FALSE(SaveLocations().HasError());
    EXPECT_EQ(ReadBytes("ZONEBOOK.DTA").size(), 53049u);
    EXPECT_EQ(ReadBytes("victim"), (Bytes{'v'}));
    struct stat st {};
    ASSERT_EQ(lstat("ZONEBOOK.BAK", &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode)); // the link was replaced, not followed
    EXPECT_EQ(ReadBytes("ZONEBOOK.BAK"), (Bytes{9, 9}));
    int ours = 0;
    for (const auto& entry : std::filesystem::directory_iterator("."))
        ours += IsFileBesideName("ZONEBOOK.DTA", entry.path().filename().string());
    EXPECT_EQ(ours, 3) << "only the three planted names remain beside it";
}

// A replaced file keeps its mode; a backup is never more open than its original.
TEST_F(SaveLocationsTest, ModesAreKeptAndBackupsNoWider) {
    for (unsigned mode : {0600u, 0640u, 0644u}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(chmod("ZONEBOOK.DTA", mode), 0);
        EXPECT_FALSE(SaveLocations().HasError());
        struct stat st {};
        ASSERT_EQ(stat("ZONEBOOK.DTA", &st), 0);
        EXPECT_EQ(st.st_mode & 0777, mode);
    }
    WriteBytes("ZONEBOOK.DTA", {'x'}); // never read: kept before it is replaced
    ASSERT_EQ(chmod("ZONEBOOK.DTA", 0600), 0);
    EXPECT_FALSE(SaveLocations().HasError());
    struct stat st {};
    ASSERT_EQ(stat("ZONEBOOK.BAK", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat("ZONEBOOK.DTA", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A new file gets the usual mode of new files.
    ASSERT_FALSE(RemoveFile("ZONEBOOK.DTA").HasError());
    EXPECT_FALSE(SaveLocations().HasError());
    ASSERT_EQ(stat("ZONEBOOK.DTA", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, NewFileMode());
}

// Before a save replaces a file whose bytes are not those that were loaded, the
// file on disk is kept: nothing the user had is lost without a copy.
TEST_F(SaveLocationsTest, FileChangedSinceItWasLoadedIsKeptAsBackup) {
    const Bytes loaded = ReadBytes("ZONEBOOK.DTA");
    ASSERT_FALSE(LoadLocations().HasError());
    Bytes changed = loaded;
    changed[10] ^= 1; // same size, one bit
    WriteBytes("ZONEBOOK.DTA", changed);
    BuildBuiltinLocations();
    EXPECT_FALSE(SaveLocations().HasError());
    EXPECT_EQ(ReadBytes("ZONEBOOK.BAK"), changed);
    // Unchanged since our own save: replaced without another backup.
    ASSERT_FALSE(RemoveFile("ZONEBOOK.BAK").HasError());
    EXPECT_FALSE(SaveLocations().HasError());
    EXPECT_FALSE(FileExists("ZONEBOOK.BAK"));
    // Loaded, then not touched: no backup either.
    ASSERT_FALSE(LoadLocations().HasError());
    EXPECT_FALSE(SaveLocations().HasError());
    EXPECT_FALSE(FileExists("ZONEBOOK.BAK"));
}

// A load only for reading keeps no digest of the file, so a save after it cannot
// know the bytes on disk and keeps them first, as for a file never read.
TEST_F(SaveLocationsTest, SaveAfterAReadingLoadKeepsTheFileAsBackup) {
    BuildBuiltinLocations();
    EXPECT_FALSE(SaveLocations().HasError());
    const Bytes saved = ReadBytes("ZONEBOOK.DTA");
    ASSERT_FALSE(LoadLocations(kDatabaseFileName, DatabaseUse::Reading).HasError());
    EXPECT_EQ(LocationList->Count(), 340); // the same list as an editing load gives
    EXPECT_FALSE(SaveLocations().HasError());
    EXPECT_EQ(ReadBytes("ZONEBOOK.BAK"), saved);
}

TEST_F(SaveLocationsTest, NoListWritesNothing) {
    LocationList.reset();
    EXPECT_FALSE(SaveLocations().HasError());
    EXPECT_EQ(ReadBytes("ZONEBOOK.DTA"), oldFile_);
}

TEST_F(SaveLocationsTest, FileThatCouldNotBeReadIsKeptAsBackup) {
    const Bytes unreadable = {'n', 'o', 't', ' ', 'a', ' ', 'l', 'i', 's', 't'};
    WriteBytes("ZONEBOOK.DTA", unreadable);
    ASSERT_TRUE(LoadLocations().HasError());
    BuildBuiltinLocations();
    EXPECT_FALSE(SaveLocations().HasError());
    EXPECT_EQ(ReadBytes("ZONEBOOK.BAK"), unreadable);
    EXPECT_EQ(ReadBytes("ZONEBOOK.DTA").size(), 53049u);

    // The next save replaces our own file: the backup stays as it was.
    LocationList->SetLimit(345);
    EXPECT_FALSE(SaveLocations().HasError());
    EXPECT_EQ(ReadBytes("ZONEBOOK.BAK"), unreadable);
    EXPECT_EQ(ReadBytes("ZONEBOOK.DTA")[4], 345 & 0xFF);
}

TEST_F(SaveLocationsTest, BackupIsKeptEvenWhenTheFirstSaveFails) {
    const Bytes unreadable = {0x97, 0x00, 0x05};
    WriteBytes("ZONEBOOK.DTA", unreadable);
    ASSERT_TRUE(LoadLocations().HasError());
    BuildBuiltinLocations();
    FileFaultPlan::FailNth(Op::Rename, 1, EIO);
    ASSERT_TRUE(SaveLocations().HasError());
    FileFaultPlan::Clear();
    EXPECT_EQ(ReadBytes("ZONEBOOK.DTA"), unreadable);
    // The retry still knows the file was never ours.
    EXPECT_FALSE(SaveLocations().HasError());
    EXPECT_EQ(ReadBytes("ZONEBOOK.BAK"), unreadable);
    EXPECT_EQ(ReadBytes("ZONEBOOK.DTA").size(), 53049u);
}

TEST_F(SaveLocationsTest, BackupThatCannotBeMadeStopsTheSave) {
    const Bytes unreadable = {1, 2, 3, 4};
    WriteBytes("ZONEBOOK.DTA", unreadable);
    ASSERT_TRUE(LoadLocations().HasError());
    BuildBuiltinLocations();
    // Opens: the temporary file, then the copy's source, then the backup itself.
    FileFaultPlan::FailNth(Op::Open, 3, EACCES);
    const Result status = SaveLocations();
    FileFaultPlan::Clear();
    oldFile_ = unreadable;
    ExpectFailedSave(status, "Stream init error", "backup refused");
    EXPECT_EQ(status.Error(), EACCES);
    EXPECT_EQ(status.ErrorString(), "Cannot keep the backup ZONEBOOK.BAK: Permission denied");
    EXPECT_FALSE(FileExists("ZONEBOOK.BAK"));
}

TEST_F(SaveLocationsTest, NoBackupOfAFileThatWasRead) {
    ASSERT_FALSE(LoadLocations().HasError());
    EXPECT_FALSE(SaveLocations().HasError());
    EXPECT_FALSE(FileExists("ZONEBOOK.BAK"));
    ASSERT_FALSE(RemoveFile("ZONEBOOK.DTA").HasError());
    EXPECT_TRUE(LoadLocations().HasError()); // missing: nothing to keep
    BuildBuiltinLocations();
    EXPECT_FALSE(SaveLocations().HasError());
    EXPECT_FALSE(FileExists("ZONEBOOK.BAK"));
}

} // namespace
