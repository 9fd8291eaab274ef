// The zones beside the gazetteer's cities: the links of the zone data's
// source, the name of a zone's place, and the corrections of cities' zones, on
// facts of their own; then the same on the machine's data, held against the
// machine's zone data.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "platform/zones/city_names.h"
#include "platform/zones/gazetteer.h"
#include "platform/zones/local_zone_place.h"
#include "platform/zones/system_zones.h"
#include "platform/zones/zone_aliases.h"
#include "platform/zones/zone_cities.h"
#include "platform/zones/zone_files.h"
#include "tests/support/fixture_gazetteer.h"
#include "tests/support/fixture_zones.h"

namespace {

TEST(ZoneAliases, LinksOfTheSourceAreFollowedToTheirZone) {
    const ZoneAliases aliases = ZoneAliases::Parse("# tzdata.zi\n"
                                                   "Z Asia/Kolkata 5:30 - IST\n"
                                                   "L Asia/Kolkata Asia/Calcutta\n"
                                                   "Link\tEurope/Kyiv   Europe/Kiev # renamed\n"
                                                   "li Europe/Kiev Europe/Kiev2\r\n"
                                                   "L Etc/A Etc/B\nL Etc/B Etc/A\n" // a loop
                                                   "L Asia/Kolkata\n"               // no name
                                                   "L Asia/Kolkata ../etc/passwd\n"
                                                   "L A B C\n"
                                                   "Lunk Asia/Kolkata Asia/Other\n"
                                                   "R EU 1981 ma - Mar lastSu 1u 1 S\n");
    EXPECT_EQ(aliases.Count(), 5u);
    EXPECT_EQ(aliases.Resolve("Asia/Calcutta"), "Asia/Kolkata");
    EXPECT_EQ(aliases.Resolve("Europe/Kiev"), "Europe/Kyiv");
    EXPECT_EQ(aliases.Resolve("Europe/Kiev2"), "Europe/Kyiv"); // a link to a link
    EXPECT_EQ(aliases.Resolve("Asia/Kolkata"), "Asia/Kolkata");
    EXPECT_EQ(aliases.Resolve("Etc/A"), "Etc/A");
    EXPECT_FALSE(aliases.IsLink("Asia/Other"));
    EXPECT_FALSE(aliases.IsLink("../etc/passwd"));
    // The suite's zone data carries its source beside it.
    EXPECT_EQ(ReadZoneAliases(FixtureZoneDirectory()).Resolve("Asia/Calcutta"), "Asia/Kolkata");
    EXPECT_EQ(ReadZoneAliases("/nonexistent").Count(), 0u);
}

ZoneEntry Zone(const char* id, const char* country, double lat, double lon,
               const char* comment = "") {
    return {id, country, lat, lon, comment};
}

TEST(ZoneCities, AZonesPlaceIsNamedByItsIdOrByTheCommentThatSaysItInFull) {
    const struct {
        ZoneEntry zone;
        const char* name;
    } cases[] = {
        {Zone("Asia/Singapore", "SG", 1.28, 103.85), "Singapore"},
        {Zone("America/Port_of_Spain", "TT", 10.65, -61.52), "Port of Spain"},
        {Zone("Pacific/Kiritimati", "KI", 1.87, -157.33, "Line Islands"), "Kiritimati"},
        {Zone("Australia/Lord_Howe", "AU", -31.55, 159.08, "Lord Howe Island"), "Lord Howe Island"},
        {Zone("Antarctica/DumontDUrville", "AQ", -66.67, 140.02, "Dumont-d'Urville"),
         "Dumont-d'Urville"},
        {Zone("Antarctica/McMurdo", "AQ", -77.83, 166.6, "New Zealand time - McMurdo, South Pole"),
         "McMurdo"},
        {Zone("America/Argentina/Buenos_Aires", "AR", -34.6, -58.45, "Buenos Aires (BA, CF)"),
         "Buenos Aires"},
        {Zone("America/New_York", "US", 40.71, -74.0, "Eastern (most areas)"), "New York"},
        {Zone("Pacific/Easter", "CL", -27.15, -109.43, "Easter Island"), "Easter Island"},
        {Zone("Asia/Easterly", "XX", 0, 0, "Easter Island"), "Easterly"}, // not a word of it
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZonePlaceName(c.zone), c.name) << c.zone.id;
}

// A city of these facts, its key made as the index makes it.
struct Town {
    std::string name, country;
    double lat, lon;
    std::uint32_t zone;
};

struct FixCase {
    const char* what;
    std::vector<Town> towns;
    std::vector<std::string> changes; // "city: zone (why)"
    std::vector<std::string> lacking;
};

std::string WhyText(ZoneFix why) {
    return why == ZoneFix::NamedAfter ? "named after" : why == ZoneFix::Linked ? "link" : "nearest";
}

TEST(ZoneCities, CitiesFollowTheZoneNamedAfterThemOrTheTargetOfALink) {
    // The zone names the cities give, by index.
    const std::vector<std::string> names = {
        "America/Chicago",           // 0
        "America/Indiana/Vincennes", // 1
        "Europe/Paris",              // 2
        "Asia/Calcutta",             // 3: a link
        "America/Argentina/Cordoba", // 4: the data lacks it
        "Asia/Hovd",                 // 5
        "Asia/Kolkata",              // 6
        "Etc/GMT+5",                 // 7: the data has it, unlisted
        "Atlantis/Capital",          // 8: lacked, in a country without listed zones
    };
    const std::vector<ZoneEntry> zones = {
        Zone("America/Indiana/Vincennes", "US", 38.68, -87.53),
        Zone("America/Argentina/Buenos_Aires", "AR", -34.6, -58.45),
        Zone("America/Argentina/Cordoba_Sur", "AR", -31.4, -64.18),
        Zone("Asia/Hovd", "MN", 48.02, 91.64),
        Zone("Asia/Kolkata", "IN", 22.53, 88.37),
        Zone("Asia/Singapore", "SG", 1.28, 103.85),
        Zone("Pacific/Kiritimati", "KI", 1.87, -157.33),
    };
    ZoneAliases aliases = ZoneAliases::Parse("L Asia/Kolkata Asia/Calcutta\n");
    const std::set<std::string> existing = {"America/Chicago", "Europe/Paris", "Etc/GMT+5"};
    const FixCase cases[] = {
        {"the zone's namesake, not the other country's nor the farther one",
         {{"Vincennes", "FR", 48.85, 2.44, 2},
          {"Vincennes", "US", 38.68, -87.53, 0},
          {"Vincennes", "US", 39.5, -87.5, 0}},
         {"1: America/Indiana/Vincennes (named after)"},
         {"America/Argentina/Buenos_Aires", "America/Argentina/Cordoba_Sur", "Asia/Hovd",
          "Asia/Kolkata", "Asia/Singapore", "Pacific/Kiritimati"}},
        {"a namesake too far from the zone's place is another place (Hovd, 888 km)",
         {{"Hovd", "MN", 45.9, 102.8, 5}, {"Khovd", "MN", 48.0, 91.65, 5}},
         {},
         {"America/Indiana/Vincennes", "America/Argentina/Buenos_Aires",
          "America/Argentina/Cordoba_Sur", "Asia/Kolkata", "Asia/Singapore", "Pacific/Kiritimati"}},
        {"a link's target, a lacked zone's nearest, an unlisted zone of the data kept",
         {{"Chennai", "IN", 13.09, 80.28, 3},
          {"Villa Maria", "AR", -32.41, -63.24, 4}, // Cordoba is nearer than Buenos Aires
          {"Somewhere", "US", 40, -80, 7},
          {"Capital", "AT", 0, 0, 8},
          {"Tabwakea", "KI", 2.0, -157.48, 0}}, // 22 km from Kiritimati's place
         {"0: Asia/Kolkata (link)", "1: America/Argentina/Cordoba_Sur (nearest)"},
         {"America/Indiana/Vincennes", "America/Argentina/Buenos_Aires",
          "America/Argentina/Cordoba_Sur", "Asia/Hovd", "Asia/Kolkata", "Asia/Singapore",
          "Pacific/Kiritimati"}},
        {"a city near a zone's place is its place's city; one of its name anywhere is not",
         {{"Kolkata", "IN", 22.57, 88.36, 6},
          {"Howrah", "AR", -34.61, -58.44, 0}, // near Buenos Aires' place
          {"Singapore", "MY", 1.3, 103.8, 0}}, // another country
         {},
         {"America/Indiana/Vincennes", "America/Argentina/Cordoba_Sur", "Asia/Hovd",
          "Asia/Singapore", "Pacific/Kiritimati"}},
    };
    for (const FixCase& c : cases) {
        std::vector<NameKey> keys;
        for (const Town& t : c.towns)
            keys.push_back(NameKeyOf(t.name));
        std::vector<PlacedCity> cities;
        for (std::size_t i = 0; i < c.towns.size(); ++i)
            cities.push_back({keys[i].text, c.towns[i].country, c.towns[i].lat, c.towns[i].lon,
                              c.towns[i].zone});
        std::vector<std::string> asked;
        const ZoneFixes fixes =
            FixCityZones(cities, names, zones, aliases, [&](std::string_view z) {
                asked.emplace_back(z);
                return existing.count(std::string(z)) > 0;
            });
        std::vector<std::string> changes, lacking;
        for (const ZoneChange& change : fixes.changes)
            changes.push_back(std::to_string(change.city) + ": " + change.zone + " (" +
                              WhyText(change.why) + ")");
        for (std::size_t z : fixes.lacking)
            lacking.push_back(zones[z].id);
        EXPECT_EQ(changes, c.changes) << c.what;
        EXPECT_EQ(lacking, c.lacking) << c.what;
        // Neither a listed zone nor a link is asked for, and each other once.
        EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), asked.size());
        for (const std::string& z : asked)
            EXPECT_TRUE(z != "Asia/Calcutta" && z != "Asia/Kolkata") << z;
    }
}

