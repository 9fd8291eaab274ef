// The gazetteer on the suite's own cities (tests/citydata, fixture_gazetteer.h):
// what typed queries find and in which order, the names in the locale's
// language, what bad input gets, how a failed load is reported, a record the
// reader refuses, a damaged library or catalog, and the location an added city
// becomes (its zone's rule from the suite's own zone data).
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "locations/city_location.h"
#include "locations/location_book.h"
#include "locations/location_collection.h"
#include "platform/zones/city_table.h"
#include "platform/zones/gazetteer.h"
#include "platform/zones/gazetteer_check.h"
#include "platform/zones/geonames_child.h"
#include "platform/zones/system_zones.h"
#include "tests/support/city_finds.h"
#include "tests/support/fixture_gazetteer.h"
#include "tests/support/fixture_zones.h"
#include "tests/support/scoped_language.h"

namespace {

// The names of the catalogs in `language`, the gazetteer loaded again on either
// side.
class LanguageGazetteer {
  public:
    explicit LanguageGazetteer(const char* language) : language_(language) {
        SetGazetteerLibrary(FixtureGazetteerLibrary().c_str());
    }
    ~LanguageGazetteer() { SetGazetteerLibrary(FixtureGazetteerLibrary().c_str()); }

  private:
    ScopedMessagesLanguage language_;
};

// 15 January 2027, 00:00 UTC.
std::int64_t January2027() {
    using namespace std::chrono;
    // sys_days counts whole days, and dividing by seconds(1) turns the duration into a plain
    // integer: 20833 days times 86400 gives 1799971200.
    return sys_days{year{2027} / January / 15}.time_since_epoch() / seconds(1);
}

struct QueryCase {
    const char* what;
    const char* query;
    std::vector<std::string> found; // English name and state, in order
};

class GazetteerQuery : public testing::TestWithParam<QueryCase> {};

TEST_P(GazetteerQuery, FindsTheCitiesThatBeginWithItMostPopulousFirst) {
    EXPECT_EQ(Names(Find(GetParam().query)), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, GazetteerQuery,
    testing::Values(
        // Mumbra comes first in the library's list.
        QueryCase{"most_populous_first", "Mum", {"Mumbai, Maharashtra", "Mumbra, Maharashtra"}},
        QueryCase{"lower", "mumbai", {"Mumbai, Maharashtra"}},
        QueryCase{"upper", "TOKYO", {"Tokyo, Tokyo"}},
        QueryCase{"words", "rio de j", {"Rio de Janeiro, Rio de Janeiro"}},
        QueryCase{"a_word_of_the_name", "Janeiro", {"Rio de Janeiro, Rio de Janeiro"}},
        QueryCase{"inside_a_word", "aneiro", {}},
        QueryCase{"unaccented_for_accented", "Sao Paulo", {"S\u00e3o Paulo, S\u00e3o Paulo"}},
        QueryCase{"accented_as_stored", "S\u00e3o Paulo", {"S\u00e3o Paulo, S\u00e3o Paulo"}},
        QueryCase{"accent_folded_in_name", "brasilia", {"Bras\u00edlia, Federal District"}},
        QueryCase{"accented_for_unaccented", "Z\u00fcrich", {"Zurich, Canton of Zurich"}},
        QueryCase{
            "typographic_apostrophe", "St. John\u2019s", {"St. John's, Newfoundland and Labrador"}},
        QueryCase{"ascii_apostrophe", "st. john's", {"St. John's, Newfoundland and Labrador"}},
        QueryCase{"after_a_full_stop", "John", {"St. John's, Newfoundland and Labrador"}},
        // Missouri is the most populous; Massachusetts and Illinois are as
        // populous, and keep the library's order.
        QueryCase{"tie_in_the_librarys_order",
                  "Springfield",
                  {"Springfield, Missouri", "Springfield, Massachusetts", "Springfield, Illinois"}},
        QueryCase{"one_name_in_two_countries", "london", {"London, England", "London, Ontario"}},
        QueryCase{"no_state", "tabw", {"Tabwakea"}},
        // A name of another language than the locale's (C.UTF-8 has none).
        QueryCase{"another_languages_name", "M\u00fcnchen", {"Munich, Bavaria"}},
        QueryCase{"no_match", "xqzwv", {}}, QueryCase{"empty", "", {}},
        QueryCase{"control_character", "Mum\tbai", {}}, QueryCase{"not_utf8", "Mum\xff", {}},
        QueryCase{"cut_character", "S\xc3", {}}),
    [](const testing::TestParamInfo<QueryCase>& p) { return std::string(p.param.what); });

TEST(Gazetteer, GivesTheMostPopulousUpToTheLimitAndAHugeQueryFindsNothing) {
    const std::vector<GazetteerCity> all = Find("s");
    ASSERT_GT(all.size(), 3u);
    const std::vector<std::string> names = Names(all);
    EXPECT_EQ(Names(Find("s", 3)), std::vector<std::string>(names.begin(), names.begin() + 3));
    EXPECT_TRUE(Find("s", 0).empty());
    EXPECT_TRUE(Find(std::string(1 << 20, 'a')).empty());
    EXPECT_TRUE(Find("Mumbai" + std::string(1 << 20, ' ')).empty());
}

TEST(Gazetteer, CarriesEveryFactOfTheCity) {
    const std::vector<GazetteerCity> cities = Find("Mumbai", 1);
    ASSERT_EQ(cities.size(), 1u);
    const GazetteerCity& mumbai = cities.front();
    EXPECT_EQ(mumbai.name, "Mumbai");
    EXPECT_EQ(mumbai.englishName, "Mumbai");
    EXPECT_EQ(mumbai.state, "Maharashtra");
    EXPECT_EQ(mumbai.englishState, "Maharashtra");
    EXPECT_EQ(mumbai.country, "India");
    EXPECT_EQ(mumbai.englishCountry, "India");
    EXPECT_EQ(mumbai.countryCode, "IN");
    EXPECT_EQ(mumbai.zone, "Asia/Kolkata");
    EXPECT_DOUBLE_EQ(mumbai.latitude, 19.07);
    EXPECT_DOUBLE_EQ(mumbai.longitude, 72.88);
    EXPECT_EQ(mumbai.population, 12700000u);

    const std::vector<GazetteerCity> tabwakea = Find("Tabwakea", 1);
    ASSERT_EQ(tabwakea.size(), 1u);
    EXPECT_EQ(tabwakea.front().state, "");
    EXPECT_EQ(tabwakea.front().country, "Kiribati");
}

struct LanguageCase {
    const char* language;
    const char* query;
    // Of the first city found: the names shown, then the English ones.
    const char *name, *state, *country, *englishName, *englishState, *englishCountry;
};

TEST(Gazetteer, NamesCitiesInTheLanguageOfTheLocalesMessagesAndFindsThemByEither) {
    const LanguageCase cases[] = {
        {"de", "M\u00fcnch", "M\u00fcnchen", "Bayern", "Deutschland", "Munich", "Bavaria",
         "Germany"},
        {"de", "Munich", "M\u00fcnchen", "Bayern", "Deutschland", "Munich", "Bavaria", "Germany"},
        {"de", "koln", "K\u00f6ln", "Nordrhein-Westfalen", "Deutschland", "Cologne",
         "North Rhine-Westphalia", "Germany"},
        // The same name in both languages; the country in German.
        {"de", "London", "London", "England", "Vereinigtes K\u00f6nigreich", "London", "England",
         "United Kingdom"},
        {"fr", "Londres", "Londres", "Angleterre", "Royaume Uni", "London", "England",
         "United Kingdom"},
        {"fr", "Montreal", "Montr\u00e9al", "Qu\u00e9bec", "Canada", "Montr\u00e9al", "Quebec",
         "Canada"},
        {"es", "Nueva", "Nueva York", "Nueva York", "Estados Unidos", "New York City", "New York",
         "United States"},
    };
    for (const LanguageCase& c : cases) {
        LanguageGazetteer language(c.language);
        const std::vector<GazetteerCity> cities = Find(c.query, 1);
        ASSERT_EQ(cities.size(), 1u) << c.language << " " << c.query;
        const GazetteerCity& city = cities.front();
        EXPECT_EQ(std::vector<std::string>({city.name, city.state, city.country, city.englishName,
                                            city.englishState, city.englishCountry}),
                  std::vector<std::string>({c.name, c.state, c.country, c.englishName,
                                            c.englishState, c.englishCountry}))
            << c.language << " " << c.query;
    }
    // A city the language's catalog does not name keeps its English names.
    LanguageGazetteer french("fr");
    EXPECT_EQ(Names(Find("London")),
              std::vector<std::string>({"London, England", "London, Ontario"}));
    EXPECT_EQ(Find("London").back().name, "London");
}

struct LoadCase {
    const char* what;
    std::string library;
    int error;
    std::string message; // the beginning of it
};

TEST(Gazetteer, AFailedLoadNamesTheLibraryAndFindsAgainOnceItIsBack) {
    const std::string notALibrary = std::string(HORALUX_SOURCE_DIR) + "/tests/citydata/cities.tsv";
    const LoadCase cases[] = {
        {"not on the loader's path", "libgeonames-absent.so.0", 0,
         "Cannot load libgeonames-absent.so.0: "},
        {"no such path", "/nonexistent/libgeonames.so.0", ENOENT,
         "Cannot load /nonexistent/libgeonames.so.0: "},
        {"not a library", notALibrary, 0, "Cannot load " + notALibrary + ": "},
        {"another library", "libc.so.6", 0,
         "Cannot load libc.so.6: it has no geonames_get_n_cities"},
    };
    for (const LoadCase& c : cases) {
        ScopedGazetteer other(c.library);
        const Result loaded = LoadGazetteer();
        ASSERT_TRUE(loaded.HasError()) << c.what;
        EXPECT_EQ(loaded.Error(), c.error) << c.what;
        EXPECT_EQ(loaded.ErrorString().rfind(c.message, 0), 0u)
            << c.what << ": " << loaded.ErrorString();
        const ResultOf<std::vector<GazetteerCity>> found = FindCities("Mum", 10);
        EXPECT_TRUE(found.HasError()) << c.what;
        EXPECT_EQ(found.result().ErrorString(), loaded.ErrorString());
        EXPECT_TRUE(found.value().empty());
    }
    EXPECT_FALSE(LoadGazetteer().HasError()) << LoadGazetteer().ErrorString();
    EXPECT_EQ(Names(Find("Mum", 1)), std::vector<std::string>{"Mumbai, Maharashtra"});
}

// Whole names, places near a point and the most populous: what a place's name
// and the first start's places are found by. Each city carries its id.
TEST(Gazetteer, FindsWholeNamesPlacesNearAPointAndTheMostPopulous) {
    const auto names = [](ResultOf<std::vector<GazetteerCity>> found) {
        EXPECT_FALSE(found.HasError());
        return Names(found.value());
    };
    EXPECT_EQ(names(FindCitiesNamed("Moscow")),
              (std::vector<std::string>{"Moscow, Moscow", "Moscow, Idaho"}));
    EXPECT_EQ(names(FindCitiesNamed("sao paulo")),
              std::vector<std::string>{"São Paulo, São Paulo"});
    EXPECT_EQ(names(FindCitiesNamed("chisinau")),
              std::vector<std::string>{"Chișinău, Chișinău Municipality"});
    EXPECT_TRUE(names(FindCitiesNamed("Mosc")).empty()); // a whole name, not its beginning
    EXPECT_TRUE(names(FindCitiesNamed("")).empty());
    // Within 50 km of Toronto's point: Toronto only; of a point at sea, none.
    EXPECT_EQ(names(FindCitiesNear(43.65, -79.38, 50)),
              std::vector<std::string>{"Toronto, Ontario"});
    EXPECT_TRUE(names(FindCitiesNear(0, -30, 500)).empty());
    EXPECT_EQ(names(FindCitiesNear(-31.72, 128.87, 15)),
              std::vector<std::string>{"Eucla, Western Australia"});
    const ResultOf<std::vector<GazetteerCity>> big = FindCitiesOfAtLeast(7000000);
    ASSERT_FALSE(big.HasError());
    ASSERT_GE(big.value().size(), 3u);
    EXPECT_EQ(big.value().front().englishName, "Beijing");
    EXPECT_EQ(big.value().front().id, 900039u);
    for (const GazetteerCity& c : big.value())
        EXPECT_GE(c.population, 7000000u) << c.englishName;
    {
        LanguageGazetteer german("de");
        EXPECT_EQ(names(FindCitiesNamed("Moskau")), std::vector<std::string>{"Moscow, Moscow"});
    }
}

// Munich's record there has eight bytes between its numbers and its offsets:
// the reader refuses it, and the city comes from the library's accessors.
TEST(Gazetteer, ACityWhoseRecordTheReaderRefusesIsFoundThroughTheLibrary) {
    const std::vector<GazetteerCity> plain = Find("Munich");
    const std::vector<std::string> plainS = Names(Find("s"));
    ScopedGazetteer padded(PaddedGazetteerLibrary());
    const std::vector<GazetteerCity> found = Find("Munich");
    ASSERT_EQ(found.size(), 1u);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(found.front().englishState, "Bavaria");
    EXPECT_EQ(found.front().zone, "Europe/Berlin");
    EXPECT_EQ(found.front().population, plain.front().population);
    EXPECT_EQ(found.front().latitude, plain.front().latitude);
    EXPECT_EQ(Names(Find("s")), plainS); // and every other city is found alike

    const ResultOf<GeonamesRecordCheck> check =
        CheckGeonamesRecords(PaddedGazetteerLibrary().c_str());
    ASSERT_FALSE(check.HasError()) << check.result().ErrorString();
    EXPECT_EQ(check.value().refused, 1);
    EXPECT_EQ(check.value().differing, 0) << check.value().firstDifference;
    EXPECT_EQ(check.value().read, check.value().cities - 1);
}

// The reader's `started` is told once, after the child is made and before the
// first part comes, so that this process can start its own work beside the
// reading; a load that fails tells it as well.
TEST(Gazetteer, TheReadingTellsItsStartBeforeItsFirstPart) {
    for (const std::string& library :
         {FixtureGazetteerLibrary(), std::string("libgeonames-absent.so.0")}) {
        CityTable cities;
        std::vector<std::string> told;
        const Result read = ReadGeonamesCitiesApart(
            library.c_str(), std::chrono::milliseconds(5000), cities,
            [&](std::size_t, std::size_t) {
                if (told.empty() || told.back() != "part")
                    told.push_back("part");
            },
            [&] { told.push_back("started"); });
        if (library == FixtureGazetteerLibrary()) {
            ASSERT_FALSE(read.HasError()) << read.ErrorString();
            EXPECT_EQ(told, (std::vector<std::string>{"started", "part"}));
            EXPECT_GT(cities.size(), 0u);
        } else {
            EXPECT_TRUE(read.HasError());
            EXPECT_EQ(told, std::vector<std::string>{"started"});
        }
    }
}

struct DamageCase {
    const char* what;
    std::string library;
    const char* language; // of the locale's messages, nullptr for none
    std::string how;      // how the reading ended, the beginning of it
    int limitMs = 5000;   // how long the load waits for the reading
};

// A library or catalog that ends or stops the process reading it: the load says
// the list is damaged and this process goes on, with no child left behind; the
// sound library loads again after it.
TEST(Gazetteer, ADamagedLibraryOrCatalogReadsAsDamagedAndThisProcessGoesOn) {
    const DamageCase cases[] = {
        {"the library aborts", DamagedGazetteerLibrary("missing-data"), nullptr,
         "its reading ended with signal 6 ("},
        // SIGBUS, or the sanitizer's report of it and its exit.
        {"its list is cut short", DamagedGazetteerLibrary("cut-data"), nullptr,
         "its reading ended with "},
        {"it never answers", DamagedGazetteerLibrary("endless"), nullptr,
         "its reading did not end within 300 ms", 300},
        {"the catalog of the language faults", FixtureGazetteerLibrary(), kDamagedCatalogLanguage,
         "its reading ended with "},
    };
    // The readings of the sound loads before end on their own; then none is left.
    for (int waited = 0; waited < 5000 && waitpid(-1, nullptr, WNOHANG) >= 0; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (const DamageCase& c : cases) {
        SetGazetteerTimeLimit(std::chrono::milliseconds(c.limitMs));
        ScopedMessagesLanguage language(c.language);
        ScopedGazetteer damaged(c.library);
        const Result loaded = LoadGazetteer();
        ASSERT_TRUE(loaded.HasError()) << c.what;
        EXPECT_EQ(loaded.Code(), kCityListDamaged) << c.what << ": " << loaded.ErrorString();
        EXPECT_EQ(loaded.ErrorString().rfind(c.library + " is damaged: " + c.how, 0), 0u)
            << c.what << ": " << loaded.ErrorString();
        const ResultOf<std::vector<GazetteerCity>> found = FindCities("Mum", 10);
        EXPECT_EQ(found.result().Code(), kCityListDamaged) << c.what;
        EXPECT_TRUE(found.value().empty()) << c.what;
        errno = 0;
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << c.what << ": a reading is left";
        EXPECT_EQ(errno, ECHILD) << c.what;
    }
    SetGazetteerTimeLimit(std::chrono::milliseconds(5000));
    SetGazetteerLibrary(FixtureGazetteerLibrary().c_str());
    EXPECT_FALSE(LoadGazetteer().HasError()) << LoadGazetteer().ErrorString();
    EXPECT_EQ(Names(Find("Mum", 1)), std::vector<std::string>{"Mumbai, Maharashtra"});
    // The catalogs of a sound language are read as ever.
    LanguageGazetteer german("de");
    const std::vector<GazetteerCity> munich = Find("M\u00fcnch", 1);
    ASSERT_EQ(munich.size(), 1u);
    EXPECT_EQ(munich.front().name, "M\u00fcnchen");
}

class CityLocation : public testing::Test {
  protected:
    void SetUp() override {
        zones_ = OpenSystemZones();
        ASSERT_NE(zones_, nullptr);
        book_.Replace(std::make_unique<TLocationCollection>(10, 5));
        list_ = book_.List();
    }

    GazetteerCity City(const char* query) {
        std::vector<GazetteerCity> cities = Find(query, 1);
        EXPECT_EQ(cities.size(), 1u) << query;
        // A missing city has already been recorded as a failure. The default city only avoids
        // reading front() of an empty vector.
        return cities.empty() ? GazetteerCity{} : cities.front();
    }

    FixtureZones fixture_;
    std::unique_ptr<ZoneSource> zones_;
    LocationBook book_;
    const TLocationCollection* list_ = nullptr;
};

TEST_F(CityLocation, AnAddedCityIsNamedByTheRuleWithItsCodeRuleZoneAndPlace) {
    CityAdd add = AddCity(book_, City("Mumbai"), zones_.get(), January2027());
    ASSERT_EQ(add.result, CityAddResult::Added);
    ASSERT_EQ(list_->Count(), 1);
    const TLocation& l = *list_->At(add.index);
    EXPECT_STREQ(l.Name, "Mumbai");
    EXPECT_STREQ(l.Region, "India");
    EXPECT_STREQ(l.Code, "91");
    EXPECT_DOUBLE_EQ(l.ZoneOffset, 5.5);
    EXPECT_EQ(l.BeginMonth, 0);
    EXPECT_DOUBLE_EQ(l.DSTShift, 0);
    EXPECT_GT(l.PosX, 0);
    EXPECT_LT(l.PosX, 1);
    EXPECT_GT(l.PosY, 0);
    EXPECT_LT(l.PosY, 0.5); // north of the equator
    ASSERT_NE(book_.FollowedZone(l), nullptr);
    EXPECT_STREQ(book_.FollowedZone(l), "Asia/Kolkata");
    const PlaceFacts& f = book_.FactsOf(l);
    EXPECT_EQ(f.gazetteerId, 900002u);
    EXPECT_TRUE(f.located);
    EXPECT_DOUBLE_EQ(f.latitude, 19.07);
    EXPECT_DOUBLE_EQ(f.longitude, 72.88);
    EXPECT_EQ(f.country, "IN");
}

TEST_F(CityLocation, ACityWithDaylightSavingTakesItsZonesRule) {
    CityAdd add = AddCity(book_, City("Zurich"), zones_.get(), January2027());
    ASSERT_EQ(add.result, CityAddResult::Added);
    const TLocation& l = *list_->At(add.index);
    EXPECT_STREQ(l.Name, "Zurich");
    EXPECT_STREQ(l.Region, "Switzerland");
    EXPECT_STREQ(l.Code, "41");
    EXPECT_DOUBLE_EQ(l.ZoneOffset, 1);
    EXPECT_EQ(std::vector<int>(
                  {l.BeginOrder, l.BeginDay, l.BeginMonth, l.EndOrder, l.EndDay, l.EndMonth}),
              std::vector<int>({5, 1, 3, 5, 1, 10}));
    EXPECT_DOUBLE_EQ(l.DSTShift, 1);
}

TEST_F(CityLocation, ASecondAddSelectsTheLocationInsteadOfAddingItTwice) {
    const GazetteerCity mumbai = City("Mumbai");
    ASSERT_EQ(AddCity(book_, mumbai, zones_.get(), January2027()).result, CityAddResult::Added);
    CityAdd again = AddCity(book_, mumbai, zones_.get(), January2027());
    EXPECT_EQ(again.result, CityAddResult::Existing);
    EXPECT_EQ(again.index, 0);
    EXPECT_EQ(list_->Count(), 1);
}

TEST_F(CityLocation, ANameTakenByAnotherPlaceGetsWhatTellsItApart) {
    book_.Add(std::make_unique<TLocation>("Mumbai", 5.5, 0, 0, 0.0, 0.0, 0, 0, 0, 0, 0, 0, 0.0,
                                          "Elsewhere", "91"));
    CityAdd add = AddCity(book_, City("Mumbai"), zones_.get(), January2027());
    ASSERT_EQ(add.result, CityAddResult::Added);
    EXPECT_STREQ(list_->At(add.index)->Name, "Mumbai, India");
    EXPECT_EQ(list_->Count(), 2);
}

// A place the list has already is selected, whatever its name there: the same
// gazetteer id, or a location of the same zone within 50 km (a built-in row, an
// earlier update's city), not one of another zone or farther.
TEST_F(CityLocation, APlaceTheListHasIsSelectedWhateverItsName) {
    const auto add = [&](const char* name, const PlaceFacts& facts) {
        const int at = book_.Add(std::make_unique<TLocation>(name, 9.0, 0, 0, 0.0, 0.0, 0, 0, 0, 0,
                                                             0, 0, 0.0, "Japan", "81"),
                                 facts);
        EXPECT_GE(at, 0) << name;
    };
    PlaceFacts byId;
    byId.gazetteerId = 900019; // Tokyo's
    add("My Tokyo", byId);
    PlaceFacts near;
    near.zone = "America/Sao_Paulo";
    near.located = true;
    near.latitude = -23.2;
    near.longitude = -46.6; // some 40 km north of São Paulo
    add("Sao Paulo, Brazil", near);
    PlaceFacts otherZone = near;
    otherZone.zone = "America/Argentina/Buenos_Aires";
    otherZone.latitude = -22.91;
    otherZone.longitude = -43.18;
    add("Rio", otherZone); // at Rio de Janeiro, but of another zone
    const struct {
        const char* city;
        CityAddResult result;
        const char* name;
    } cases[] = {
        {"Tokyo", CityAddResult::Existing, "My Tokyo"},
        {"São Paulo", CityAddResult::Existing, "Sao Paulo, Brazil"},
        {"Rio de Janeiro", CityAddResult::Added, "Rio de Janeiro"},
        {"Rio de Janeiro", CityAddResult::Existing, "Rio de Janeiro"},
    };
    for (const auto& c : cases) {
        const int count = list_->Count();
        const CityAdd a = AddCity(book_, City(c.city), zones_.get(), January2027());
        EXPECT_EQ(a.result, c.result) << c.city;
        ASSERT_GE(a.index, 0) << c.city;
        EXPECT_STREQ(list_->At(a.index)->Name, c.name) << c.city;
        EXPECT_EQ(list_->Count(), count + (c.result == CityAddResult::Added ? 1 : 0)) << c.city;
    }
}

TEST_F(CityLocation, AFullListRefusesTheCityAndKeepsEveryLocation) {
    for (int i = 0; i < MaxCollectionSize; ++i) {
        const std::string name = "Place " + std::to_string(100000 + i);
        ASSERT_GE(book_.Add(std::make_unique<TLocation>(name.c_str(), 0.0, 0, 0, 0.0, 0.0, 0, 0, 0,
                                                        0, 0, 0, 0.0, "Region", "1")),
                  0);
    }
    CityAdd add = AddCity(book_, City("Mumbai"), zones_.get(), January2027());
    EXPECT_EQ(add.result, CityAddResult::Full);
    EXPECT_EQ(list_->Count(), MaxCollectionSize);
    EXPECT_EQ(book_.LinkCount(), 0);
}

TEST_F(CityLocation, WithoutZoneDataTheCityKeepsTheOffsetOfThisMoment) {
    // With no zone source there is no year to derive a rule from, so the record gets one fixed
    // offset, the one valid at the instant passed in.
    CityRecord r = CityRecordOf(City("Mumbai"), nullptr, January2027());
    EXPECT_DOUBLE_EQ(r.rule.zoneOffset, 5.5);
    EXPECT_FALSE(r.rule.HasDaylightSaving());
}

TEST(CityText, TheLocalesNameWhereTheCodePageHoldsItElseTheEnglishOne) {
    // Code page 1252 holds ü as the single byte 0xFC, so the local name is kept. The Japanese name
    // in the next check has no bytes there, and the English one is used.
    EXPECT_EQ(StorableCityText("M\u00fcnchen", "Munich"), "M\xfc"
                                                          "nchen");
    EXPECT_EQ(StorableCityText("\u6771\u4eac", "Tokyo"), "Tokyo");
    // The English text is converted too: ó becomes 0xF3, while Ł and ź fall back to plain letters.
    // The literal is split because d is a hexadecimal digit and would otherwise be read as part of
    // the escape.
    EXPECT_EQ(StorableCityText("", "\u0141\u00f3d\u017a"), "L\xf3"
                                                           "dz"); // Ł and ź have no byte
}

} // namespace
