// The location book: a location's place facts go with its record through every
// change the book makes, and those who name locations by their texts hear of
// renames and removals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "locations/location_book.h"

namespace {

// Records differ only in name and region; the other fields are fixed, so a test can tell a changed
// field from a default one.
std::unique_ptr<TLocation> Record(const char* name, const char* region = "Region") {
    return std::make_unique<TLocation>(name, 1.0, 0, 0, 0.0, 0.0, 0, 0, 0, 0, 0, 0, 0.0, region,
                                       "1");
}

// What the watcher heard, one line a change: "renamed OLD/REGION -> NEW/REGION"
// or "removed NAME/REGION".
class Heard : public LocationBookWatcher {
  public:
    // The old texts arrive as arguments because the record already holds the new ones when the
    // book calls: location.Name and location.Region are the right-hand side of the line.
    void LocationRenamed(std::string_view oldName, std::string_view oldRegion,
                         const TLocation& location) override {
        lines.push_back("renamed " + std::string(oldName) + "/" + std::string(oldRegion) + " -> " +
                        location.Name + "/" + location.Region);
    }
    // The record must still be readable during this call. Its texts are copied into the line, so
    // the line stays good after the record is gone.
    void LocationRemoved(const TLocation& location) override {
        lines.push_back(std::string("removed ") + location.Name + "/" + location.Region);
    }
    std::vector<std::string> lines;
};

// Each test starts from four unlinked locations added in sorted order, so Albany is 0, Bombay 1,
// Cairo 2 and Denver 3, and from a watcher that has heard nothing.
class LocationBookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        book_.Replace(std::make_unique<TLocationCollection>(4, 2));
        for (const char* name : {"Albany, NY", "Bombay, India", "Cairo, Egypt", "Denver, CO"})
            ASSERT_GE(book_.Add(Record(name)), 0);
        book_.SetWatcher(&heard_);
    }
    // Gives -1 when the search fails, whatever it left in `at`. The book must have a list, so this
    // cannot be called after Replace(nullptr).
    int IndexOf(const char* name) const {
        int at = 0;
        return book_.List()->Search(name, at) ? at : -1;
    }
    // "(gone)" keeps a missing location apart from one that is there but follows no zone, which
    // gives "".
    std::string ZoneOf(const char* name) const {
        const int at = IndexOf(name);
        return at < 0 ? "(gone)" : book_.FactsAt(at).zone;
    }

    LocationBook book_;
    Heard heard_;
};

TEST_F(LocationBookTest, ARenameOrAnotherRegionKeepsTheLink) {
    ASSERT_TRUE(book_.Link(IndexOf("Bombay, India"), "Asia/Kolkata"));
    struct Case {
        const char* what;
        const char* name;
        const char* region;
    };
    const Case cases[] = {
        {"another spelling", "BOMBAY, India", "Region"},
        {"another region", "BOMBAY, India", "Maharashtra"},
        // Sorts after Cairo and Denver: the record moves, its facts with it.
        {"another name", "Mumbai, India", "Maharashtra"},
    };
    // The texts the record has before each case. The cases build on one another: the second starts
    // from "BOMBAY, India"/"Region", which the first left behind.
    std::string name = "Bombay, India", region = "Region";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rename returns the index after the change, which may differ from the one passed in. The
        // last case takes the record from 1 to 3, so the checks below must use `at`.
        const int at = book_.Rename(IndexOf(name.c_str()), c.name, c.region);
        ASSERT_GE(at, 0);
        EXPECT_STREQ(book_.At(at)->Name, c.name);
        EXPECT_STREQ(book_.At(at)->Region, c.region);
        EXPECT_EQ(book_.FactsAt(at).zone, "Asia/Kolkata");
        EXPECT_EQ(book_.LinkCount(), 1);
        ASSERT_FALSE(heard_.lines.empty());
        EXPECT_EQ(heard_.lines.back(),
                  "renamed " + name + "/" + region + " -> " + c.name + "/" + c.region);
        name = c.name;
        region = c.region;
    }
    EXPECT_EQ(IndexOf("Mumbai, India"), 3); // after Denver
    // One line a rename, also where only the letter case or only the region changed.
    EXPECT_EQ(heard_.lines.size(), 3u);
    // The file's links name it as it is now.
    const std::vector<ZoneLink> links = book_.Links();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].name, "Mumbai, India");
    EXPECT_EQ(links[0].region, "Maharashtra");
    EXPECT_EQ(links[0].zone, "Asia/Kolkata");
}

