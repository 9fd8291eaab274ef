// File access and the fault plan.
#include <sys/stat.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core_fixture.h"
#include "platform/core/file.h"

namespace {

// Checks File and the functions that rename, copy, replace, keep and remove files, against real
// files in the fixture's directory. Refusals come from two sources: real conditions such as a
// missing name, and FileFaultPlan, which makes the nth operation of one kind fail with a chosen
// errno. The checks then cover both the reported error and what is left on disk. The plan is state
// shared by all file operations, so files are prepared before it is set, and it is spent or
// cleared before work that must succeed.
class FileTest : public TempDirTest {};

// One File goes through several opens in turn, which also shows that it can be used again after a
// failed open or a Close.
TEST_F(FileTest, OpenModes) {
    File f;
    EXPECT_TRUE(f.Open(Path("none"), File::Mode::Read).HasError());
    EXPECT_EQ(f.LastError(), ENOENT);
    // ReadWrite needs an existing file; of the modes tried here, CreateTruncate is the one that
    // makes it.
    EXPECT_TRUE(f.Open(Path("none"), File::Mode::ReadWrite).HasError());
    EXPECT_FALSE(f.IsOpen());

    ASSERT_FALSE(f.Open(Path("a"), File::Mode::CreateTruncate).HasError());
    EXPECT_EQ(f.Write("hello", 5), 5);
    char c;
    EXPECT_EQ(f.Read(&c, 1), -1); // write only
    EXPECT_FALSE(f.Close().HasError());
    EXPECT_EQ(ReadText(Path("a")), "hello");

    ASSERT_FALSE(f.Open(Path("a"), File::Mode::ReadWrite).HasError());
    char buffer[8] = {};
    EXPECT_EQ(f.Read(buffer, sizeof buffer), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_EQ(f.Read(buffer, sizeof buffer), 0); // end of file
    // Seek returns the new position from the start. Writing two bytes at 1 overwrites the "el" of
    // "hello" and leaves the length at 5, as the seek to the end confirms.
    EXPECT_EQ(f.Seek(1, File::Whence::Begin), 1);
    EXPECT_EQ(f.Write("EL", 2), 2);
    EXPECT_EQ(f.Seek(0, File::Whence::End), 5);
    EXPECT_FALSE(f.Close().HasError());
    EXPECT_EQ(ReadText(Path("a")), "hELlo");

    // Opening and closing without a write is enough to empty the file.
    ASSERT_FALSE(f.Open(Path("a"), File::Mode::CreateTruncate).HasError());
    EXPECT_FALSE(f.Close().HasError());
    EXPECT_EQ(ReadText(Path("a")), "");
}

// The kernel does not hold root to the permission bits, so under root the EACCES has to come from
// File and FileIsWritable judging the mode themselves.
TEST_F(FileTest, ReadOnlyMarkRefusesWritingEvenToTheSuperUser) {
    WriteText(Path("locked"), "x");
    ASSERT_EQ(chmod(Path("locked").c_str(), 0444), 0);
    File f;
    EXPECT_TRUE(f.Open(Path("locked"), File::Mode::ReadWrite).HasError());
    EXPECT_EQ(f.LastError(), EACCES);
    EXPECT_FALSE(f.Open(Path("locked"), File::Mode::Read).HasError());
    EXPECT_FALSE(FileIsWritable(Path("locked")));
    EXPECT_TRUE(FileExists(Path("locked")));

    WriteText(Path("open"), "x");
    EXPECT_TRUE(FileIsWritable(Path("open")));
    // A missing file counts as not writable, even though its directory would allow creating it.
    EXPECT_FALSE(FileIsWritable(Path("none")));
    EXPECT_FALSE(FileExists(Path("none")));
}

TEST_F(FileTest, FaultPlanFailsExactlyTheNthOperationOfItsKind) {
    using Op = FileFaultPlan::Op;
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
        // Written before the plan is set, so that preparing the source cannot use up an operation
        // the plan counts.
        WriteText(Path("src"), "abcdef");
        FileFaultPlan::FailNth(c.op, c.nth, c.error);
        // Counts this test's own operations: true for the one planned to fail.
        int seen[5] = {};
        // The increment stands left of the && so that it happens on every call, whatever kind the
        // case is about. The array is indexed by the value of Op, which must stay below 5.
        auto planned = [&](Op op) { return ++seen[static_cast<int>(op)] == c.nth && op == c.op; };
        int failures = 0;
        // A round opens twice and writes, syncs, reads and renames once. For {Open, 3}, round 1
        // uses opens 1 and 2, so the first open of round 2 fails with EMFILE, its retry is the
        // fourth and the source's open the fifth.
        for (int round = 1; round <= 4; ++round) {
            File f;
            bool fail = planned(Op::Open);
            EXPECT_EQ(!f.Open(Path("w"), File::Mode::CreateTruncate).HasError(), !fail);
            if (fail) {
                ++failures;
                EXPECT_EQ(f.LastError(), c.error);
                (void)planned(Op::Open); // the second try counts as well
                // The fault is spent, so the same open now succeeds; the write, sync and rename
                // below need the file.
                ASSERT_FALSE(f.Open(Path("w"), File::Mode::CreateTruncate).HasError());
            }
            fail = planned(Op::Write);
            failures += fail;
            EXPECT_EQ(f.Write("xy", 2), fail ? -1 : 2);
            if (fail) {
                EXPECT_EQ(f.LastError(), c.error);
            }
            fail = planned(Op::Sync);
            failures += fail;
            EXPECT_EQ(!f.Sync().HasError(), !fail);
            EXPECT_FALSE(f.Close().HasError());

            File r;
            fail = planned(Op::Open);
            failures += fail;
            EXPECT_EQ(!r.Open(Path("src"), File::Mode::Read).HasError(), !fail);
            // A source that did not open is not read, and the read is not counted either, which
            // keeps the tally in step with the plan.
            if (!fail) {
                char buffer[3];
                fail = planned(Op::Read);
                failures += fail;
                EXPECT_EQ(r.Read(buffer, 3), fail ? -1 : 3);
            }

            fail = planned(Op::Rename);
            failures += fail;
            EXPECT_EQ(!RenameFile(Path("w"), Path("w2")).HasError(), !fail);
            if (fail) {
                // A failed rename has no File to ask, so the planned error is looked for in errno,
                // before another call can change it.
                EXPECT_EQ(errno, c.error);
            }
        }
        // Four rounds reach past every nth in the table, so a fault that never fires and one that
        // fires again both show up here.
        EXPECT_EQ(failures, 1);
        FileFaultPlan::Clear();
    }
}

// With the last argument true the failing write stores half its bytes and returns that count
// instead of -1: 5 of 10 here. A caller that tests only for -1 would miss the full disk; it has to
// compare the count with what it asked for.
TEST_F(FileTest, ShortWriteWritesHalfLikeAFullDisk) {
    FileFaultPlan::FailNth(FileFaultPlan::Op::Write, 1, ENOSPC, true);
    File f;
    ASSERT_FALSE(f.Open(Path("w"), File::Mode::CreateTruncate).HasError());
    EXPECT_EQ(f.Write("0123456789", 10), 5);
    EXPECT_EQ(f.LastError(), ENOSPC);
    EXPECT_EQ(f.Write("ab", 2), 2); // the plan was for one write only
    EXPECT_FALSE(f.Close().HasError());
    EXPECT_EQ(ReadText(Path("w")), "01234ab");
}

TEST_F(FileTest, ClearForgetsThePlan) {
    FileFaultPlan::FailNth(FileFaultPlan::Op::Open, 1, EACCES);
    FileFaultPlan::Clear();
    File f;
    EXPECT_FALSE(f.Open(Path("w"), File::Mode::CreateTruncate).HasError());
}

TEST_F(FileTest, RenameReplacesAndRemoveDeletes) {
    WriteText(Path("new"), "new");
    WriteText(Path("old"), "old");
    EXPECT_FALSE(RenameFile(Path("new"), Path("old")).HasError());
    EXPECT_EQ(ReadText(Path("old")), "new");
    EXPECT_FALSE(FileExists(Path("new")));
    // The source is gone after the first rename, so the second must fail and leave the target
    // alone.
    EXPECT_TRUE(RenameFile(Path("new"), Path("old")).HasError());
    EXPECT_FALSE(RemoveFile(Path("old")).HasError());
    EXPECT_TRUE(RemoveFile(Path("old")).HasError());
}

TEST_F(FileTest, CopyIsByteForByte) {
    std::string data;
    // 31 is odd, so i * 31 runs through all 256 byte values in every 256 steps, zero bytes and
    // line ends included.
    for (int i = 0; i < 20000; ++i)
        data += static_cast<char>(i * 31);
    WriteText(Path("from"), data);
    WriteText(Path("to"), "something longer that must go away entirely...");
    EXPECT_FALSE(CopyFile(Path("from"), Path("to")).HasError());
    EXPECT_EQ(ReadText(Path("to")), data);
    EXPECT_TRUE(CopyFile(Path("none"), Path("to2")).HasError());
    EXPECT_FALSE(FileExists(Path("to2")));
}

// Every failure carries the errno of the step that failed and names the file the
// user knows (the target, never the new file made beside it).
TEST_F(FileTest, FailuresNameTheFileAndCarryTheErrno) {
    using Op = FileFaultPlan::Op;
    WriteText(Path("from"), std::string(20000, 'x'));
    WriteText(Path("old"), "old");
    File f;
    // An error of 0 means that nothing is planned and op is ignored: those cases fail for a real
    // reason.
    const struct {
        const char* what;
        Op op; // the operation made to fail, with `error`
        int error;
        bool shortWrite;
        std::function<Result()> run;
        std::string message;
    } cases[] = {
        {"open of a missing file", Op::Open, 0, false,
         [&] { return f.Open(Path("none"), File::Mode::Read); },
         "Cannot open " + Path("none") + ": No such file or directory"},
        {"open of a directory", Op::Open, 0, false, [&] { return f.Open(Dir(), File::Mode::Read); },
         "Cannot open " + Dir() + ": Invalid argument"},
        {"rename", Op::Rename, EXDEV, false, [&] { return RenameFile(Path("from"), Path("to")); },
         "Cannot rename " + Path("from") + " to " + Path("to") + ": Invalid cross-device link"},
        {"removal of a missing file", Op::Open, 0, false, [&] { return RemoveFile(Path("none")); },
         "Cannot remove " + Path("none") + ": No such file or directory"},
        {"copy, disk full", Op::Write, ENOSPC, true,
         [&] { return CopyFile(Path("from"), Path("to")); },
         "Cannot write " + Path("to") + ": No space left on device"},
        {"copy, read refused", Op::Read, EIO, false,
         [&] { return CopyFile(Path("from"), Path("to")); },
         "Cannot read " + Path("from") + ": Input/output error"},
        {"copy, source refused", Op::Open, EACCES, false,
         [&] { return CopyFile(Path("from"), Path("to")); },
         "Cannot open " + Path("from") + ": Permission denied"},
        {"replace, flush refused", Op::Sync, EDQUOT, false,
         [&] { return ReplaceFileWith(Path("old"), "new", 0600); },
         "Cannot write " + Path("old") + ": Disk quota exceeded"},
        {"replace, rename refused", Op::Rename, EBUSY, false,
         [&] { return ReplaceFileWith(Path("old"), "new", 0600); },
         "Cannot write " + Path("old") + ": Device or resource busy"},
        {"replace, no file beside", Op::Open, EROFS, false,
         [&] { return ReplaceFileWith(Path("old"), "new", 0600); },
         "Cannot make a file beside " + Path("old") + ": Read-only file system"},
        {"folder flush", Op::Open, 0, false, [&] { return SyncDirectory(Path("none")); },
         "Cannot flush the folder " + Path("none") + ": No such file or directory"},
    };
    for (const auto& c : cases) {
        // The fault hits the first operation of its kind. For a refused open in a copy that is the
        // source's, as the expected message shows.
        if (c.error)
            FileFaultPlan::FailNth(c.op, 1, c.error, c.shortWrite);
        const Result result = c.run();
        // Cleared before the checks, so that no fault can reach the file reads below or the next
        // case.
        FileFaultPlan::Clear();
        EXPECT_TRUE(result.HasError()) << c.what;
        EXPECT_NE(result.Error(), 0) << c.what;
        if (c.error) {
            EXPECT_EQ(result.Error(), c.error) << c.what;
        }
        EXPECT_EQ(result.ErrorString(), c.message) << c.what;
        EXPECT_EQ(ReadText(Path("old")), "old") << c.what;
        EXPECT_FALSE(FileExists(Path("to"))) << c.what;
    }
    // And each goes through with nothing planned.
    EXPECT_FALSE(ReplaceFileWith(Path("old"), "new", 0600).HasError());
    EXPECT_EQ(ReadText(Path("old")), "new");
    EXPECT_FALSE(SyncDirectory(Dir()).HasError());
}

// What is kept is the name's own: a FIFO stays a FIFO, a link the link (even one
// to nothing), a file the same bytes after the original is replaced; nothing is
// read or waited on, and a failure leaves the target as it was.
TEST_F(FileTest, KeepingAFileKeepsWhatTheNameHolds) {
    // Opening a FIFO for reading waits for a writer, so a KeepFileAs that read its source would
    // hang here.
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("nowhere", Path("dangling").c_str()), 0);
    WriteText(Path("file"), "old bytes");
    for (const char* name : {"fifo", "dangling", "file"}) {
        // The link needs this as well: writing through a kept "dangling" would create "nowhere",
        // and the last check would find a file.
        std::filesystem::remove(Path("kept")); // not written through a kept FIFO
        WriteText(Path("kept"), "replaced");
        ASSERT_FALSE(KeepFileAs(Path(name), Path("kept")).HasError()) << name;
        struct stat from {
        }, kept{};
        // lstat looks at the name itself; stat would follow the link and fail, as its target does
        // not exist.
        ASSERT_EQ(lstat(Path(name).c_str(), &from), 0);
        ASSERT_EQ(lstat(Path("kept").c_str(), &kept), 0);
        EXPECT_EQ(from.st_mode & S_IFMT, kept.st_mode & S_IFMT) << name;
    }
    // The replacement must be a new file under the name. Writing into the old one would also
    // change "kept" if the two shared their data.
    EXPECT_FALSE(ReplaceFileWith(Path("file"), "new bytes", 0600).HasError());
    EXPECT_EQ(ReadText(Path("kept")), "old bytes");

