// ZONEBOOK.TZ: which locations follow a zone, beside the database.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "locations/builtin_locations.h"
#include "locations/location_book.h"
#include "locations/zone_links_file.h"
#include "platform/zones/system_zones.h"
#include "tests/support/scratch_dir.h"

namespace {

class ZoneLinksFileTest : public ::testing::Test {
  protected:
    void SetUp() override { database_ = dir_.File("ZONEBOOK.DTA"); }
    int IndexOf(const char* name) const {
        int at = 0;
        EXPECT_TRUE(book_.List()->Search(name, at)) << name;
        return at;
    }
    const TLocation& Named(const char* name) const { return *book_.At(IndexOf(name)); }
    const char* Followed(const char* name) const { return book_.FollowedZone(Named(name)); }
    // The book takes the links read for its list.
    ZoneLinksLoad Load(const std::string& database) {
        ZoneLinksLoad load = LoadZoneLinks(database, *book_.List());
        book_.SetLinks(load.links);
        return load;
    }
    // Record `name` changed by `change`, through the book.
    void Change(const char* name, void (*change)(TLocation&)) {
        TLocation l = Named(name);
        change(l);
        ASSERT_EQ(book_.Change(IndexOf(name), l), IndexOf(name));
    }
    ScratchDir dir_;
    std::string database_;
    LocationBook book_{MakeBuiltinLocations()};
};

TEST_F(ZoneLinksFileTest, WithoutTheFileTheShippedRowsFollowTheirMappedZone) {
    // The user's own shift: no longer as shipped.
    Change("Pensacola, FL", [](TLocation& l) { l.DSTShift = 2; });
    const ZoneLinksLoad load = Load(database_);
    EXPECT_FALSE(load.present);
    EXPECT_FALSE(load.read.HasError());
    EXPECT_GT(load.followed, 300);
    EXPECT_EQ(book_.LinkCount(), load.followed);
    EXPECT_STREQ(Followed("Albany, NY"), "America/New_York");
    EXPECT_STREQ(Followed("Bombay, India"), "Asia/Kolkata");
    EXPECT_STREQ(Followed("Albany, GA"), "America/New_York");
    EXPECT_EQ(Followed("Pensacola, FL"), nullptr);
}

TEST_F(ZoneLinksFileTest, ASaveAndALoadKeepTheLinksAndTheChoicesToFollowNone) {
    book_.Link(IndexOf("Albany, GA"), "America/New_York");
    book_.Link(IndexOf("Bombay, India"), "Asia/Kolkata");
    book_.Link(IndexOf("Pensacola, FL"), "America/Chicago");
    const int followed = book_.LinkCount();
    // The user's choice to follow nothing is kept too: no line, and a file there.
    const Result saved = SaveZoneLinks(database_, book_);
    ASSERT_FALSE(saved.HasError()) << saved.ErrorString();
    EXPECT_NE(dir_.Read("ZONEBOOK.TZ").find("Pensacola, FL\tFlorida\tAmerica/Chicago\n"),
              std::string::npos);
    book_.SetLinks({});
    const ZoneLinksLoad load = Load(database_);
    EXPECT_TRUE(load.present);
    EXPECT_EQ(load.skipped, 0);
    EXPECT_EQ(load.followed, followed);
    EXPECT_EQ(book_.LinkCount(), followed);
    EXPECT_EQ(Followed("Albany, NY"), nullptr);
    EXPECT_STREQ(Followed("Pensacola, FL"), "America/Chicago");
}

TEST_F(ZoneLinksFileTest, BadLinesAreSkippedAndCounted) {
    dir_.Write("ZONEBOOK.TZ",
               std::string("Albany, NY\tNew York\tAmerica/New_York\n"
                           "Bombay, India\tIndia\tNowhere/Atlantis\n"    // unknown zone
                           "Bombay, India\tIndia\t../../../etc/passwd\n" // not a zone name
                           "No Such Place\tNowhere\tAsia/Tokyo\n"        // no location
                           "Albany, NY\tGeorgia\tAmerica/New_York\n"     // wrong region
                           "just junk\n"
                           "\x01\x02\x03\tx\tAsia/Tokyo\n" +
                           std::string(200, 'x') +
                           "\tx\tAsia/Tokyo\r\n"
                           "Bombay, India\tIndia\tAsia/Kolkata\r\n"));
    const ZoneLinksLoad load = Load(database_);
    EXPECT_TRUE(load.present);
    EXPECT_EQ(load.skipped, 7);
    EXPECT_EQ(load.followed, 2);
    EXPECT_STREQ(Followed("Bombay, India"), "Asia/Kolkata");
    EXPECT_EQ(Followed("Albany, GA"), nullptr);
}

// Lines in any order: a location's last line wins, and a name spelled otherwise
// than the record is counted as read but makes no location follow it.
TEST_F(ZoneLinksFileTest, TheLastLineOfALocationWinsInAnyOrder) {
    dir_.Write("ZONEBOOK.TZ", "Bombay, India\tIndia\tAsia/Tokyo\n"
                              "Albany, NY\tNew York\tAmerica/New_York\n"
                              "ALBANY, NY\tNew York\tAmerica/Chicago\n"
                              "Bombay, India\tIndia\tAsia/Kolkata\n"
                              "Adelaide, Austl.\tAustralia\tAustralia/Adelaide\n");
    const ZoneLinksLoad load = Load(database_);
    EXPECT_EQ(load.skipped, 0);
    EXPECT_EQ(load.followed, 4);
    EXPECT_EQ(book_.LinkCount(), 3);
    EXPECT_STREQ(Followed("Bombay, India"), "Asia/Kolkata");
    EXPECT_STREQ(Followed("Albany, NY"), "America/New_York");
    EXPECT_STREQ(Followed("Adelaide, Austl."), "Australia/Adelaide");
    // Saved, they come back in the list's order, one line each.
    const Result saved = SaveZoneLinks(database_, book_);
    ASSERT_FALSE(saved.HasError()) << saved.ErrorString();
    EXPECT_EQ(dir_.Read("ZONEBOOK.TZ"), "Adelaide, Austl.\tAustralia\tAustralia/Adelaide\n"
                                        "Albany, NY\tNew York\tAmerica/New_York\n"
                                        "Bombay, India\tIndia\tAsia/Kolkata\n");
}

TEST_F(ZoneLinksFileTest, SpecialFilesAreTreatedAsMissing) {
    const struct {
        const char* name;
        bool (*make)(const std::string& path);
    } cases[] = {
        {"a FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }},
        {"a link to /dev/zero",
         [](const std::string& p) { return symlink("/dev/zero", p.c_str()) == 0; }},
        {"a directory", [](const std::string& p) { return mkdir(p.c_str(), 0700) == 0; }},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        const std::string db = dir.File("ZONEBOOK.DTA");
        ASSERT_TRUE(c.make(dir.File("ZONEBOOK.TZ"))) << c.name;
        const ZoneLinksLoad load = Load(db);
        EXPECT_FALSE(load.present) << c.name;
        EXPECT_TRUE(load.read.HasError()) << c.name;
        EXPECT_EQ(load.read.ErrorString(),
                  "Cannot read " + dir.File("ZONEBOOK.TZ") + ": " + load.read.Cause())
            << c.name;
        EXPECT_GT(load.followed, 300) << c.name; // as for a database without a links file
    }
}

TEST_F(ZoneLinksFileTest, ASaveRefreshesTheStoredRulesOfFollowingLocations) {
    FollowShippedRows(book_);
    // 25 December 2026 12:00 UTC: the coming 12 months keep the rule of 2007.
    EXPECT_GT(RefreshFollowedRules(book_, 1798200000), 0);
    const TLocation& albany = Named("Albany, NY");
    EXPECT_EQ(albany.BeginOrder, 2);
    EXPECT_EQ(albany.BeginMonth, 3);
    EXPECT_EQ(albany.EndOrder, 1);
    EXPECT_EQ(albany.EndMonth, 11);
    EXPECT_STREQ(Followed("Albany, NY"), "America/New_York"); // the link stays
    // A row that follows nothing keeps its rule.
    book_.Link(IndexOf("Albany, GA"), "");
    Change("Albany, GA", [](TLocation& l) { l.BeginMonth = 4; });
    RefreshFollowedRules(book_, 1798200000);
    EXPECT_EQ(Named("Albany, GA").BeginMonth, 4);
}

TEST(ZoneLinksPath, BesideTheDatabase) {
    EXPECT_EQ(ZoneLinksPath("ZONEBOOK.DTA"), "ZONEBOOK.TZ");
    EXPECT_EQ(ZoneLinksPath("/d/x.y/ZONEBOOK.DTA"), "/d/x.y/ZONEBOOK.TZ");
    EXPECT_EQ(ZoneLinksPath("/d/x.y/BOOK"), "/d/x.y/BOOK.TZ");
}

} // namespace