TEST_F(LocationBookTest, AChangeOfOtherFieldsKeepsTheLinkAndTellsNobody) {
    const int albany = IndexOf("Albany, NY");
    book_.Link(albany, "America/New_York");
    // Change takes a whole record, so the test edits a copy. Name and region stay the same, hence
    // the same index and no rename to report.
    TLocation changed = *book_.At(albany);
    changed.ZoneOffset = -4;
    changed.BeginMonth = 3;
    EXPECT_EQ(book_.Change(albany, changed), albany);
    EXPECT_EQ(book_.At(albany)->ZoneOffset, -4);
    EXPECT_EQ(ZoneOf("Albany, NY"), "America/New_York");
    EXPECT_TRUE(heard_.lines.empty());
}

TEST_F(LocationBookTest, ANameAnotherLocationHasIsRefusedAndChangesNothing) {
    book_.Link(IndexOf("Albany, NY"), "America/New_York");
    // The clash is found regardless of letter case, and the differing region does not help: a name
    // alone must be unique in the list.
    EXPECT_EQ(book_.Rename(IndexOf("Albany, NY"), "cairo, egypt", "Egypt"), -1);
    EXPECT_EQ(book_.Rename(4, "Elsewhere", "Region"), -1); // no such index
    EXPECT_EQ(book_.Count(), 4);
    // The region was part of the refused call too; it must not have been taken over by itself.
    EXPECT_STREQ(book_.At(IndexOf("Albany, NY"))->Region, "Region");
    EXPECT_EQ(ZoneOf("Albany, NY"), "America/New_York");
    EXPECT_EQ(ZoneOf("Cairo, Egypt"), "");
    EXPECT_TRUE(heard_.lines.empty());
}

TEST_F(LocationBookTest, ADeletionDropsTheFactsAndANewRecordStartsWithout) {
    book_.Link(IndexOf("Cairo, Egypt"), "Africa/Cairo");
    ASSERT_TRUE(book_.Remove(IndexOf("Cairo, Egypt")));
    EXPECT_EQ(heard_.lines, std::vector<std::string>{"removed Cairo, Egypt/Region"});
    EXPECT_EQ(book_.LinkCount(), 0);
    EXPECT_TRUE(book_.Links().empty());
    // The same name again, very likely in the record's old place of memory.
    const int again = book_.Add(Record("Cairo, Egypt"));
    ASSERT_GE(again, 0);
    EXPECT_EQ(book_.FactsAt(again).zone, "");
    // Count() is one past the last index and -1 is what a failed search gives here; both are
    // refused without a word to the watcher.
    EXPECT_FALSE(book_.Remove(book_.Count()));
    EXPECT_FALSE(book_.Remove(-1));
    EXPECT_EQ(heard_.lines.size(), 1u);
}

TEST_F(LocationBookTest, AddsAtTheSortedPlaceWithItsFactsAndGrowsAFullList) {
    // A list as a file may give it: full, no growth step.
    auto tight = std::make_unique<TLocationCollection>(1, 0);
    ASSERT_TRUE(tight->Insert(Record("Only")));
    LocationBook book(std::move(tight));
    // The list holds one record and has a growth step of 0, so Add must make room itself. Alpha
    // sorts before Only and lands at 0, pushing Only to 1.
    EXPECT_EQ(book.Add(Record("Alpha"), PlaceFacts{"Europe/London"}), 0);
    EXPECT_EQ(book.Count(), 2);
    EXPECT_STREQ(book.FollowedZone(*book.At(0)), "Europe/London");
    // No zone is a null pointer here, while FactsAt gives an empty string for the same state.
    EXPECT_EQ(book.FollowedZone(*book.At(1)), nullptr);
    EXPECT_EQ(book.Add(Record("ALPHA"), PlaceFacts{"Asia/Tokyo"}), -1); // the name is taken
    // Still only the first Alpha's link: the facts passed with the refused record were not stored.
    EXPECT_EQ(book.LinkCount(), 1);
    // A book without a list answers with -1, 0 and null instead of needing one first.
    LocationBook none;
    EXPECT_EQ(none.Add(Record("Alpha")), -1);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.At(0), nullptr);
}

