// The database and its zone links as one pair: what a save writes, which links a
// load takes after a save that stopped half way, and a links file that cannot be
// read, which a save replaces only when asked to and then keeps first.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "locations/builtin_locations.h"
#include "locations/location_book.h"
#include "locations/location_files.h"
#include "locations/zone_links_file.h"
#include "platform/core/file.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

class LocationFilesTest : public ::testing::Test {
  protected:
    void SetUp() override { FileFaultPlan::Clear(); }
    void TearDown() override { FileFaultPlan::Clear(); }
    int IndexOf(const char* name) const {
        int at = 0;
        EXPECT_TRUE(book_.List()->Search(name, at)) << name;
        return at;
    }
    const TLocation& Named(const char* name) const { return *book_.At(IndexOf(name)); }
    const char* Followed(const char* name) const { return book_.FollowedZone(Named(name)); }
    void Link(const char* name, const char* zone) { ASSERT_TRUE(book_.Link(IndexOf(name), zone)); }
    // Another dialling code for `name`: another database, the same places.
    void Recode(const char* name, char first) {
        TLocation l = Named(name);
        l.Code[0] = first;
        ASSERT_EQ(book_.Change(IndexOf(name), l), IndexOf(name));
    }
    // A start of the window: the database read for editing (else the built-in
    // list), then its links.
    ZoneLinksLoad Start(DatabaseUse use = DatabaseUse::Editing) {
        ResultOf<std::unique_ptr<TLocationCollection>> read = ReadLocations(kDatabaseFileName, use);
        book_.Replace(nullptr);
        book_.Replace(read.HasError() ? MakeBuiltinLocations() : read.release());
        ZoneLinksLoad load = LoadZoneLinks(kDatabaseFileName, *book_.List(), use);
        book_.SetLinks(load.links);
        return load;
    }
    std::vector<std::string> Files() const { return dir_.Names(); }

    ScratchDir dir_;
    LocationBook book_{MakeBuiltinLocations()};
};

TEST_F(LocationFilesTest, ASaveWritesThePairThatTheNextStartReadsTogether) {
    Link("Albany, NY", "America/Chicago");
    Link("Bombay, India", "Asia/Kolkata");
    ASSERT_FALSE(SaveLocationFiles(book_).HasError());
    EXPECT_EQ(Files(), (std::vector<std::string>{"ZONEBOOK.DTA", "ZONEBOOK.TZ"}));
    const DatabaseDigest written = DigestOfDatabaseFile(kDatabaseFileName);
    char line[64];
    std::snprintf(line, sizeof line, "#database %llu %016llx\n",
                  static_cast<unsigned long long>(written.size),
                  static_cast<unsigned long long>(written.digest));
    EXPECT_EQ(dir_.Read("ZONEBOOK.TZ").rfind(line, 0), 0u) << dir_.Read("ZONEBOOK.TZ");

    const ZoneLinksLoad load = Start();
    EXPECT_EQ(load.database, ZoneLinksLoad::Database::Same);
    EXPECT_EQ(load.followed, 2);
    EXPECT_EQ(ZoneLinksNotice(load, "ZONEBOOK.TZ"), "");
    EXPECT_STREQ(Followed("Albany, NY"), "America/Chicago");

    // A second save of what was read keeps no backup of either file.
    ASSERT_FALSE(SaveLocationFiles(book_).HasError());
    EXPECT_EQ(Files(), (std::vector<std::string>{"ZONEBOOK.DTA", "ZONEBOOK.TZ"}));
}

// The links of another database (one restored from its backup, one copied in)
// are applied by name, and the start says so.
TEST_F(LocationFilesTest, LinksOfAnotherDatabaseAreAppliedByNameAndTold) {
    Link("Albany, NY", "America/Chicago");
    ASSERT_FALSE(SaveLocationFiles(book_).HasError());
    Recode("Bombay, India", '7'); // another database, the same places
    ASSERT_FALSE(SaveLocationList(*book_.List()).HasError());
    const ZoneLinksLoad load = Start();
    EXPECT_EQ(load.database, ZoneLinksLoad::Database::Other);
    EXPECT_STREQ(Followed("Albany, NY"), "America/Chicago");
    EXPECT_EQ(ZoneLinksNotice(load, "ZONEBOOK.TZ"),
              "ZONEBOOK.TZ: The file was saved with another database; its links were applied "
              "by name.");
    // The terminal reads without a digest and so says nothing of it.
    EXPECT_EQ(Start(DatabaseUse::Reading).database, ZoneLinksLoad::Database::Unsaid);
}

