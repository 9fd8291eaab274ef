// The first start's list on the suite's own data, and on the machine's where
// it has a gazetteer: rows with a place, principal places, each place once.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "locations/builtin_locations.h"
#include "locations/first_start_places.h"
#include "locations/zone_links_file.h"
#include "locations/zone_update.h"
#include "platform/zones/system_zones.h"
#include "tests/support/fixture_gazetteer.h"
#include "tests/support/fixture_zones.h"

namespace {

int IndexOf(const TLocationCollection& list, const char* name) {
    int at = 0;
    return list.Search(name, at) ? at : -1;
}

TEST(FirstStartPlaces, RowsLearnTheirPlaceAndThePrincipalPlacesComeOnce) {
    FixtureZones zones;
    const FirstStartList made = MakeFirstStartList();
    ASSERT_NE(made.list, nullptr);
    EXPECT_EQ(made.list->Count(), 340 + made.principal);
    // Rows: Albany, NY is the gazetteer's Albany, New York; St. John's, NF the
    // gazetteer's by its province's first word; Godthaab the rows' own Nuuk.
    std::set<std::uint32_t> ids;
    for (const PlaceLine& line : made.places) {
        if (line.facts.gazetteerId != 0) {
            EXPECT_TRUE(ids.insert(line.facts.gazetteerId).second) << line.name << " twice";
        }
        if (line.name == "Albany, NY") {
            EXPECT_EQ(line.facts.gazetteerId, 900062u);
        }
        if (line.name == "Albany, GA") {
            EXPECT_EQ(line.facts.gazetteerId, 900063u);
        }
        if (line.name == "St. John's, NF") {
            EXPECT_EQ(line.facts.gazetteerId, 900017u);
        }
        // The part after the comma abbreviates the province or the district.
        if (line.name == "Ottawa, ON") {
            EXPECT_EQ(line.facts.gazetteerId, 900080u);
        }
        if (line.name == "Washington, D.C.") {
            EXPECT_EQ(line.facts.gazetteerId, 900082u);
        }
        if (line.name == "Godthaab, Grnld.") {
            EXPECT_TRUE(line.facts.located);
        }
        if (line.name == "Alabama") { // a state is no one place
            EXPECT_FALSE(line.facts.HasPlace());
        }
    }
    EXPECT_GT(made.rowsPlaced, 10);
    // The principal places of the suite's data, named by the rule; the rows'
    // places and zones whose data the suite lacks keep others out.
    const struct {
        const char* name;
        bool listed;
    } cases[] = {
        {"London", true},      {"Tokyo", true},       {"Buenos Aires", true}, {"Troll", true},
        {"Lord Howe", true},   {"Kiritimati", true},  {"Eucla", true},        {"Harare", true},
        {"Ottawa", false},     {"Washington", false}, {"Moscow", false},      {"Rome", false},
        {"St. John's", false}, {"Nuuk", false},       {"Albany", false},      {"Tabwakea", false},
        {"Adelaide", false},   {"Birmingham", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndexOf(*made.list, c.name) >= 0, c.listed) << c.name;
}

// 2027-01-15 and 2027-07-15, 12:00 UTC: London keeps GMT, then summer time.
constexpr std::int64_t kJanuary = 1800014400;
constexpr std::int64_t kJuly = 1815652800;

// The built-in rows as a first start's window shows them at once.
void ShowBuiltinRows(LocationBook& book) {
    book.Replace(MakeBuiltinLocations());
    FollowShippedRows(book);
}

// What the window takes (the places through their text, as from the process
// that makes them) added to the rows it shows is the first start's list, each
// principal place storing its zone's offset of the moment.
TEST(FirstStartPlaces, AddedToTheRowsTheyMakeTheFirstStartsList) {
    FixtureZones zones;
    const FirstStartList made = MakeFirstStartList();
    ASSERT_NE(made.list, nullptr);
    LocationBook expected(MakeFirstStartList().list);
    expected.SetPlaces(made.places);
    for (const auto& [utc, londonHours] : {std::pair{kJanuary, 0.0}, std::pair{kJuly, 1.0}}) {
        SCOPED_TRACE(utc);
        const std::vector<FirstStartPlace> places = MakeFirstStartPlaces(utc);
        EXPECT_EQ(static_cast<int>(places.size()), made.rowsPlaced + made.principal);
        LocationBook book;
        ShowBuiltinRows(book);
        const FirstStartAdded added =
            AddFirstStartPlaces(book, ParseFirstStartPlaces(FirstStartPlacesText(places)));
        EXPECT_EQ(added.placed, made.rowsPlaced);
        EXPECT_EQ(added.added, made.principal);
        ASSERT_EQ(book.Count(), expected.Count());
        for (int i = 0; i < book.Count(); ++i) {
            const TLocation& got = *book.At(i);
            const TLocation& want = *expected.At(i);
            SCOPED_TRACE(want.Name);
            EXPECT_STREQ(got.Name, want.Name);
            EXPECT_STREQ(got.Region, want.Region);
            EXPECT_STREQ(got.Code, want.Code);
            // Positions as ZONEBOOK.TZ keeps them: to about a metre.
            EXPECT_NEAR(got.PosX, want.PosX, 1e-7);
            EXPECT_NEAR(got.PosY, want.PosY, 1e-7);
            PlaceFacts facts = book.FactsAt(i);
            const PlaceFacts& wanted = expected.FactsAt(i);
            EXPECT_NEAR(facts.latitude, wanted.latitude, 1e-5);
            EXPECT_NEAR(facts.longitude, wanted.longitude, 1e-5);
            facts.latitude = wanted.latitude;
            facts.longitude = wanted.longitude;
            EXPECT_EQ(facts, wanted);
        }
        int london = 0;
        ASSERT_TRUE(book.List()->Search("London", london));
        EXPECT_EQ(book.At(london)->ZoneOffset, londonHours);
        EXPECT_EQ(book.At(london)->BeginMonth, 0); // no rule until the saving close
    }
}

// Lines that do not say a place whole are left out; the rest stand.
TEST(FirstStartPlaces, ATextTakesOnlyWellFormedLines) {
    const std::string facts = "\t2643743\t51.50853\t-0.12574\tGB";
    const struct {
        const char* what;
        std::string line;
        bool taken;
    } cases[] = {
        {"a place to add", "44\t0\tLondon\tUnited Kingdom\tEurope/London" + facts, true},
        {"a row's place", "\t\tLondon, ON\tOntario\tAmerica/Toronto" + facts, true},
        {"a row with an offset", "\t3600\tLondon, ON\tOntario\tAmerica/Toronto" + facts, false},
        {"an offset of words", "44\tone\tLondon\tUnited Kingdom\tEurope/London" + facts, false},
        {"an offset past any zone's", "44\t99999\tLondon\tUnited Kingdom\tEurope/London" + facts,
         false},
        {"a code the record cannot hold",
         "12345678901\t0\tLondon\tUnited Kingdom\tEurope/London" + facts, false},
        {"a control byte in the code", "4\x01\t0\tLondon\tUnited Kingdom\tEurope/London" + facts,
         false},
        {"a place to add that follows no zone", "44\t0\tLondon\tUnited Kingdom\t" + facts, false},
        {"too few columns", "44\t0\tLondon", false},
        {"no place line", "44\t0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<FirstStartPlace> places = ParseFirstStartPlaces(c.line + "\n");
        ASSERT_EQ(places.size(), c.taken ? 1u : 0u);
        if (c.taken) {
            EXPECT_EQ(places[0].line.facts.gazetteerId, 2643743u);
            // The text again gives the same line.
            EXPECT_EQ(FirstStartPlacesText(places), c.line + "\n");
        }
    }
    // One bad line among good ones costs only itself.
    EXPECT_EQ(
        ParseFirstStartPlaces(cases[0].line + "\n" + cases[3].line + "\n" + cases[1].line).size(),
        2u);
}

// A place whose name the list has already, or a row the list lacks, changes
// nothing.
TEST(FirstStartPlaces, AddingLeavesOtherLocationsAlone) {
    FixtureZones zones;
    LocationBook book;
    ShowBuiltinRows(book);
    const int rows = book.Count();
    int albany = 0;
    ASSERT_TRUE(book.List()->Search("Albany, NY", albany));
    const PlaceFacts before = book.FactsAt(albany);
    std::vector<FirstStartPlace> places(3);
    places[0] = {{"Albany, NY", "Elsewhere", {.zone = "Europe/London", .gazetteerId = 1}}};
    places[1] = {{"Nowhere, XX", "Nowhere", {.zone = "Europe/London", .gazetteerId = 2}}};
    places[2] = {{"Albany, NY", "United Kingdom", {.zone = "Europe/London"}}, true, "44", 0};
    const FirstStartAdded added = AddFirstStartPlaces(book, places);
    EXPECT_EQ(added.placed, 0);
    EXPECT_EQ(added.added, 0);
    EXPECT_EQ(book.Count(), rows);
    EXPECT_EQ(book.FactsAt(albany), before);
}

// A list made before (the built-in rows, saved without their places) takes the
// same principal places from Update From System Zones as a first start lists:
// the same names and places, each once.
TEST(FirstStartPlaces, TheUpdateBringsAListMadeBeforeTheSamePlaces) {
    FixtureZones fixture;
    const std::unique_ptr<ZoneSource> zones = OpenSystemZones();
    ASSERT_NE(zones, nullptr);
    LocationBook updated(MakeBuiltinLocations());
    FollowShippedRows(updated);
    ApplyZoneUpdate(PlanComingZoneUpdate(updated, *zones, kJanuary), updated, true, true);
    LocationBook first;
    ShowBuiltinRows(first);
    AddFirstStartPlaces(first, MakeFirstStartPlaces(kJanuary));
    const auto placesOf = [](const LocationBook& book) {
        std::set<std::pair<std::string, std::uint32_t>> places;
        for (int i = 0; i < book.Count(); ++i)
            if (book.FactsAt(i).HasPlace())
                places.insert({book.At(i)->Name, book.FactsAt(i).gazetteerId});
        return places;
    };
    EXPECT_GT(updated.Count(), 340);
    EXPECT_EQ(updated.Count(), first.Count());
    EXPECT_EQ(placesOf(updated), placesOf(first));
}

// The machine's gazetteer and zones: figures for the record, and each place once.
TEST(FirstStartPlaces, OnTheMachinesData) {
    if (!std::filesystem::exists(MachineGazetteerLibrary()))
        GTEST_SKIP() << "no gazetteer installed";
    MachineGazetteer gazetteer;
    MachineZones zones;
    const FirstStartList made = MakeFirstStartList();
    ASSERT_NE(made.list, nullptr);
    std::cout << "built-in rows with a place: " << made.rowsPlaced << " of 340; principal places "
              << made.principal << "\n";
    EXPECT_GT(made.rowsPlaced, 150);
    EXPECT_GT(made.principal, 400);
    for (const char* name : {"London", "Moscow", "Cairo", "Rome", "Singapore", "Chisinau"})
        EXPECT_GE(IndexOf(*made.list, name), 0) << name;
    std::set<std::uint32_t> ids;
    for (const PlaceLine& line : made.places)
        if (line.facts.gazetteerId != 0) {
            EXPECT_TRUE(ids.insert(line.facts.gazetteerId).second) << line.name << " twice";
        }
}

} // namespace
