// Faults injected into the save of the largest database: the create refused, a
// write refused, the disk full at each of the first 60 buffer flushes (and at the
// middle and last ones), the flush to disk refused, the rename refused. Every one
// must end in the status whose text the window shows (the save itself shows no
// box) and leave the previous ZONEBOOK.DTA exactly as it was, with no temporary
// file beside it. The save faults are split into ranges that CTest runs side by
// side as shards of one parameterised test.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "largest_list.h"
#include "locations/database_file.h"
#include "platform/core/file.h"
#include "platform/core/message_box.h"
#include "platform/core/stream.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Op = FileFaultPlan::Op;

// The save of the largest list goes out through the 1024-byte buffer as 2495
// full flushes and a last short one.
constexpr int kFlushes = static_cast<int>((kMaxDatabaseFileSize + 1023) / 1024);
static_assert(kFlushes == 2496);

struct Fault {
    std::string what;
    Op op;
    int nth;
    int error;
    bool shortWrite;
    const char* text;
};

std::vector<Fault> SaveFaults() {
    std::vector<Fault> faults;
    for (int error : {EACCES, EROFS, ENOSPC, EMFILE})
        faults.push_back({"create refused, errno " + std::to_string(error), Op::Open, 1, error,
                          false, "Stream init error"});
    std::vector<int> flushes;
    for (int n = 1; n <= 60; ++n)
        flushes.push_back(n);
    for (int n : {kFlushes / 2, kFlushes - 1, kFlushes})
        flushes.push_back(n);
    for (int n : flushes) {
        faults.push_back({"disk full at flush " + std::to_string(n), Op::Write, n, ENOSPC, true,
                          "Data stream write error"});
        faults.push_back({"write refused at flush " + std::to_string(n), Op::Write, n, EIO, false,
                          "Stream error"});
    }
    for (int error : {EIO, ENOSPC, EDQUOT})
        faults.push_back({"flush to disk refused, errno " + std::to_string(error), Op::Sync, 1,
                          error, false, "Stream error"});
    for (int error : {EXDEV, EACCES, EBUSY, ENOSPC, EROFS})
        faults.push_back({"rename refused, errno " + std::to_string(error), Op::Rename, 1, error,
                          false, "Stream error"});
    return faults;
}

constexpr int kSaveShards = 10;

// Faults in keeping the backup of a file the program could not read, which
// comes after the temporary file is written and before the rename.
std::vector<Fault> BackupFaults() {
    std::vector<Fault> faults = {
        {"backup: the old file cannot be opened", Op::Open, 2, EACCES, false, "Stream init error"},
        {"backup: the copy cannot be created", Op::Open, 3, ENOSPC, false, "Stream init error"},
        {"backup: the old file cannot be read", Op::Read, 1, EIO, false, "Stream init error"},
        {"backup: the copy cannot be renamed into place", Op::Rename, 1, EXDEV, false,
         "Stream init error"},
        {"backup: the copy cannot be flushed to disk", Op::Sync, 2, EIO, false,
         "Stream init error"},
    };
    // The copy goes out in writes of 8192 bytes after the temporary file's.
    for (int n : {1, 2, 3}) {
        faults.push_back({"backup: disk full at copy write " + std::to_string(n), Op::Write,
                          kFlushes + n, ENOSPC, true, "Stream init error"});
        faults.push_back({"backup: copy write " + std::to_string(n) + " refused", Op::Write,
                          kFlushes + n, EIO, false, "Stream init error"});
    }
    return faults;
}

class SaveFaultSweep : public ::testing::Test {
  protected:
    void SetUp() override {
        FileFaultPlan::Clear();
        MessageBoxResponder::Clear();
        newFile_ = DatabaseBytes(*LargestListEdition(1));
    }
    void TearDown() override {
        FileFaultPlan::Clear();
        MessageBoxResponder::Clear();
        LocationList.reset();
    }

