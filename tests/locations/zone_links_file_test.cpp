// ZONEBOOK.TZ: which locations follow a zone, beside the database.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "locations/builtin_locations.h"
#include "locations/location_book.h"
#include "locations/zone_links_file.h"
#include "platform/zones/system_zones.h"
#include "tests/support/fixture_zones.h"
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
        book_.SetPlaces(load.places);
        return load;
    }
    // The links file's lines after the one that names its database.
    std::string Lines() const {
        const std::string text = dir_.Read("ZONEBOOK.TZ");
        EXPECT_EQ(text.rfind("#database ", 0), 0u) << text;
        return text.substr(text.find('\n') + 1);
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

// The suite's zone data has some 35 zones: rows mapped to others (Calgary's
// America/Edmonton) follow none, as a load of the links file would leave them.
TEST_F(ZoneLinksFileTest, WithoutTheFileTheShippedRowsFollowTheirMappedZone) {
    // The user's own shift: no longer as shipped.
    Change("Pensacola, FL", [](TLocation& l) { l.DSTShift = 2; });
    const ZoneLinksLoad load = Load(database_);
    EXPECT_FALSE(load.present);
    EXPECT_FALSE(load.read.HasError());
    EXPECT_GT(load.followed, 200);
    EXPECT_EQ(book_.LinkCount(), load.followed);
    EXPECT_STREQ(Followed("Albany, NY"), "America/New_York");
    EXPECT_STREQ(Followed("Bombay, India"), "Asia/Kolkata");
    EXPECT_STREQ(Followed("Albany, GA"), "America/New_York");
    EXPECT_EQ(Followed("Pensacola, FL"), nullptr);
    EXPECT_EQ(Followed("Calgary, AB"), nullptr);
    EXPECT_EQ(ZoneLinksNotice(load, "ZONEBOOK.TZ"), "");

    // Without zone data there is nothing to refuse a zone: every row follows.
    {
        ScopedZoneDirectory none(dir_.Path() + "/no-zone-data");
        EXPECT_GT(Load(database_).followed, load.followed);
        EXPECT_STREQ(Followed("Calgary, AB"), "America/Edmonton");
    }
}

// Rows left to follow when asked: a load links none, and each row asked for
// then follows what the whole list's following gives it, with the suite's zone
// data and without any: shipped rows their zone, an edited row, a row whose
// zone the data lacks and a location of the user's own nothing.
TEST_F(ZoneLinksFileTest, ARowAskedForFollowsAsTheWholeListWould) {
    for (const bool zoneData : {true, false}) {
        std::optional<ScopedZoneDirectory> none;
        if (!zoneData)
            none.emplace(dir_.Path() + "/no-zone-data");
        LocationBook whole{MakeBuiltinLocations()};
        LocationBook asked{MakeBuiltinLocations()};
        for (LocationBook* b : {&whole, &asked}) {
            TLocation pensacola = *b->At(IndexOf("Pensacola, FL"));
            pensacola.DSTShift = 2; // the user's own shift: no longer as shipped
            ASSERT_GE(b->Change(IndexOf("Pensacola, FL"), pensacola), 0);
            ASSERT_GE(b->Add(std::make_unique<TLocation>("Zz Own Place", -5.0, 0, 0, 1.0, 0.0, 0, 0,
                                                         0, 0, 0, 0, 0.0, "Home", "1")),
                      0);
        }
        FollowShippedRows(whole);
        const ZoneLinksLoad load =
            InstallZoneLinks(database_, asked, DatabaseUse::Reading, ShippedRows::WhenAsked);
        EXPECT_TRUE(load.shippedWhenAsked);
        EXPECT_EQ(load.followed, 0);
        EXPECT_EQ(asked.LinkCount(), 0);
        int followed = 0;
        for (int i = 0; i < asked.Count(); ++i) {
            const char* wholeZone = whole.FollowedZone(*whole.At(i));
            EXPECT_EQ(FollowShippedRow(asked, i), wholeZone != nullptr) << asked.At(i)->Name;
            const char* askedZone = asked.FollowedZone(*asked.At(i));
            EXPECT_EQ(std::string(askedZone ? askedZone : "-"),
                      std::string(wholeZone ? wholeZone : "-"))
                << asked.At(i)->Name << (zoneData ? "" : ", no zone data");
            followed += wholeZone ? 1 : 0;
        }
        EXPECT_GT(followed, 200);
        EXPECT_EQ(asked.LinkCount(), whole.LinkCount());
        int own = 0;
        ASSERT_TRUE(asked.List()->Search("Zz Own Place", own));
        EXPECT_EQ(asked.FollowedZone(*asked.At(own)), nullptr);
        EXPECT_EQ(asked.FollowedZone(*asked.At(IndexOf("Pensacola, FL"))), nullptr);
        EXPECT_STREQ(asked.FollowedZone(*asked.At(IndexOf("Calgary, AB"))),
                     zoneData ? nullptr : whole.FollowedZone(*whole.At(IndexOf("Calgary, AB"))));
        EXPECT_FALSE(FollowShippedRow(asked, asked.Count()));
    }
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
    // The first line names the database; no file is there, so it names nothing.
    EXPECT_EQ(dir_.Read("ZONEBOOK.TZ").rfind("#database 0 0000000000000000\n", 0), 0u);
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

// Lines in any order: a location's last line wins, a name spelled in other
// capitals than the record's among them.
TEST_F(ZoneLinksFileTest, TheLastLineOfALocationWinsInAnyOrder) {
    dir_.Write("ZONEBOOK.TZ", "Bombay, India\tIndia\tAsia/Tokyo\n"
                              "Albany, NY\tNew York\tAmerica/New_York\n"
                              "ALBANY, NY\tNew York\tAmerica/Chicago\n"
                              "Bombay, India\tIndia\tAsia/Kolkata\n"
                              "Adelaide, Austl.\tAustralia\tAustralia/Adelaide\n");
    const ZoneLinksLoad load = Load(database_);
    EXPECT_EQ(load.skipped, 2); // the two lines that later lines name again
    EXPECT_EQ(load.namedAgain, 2);
    EXPECT_EQ(load.followed, 3);
    EXPECT_EQ(book_.LinkCount(), 3);
    EXPECT_STREQ(Followed("Bombay, India"), "Asia/Kolkata");
    EXPECT_STREQ(Followed("Albany, NY"), "America/Chicago");
    EXPECT_STREQ(Followed("Adelaide, Austl."), "Australia/Adelaide");
    // Saved, they come back in the list's order, one line each.
    const Result saved = SaveZoneLinks(database_, book_);
    ASSERT_FALSE(saved.HasError()) << saved.ErrorString();
    const std::string text = dir_.Read("ZONEBOOK.TZ");
    EXPECT_EQ(text.substr(text.find('\n') + 1), "Adelaide, Austl.\tAustralia\tAustralia/Adelaide\n"
                                                "Albany, NY\tNew York\tAmerica/Chicago\n"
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
        EXPECT_GT(load.followed, 200) << c.name; // as for a database without a links file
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

// Line ends of every kind are line ends: LF, CR LF, and CR alone (a file that
// came through an old editor), and a last line without one.
TEST_F(ZoneLinksFileTest, EveryKindOfLineEndEndsALine) {
    const std::string lines[] = {
        "#database 1 0000000000000001", "Albany, NY\tNew York\tAmerica/New_York",
        "Bombay, India\tIndia\tAsia/Kolkata", "Adelaide, Austl.\tAustralia\tAustralia/Adelaide"};
    for (const char* end : {"\n", "\r\n", "\r"}) {
        std::string text;
        for (const std::string& line : lines)
            text += line + end;
        for (const std::string& file : {text, text.substr(0, text.size() - std::strlen(end))}) {
            dir_.Write("ZONEBOOK.TZ", file);
            const ZoneLinksLoad load = Load(database_);
            EXPECT_EQ(load.followed, 3) << ::testing::PrintToString(file);
            EXPECT_EQ(load.skipped, 0) << ::testing::PrintToString(file);
            EXPECT_STREQ(Followed("Adelaide, Austl."), "Australia/Adelaide");
        }
    }
}

// A file of the format before the database's line, and one that an older
// reader is given: each reads the other's file.
TEST_F(ZoneLinksFileTest, TheDatabaseLineIsNoLinkToAReaderOfEitherFormat) {
    dir_.Write("ZONEBOOK.TZ", "Albany, NY\tNew York\tAmerica/New_York\n");
    ZoneLinksLoad load = Load(database_);
    EXPECT_EQ(load.followed, 1);
    EXPECT_EQ(load.database, ZoneLinksLoad::Database::Unsaid);
    EXPECT_EQ(ZoneLinksNotice(load, "ZONEBOOK.TZ"), "");

    ASSERT_FALSE(SaveZoneLinks(database_, book_).HasError());
    const std::string text = dir_.Read("ZONEBOOK.TZ");
    const std::string first = text.substr(0, text.find('\n'));
    // An older reader takes a line as a link only with exactly two tabs.
    EXPECT_EQ(first.find('\t'), std::string::npos) << first;
    load = Load(database_);
    EXPECT_EQ(load.followed, 1);
    EXPECT_EQ(load.skipped, 0);
}

// A line naming its location in other capitals applies to that location, and a
// save writes it under the location's own name and region.
TEST_F(ZoneLinksFileTest, NamesDifferingInCaseApplyToTheirLocation) {
    dir_.Write("ZONEBOOK.TZ", "ALBANY, ny\tNew York\tAmerica/Chicago\n"
                              "Bombay, India\tINDIA\tAsia/Tokyo\n"
                              "Adelaide, Austl.\tAustralia\tAustralia/Adelaide\n");
    const ZoneLinksLoad load = Load(database_);
    EXPECT_EQ(load.followed, 3);
    EXPECT_EQ(book_.LinkCount(), 3);
    EXPECT_EQ(load.caseDiffers, 2);
    EXPECT_EQ(load.skipped, 0);
    EXPECT_STREQ(Followed("Albany, NY"), "America/Chicago");
    EXPECT_STREQ(Followed("Bombay, India"), "Asia/Tokyo");
    EXPECT_EQ(ZoneLinksNotice(load, "ZONEBOOK.TZ"),
              "ZONEBOOK.TZ: 2 lines name their locations in other capitals; their links were "
              "applied to them.");
    ASSERT_FALSE(SaveZoneLinks(database_, book_).HasError());
    const std::string saved = dir_.Read("ZONEBOOK.TZ");
    EXPECT_NE(saved.find("\nAlbany, NY\tNew York\tAmerica/Chicago\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nBombay, India\tIndia\tAsia/Tokyo\n"), std::string::npos) << saved;
}

// Every kind of line that is not used is counted and told in one notice.
TEST_F(ZoneLinksFileTest, LinesNotUsedAreToldInOneNotice) {
    const struct {
        const char* what;
        std::string text;
        const char* notice;
    } cases[] = {
        {"junk", "just junk\nAlbany, NY\tNew York\n",
         "ZONEBOOK.TZ: 2 lines were not used (2 are no zone links); the next save keeps the "
         "file as ZONEBOOK.TZ.BAK."},
        {"an unknown zone", "Albany, NY\tNew York\tNowhere/Atlantis\n",
         "ZONEBOOK.TZ: 1 line was not used (1 names a zone the zone data does not have "
         "(Nowhere/Atlantis)); the next save keeps the file as ZONEBOOK.TZ.BAK."},
        {"no location", "No Such Place\tNowhere\tAsia/Tokyo\nAlbany, NY\tGeorgia\tAsia/Tokyo\n",
         "ZONEBOOK.TZ: 2 lines were not used (2 name no location of the list); the next save "
         "keeps the file as ZONEBOOK.TZ.BAK."},
        {"named again", "Albany, NY\tNew York\tAsia/Tokyo\nAlbany, NY\tNew York\tEurope/London\n",
         "ZONEBOOK.TZ: 1 line was not used (1 names a location that a later line names "
         "again); the next save keeps the file as ZONEBOOK.TZ.BAK."},
        {"all kinds and a capital",
         "x\nALBANY, NY\tNew York\tAsia/Tokyo\nBombay, India\tIndia\tNo/Such\nZ\tZ\tAsia/Tokyo\n",
         "ZONEBOOK.TZ: 3 lines were not used (1 is no zone link, 1 names a zone the zone data "
         "does not have (No/Such), 1 names no location of the list); the next save keeps the "
         "file as ZONEBOOK.TZ.BAK. 1 line names its location in other capitals; its link was "
         "applied to it."},
    };
    for (const auto& c : cases) {
        dir_.Write("ZONEBOOK.TZ", c.text);
        const ZoneLinksLoad load = Load(database_);
        EXPECT_EQ(ZoneLinksNotice(load, "ZONEBOOK.TZ"), c.notice) << c.what;
    }
    // The last line naming a location decides, even for a zone that is not there.
    dir_.Write("ZONEBOOK.TZ", "Albany, NY\tNew York\tAsia/Tokyo\nAlbany, NY\tNew York\tNo/Such\n");
    EXPECT_EQ(Load(database_).followed, 0);
}

// A file of 120,000 lines naming zones that are not there costs no zone check
// for a line whose location is not in the list, and one for each location named.
TEST_F(ZoneLinksFileTest, ZonesAreCheckedOncePerLocationNamed) {
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "Place " + std::to_string(i) + "\tNowhere\tNo/Zone" + std::to_string(i) + "\n";
    for (int i = 0; i < 10000; ++i)
        text += "Albany, NY\tNew York\tNo/Zone" + std::to_string(i) + "\n";
    for (int i = 0; i < 10000; ++i)
        text += std::string(book_.At(i % 300)->Name) + "\t" + book_.At(i % 300)->Region +
                "\tAsia/Tokyo\n";
    int checks = 0;
    const ZoneKnown counting = [&checks](std::string_view zone) {
        ++checks;
        return zone == "Asia/Tokyo";
    };
    const ZoneLinksLoad load = ReadZoneLinksText(text, *book_.List(), counting);
    EXPECT_EQ(load.noLocation, 100000);
    EXPECT_EQ(load.followed, 300);
    EXPECT_LE(checks, 301);

    // The system's check asks the zone data once for each distinct zone.
    const ZoneKnown system = SystemZoneCheck();
    ASSERT_TRUE(system);
    EXPECT_TRUE(system("Asia/Tokyo"));
    EXPECT_FALSE(system("No/Zone1"));
    EXPECT_FALSE(system("../zone.tab"));
    EXPECT_TRUE(system("Asia/Tokyo"));
}

// A location's place: the gazetteer id, latitude and longitude and country
// after the zone, each column empty where the fact is unknown.
TEST_F(ZoneLinksFileTest, PlacesGoInFourMoreColumnsAndComeBack) {
    book_.SetPlaces({});
    PlaceFacts jersey;
    jersey.zone = "Europe/London";
    jersey.gazetteerId = 3042287;
    jersey.located = true;
    jersey.latitude = 49.18333;
    jersey.longitude = -2.1;
    jersey.country = "JE";
    ASSERT_TRUE(book_.SetFacts(IndexOf("Jersey, U.K."), jersey));
    PlaceFacts placeOnly; // a place, following no zone
    placeOnly.located = true;
    placeOnly.latitude = -12.19;
    placeOnly.longitude = 96.83;
    ASSERT_TRUE(book_.SetFacts(IndexOf("Cocos Is., Austl."), placeOnly));
    book_.Link(IndexOf("Albany, NY"), "America/New_York"); // a link alone: three columns
    ASSERT_FALSE(SaveZoneLinks(database_, book_).HasError());
    EXPECT_EQ(Lines(), "Albany, NY\tNew York\tAmerica/New_York\n"
                       "Cocos Is., Austl.\tAustralia\t\t\t-12.19000\t96.83000\t\n"
                       "Jersey, U.K.\tUnited Kingdom\tEurope/London\t3042287\t49.18333\t-2."
                       "10000\tJE\n");
    book_.SetPlaces({});
    const ZoneLinksLoad load = Load(database_);
    EXPECT_EQ(load.skipped, 0);
    EXPECT_EQ(load.followed, 2);
    EXPECT_EQ(load.placed, 2);
    EXPECT_EQ(ZoneLinksNotice(load, "ZONEBOOK.TZ"), "");
    EXPECT_EQ(book_.FactsAt(IndexOf("Jersey, U.K.")), jersey);
    EXPECT_EQ(book_.FactsAt(IndexOf("Cocos Is., Austl.")), placeOnly);
    EXPECT_EQ(book_.PlaceCount(), 2);
    EXPECT_FALSE(book_.FactsAt(IndexOf("Albany, NY")).HasPlace());
}

// A later program's columns stay with their location through a rename and a
// save; a file of three columns reads as before.
TEST_F(ZoneLinksFileTest, ColumnsOfALaterProgramAreKeptThroughASave) {
    dir_.Write("ZONEBOOK.TZ", "Albany, NY\tNew York\tAmerica/New_York\n"
                              "Bombay, India\tIndia\tAsia/Kolkata\t1275339\t19.07283\t72.88261\tIN"
                              "\tlater\t\tcolumns\n");
    const ZoneLinksLoad load = Load(database_);
    EXPECT_EQ(load.skipped, 0);
    EXPECT_EQ(load.followed, 2);
    EXPECT_EQ(book_.FactsAt(IndexOf("Bombay, India")).laterColumns, "later\t\tcolumns");
    ASSERT_GE(book_.Rename(IndexOf("Bombay, India"), "Mumbai, India", "Maharashtra"), 0);
    ASSERT_FALSE(SaveZoneLinks(database_, book_).HasError());
    EXPECT_EQ(Lines(), "Albany, NY\tNew York\tAmerica/New_York\n"
                       "Mumbai, India\tMaharashtra\tAsia/Kolkata\t1275339\t19.07283\t72.88261\tIN"
                       "\tlater\t\tcolumns\n");
}

// A column that holds no fact of its kind is read as empty and the line stands;
// a line of four to six columns is no line of any version.
TEST_F(ZoneLinksFileTest, PlaceColumnsWithoutAFactReadAsEmpty) {
    const struct {
        const char* columns; // after "Bombay, India\tIndia\tAsia/Kolkata\t"
        bool read;
        std::uint32_t id;
        bool located;
        const char* country;
    } cases[] = {
        {"1275339\t19.07\t72.88\tIN", true, 1275339, true, "IN"},
        {"x\t19.07\t72.88\tIN", true, 0, true, "IN"},
        {"99999999999\t19.07\t72.88\tIN", true, 0, true, "IN"},
        {"1\t91\t72.88\tIN", true, 1, false, "IN"},
        {"1\t19.07\t-180.5\tIN", true, 1, false, "IN"},
        {"1\t19,07\t72.88\tIN", true, 1, false, "IN"},
        {"1\tnan\t72.88\tIN", true, 1, false, "IN"},
        {"1\t19.07\t\tIN", true, 1, false, "IN"},
        {"1\t19.07\t72.88\tind", true, 1, true, ""},
        {"1\t19.07\t72.88\tin", true, 1, true, ""},
        {"1\t19.07", false, 0, false, ""},
        {"1\t19.07\t72.88", false, 0, false, ""},
    };
    for (const auto& c : cases) {
        dir_.Write("ZONEBOOK.TZ",
                   std::string("Bombay, India\tIndia\tAsia/Kolkata\t") + c.columns + "\n");
        book_.SetPlaces({});
        const ZoneLinksLoad load = Load(database_);
        EXPECT_EQ(load.skipped, c.read ? 0 : 1) << c.columns;
        EXPECT_EQ(load.notLinks, c.read ? 0 : 1) << c.columns;
        const PlaceFacts& f = book_.FactsAt(IndexOf("Bombay, India"));
        EXPECT_EQ(f.zone, c.read ? "Asia/Kolkata" : "") << c.columns;
        EXPECT_EQ(f.gazetteerId, c.id) << c.columns;
        EXPECT_EQ(f.located, c.located) << c.columns;
        EXPECT_EQ(f.country, c.country) << c.columns;
    }
}

TEST(ZoneLinksPath, BesideTheDatabase) {
    EXPECT_EQ(ZoneLinksPath("ZONEBOOK.DTA"), "ZONEBOOK.TZ");
    EXPECT_EQ(ZoneLinksPath("/d/x.y/ZONEBOOK.DTA"), "/d/x.y/ZONEBOOK.TZ");
    EXPECT_EQ(ZoneLinksPath("/d/x.y/BOOK"), "/d/x.y/BOOK.TZ");
    EXPECT_EQ(PendingZoneLinksPath("/d/ZONEBOOK.DTA"), "/d/ZONEBOOK.TZ.NEW");
    EXPECT_EQ(ZoneLinksBackupPath("ZONEBOOK.DTA"), "ZONEBOOK.TZ.BAK");
}

} // namespace
