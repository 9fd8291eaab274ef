// A start whose database is read and sorted on a thread of its own while the
// window is built: the window ends up exactly as a start that reads it itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "clock/clock_data.h"
#include "clock/database_preload.h"
#include "clock_fixture.h"
#include "locations/builtin_locations.h"
#include "locations/database_file.h"

namespace {

using PreloadStartTest = ClockWindowTest;

struct Shown {
    std::vector<std::pair<std::string, int>> entries;
    int locations = 0;
    std::string line;
};

enum class FileKind { Database, Missing, Refused };

void WriteFile(ScratchDir& dir, FileKind kind) {
    if (kind == FileKind::Refused) {
        dir.Write("ZONEBOOK.DTA", "this is no database");
    } else if (kind == FileKind::Database) {
        // The built-in list with names that tie with others but for case.
        std::unique_ptr<TLocationCollection> list = MakeBuiltinLocations();
        for (const char* name : {"ALBANY, NY", "albany, ny", "paris"})
            list->Insert(std::make_unique<TLocation>(name, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                     "New York", "518"));
        EXPECT_FALSE(SaveLocationList(*list).HasError());
    }
}

TEST_F(PreloadStartTest, ShowsWhatAPlainStartShows) {
    for (FileKind kind : {FileKind::Database, FileKind::Missing, FileKind::Refused}) {
        SCOPED_TRACE(static_cast<int>(kind));
        WriteFile(dir_, kind);
        Shown runs[2];
        for (int preloaded = 0; preloaded < 2; ++preloaded) {
            // As at a program's start: no records while the preload reads.
            data_.book.Replace(nullptr);
            if (preloaded)
                StartDatabasePreload(kDatabaseFileName);
            ASSERT_NE(Start(), nullptr);
            Shown& s = runs[preloaded];
            for (int i = 0; i < EntryCount(); ++i)
                s.entries.push_back({Entry(i), EntryData(i)});
            s.locations = data_.book.Count();
            Type("albany, ny");
            s.line = Line();
            // Nothing of the preload is left for a later fill.
            EXPECT_EQ(TakePreparedSearchEntries(data_.book.List()), nullptr);
            EXPECT_FALSE(DatabasePreloadOf(kDatabaseFileName));
        }
        // The file's list, or the built-in one.
        // (a first start's list where there is no file).
        if (kind == FileKind::Refused)
            EXPECT_EQ(runs[0].locations, 340);
        else
            EXPECT_GT(runs[0].locations, 340);
        EXPECT_EQ(runs[1].locations, runs[0].locations);
        EXPECT_EQ(runs[1].line, runs[0].line);
        EXPECT_FALSE(runs[1].line.empty());
        ASSERT_EQ(runs[1].entries.size(), runs[0].entries.size());
        for (std::size_t i = 0; i < runs[0].entries.size(); ++i)
            ASSERT_EQ(runs[1].entries[i], runs[0].entries[i]) << i;
        std::filesystem::remove(dir_.File("ZONEBOOK.DTA"));
    }
}

// What a later save knows of the file is what a plain start would know: a refused
// file is kept as the backup before it is replaced.
TEST_F(PreloadStartTest, SaveAfterARefusedPreloadKeepsTheFile) {
    WriteFile(dir_, FileKind::Refused);
    StartDatabasePreload(kDatabaseFileName);
    ASSERT_NE(Start(), nullptr);
    EXPECT_FALSE(SaveLocationList(*data_.book.List()).HasError());
    EXPECT_EQ(dir_.Read("ZONEBOOK.BAK"), "this is no database");
}

// The preload's entries are there for the first fill after the load, sorted as
// the search list sorts, for the list it read only, and only once.
TEST_F(PreloadStartTest, PreparesTheSortedEntriesForItsListOnce) {
    WriteFile(dir_, FileKind::Database);
    StartDatabasePreload(kDatabaseFileName);
    EXPECT_TRUE(DatabasePreloadOf(kDatabaseFileName));
    EXPECT_FALSE(DatabasePreloadOf("OTHER.DTA"));
    ClockData data;
    EXPECT_FALSE(LoadClockData(data).HasError());
    EXPECT_EQ(data.book.List(), nullptr); // left to the preload until the window needs it
    CompleteClockData(data);
    ASSERT_NE(data.book.List(), nullptr);
    EXPECT_EQ(TakePreparedSearchEntries(nullptr), nullptr); // asked for another list: dropped
    EXPECT_EQ(TakePreparedSearchEntries(data.book.List()), nullptr);

    StartDatabasePreload(kDatabaseFileName);
    EXPECT_FALSE(LoadClockData(data).HasError());
    CompleteClockData(data);
    std::unique_ptr<EntryList> entries = TakePreparedSearchEntries(data.book.List());
    ASSERT_NE(entries, nullptr);
    EXPECT_TRUE(entries->Sorted());
    EXPECT_EQ(entries->Count(), 3 * data.book.Count());
    EXPECT_EQ(TakePreparedSearchEntries(data.book.List()), nullptr);
}

// A preload nobody takes ends without a list, and a window started afterwards
// reads the file itself.
TEST_F(PreloadStartTest, AnUntakenPreloadEndsUnused) {
    WriteFile(dir_, FileKind::Database);
    StartDatabasePreload(kDatabaseFileName);
    EndDatabasePreload();
    EXPECT_FALSE(DatabasePreloadOf(kDatabaseFileName));
    ASSERT_NE(Start(), nullptr);
    EXPECT_GT(data_.book.Count(), 340);
}

} // namespace