    // Saves the list in memory with `fault` planned. Counts the fault, a file lost
    // when the file on disk is no longer `previous`, and a file left when anything
    // else remains beside it.
    void SaveWith(const Fault& fault, const Bytes& previous) {
        MessageBoxResponder::Clear();
        FileFaultPlan::FailNth(fault.op, fault.nth, fault.error, fault.shortWrite);
        const Result status = SaveLocations();
        FileFaultPlan::Clear();
        ++injected_;

        const bool kept = ScratchDir::ReadBytes(kDatabaseFileName) == previous;
        const bool alone = dir_.Names() == std::vector<std::string>{kDatabaseFileName};
        lost_ += kept ? 0 : 1;
        left_ += alone ? 0 : 1;
        EXPECT_TRUE(kept) << fault.what << ": the previous file changed";
        EXPECT_TRUE(alone) << fault.what
                           << ": left beside it: " << ::testing::PrintToString(dir_.Names());

        EXPECT_TRUE(status.HasError()) << fault.what;
        EXPECT_STREQ(SaveErrorText(status.Code()), fault.text) << fault.what;
        EXPECT_TRUE(MessageBoxResponder::Shown().empty()) << fault.what;
    }

    void Report(const char* what) {
        std::printf("%s: faults injected: %d, files lost: %d, files left beside it: %d\n", what,
                    injected_, lost_, left_);
        RecordProperty("faults_injected", injected_);
        RecordProperty("files_lost", lost_);
        EXPECT_EQ(lost_, 0);
        EXPECT_EQ(left_, 0);
    }

    ScratchDir dir_;
    Bytes newFile_;
    int injected_ = 0;
    int lost_ = 0;
    int left_ = 0;
};

class SaveFaultShard : public SaveFaultSweep, public ::testing::WithParamInterface<int> {};

TEST_P(SaveFaultShard, EveryFaultShowsItsMessageAndKeepsThePreviousFile) {
    LocationList = LargestListEdition(0);
    ASSERT_FALSE(SaveLocations().HasError());
    const Bytes oldFile = ScratchDir::ReadBytes(kDatabaseFileName);
    ASSERT_EQ(oldFile.size(), kMaxDatabaseFileSize);
    ASSERT_NE(oldFile, newFile_);

    // This shard's range of the faults.
    const std::vector<Fault> faults = SaveFaults();
    const std::size_t count = faults.size();
    const auto shard = static_cast<std::size_t>(GetParam());
    const std::size_t first = shard * count / kSaveShards;
    const std::size_t end = (shard + 1) * count / kSaveShards;
    ASSERT_LT(first, end);
    LocationList = LargestListEdition(1);
    for (std::size_t i = first; i < end; ++i)
        SaveWith(faults[i], oldFile);
    Report(("save of the largest list, faults " + std::to_string(first) + " to " +
            std::to_string(end - 1) + " of " + std::to_string(count))
               .c_str());

    // The save makes exactly kFlushes writes: a fault planned after the last one
    // never comes, and the list in memory, untouched by all the failures, is
    // written whole.
    FileFaultPlan::FailNth(Op::Write, kFlushes + 1, ENOSPC, true);
    EXPECT_FALSE(SaveLocations().HasError());
    FileFaultPlan::Clear();
    EXPECT_EQ(ScratchDir::ReadBytes(kDatabaseFileName), newFile_);
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{kDatabaseFileName});
}

INSTANTIATE_TEST_SUITE_P(Shards, SaveFaultShard, ::testing::Range(0, kSaveShards));

TEST_F(SaveFaultSweep, FaultsWhileKeepingTheBackupLeaveTheUnreadableFile) {
    // A file the program cannot read, large enough for a copy in several writes.
    Bytes unreadable(20000);
    for (std::size_t i = 0; i < unreadable.size(); ++i)
        unreadable[i] = static_cast<std::uint8_t>(i * 131 + 7);
    {
        std::FILE* f = std::fopen(kDatabaseFileName, "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(unreadable.data(), 1, unreadable.size(), f);
        std::fclose(f);
    }
    ASSERT_TRUE(LoadLocations().HasError());
    LocationList = LargestListEdition(1);
    for (const Fault& fault : BackupFaults())
        SaveWith(fault, unreadable);
    Report("backup of an unreadable file");

    // Without a fault the backup is the unreadable file and the new list replaces it.
    EXPECT_FALSE(SaveLocations().HasError());
    EXPECT_EQ(ScratchDir::ReadBytes(kDatabaseFileName), newFile_);
    EXPECT_EQ(ScratchDir::ReadBytes(DatabaseBackupPath(kDatabaseFileName)), unreadable);
}

} // namespace