// The machine's cities, with the machine's zone data: every city's zone is one
// the data has, not a link to another; a city whose English name is the place
// a listed zone of its country is named after, at that place, follows it
// (Ciudad Juárez, Vincennes, Coyhaique where the data has their zones). The
// counts of what changed are printed for the record.
TEST(ZoneCities, TheMachinesCitiesFollowZonesTheMachinesDataHas) {
    MachineZones machineZones;
    MachineGazetteer machine;
    if (LoadGazetteer().HasError())
        GTEST_SKIP() << LoadGazetteer().ErrorString();
    const std::unique_ptr<ZoneSource> zones = OpenSystemZones();
    if (!zones)
        GTEST_SKIP() << "no zone data in " << ZoneDataDirectory();
    const GazetteerFacts facts = LoadedGazetteerFacts();
    std::cout << "the machine's gazetteer: " << facts.cities << " cities, "
              << facts.namedAfter + facts.linked + facts.nearest << " of them under another zone ("
              << facts.namedAfter << " named after them, " << facts.linked << " by a link, "
              << facts.nearest << " the nearest), " << facts.zoneCities << " zones' places added, "
              << facts.names << " names in " << facts.catalogs << " catalogs\n";
    const ZoneAliases aliases = ReadZoneAliases(ZoneDataDirectory());
    std::set<std::string> listed, seen;
    for (const ZoneEntry& zone : zones->Zones())
        listed.insert(zone.id);
    for (const ZoneEntry& zone : zones->Zones()) {
        const std::string place = ZoneCityName(zone.id);
        const ResultOf<std::vector<GazetteerCity>> found = FindCities(place, 100);
        for (const GazetteerCity& c : found.value()) {
            if (seen.insert(c.zone).second) {
                EXPECT_FALSE(CheckedZoneFile(ZoneDataDirectory(), c.zone).empty()) << c.zone;
                EXPECT_TRUE(listed.count(c.zone) || !aliases.IsLink(c.zone)) << c.zone;
            }
            const bool namesake =
                NameKeyOf(c.englishName).text == NameKeyOf(place).text &&
                c.countryCode == zone.country &&
                DistanceKm({c.latitude, c.longitude}, {zone.latitude, zone.longitude}) < 5;
            if (namesake) {
                EXPECT_EQ(c.zone, zone.id) << c.englishName;
            }
        }
    }
    for (const char* zone :
         {"America/Ciudad_Juarez", "America/Indiana/Vincennes", "America/Coyhaique"})
        std::cout << zone << (listed.count(zone) ? " is" : " is not") << " in the zone data\n";
}

} // namespace
