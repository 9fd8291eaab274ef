// A first start that follows the system's rules: the window shows the built-in
// rows at once and the world's principal places join them once it is drawn, the
// line and what the user typed staying as they were; whatever needs the whole
// list takes them first; made by a process of their own, they are the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "clock/first_start_preload.h"
#include "clock_fixture.h"
#include "locations/database_file.h"
#include "locations/zone_links_file.h"

namespace {

// The process for the places is forked, which is sound only while this one
// runs one thread.
bool OneThread() {
    int threads = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        threads += task.exists() ? 1 : 0;
    return threads == 1;
}

class FirstStartTest : public ClockWindowTest {
  protected:
    // The window made and shown as Start() does, with no event handled yet: it
    // has not been drawn.
    void MakeUndrawn(int show = SW_SHOWNORMAL) {
        window_ = static_cast<TClockWindow*>(
            GetApplication()->MakeWindow(new TClockWindow(nullptr, data_)));
        ASSERT_NE(window_, nullptr);
        handle_ = window_->HWindow;
        ShowWindow(handle_, show);
    }
    // Handles events until the places have joined the list.
    void UntilPlacesJoin() {
        for (int i = 0; i < 500 && FirstStartPlacesDue(data_); ++i)
            TestSupport::ProcessEventsFor(10);
        EXPECT_FALSE(FirstStartPlacesDue(data_));
    }
    std::vector<std::pair<std::string, int>> Entries() const {
        std::vector<std::pair<std::string, int>> entries;
        for (int i = 0; i < EntryCount(); ++i)
            entries.emplace_back(Entry(i), EntryData(i));
        return entries;
    }
};

TEST_F(FirstStartTest, RowsAtOnceAndThePlacesOnceTheWindowIsDrawn) {
    MakeUndrawn();
    EXPECT_EQ(data_.book.Count(), 340);
    EXPECT_EQ(EntryCount(), 1020);
    EXPECT_TRUE(FirstStartPlacesDue(data_));
    const std::string line = Line();
    EXPECT_EQ(line.rfind("The time in ", 0), 0u) << line;
    UntilPlacesJoin();
    EXPECT_GT(data_.book.Count(), 340);
    EXPECT_EQ(EntryCount(), 3 * data_.book.Count());
    EXPECT_EQ(Line(), line); // the location shown stays, wherever its entry went
    // The search reaches them: the PC's 10:00 is 18:00 in Greenwich.
    const struct {
        const char* typed;
        const char* line;
    } cases[] = {
        {"Harare", "The time in Harare is 8:00PM"},
        {"London, U", "The time in London is 7:00PM"},
        // The whole name before London, ON, whose entry sorts first.
        {"London", "The time in London is 7:00PM"},
        {"Lond", "The time in London, ON is 2:00PM"},
        {"London, O", "The time in London, ON is 2:00PM"},
        {"Troll", "The time in Troll is 6:00PM"}, // its summer time begins in 2005
    };
    for (const auto& c : cases) {
        SetWindowText(SearchList(), "");
        Type(c.typed);
        EXPECT_EQ(Line(), c.line) << c.typed;
    }
}

TEST_F(FirstStartTest, WhatTheUserTypedMeanwhileStays) {
    MakeUndrawn();
    SetWindowText(SearchList(), "");
    Type("Harar"); // no row begins so
    UntilPlacesJoin();
    EXPECT_EQ(EditText(), "Harar");
    EXPECT_EQ(Entry(Selection()), "Harare, Zimbabwe (263)");
    EXPECT_EQ(Line(), "The time in Harare is 8:00PM");
}

TEST_F(FirstStartTest, AWindowStartedMinimisedTakesThemToo) {
    MakeUndrawn(SW_SHOWMINIMIZED);
    UntilPlacesJoin();
    EXPECT_GT(data_.book.Count(), 340);
}

// Links a file gives a first start's rows stay theirs: the rows learn their
// places, and what they follow is the file's.
TEST_F(FirstStartTest, TheRowsKeepTheLinksOfAFileBesideNoDatabase) {
    dir_.Write("ZONEBOOK.TZ", "Albany, NY\tNew York\tAsia/Tokyo\n");
    MessageBoxResponder::Answer({IDOK});
    MakeUndrawn();
    UntilPlacesJoin();
    int albany = 0;
    ASSERT_TRUE(data_.book.List()->Search("Albany, NY", albany));
    EXPECT_EQ(data_.book.FactsAt(albany).zone, "Asia/Tokyo");
    EXPECT_EQ(data_.book.FactsAt(albany).gazetteerId, 900062u);
}

// A saving close that comes before the first picture saves the whole list.
TEST_F(FirstStartTest, ASavingCloseTakesThemFirst) {
    MakeUndrawn();
    ASSERT_TRUE(FirstStartPlacesDue(data_));
    MessageBoxResponder::Answer({IDYES});
    SendMessage(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    TestSupport::ProcessEvents();
    ASSERT_TRUE(Closed());
    ResultOf<std::unique_ptr<TLocationCollection>> read =
        ReadLocations(kDatabaseFileName, DatabaseUse::Reading);
    ASSERT_FALSE(read.HasError());
    EXPECT_GT(read.value()->Count(), 340);
    const std::string links = dir_.Read("ZONEBOOK.TZ");
    EXPECT_NE(links.find("London\tUnited Kingdom\tEurope/London\t900011\t"), std::string::npos);
}

// A list saved before places were kept with it (its links file of three
// columns): once the window is drawn, its built-in rows learn their places and
// keep what they follow; with the rules off (an older program's settings) the
// list stays as it is.
TEST_F(FirstStartTest, AnOlderListsRowsLearnTheirPlacesOnceDrawn) {
    Start();
    UntilPlacesJoin();
    MessageBoxResponder::Answer({IDYES});
    SendMessage(Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    TestSupport::ProcessEvents();
    ASSERT_TRUE(Closed());
    // The links alone: the lines of followed locations, cut after the zone.
    std::string older;
    std::istringstream links(dir_.Read("ZONEBOOK.TZ"));
    for (std::string line; std::getline(links, line);) {
        if (line.starts_with("#")) {
            older += line + "\n";
            continue;
        }
        const std::size_t region = line.find('\t');
        const std::size_t zone = region == std::string::npos ? region : line.find('\t', region + 1);
        const std::size_t end = zone == std::string::npos ? zone : line.find('\t', zone + 1);
        if (end != std::string::npos && end > zone + 1)
            older += line.substr(0, end) + "\n";
    }
    dir_.Write("ZONEBOOK.TZ", older);
    const std::string settings = dir_.Read("ORBIS.INI");

    for (const bool rules : {true, false}) {
        SCOPED_TRACE(rules ? "rules on" : "rules off");
        dir_.Write("ORBIS.INI", rules ? settings : "[ORBIS]\nGMTAdjustKey=8\nDSTActiveKey=0\n");
        MakeUndrawn();
        int albany = 0;
        ASSERT_TRUE(data_.book.List()->Search("Albany, NY", albany));
        const PlaceFacts before = data_.book.FactsAt(albany);
        EXPECT_FALSE(before.HasPlace());
        EXPECT_EQ(RowPlacesDue(data_), rules);
        for (int i = 0; i < 500 && RowPlacesDue(data_); ++i)
            TestSupport::ProcessEventsFor(10);
        TestSupport::ProcessEvents();
        EXPECT_FALSE(RowPlacesDue(data_));
        EXPECT_EQ(data_.book.FactsAt(albany).gazetteerId, rules ? 900062u : 0u);
        EXPECT_EQ(data_.book.FactsAt(albany).zone, before.zone);
        delete window_;
        window_ = nullptr;
        TestSupport::ProcessEvents();
    }
}

// The process the program starts for them makes what this one would.
TEST_F(FirstStartTest, MadeByAProcessOfTheirOwnTheyAreTheSame) {
    if (!OneThread())
        GTEST_SKIP() << "threads run: no fork";
    std::vector<std::pair<std::string, int>> runs[2];
    std::string lines[2];
    for (int preloaded = 0; preloaded < 2; ++preloaded) {
        SCOPED_TRACE(preloaded);
        std::filesystem::remove(dir_.File("ZONEBOOK.DTA"));
        if (window_ && IsWindow(handle_))
            delete window_;
        if (preloaded) {
            StartFirstStartPlaces(kDatabaseFileName);
            std::ifstream children("/proc/self/task/" + std::to_string(getpid()) + "/children");
            std::string child;
            EXPECT_TRUE(children >> child) << "no process makes them";
        }
        MakeUndrawn();
        UntilPlacesJoin();
        runs[preloaded] = Entries();
        Type("Harare");
        lines[preloaded] = Line();
        // Taken: nothing of the process is left.
        std::vector<FirstStartPlace> places;
        EXPECT_EQ(TakePreloadedPlaces(&places, true), PreloadedPlaces::None);
    }
    EXPECT_GT(runs[1].size(), 1020u);
    EXPECT_EQ(runs[1], runs[0]);
    EXPECT_EQ(lines[1], "The time in Harare is 8:00PM");
}

// Settings of an older program (no SystemRules): the process makes none, and
// the window, which has none due, ends it.
TEST_F(FirstStartTest, WithTheRulesOffNoneAreMade) {
    if (!OneThread())
        GTEST_SKIP() << "threads run: no fork";
    dir_.Write("ORBIS.INI", "[ORBIS]\nGMTAdjustKey=8\nDSTActiveKey=0\n");
    StartFirstStartPlaces(kDatabaseFileName);
    Start();
    EXPECT_FALSE(FirstStartPlacesDue(data_));
    EXPECT_EQ(data_.book.Count(), 340);
    std::vector<FirstStartPlace> places;
    EXPECT_EQ(TakePreloadedPlaces(&places, true), PreloadedPlaces::None);
}

} // namespace
