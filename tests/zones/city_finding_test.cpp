// Finding a city on the suite's own cities (tests/citydata) and zone data
// (tests/zonedata): whole names before longer ones, names of every language
// under any locale, St and Saint, the marks inside names, a comma that narrows,
// the zones' places the cities lack, and each city under the zone the zone data
// names; then the machine's names, held against the machine's catalogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <libintl.h>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/zones/compiled_catalog.h"
#include "platform/zones/gazetteer.h"
#include "platform/zones/zone_files.h"
#include "tests/support/city_finds.h"
#include "tests/support/fixture_gazetteer.h"
#include "tests/support/fixture_zones.h"
#include "tests/support/scoped_language.h"

namespace {

struct FindCase {
    const char* what;
    const char* query;
    std::vector<std::string> found; // English name and state, in order
};

class CityFinding : public testing::TestWithParam<FindCase> {
  protected:
    FixtureZones zones_;
};

TEST_P(CityFinding, FindsTheCitiesInTheirOrder) {
    SetGazetteerLibrary(FixtureGazetteerLibrary().c_str()); // read with the suite's zones
    EXPECT_EQ(Names(Find(GetParam().query)), GetParam().found) << GetParam().query;
}

INSTANTIATE_TEST_SUITE_P(
    WholeNamesFirst, CityFinding,
    testing::Values(
        FindCase{
            "bern", "Bern", {"Bern, Canton of Bern", "S\u00e3o Bernardo do Campo, S\u00e3o Paulo"}},
        FindCase{"male", "Male", {"Mal\u00e9, Kaafu Atoll", "Malegaon, Maharashtra"}},
        FindCase{
            "kingstown", "Kingstown", {"Kingstown, Saint George", "South Kingstown, Rhode Island"}},
        FindCase{
            "sale", "Sal\u00e9", {"Sal\u00e9, Rabat-Sal\u00e9-K\u00e9nitra", "Salem, Tamil Nadu"}},
        // No whole name: the most populous first.
        FindCase{"partial_only", "Mum", {"Mumbai, Maharashtra", "Mumbra, Maharashtra"}},
        FindCase{"two_whole", "london", {"London, England", "London, Ontario"}}),
    [](const testing::TestParamInfo<FindCase>& p) { return std::string(p.param.what); });

INSTANTIATE_TEST_SUITE_P(
    EveryLanguage, CityFinding,
    testing::Values(FindCase{"french_kiev", "Kiev", {"Kyiv, Kyiv City"}},
                    FindCase{"german_kiew", "Kiew", {"Kyiv, Kyiv City"}},
                    FindCase{"german_peking", "Peking", {"Beijing, Beijing Municipality"}},
                    FindCase{"french_pekin", "P\u00e9kin", {"Beijing, Beijing Municipality"}},
                    FindCase{"bombay", "Bombay", {"Mumbai, Maharashtra"}},
                    FindCase{"koln", "K\u00f6ln", {"Cologne, North Rhine-Westphalia"}},
                    FindCase{"wien", "Wien", {"Vienna, Vienna"}},
                    FindCase{"czech_praha", "Praha", {"Prague, Prague"}},
                    FindCase{"polish_warszawa", "warszawa", {"Warsaw, Mazovia"}},
                    FindCase{"geneve", "Gen\u00e8ve", {"Geneva, Geneva"}},
                    FindCase{"spanish_madras", "Madras", {"Chennai, Tamil Nadu"}},
                    FindCase{"calcutta", "Calcutta", {"Kolkata, West Bengal"}}),
    [](const testing::TestParamInfo<FindCase>& p) { return std::string(p.param.what); });

INSTANTIATE_TEST_SUITE_P(
    SaintAndMarks, CityFinding,
    testing::Values(
        FindCase{"st_full_stop",
                 "St. Petersburg",
                 {"Saint Petersburg, St.-Petersburg", "St. Petersburg, Florida"}},
        FindCase{
            "st", "St Petersburg", {"Saint Petersburg, St.-Petersburg", "St. Petersburg, Florida"}},
        FindCase{"saint",
                 "saint petersburg",
                 {"Saint Petersburg, St.-Petersburg", "St. Petersburg, Florida"}},
        FindCase{"sankt", "Sankt Petersburg", {"Saint Petersburg, St.-Petersburg"}},
        FindCase{"no_apostrophe", "Nukualofa", {"Nuku'alofa, Tongatapu"}},
        FindCase{"no_apostrophe_capital", "Ndjamena", {"N'Djamena, N\u2019Djam\u00e9na Region"}},
        FindCase{"no_marks", "St Johns", {"St. John's, Newfoundland and Labrador"}},
        FindCase{"hyphens_for_blanks", "Rio-de-Janeiro", {"Rio de Janeiro, Rio de Janeiro"}},
        FindCase{"no_blank", "NewYork", {"New York City, New York"}},
        FindCase{"blank_for_hyphen",
                 "Saint Denis",
                 {"Saint-Denis, R\u00e9union", "Saint-Denis, \u00cele-de-France Region"}}),
    [](const testing::TestParamInfo<FindCase>& p) { return std::string(p.param.what); });

INSTANTIATE_TEST_SUITE_P(
    Comma, CityFinding,
    testing::Values(
        FindCase{"country", "London, Canada", {"London, Ontario"}},
        FindCase{"state", "London, Ontario", {"London, Ontario"}},
        FindCase{"begun", "london, can", {"London, Ontario"}},
        FindCase{"country_in_german", "London, Kanada", {"London, Ontario"}},
        FindCase{"zone_datas_country_name", "London, UK", {"London, England"}},
        FindCase{"nothing_after_it_yet", "London,", {"London, England", "London, Ontario"}},
        FindCase{"no_such_region", "London, Xqzwv", {}},
        FindCase{"accented", "Saint-Denis, R\u00e9union", {"Saint-Denis, R\u00e9union"}},
        FindCase{"country_code", "St Denis, FR", {"Saint-Denis, \u00cele-de-France Region"}},
        FindCase{"state_code", "Springfield, IL", {"Springfield, Illinois"}},
        FindCase{"state_begun", "Springfield, Mass", {"Springfield, Massachusetts"}},
        FindCase{"both", "Springfield, Illinois, United States", {"Springfield, Illinois"}},
        FindCase{"neither", "Springfield, Missouri, Canada", {}}),
    [](const testing::TestParamInfo<FindCase>& p) { return std::string(p.param.what); });

INSTANTIATE_TEST_SUITE_P(
    ZonesPlaces, CityFinding,
    testing::Values(FindCase{"no_city_near", "Kiritimati", {"Kiritimati"}},
                    FindCase{"named_by_the_comment", "Lord Howe", {"Lord Howe Island"}},
                    // The zones of these have their city at their place.
                    FindCase{"a_city_near", "Tokyo", {"Tokyo, Tokyo"}},
                    FindCase{"chicago", "Chicago", {"Chicago, Illinois"}},
                    FindCase{"buenos_aires", "Buenos Aires", {"Buenos Aires, Buenos Aires F.D."}},
                    FindCase{"a_station", "Troll", {"Troll"}}),
    [](const testing::TestParamInfo<FindCase>& p) { return std::string(p.param.what); });

class CityZones : public testing::Test {
  protected:
    void SetUp() override { SetGazetteerLibrary(FixtureGazetteerLibrary().c_str()); }
    FixtureZones zones_;
};

TEST_F(CityZones, EachCityFollowsTheZoneTheZoneDataNamesForIt) {
    const struct {
        const char* city;
        const char* zone;
    } cases[] = {
        {"Indianapolis", "America/Indiana/Indianapolis"}, // named after it; America/Chicago given
        {"Chennai", "Asia/Kolkata"},                      // Asia/Calcutta is a link
        {"Rosario", "America/Argentina/Buenos_Aires"},    // Cordoba lacked: Argentina's nearest
        {"Milan", "Europe/Rome"},                         // lacked, and Italy has no zone
        {"Mumbai", "Asia/Kolkata"},
        {"Kiritimati", "Pacific/Kiritimati"},
    };
    for (const auto& c : cases) {
        const std::vector<GazetteerCity> found = Find(c.city, 1);
        ASSERT_EQ(found.size(), 1u) << c.city;
        EXPECT_EQ(found.front().zone, c.zone) << c.city;
    }
    const GazetteerFacts facts = LoadedGazetteerFacts();
    EXPECT_EQ(facts.cities, 91);
    EXPECT_EQ(facts.namedAfter, 1);
    EXPECT_EQ(facts.linked, 1);
    EXPECT_EQ(facts.nearest, 1);
    EXPECT_EQ(facts.catalogs, 5);
    EXPECT_EQ(facts.refusedCatalogs, 1); // the fixture's damaged catalog
    EXPECT_GT(facts.loadMs, 0);
}

TEST_F(CityZones, AZonesPlaceIsACityOfItsCountryAtTheZonesPlace) {
    const std::vector<GazetteerCity> found = Find("Kiritimati", 1);
    ASSERT_EQ(found.size(), 1u);
    const GazetteerCity& c = found.front();
    EXPECT_EQ(c.name, "Kiritimati");
    EXPECT_EQ(c.state, "");
    EXPECT_EQ(c.country, "Kiribati");
    EXPECT_EQ(c.englishCountry, "Kiribati");
    EXPECT_EQ(c.countryCode, "KI");
    EXPECT_NEAR(c.latitude, 1 + 52 / 60.0, 1e-9); // zone.tab's +0152-15720
    EXPECT_NEAR(c.longitude, -(157 + 20 / 60.0), 1e-9);
    EXPECT_EQ(c.population, 0u);
    EXPECT_TRUE(c.exact);
    // A country none of the cities is of: the zone data's name ("Antarctica").
    const std::vector<GazetteerCity> troll = Find("Troll", 1);
    ASSERT_EQ(troll.size(), 1u);
    EXPECT_EQ(troll.front().country, "Antarctica");
}

TEST_F(CityZones, TheListShowsTheLanguageOfTheLocalesMessages) {
    const struct {
        const char* language;
        const char* query;
        const char *name, *country;
    } cases[] = {
        {nullptr, "Wien", "Vienna", "Austria"},
        {"de", "Vienne", "Wien", "\u00d6sterreich"},
        {"fr", "Peking", "P\u00e9kin", "China"},
        {"es", "Varsovie", "Varsovia", "Poland"},
        {"fr", "Kiritimati", "Kiritimati", "Kiribati"},
        {"de", "London, Canada", "London", "Kanada"},
    };
    for (const auto& c : cases) {
        ScopedMessagesLanguage language(c.language);
        // The list's texts are the locale's as the reading found it.
        SetGazetteerLibrary(FixtureGazetteerLibrary().c_str());
        const std::vector<GazetteerCity> found = Find(c.query, 1);
        ASSERT_EQ(found.size(), 1u) << c.query;
        EXPECT_EQ(found.front().name, c.name) << c.query;
        EXPECT_EQ(found.front().country, c.country) << c.query;
    }
}

// The names of the machine's catalogs find their cities: for a sample of each
// language's names, the city the C library gives that name in that language is
// among those the name finds.
TEST(MachineCityFinding, EveryLanguagesNamesFindTheirCities) {
    MachineZones machineZones;
    MachineGazetteer machine;
    if (LoadGazetteer().HasError())
        GTEST_SKIP() << LoadGazetteer().ErrorString();
    int checked = 0;
    for (const char* language : {"de", "fr", "ru", "zh", "pl"}) {
        const std::string path =
            MachineCatalogDirectory() + "/" + language + "/LC_MESSAGES/geonames.mo";
        const ResultOf<std::string> bytes = ReadZoneDataFile(path, 64 * 1024 * 1024);
        if (bytes.HasError())
            continue;
        const std::optional<CompiledCatalog> catalog =
            CompiledCatalog::Read(std::span<const unsigned char>(
                reinterpret_cast<const unsigned char*>(bytes.value().data()),
                bytes.value().size()));
        ASSERT_TRUE(catalog) << path;
        ScopedMessagesLanguage scoped(language);
        // The list's texts are the locale's as the reading found it; the C
        // library's names here in UTF-8, as the reading has them.
        SetGazetteerLibrary(MachineGazetteerLibrary().c_str());
        bind_textdomain_codeset("geonames", "UTF-8");
        for (std::uint32_t i = 1; i < catalog->Count(); i += 97) {
            const std::string original(catalog->Original(i));
            if (original.empty() || original.find_first_not_of("0123456789") != std::string::npos)
                continue; // not a city
            const char* name = dgettext("geonames", original.c_str());
            const std::vector<GazetteerCity> found = Find(name, 100);
            const bool among = std::any_of(found.begin(), found.end(), [&](const GazetteerCity& c) {
                return c.name == name && c.exact;
            });
            // A name of more than 100 cities of that name may leave it out; none does.
            EXPECT_TRUE(among) << language << " " << original << " " << name;
            ++checked;
        }
    }
    if (checked == 0)
        GTEST_SKIP() << "no geonames catalogs in " << MachineCatalogDirectory();
}

} // namespace