// A save stopped between its steps leaves ZONEBOOK.TZ.NEW: a start takes it when
// the database on disk is the one it names, else drops it; a reading start
// chooses alike and changes nothing on disk.
TEST_F(LocationFilesTest, PendingLinksAreTakenOnlyWithTheirDatabase) {
    Link("Albany, NY", "America/Chicago");
    ASSERT_FALSE(SaveLocationFiles(book_).HasError());
    const std::string oldDatabase = dir_.Read("ZONEBOOK.DTA");
    const std::string oldLinks = dir_.Read("ZONEBOOK.TZ");
    // The new pair: another database with another link.
    Recode("Bombay, India", '7');
    Link("Albany, NY", "Asia/Tokyo");
    ASSERT_FALSE(SaveLocationFiles(book_).HasError());
    const std::string newDatabase = dir_.Read("ZONEBOOK.DTA");
    const std::string newLinks = dir_.Read("ZONEBOOK.TZ");

    const struct {
        const char* what;
        const std::string& database; // on disk when the save stopped
        const char* zone;            // Albany's after the start
    } cases[] = {
        {"stopped before the database moved", oldDatabase, "America/Chicago"},
        {"stopped after the database moved", newDatabase, "Asia/Tokyo"},
    };
    for (const auto& c : cases) {
        for (DatabaseUse use : {DatabaseUse::Reading, DatabaseUse::Editing}) {
            const bool editing = use == DatabaseUse::Editing;
            SCOPED_TRACE(std::string(c.what) + (editing ? ", editing" : ", reading"));
            dir_.Write("ZONEBOOK.DTA", c.database);
            dir_.Write("ZONEBOOK.TZ", oldLinks);
            dir_.Write("ZONEBOOK.TZ.NEW", newLinks);
            const ZoneLinksLoad load = Start(use);
            EXPECT_STREQ(Followed("Albany, NY"), c.zone);
            EXPECT_EQ(ZoneLinksNotice(load, "ZONEBOOK.TZ"), "");
            if (!editing) {
                EXPECT_EQ(dir_.Read("ZONEBOOK.TZ"), oldLinks);
                EXPECT_TRUE(dir_.Exists("ZONEBOOK.TZ.NEW"));
            } else {
                EXPECT_FALSE(dir_.Exists("ZONEBOOK.TZ.NEW"));
                EXPECT_EQ(dir_.Read("ZONEBOOK.TZ"),
                          &c.database == &newDatabase ? newLinks : oldLinks);
            }
        }
    }
}