    WriteText(Path("kept"), "mine");
    const Result missing = KeepFileAs(Path("none"), Path("kept"));
    EXPECT_TRUE(missing.HasError());
    EXPECT_EQ(missing.Error(), ENOENT);
    // The failing rename shows that the kept file is first made under another name and then moved
    // over the target, which is why "mine" survives.
    FileFaultPlan::FailNth(FileFaultPlan::Op::Rename, 1, EIO);
    EXPECT_TRUE(KeepFileAs(Path("file"), Path("kept")).HasError());
    EXPECT_EQ(ReadText(Path("kept")), "mine");
    EXPECT_TRUE(FileFaultPlan::Fired());
    // The file made beside the target must be removed again when the rename fails.
    for (const auto& entry : std::filesystem::directory_iterator(Dir()))
        EXPECT_FALSE(IsFileBesideName("kept", entry.path().filename().string()));
    // NameExists asks about the link itself, FileExists about what it leads to.
    EXPECT_TRUE(NameExists(Path("dangling")));
    EXPECT_FALSE(FileExists(Path("dangling")));
}

TEST_F(FileTest, FailedCopyLeavesNoHalfCopy) {
    WriteText(Path("from"), std::string(20000, 'x'));
    // The copy must need at least two writes for this fault to fire, so the source has to stay
    // larger than one write of CopyFile.
    FileFaultPlan::FailNth(FileFaultPlan::Op::Write, 2, ENOSPC, true);
    EXPECT_TRUE(CopyFile(Path("from"), Path("to")).HasError());
    EXPECT_FALSE(FileExists(Path("to")));
    // The first copy has already read, so this holds only because FailNth starts its count afresh.
    FileFaultPlan::FailNth(FileFaultPlan::Op::Read, 1, EIO);
    EXPECT_TRUE(CopyFile(Path("from"), Path("to")).HasError());
    EXPECT_FALSE(FileExists(Path("to")));
}

} // namespace
