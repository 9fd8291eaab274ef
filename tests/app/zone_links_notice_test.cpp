// What the clock window tells of the zone links beside its database: a links
// file it cannot read, in a box once it is up, and at a saving close the
// question whether to replace it; lines it could not use, once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "clock_fixture.h"

namespace {

namespace fs = std::filesystem;

using ZoneLinksNoticeTest = ClockWindowTest;

const char* const kUnreadable = "ZONEBOOK.TZ could not be read: not a regular file. Zone links "
                                "are kept as they are; the file will not be replaced.";
const char* const kReplace = "ZONEBOOK.TZ could not be read when Horalux started. Replace it "
                             "with the zone links in use now? The file is kept as "
                             "ZONEBOOK.TZ.BAK first.";

// The boxes that the close brings up take their answers from MessageBoxResponder, so the caller
// queues those answers first. Events are processed here so that the close has run its course
// before the test looks at Closed() and the files.
void CloseSaving(HWND window) {
    TestSupport::Click(GetDlgItem(window, IDCANCEL));
    TestSupport::ProcessEvents();
}

// The order of the answers matters: the No round leaves the FIFO in place, the Yes round a regular
// file, and the start after the loop needs that regular file to show that no box comes up.
TEST_F(ZoneLinksNoticeTest, AnUnreadableFileIsToldAndReplacedOnlyWhenTheUserSaysSo) {
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "replaced" : "kept");
        // The No round leaves its FIFO and its database behind. With the FIFO still there mkfifo
        // would fail, and with the database the next start would not be a first one. Removing a
        // name that does not exist is no error.
        for (const char* name : {"ZONEBOOK.TZ", "ZONEBOOK.TZ.BAK", "ZONEBOOK.DTA"})
            fs::remove(dir_.File(name));
        // A FIFO is there but is no regular file, which holds for any user, while missing read
        // permission would not stop root.
        ASSERT_EQ(mkfifo(dir_.File("ZONEBOOK.TZ").c_str(), 0600), 0);
        MessageBoxResponder::Clear();
        MessageBoxResponder::Answer({IDOK});
        Start();
        ASSERT_EQ(MessageBoxResponder::Shown().size(), 1u);
        EXPECT_EQ(MessageBoxResponder::Shown()[0].text, kUnreadable);
        EXPECT_EQ(MessageBoxResponder::Shown()[0].owner, Window());
        EXPECT_EQ(MessageBoxResponder::Shown()[0].type, MB_OK);

        MessageBoxResponder::Clear();
        // Answers are used in order: the first goes to the question whether to save, the second to
        // the one about replacing the file, hence index 1 below.
        MessageBoxResponder::Answer({IDYES, answer});
        CloseSaving(Window());
        ASSERT_TRUE(Closed());
        ASSERT_EQ(MessageBoxResponder::Shown().size(), 2u);
        EXPECT_EQ(MessageBoxResponder::Shown()[1].text, kReplace);
        EXPECT_EQ(MessageBoxResponder::Shown()[1].type, MB_YESNO);
        // Saved either way: a first start's list, its principal places with it.
        EXPECT_EQ(dir_.Read("ZONEBOOK.DTA").size(),
                  9 + 156 * static_cast<std::size_t>(data_.book.Count()));
        // The size check above would also hold for an empty list, 9 + 156 * 0 = 9 bytes; this
        // bound rules that out.
        EXPECT_GT(data_.book.Count(), 340);
        // Only the file's type is asked for, since opening a FIFO for reading can wait for a
        // writer that never comes.
        const fs::file_type links = fs::symlink_status(dir_.File("ZONEBOOK.TZ")).type();
        if (answer == IDNO) {
            EXPECT_EQ(links, fs::file_type::fifo);
            EXPECT_FALSE(dir_.Exists("ZONEBOOK.TZ.BAK"));
        } else {
            EXPECT_EQ(links, fs::file_type::regular);
            // The backup is itself a FIFO, so the old file was kept as it was, not rebuilt from
            // what could be read of it.
            EXPECT_EQ(fs::symlink_status(dir_.File("ZONEBOOK.TZ.BAK")).type(), fs::file_type::fifo);
            EXPECT_NE(dir_.Read("ZONEBOOK.TZ").find("\nAlbany, NY\tNew York\tAmerica/New_York\t"),
                      std::string::npos);
        }
    }
    // The replaced file reads: nothing to tell.
    MessageBoxResponder::Clear();
    Start();
    EXPECT_TRUE(MessageBoxResponder::Shown().empty());
}

TEST_F(ZoneLinksNoticeTest, LinesThatCannotBeUsedAreToldOnceAndKeptAtTheNextSave) {
    // The first line is well formed but deliberately links Albany to Tokyo, so the time shown
    // tells whether the link was used. The second has no tabs and is the one line counted as no
    // zone link.
    const std::string file = "Albany, NY\tNew York\tAsia/Tokyo\nnot a link\n";
    dir_.Write("ZONEBOOK.TZ", file);
    MessageBoxResponder::Answer({IDOK});
    Start();
    ASSERT_EQ(MessageBoxResponder::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxResponder::Shown()[0].text,
              "ZONEBOOK.TZ: 1 line was not used (1 is no zone link); the next save keeps the "
              "file as ZONEBOOK.TZ.BAK.");
    Type("Albany, NY");
    EXPECT_EQ(Line(), "The time in Albany, NY is 3:00AM"); // Tokyo's time, as linked

    MessageBoxResponder::Clear();
    // One answer is enough: this file could be read, so the close asks only whether to save.
    MessageBoxResponder::Answer({IDYES});
    CloseSaving(Window());
    ASSERT_TRUE(Closed());
    EXPECT_EQ(MessageBoxResponder::Shown().size(), 1u); // the question, and no failure
    EXPECT_EQ(dir_.Read("ZONEBOOK.TZ.BAK"), file);
    MessageBoxResponder::Clear();
    // This start reads the file the save wrote. No box means the unusable line is gone from it,
    // and Tokyo's time below means the good link was carried over.
    Start();
    EXPECT_TRUE(MessageBoxResponder::Shown().empty());
    Type("Albany, NY");
    EXPECT_EQ(Line(), "The time in Albany, NY is 3:00AM");
}

} // namespace