// A links file that was changed since the start, or whose lines were not all
// used, is kept as ZONEBOOK.TZ.BAK before a save replaces it.
TEST_F(LocationFilesTest, ALinksFileWithMoreThanTheSaveKnowsIsKeptFirst) {
    ASSERT_FALSE(SaveLocationFiles(book_).HasError());
    const struct {
        const char* what;
        std::string atStart; // ZONEBOOK.TZ when the start reads it
        std::string later;   // what is there at the save ("": the same)
        bool kept;
    } cases[] = {
        {"all used, unchanged", "Albany, NY\tNew York\tAsia/Tokyo\n", "", false},
        {"a line not used", "Albany, NY\tNew York\tAsia/Tokyo\njunk\n", "", true},
        {"changed since", "Albany, NY\tNew York\tAsia/Tokyo\n", "edited meanwhile\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove("ZONEBOOK.TZ.BAK");
        dir_.Write("ZONEBOOK.TZ", c.atStart);
        Start();
        if (!c.later.empty())
            dir_.Write("ZONEBOOK.TZ", c.later);
        const std::string before = dir_.Read("ZONEBOOK.TZ");
        ASSERT_FALSE(SaveLocationFiles(book_).HasError());
        EXPECT_EQ(dir_.Exists("ZONEBOOK.TZ.BAK"), c.kept);
        if (c.kept) {
            EXPECT_EQ(dir_.Read("ZONEBOOK.TZ.BAK"), before);
        }
        EXPECT_NE(dir_.Read("ZONEBOOK.TZ").find("Albany, NY\tNew York\tAsia/Tokyo\n"),
                  std::string::npos);
    }
}

// Every way a links file cannot be read: told at start, left alone by a save
// that was not asked to replace it, kept as the backup by one that was.
TEST_F(LocationFilesTest, AnUnreadableLinksFileIsToldAndReplacedOnlyWhenAsked) {
    const std::string big(kZoneLinksFileLimit + 1, 'x');
    const struct {
        const char* what;
        void (*make)(const std::string& big);
        bool faulted; // the open refused (Permission denied) by the fault plan
        const char* cause;
        bool replaceable; // a save asked to replace it can
    } cases[] = {
        {"permission denied", [](const std::string&) { ScratchDir::WriteFile("ZONEBOOK.TZ", "x"); },
         true, "Permission denied", true},
        {"a FIFO", [](const std::string&) { mkfifo("ZONEBOOK.TZ", 0600); }, false,
         "not a regular file", true},
        {"a link to /dev/zero",
         [](const std::string&) { (void)symlink("/dev/zero", "ZONEBOOK.TZ"); }, false,
         "not a regular file", true},
        {"a dangling link", [](const std::string&) { (void)symlink("gone", "ZONEBOOK.TZ"); }, false,
         "a link to a file that is not there", true},
        {"over 4 MB", [](const std::string& b) { ScratchDir::WriteFile("ZONEBOOK.TZ", b); }, false,
         "larger than 4 MB", true},
        {"a directory", [](const std::string&) { fs::create_directory("ZONEBOOK.TZ"); }, false,
         "not a regular file", false},
    };
    for (const auto& c : cases) {
        for (UnreadableLinks choice : {UnreadableLinks::Keep, UnreadableLinks::Replace}) {
            const bool replace = choice == UnreadableLinks::Replace;
            SCOPED_TRACE(std::string(c.what) + (replace ? ", replaced" : ", kept"));
            for (const char* name : {"ZONEBOOK.TZ", "ZONEBOOK.TZ.BAK", "ZONEBOOK.DTA"})
                fs::remove_all(name);
            book_.Replace(MakeBuiltinLocations());
            ASSERT_FALSE(SaveLocationList(*book_.List()).HasError());
            fs::remove("ZONEBOOK.TZ");
            c.make(big);
            const fs::file_status made = fs::symlink_status("ZONEBOOK.TZ");
            if (c.faulted)
                FileFaultPlan::FailNth(FileFaultPlan::Op::Open, 2,
                                       EACCES); // the first: the database
            const ZoneLinksLoad load = Start();
            FileFaultPlan::Clear();
            ASSERT_TRUE(load.read.HasError());
            EXPECT_EQ(load.read.Cause(), c.cause);
            EXPECT_EQ(ZoneLinksNotice(load, "ZONEBOOK.TZ"),
                      std::string("ZONEBOOK.TZ could not be read: ") + c.cause +
                          ". Zone links are kept as they are; the file will not be replaced.");
            EXPECT_GT(load.followed, 200); // the built-in rows, as without the file
            EXPECT_TRUE(ZoneLinksUnreadable(kDatabaseFileName));

            Recode("Albany, NY", '7');
            const Result saved = SaveLocationFiles(book_, kDatabaseFileName, choice);
            // The database is saved either way.
            if (!replace || c.replaceable) {
                EXPECT_FALSE(saved.HasError()) << saved.ErrorString();
                Start();
                EXPECT_EQ(Named("Albany, NY").Code[0], '7');
            }
            if (!replace || !c.replaceable) {
                EXPECT_EQ(fs::symlink_status("ZONEBOOK.TZ").type(), made.type());
                EXPECT_FALSE(fs::exists(fs::symlink_status("ZONEBOOK.TZ.BAK")));
            } else {
                EXPECT_EQ(fs::symlink_status("ZONEBOOK.TZ.BAK").type(), made.type());
                EXPECT_EQ(fs::symlink_status("ZONEBOOK.TZ").type(), fs::file_type::regular);
                EXPECT_FALSE(Start().read.HasError());
            }
            if (replace && !c.replaceable) {
                // Neither half is saved without the other.
                EXPECT_TRUE(saved.HasError());
                EXPECT_EQ(saved.Path(), "ZONEBOOK.TZ.BAK") << saved.ErrorString();
                Start();
                EXPECT_EQ(Named("Albany, NY").Code[0], '5');
            }
            EXPECT_FALSE(dir_.Exists("ZONEBOOK.TZ.NEW"));
        }
    }
}

TEST(LocationSaveErrorText, NamesTheStatusTheFileAndTheCause) {
    EXPECT_EQ(LocationSaveErrorText(
                  Result::FileFailed("Cannot write", "ZONEBOOK.DTA", ENOSPC, stWriteError)),
              "Data stream write error (ZONEBOOK.DTA: No space left on device)");
    EXPECT_EQ(LocationSaveErrorText(Result::FileFailed("Cannot write", "ZONEBOOK.DTA", 0,
                                                       "Data stream put error", stPutError)),
              "Data stream put error (ZONEBOOK.DTA)");
    EXPECT_EQ(
        LocationSaveErrorText(Result::FileFailed("Cannot write", "ZONEBOOK.TZ", EIO, stError)),
        "Stream error (ZONEBOOK.TZ: Input/output error)");
}

TEST(LocationSaveFiles, EveryFileASaveWrites) {
    EXPECT_EQ(LocationSaveFiles("/d/ZONEBOOK.DTA"),
              (std::vector<std::string>{"/d/ZONEBOOK.DTA", "/d/ZONEBOOK.BAK", "/d/ZONEBOOK.TZ",
                                        "/d/ZONEBOOK.TZ.NEW", "/d/ZONEBOOK.TZ.BAK"}));
}

} // namespace