TEST_F(LocationBookTest, LinksAreSetByTheRecordsOwnSpellingAndReplacedWhole) {
    book_.Link(IndexOf("Denver, CO"), "America/Denver");
    // Returns how many links found their location: here 1 of 4. Name and region must both match
    // exactly, stricter than the check for a taken name, which ignores letter case.
    const int following = book_.SetLinks({
        {"Albany, NY", "Region", "America/New_York"},
        {"BOMBAY, INDIA", "Region", "Asia/Kolkata"}, // another spelling names none
        {"Cairo, Egypt", "Egypt", "Africa/Cairo"},   // another region names none
        {"Nowhere", "Region", "Asia/Tokyo"},
    });
    EXPECT_EQ(following, 1);
    EXPECT_EQ(ZoneOf("Albany, NY"), "America/New_York");
    EXPECT_EQ(ZoneOf("Bombay, India"), "");
    EXPECT_EQ(ZoneOf("Cairo, Egypt"), "");
    EXPECT_EQ(ZoneOf("Denver, CO"), ""); // the links before are gone
    EXPECT_TRUE(book_.Link(IndexOf("Denver, CO"), "America/Denver"));
    // An empty zone unlinks and still counts as success; false is for an index outside the list,
    // as with 9 below.
    EXPECT_TRUE(book_.Link(IndexOf("Albany, NY"), ""));
    EXPECT_FALSE(book_.Link(9, "Asia/Tokyo"));
    const std::vector<ZoneLink> links = book_.Links();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].name, "Denver, CO");
}

// A place goes wherever its location goes: a rename, another region, a new
// link; a deletion takes it away.
TEST_F(LocationBookTest, APlaceFollowsEveryEditOfItsLocation) {
    // The zone is left empty, so `cairo` is also what must remain once the link is taken away
    // again.
    PlaceFacts cairo;
    cairo.gazetteerId = 360630;
    cairo.located = true;
    cairo.latitude = 30.06;
    cairo.longitude = 31.25;
    cairo.country = "EG";
    ASSERT_TRUE(book_.SetFacts(IndexOf("Cairo, Egypt"), cairo));
    ASSERT_GE(book_.Rename(IndexOf("Cairo, Egypt"), "Cairo", "Egypt"), 0);
    ASSERT_TRUE(book_.Link(IndexOf("Cairo"), "Africa/Cairo"));
    PlaceFacts expected = cairo;
    expected.zone = "Africa/Cairo";
    EXPECT_EQ(book_.FactsAt(IndexOf("Cairo")), expected);
    ASSERT_TRUE(book_.Link(IndexOf("Cairo"), "")); // follows none, still there
    EXPECT_EQ(book_.FactsAt(IndexOf("Cairo")), cairo);
    EXPECT_EQ(book_.PlaceCount(), 1);
    // Links set anew leave the place alone.
    book_.SetLinks({{"Albany, NY", "Region", "America/New_York"}});
    EXPECT_EQ(book_.FactsAt(IndexOf("Cairo")), cairo);
    const std::vector<PlaceLine> places = book_.Places();
    // Albany has only a zone and Cairo only a place, yet both get a line, in list order; Bombay
    // and Denver have no facts and get none.
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[1].name, "Cairo");
    ASSERT_TRUE(book_.Remove(IndexOf("Cairo")));
    // Albany still has its link, but a link alone does not count as a place.
    EXPECT_EQ(book_.PlaceCount(), 0);
    EXPECT_GE(book_.Add(Record("Cairo")), 0);
    EXPECT_TRUE(book_.FactsAt(IndexOf("Cairo")).Empty());
}

TEST_F(LocationBookTest, AListInstalledAnewComesWithoutTheFactsOfTheOld) {
    book_.Link(0, "America/New_York");
    auto list = std::make_unique<TLocationCollection>(4, 2);
    list->Insert(Record("Albany, NY"));
    // The new list has an Albany too, yet facts are not matched over by name; whoever installs a
    // list must set its links afterwards.
    book_.Replace(std::move(list));
    EXPECT_EQ(book_.Count(), 1);
    EXPECT_EQ(book_.LinkCount(), 0);
    EXPECT_EQ(ZoneOf("Albany, NY"), "");
    // Three locations vanished with the old list, but a replacement is not reported as removals.
    EXPECT_TRUE(heard_.lines.empty());
    // Taking the list away is allowed, and FactsAt then gives empty facts for any index asked
    // here, such as 0.
    book_.Replace(nullptr);
    EXPECT_EQ(book_.List(), nullptr);
    EXPECT_EQ(book_.FactsAt(0).zone, "");
}

} // namespace
