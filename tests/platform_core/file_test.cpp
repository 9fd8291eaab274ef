// File access and the fault plan.
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "platform/core/file.h"

namespace {

class FileTest : public TempDirTest {};

TEST_F(FileTest, OpenModes) {
    File f;
    // Neither Read nor ReadWrite creates a missing file; in this test CreateTruncate does that.
    EXPECT_FALSE(f.Open(Path("none"), File::Mode::Read));
    EXPECT_EQ(f.LastError(), ENOENT);
    EXPECT_FALSE(f.Open(Path("none"), File::Mode::ReadWrite));
    EXPECT_FALSE(f.IsOpen());

    ASSERT_TRUE(f.Open(Path("a"), File::Mode::CreateTruncate));
    EXPECT_EQ(f.Write("hello", 5), 5);
    char c;
    EXPECT_EQ(f.Read(&c, 1), -1); // write only
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(ReadText(Path("a")), "hello");

    ASSERT_TRUE(f.Open(Path("a"), File::Mode::ReadWrite));
    char buffer[8] = {};
    // Asking for 8 bytes of a 5-byte file gives 5, which is no error; the next read gives 0 for
    // the end and not -1.
    EXPECT_EQ(f.Read(buffer, sizeof buffer), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_EQ(f.Read(buffer, sizeof buffer), 0); // end of file
    // Writing after a seek overwrites in place: two bytes at offset 1 turn "hello" into "hELlo"
    // and the length stays 5. Seek returns the new offset from the start, so seeking to the end
    // gives the size.
    EXPECT_EQ(f.Seek(1, File::Whence::Begin), 1);
    EXPECT_EQ(f.Write("EL", 2), 2);
    EXPECT_EQ(f.Seek(0, File::Whence::End), 5);
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(ReadText(Path("a")), "hELlo");

    // Opening an existing file this way empties it even when nothing is written.
    ASSERT_TRUE(f.Open(Path("a"), File::Mode::CreateTruncate));
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(ReadText(Path("a")), "");
}

TEST_F(FileTest, ReadOnlyMarkRefusesWritingEvenToTheSuperUser) {
    WriteText(Path("locked"), "x");
    // The kernel normally lets root write to a file of mode 0444, so Open and FileIsWritable have
    // to respect the mode themselves for this test to pass under root.
    ASSERT_EQ(chmod(Path("locked").c_str(), 0444), 0);
    File f;
    EXPECT_FALSE(f.Open(Path("locked"), File::Mode::ReadWrite));
    EXPECT_EQ(f.LastError(), EACCES);
    EXPECT_TRUE(f.Open(Path("locked"), File::Mode::Read));
    EXPECT_FALSE(FileIsWritable(Path("locked")));
    EXPECT_TRUE(FileExists(Path("locked")));

    WriteText(Path("open"), "x");
    EXPECT_TRUE(FileIsWritable(Path("open")));
    // A missing file counts as not writable, although it could be created.
    EXPECT_FALSE(FileIsWritable(Path("none")));
    EXPECT_FALSE(FileExists(Path("none")));
}

TEST_F(FileTest, FaultPlanFailsExactlyTheNthOperationOfItsKind) {
    using Op = FileFaultPlan::Op;
    // The largest nth is 3 and there are four rounds, so each fault is reached and later
    // operations of its kind show that it does not repeat.
    struct Case {
        Op op;
        int nth;
        int error;
    } cases[] = {{Op::Open, 1, EACCES}, {Op::Open, 3, EMFILE}, {Op::Read, 2, EIO},
                 {Op::Write, 1, EIO},   {Op::Write, 3, EROFS}, {Op::Sync, 2, EIO},
                 {Op::Rename, 2, EXDEV}};
    for (const auto& c : cases) {
        SCOPED_TRACE("op " + std::to_string(static_cast<int>(c.op)) + " nth " +
                     std::to_string(c.nth));
        // The source file is written before the plan is set, so preparing it cannot use up one of
        // the counted operations.
        WriteText(Path("src"), "abcdef");
        FileFaultPlan::FailNth(c.op, c.nth, c.error);
        // Counts this test's own operations: true for the one planned to fail.
        int seen[5] = {};
        // Counts on each call, whether or not the kind matches, so it must be called once for each
        // real operation and in the same order. The numeric value of Op indexes seen and must stay
        // below 5. For the third Open, round 1 uses up two, for "w" and "src", and the first open
        // of round 2 fails.
        auto planned = [&](Op op) { return ++seen[static_cast<int>(op)] == c.nth && op == c.op; };
        int failures = 0;
        for (int round = 1; round <= 4; ++round) {
            File f;
            bool fail = planned(Op::Open);
            EXPECT_EQ(f.Open(Path("w"), File::Mode::CreateTruncate), !fail);
            if (fail) {
                ++failures;
                EXPECT_EQ(f.LastError(), c.error);
                (void)planned(Op::Open); // the second try counts as well
                // The fault is spent, so this open succeeds and the rest of the round has a file
                // to work on.
                ASSERT_TRUE(f.Open(Path("w"), File::Mode::CreateTruncate));
            }
            fail = planned(Op::Write);
            failures += fail;
            EXPECT_EQ(f.Write("xy", 2), fail ? -1 : 2);
            if (fail) {
                EXPECT_EQ(f.LastError(), c.error);
            }
            fail = planned(Op::Sync);
            failures += fail;
            EXPECT_EQ(f.Sync(), !fail);
            // Close succeeds even after a failed write or sync.
            EXPECT_TRUE(f.Close());

            File r;
            fail = planned(Op::Open);
            failures += fail;
            EXPECT_EQ(r.Open(Path("src"), File::Mode::Read), !fail);
            // Without an open file there is no read, and counting one would put seen out of step
            // with the plan.
            if (!fail) {
                char buffer[3];
                fail = planned(Op::Read);
                failures += fail;
                EXPECT_EQ(r.Read(buffer, 3), fail ? -1 : 3);
            }

            fail = planned(Op::Rename);
            failures += fail;
            // RenameFile has no File object to keep the error, so the reason is read from errno.
            // After a failed rename "w" stays behind, and the next round truncates it.
            EXPECT_EQ(RenameFile(Path("w"), Path("w2")), !fail);
            if (fail) {
                EXPECT_EQ(errno, c.error);
            }
        }
        EXPECT_EQ(failures, 1);
        FileFaultPlan::Clear();
    }
}

TEST_F(FileTest, ShortWriteWritesHalfLikeAFullDisk) {
    // The last argument asks for a short write: 5 of the 10 bytes reach the file and Write returns
    // 5, not -1. A caller must compare the result with the length it asked for to notice the
    // failure.
    FileFaultPlan::FailNth(FileFaultPlan::Op::Write, 1, ENOSPC, true);
    File f;
    ASSERT_TRUE(f.Open(Path("w"), File::Mode::CreateTruncate));
    EXPECT_EQ(f.Write("0123456789", 10), 5);
    EXPECT_EQ(f.LastError(), ENOSPC);
    EXPECT_EQ(f.Write("ab", 2), 2); // the plan was for one write only
    EXPECT_TRUE(f.Close());
    // The second write continues at offset 5, right after the half that was written.
    EXPECT_EQ(ReadText(Path("w")), "01234ab");
}

TEST_F(FileTest, ClearForgetsThePlan) {
    FileFaultPlan::FailNth(FileFaultPlan::Op::Open, 1, EACCES);
    FileFaultPlan::Clear();
    File f;
    // Had the plan survived Clear, this first open would be the one to fail.
    EXPECT_TRUE(f.Open(Path("w"), File::Mode::CreateTruncate));
}

TEST_F(FileTest, RenameReplacesAndRemoveDeletes) {
    WriteText(Path("new"), "new");
    WriteText(Path("old"), "old");
    EXPECT_TRUE(RenameFile(Path("new"), Path("old")));
    EXPECT_EQ(ReadText(Path("old")), "new");
    EXPECT_FALSE(FileExists(Path("new")));
    // The source is gone after the first rename, so this one fails and must leave "old" in place
    // for the removal below.
    EXPECT_FALSE(RenameFile(Path("new"), Path("old")));
    EXPECT_TRUE(RemoveFile(Path("old")));
    EXPECT_FALSE(RemoveFile(Path("old")));
}

TEST_F(FileTest, CopyIsByteForByte) {
    std::string data;
    // 31 is odd, so the low byte runs through all 256 values before it repeats, zero bytes and
    // line ends included. A copy that treated the data as text would be caught.
    for (int i = 0; i < 20000; ++i)
        data += static_cast<char>(i * 31);
    WriteText(Path("from"), data);
    WriteText(Path("to"), "something longer that must go away entirely...");
    EXPECT_TRUE(CopyFile(Path("from"), Path("to")));
    EXPECT_EQ(ReadText(Path("to")), data);
    // A missing source must be noticed before the target is created, or else the target removed
    // again.
    EXPECT_FALSE(CopyFile(Path("none"), Path("to2")));
    EXPECT_FALSE(FileExists(Path("to2")));
}

TEST_F(FileTest, FailedCopyLeavesNoHalfCopy) {
    WriteText(Path("from"), std::string(20000, 'x'));
    // Failing the second write needs a copy made in pieces smaller than the 20000 bytes. The first
    // piece is then already in the target and half of the second follows, so the target must be
    // removed.
    FileFaultPlan::FailNth(FileFaultPlan::Op::Write, 2, ENOSPC, true);
    EXPECT_FALSE(CopyFile(Path("from"), Path("to")));
    EXPECT_FALSE(FileExists(Path("to")));
    // Here the very first read fails, so a target that was created but is still empty must go as
    // well.
    FileFaultPlan::FailNth(FileFaultPlan::Op::Read, 1, EIO);
    EXPECT_FALSE(CopyFile(Path("from"), Path("to")));
    EXPECT_FALSE(FileExists(Path("to")));
}

} // namespace
