// The one naming rule of every door that adds a place, on the suite's own
// gazetteer (tests/citydata) and zone data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "locations/place_naming.h"
#include "platform/zones/gazetteer.h"
#include "platform/zones/system_zones.h"
#include "tests/support/fixture_gazetteer.h"
#include "tests/support/scoped_language.h"

namespace {

// The gazetteer's city of that English name in that country.
GazetteerCity City(const char* name, const char* country) {
    // The lookup may give several places, such as London in GB and in CA, so the country code and
    // the exact English name pick one. Where one country has several of a name, the first in the
    // returned order is taken; the Springfield case needs that to be Missouri's.
    const ResultOf<std::vector<GazetteerCity>> found = FindCitiesNamed(name);
    for (const GazetteerCity& c : found.value())
        if (c.countryCode == country && c.englishName == name)
            return c;
    // A failure that does not stop the test, since a function that returns a value cannot use an
    // ASSERT. The caller goes on with an empty city.
    ADD_FAILURE() << name << " in " << country << " is not in the suite's gazetteer";
    return {};
}

// Only the first name offered for each city is checked here. The short form goes to one city of a
// name: Moscow in RU stays "Moscow", while the one in US becomes "Moscow, ID".
TEST(PlaceNaming, TheMostPopulousOfANameIsTheNameTheOthersSayWhatTellsThemApart) {
    const struct {
        const char* what;
        const char* city;
        const char* country;
        const char* name;
        const char* region;
        const char* code;
        // True where a letter had to be replaced because code page 1252 lacks it: the ș of
        // Timișoara becomes s. The ã of São Paulo is byte E3 there, so that name keeps its letter
        // and the flag is false.
        bool transliterated;
    } cases[] = {
        {"most populous", "Moscow", "RU", "Moscow", "Russia", "7", false},
        {"second of the name, US state", "Moscow", "US", "Moscow, ID", "Idaho", "1", false},
        {"most populous", "London", "GB", "London", "United Kingdom", "44", false},
        {"Canada: the rows' province", "London", "CA", "London, ON", "Ontario", "1", false},
        {"Australia: the state is the region", "Perth", "AU", "Perth", "Western Australia", "61",
         false},
        {"United Kingdom: its country", "Perth", "GB", "Perth, Scotland", "United Kingdom", "44",
         false},
        {"most populous of three", "Springfield", "US", "Springfield", "Missouri", "1", false},
        {"a US town beside a capital", "Cairo", "US", "Cairo, IL", "Illinois", "1", false},
        {"common country name", "Pyongyang", "KP", "Pyongyang", "North Korea", "850", false},
        {"transliterated", "Chișinău", "MD", "Chisinau", "Moldova", "373", true},
        {"transliterated", "Timișoara", "RO", "Timisoara", "Romania", "40", true},
        {"transliterated", "Huế", "VN", "Hue", "Vietnam", "84", true},
        {"code page 1252 holds it", "São Paulo", "BR", "S\xE3o Paulo", "Brazil", "55", false},
    };
    for (const auto& c : cases) {
        const std::vector<PlaceName> names = NamesOfCity(City(c.city, c.country));
        // Must stop the test, as front() of an empty vector is undefined.
        ASSERT_FALSE(names.empty()) << c.what;
        EXPECT_EQ(names.front().name, c.name) << c.what;
        EXPECT_EQ(names.front().region, c.region) << c.what;
        EXPECT_EQ(names.front().code, c.code) << c.what;
        EXPECT_EQ(names.front().transliterated, c.transliterated) << c.what;
        EXPECT_EQ(names.front().name.find('?'), std::string::npos) << c.what;
        // Name and region must fit the field together with two characters between them: "London,
        // ON" and "Ontario" take 10 + 2 + 7 = 19. In a single-byte code page size() counts
        // characters.
        EXPECT_LE(names.front().name.size() + 2 + names.front().region.size(),
                  kSearchFieldCharacters)
            << c.what;
    }
}

// Where the list has the rule's name for another place, the longer forms.
TEST(PlaceNaming, LongerFormsFollowTheRulesName) {
    const std::vector<PlaceName> london = NamesOfCity(City("London", "GB"));
    // The exact count guards the indexing below and shows that no form follows the one with the
    // country.
    ASSERT_EQ(london.size(), 3u);
    EXPECT_EQ(london[1].name, "London, England");
    EXPECT_EQ(london[2].name, "London, England, United Kingdom");
    const std::vector<PlaceName> springfield = NamesOfCity(City("Springfield", "US"));
    ASSERT_GE(springfield.size(), 2u);
    EXPECT_EQ(springfield[1].name, "Springfield, MO");
    const std::vector<PlaceName> second = NamesOfCity(City("Moscow", "US"));
    ASSERT_EQ(second.size(), 2u);
    // The first form already has the state's abbreviation, so the next one spells the state out
    // and adds the country.
    EXPECT_EQ(second[1].name, "Moscow, Idaho, United States");
}

TEST(PlaceNaming, TheLocalesNamesWhereTheCodePageHoldsThem) {
    ScopedMessagesLanguage german("de");
    // Set again after the language changes, so that the names below come from a gazetteer set up
    // under German.
    SetGazetteerLibrary(FixtureGazetteerLibrary().c_str());
    // City() compares English names, so the city is still asked for as "Moscow" though its name
    // comes out as "Moskau".
    const std::vector<PlaceName> moscow = NamesOfCity(City("Moscow", "RU"));
    ASSERT_FALSE(moscow.empty());
    EXPECT_EQ(moscow.front().name, "Moskau");
    EXPECT_EQ(moscow.front().region, "Russland");
    SetGazetteerLibrary(FixtureGazetteerLibrary().c_str());
}

TEST(PlaceNaming, AZonesPlaceThatTheGazetteerLacksIsTheZonesCityInItsCountry) {
    const std::unique_ptr<ZoneSource> zones = OpenSystemZones();
    ASSERT_TRUE(zones);
    const struct {
        // Id, country code, latitude, longitude and comment. Lord Howe's expected name follows the
        // id and not the comment, and Dumont d'Urville gets its spelling with an empty comment.
        ZoneEntry zone;
        const char* name;
        const char* region;
        // Text and not a number, since Antarctica's is made of letters.
        const char* code;
    } cases[] = {
        {{"Australia/Lord_Howe", "AU", -31.55, 159.08, "Lord Howe Island"},
         "Lord Howe",
         "Australia",
         "61"},
        {{"Antarctica/Troll", "AQ", -72.01, 2.53, "Troll"}, "Troll", "Antarctica", "OPR"},
        {{"Antarctica/DumontDUrville", "AQ", -66.66, 140.01, ""},
         "Dumont d'Urville",
         "Antarctica",
         "OPR"},
        {{"Asia/Hong_Kong", "HK", 22.28, 114.15, ""}, "Hong Kong", "Hong Kong", "852"},
        // A more populous place of the name is the gazetteer's: the country tells them apart.
        {{"Europe/London", "GB", 51.5, -0.12, ""},
         "London, United Kingdom",
         "United Kingdom",
         "44"},
    };
    for (const auto& c : cases) {
        const std::vector<PlaceName> names = NamesOfZonePlace(c.zone, *zones);
        ASSERT_FALSE(names.empty()) << c.zone.id;
        EXPECT_EQ(names.front().name, c.name) << c.zone.id;
        EXPECT_EQ(names.front().region, c.region) << c.zone.id;
        EXPECT_EQ(names.front().code, c.code) << c.zone.id;
    }
    EXPECT_EQ(CountryCommonName("GB", zones.get()), "United Kingdom");
    EXPECT_EQ(CountryCommonName("KP", zones.get()), "North Korea");
    EXPECT_EQ(CountryCommonName("IN", zones.get()), "India");
    // A country code that is not known comes back unchanged, so the caller still has something to
    // show.
    EXPECT_EQ(CountryCommonName("XX", zones.get()), "XX");
}

} // namespace
