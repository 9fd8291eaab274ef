// The first start's list on the suite's own data, and on the machine's where
// it has a gazetteer: rows with a place, principal places, each place once.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "locations/first_start_places.h"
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
            EXPECT_EQ(line.facts.gazetteerId, 900038u);
        }
        if (line.name == "Albany, GA") {
            EXPECT_EQ(line.facts.gazetteerId, 900039u);
        }
        if (line.name == "St. John's, NF") {
            EXPECT_EQ(line.facts.gazetteerId, 900017u);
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
        {"London", true},      {"Tokyo", true},      {"Buenos Aires", true}, {"Troll", true},
        {"Lord Howe", true},   {"Kiritimati", true}, {"Eucla", true},        {"Harare", true},
        {"Ottawa", true},      {"Washington", true}, {"Moscow", false},      {"Rome", false},
        {"St. John's", false}, {"Nuuk", false},      {"Albany", false},      {"Tabwakea", false},
        {"Adelaide", false},   {"Birmingham", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IndexOf(*made.list, c.name) >= 0, c.listed) << c.name;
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
