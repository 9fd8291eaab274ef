// The city list of the system's gazetteer: what typed queries find, what bad
// input gets, what a system without it says, and the location an added city
// becomes. The cities named are the few these expectations need; their zones'
// rules come from the suite's own zone data.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "locations/city_location.h"
#include "locations/location_collection.h"
#include "locations/zone_links.h"
#include "platform/zones/gazetteer.h"
#include "platform/zones/system_zones.h"
#include "tests/support/fixture_zones.h"

namespace {

// A failed lookup is recorded without ending the test, and the caller then gets an empty list.
// That is why tests that go on to use front() first assert on the size.
std::vector<GazetteerCity> Find(std::string_view query, std::size_t limit = 100) {
    std::vector<GazetteerCity> cities;
    EXPECT_TRUE(FindCities(query, limit, &cities)) << "the city list is not installed";
    return cities;
}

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
    const char* first; // English name of the first match; nullptr for none
};

class GazetteerQuery : public testing::TestWithParam<QueryCase> {};

TEST_P(GazetteerQuery, FindsTheMostPopulousCityThatBeginsWithIt) {
    const QueryCase& c = GetParam();
    std::vector<GazetteerCity> cities = Find(c.query);
    // A null name means the query must find nothing. The streamed front() is evaluated only when
    // the expectation fails, that is, when there is a first city to name.
    if (!c.first) {
        EXPECT_TRUE(cities.empty()) << cities.front().englishName;
        return;
    }
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(cities.empty());
    EXPECT_EQ(cities.front().englishName, c.first);
    // Checks the order of the whole result, not just its head: each city is compared with the one
    // before it, and equal populations are allowed.
    for (std::size_t i = 1; i < cities.size(); ++i)
        EXPECT_GE(cities[i - 1].population, cities[i].population) << cities[i].englishName;
}

// The text in `what` becomes the suffix of the test's name, so it must be unique and hold only
// letters, digits and underscores. In the last two queries the byte 0xFF never occurs in UTF-8,
// and 0xC3 opens a two-byte character that never gets its second byte.
INSTANTIATE_TEST_SUITE_P(
    Queries, GazetteerQuery,
    testing::Values(QueryCase{"plain", "Mum", "Mumbai"}, QueryCase{"lower", "mumbai", "Mumbai"},
                    QueryCase{"upper", "BEIJING", "Beijing"},
                    QueryCase{"words", "rio de j", "Rio de Janeiro"},
                    QueryCase{"unaccented_for_accented", "Sao Paulo", "São Paulo"},
                    QueryCase{"accented_as_stored", "São Paulo", "São Paulo"},
                    QueryCase{"accented_for_unaccented", "Zürich", "Zurich"},
                    QueryCase{"accent_folded_in_name", "brasilia", "Brasília"},
                    QueryCase{"typographic_apostrophe", "N\u2019Djamena", "N'Djamena"},
                    QueryCase{"ascii_apostrophe", "n'djamena", "N'Djamena"},
                    QueryCase{"a_word_of_the_name", "Janeiro", "Rio de Janeiro"},
                    QueryCase{"no_match", "xqzwv", nullptr}, QueryCase{"empty", "", nullptr},
                    QueryCase{"control_character", "Mum\tbai", nullptr},
                    QueryCase{"not_utf8", "Mum\xff", nullptr},
                    QueryCase{"cut_character", "S\xc3", nullptr}),
    [](const testing::TestParamInfo<QueryCase>& p) { return std::string(p.param.what); });

TEST(Gazetteer, FindsTheWorldsLargeCitiesTypedInAscii) {
    for (const char* city : {"Mumbai", "Beijing", "Shenzhen", "Hanoi", "Havana", "Bengaluru",
                             "Rio de Janeiro", "Yokohama", "Sao Paulo", "Reykjavik"}) {
        // With a limit of 1 the city must be found at all, but its name is not compared: "Sao
        // Paulo" is typed without the accent that the stored name carries.
        std::vector<GazetteerCity> cities = Find(city, 1);
        ASSERT_EQ(cities.size(), 1u) << city;
        EXPECT_FALSE(cities.front().zone.empty()) << city;
    }
}

TEST(Gazetteer, GivesAtMostTheLimitAndAHugeQueryFindsNothing) {
    // Getting exactly 100 shows that at least that many names match, so the 3 in the next check
    // comes from the limit and not from a lack of cities.
    EXPECT_EQ(Find("a", 100).size(), 100u);
    EXPECT_EQ(Find("a", 3).size(), 3u);
    // 1 << 20 is 1048576 characters. The second query starts with a real city name, so its padding
    // must not be trimmed away to leave a query that matches.
    EXPECT_TRUE(Find(std::string(1 << 20, 'a')).empty());
    EXPECT_TRUE(Find("Mumbai" + std::string(1 << 20, ' ')).empty());
}

TEST(Gazetteer, CarriesStateCountryZoneAndPosition) {
    std::vector<GazetteerCity> cities = Find("Mumbai", 1);
    ASSERT_EQ(cities.size(), 1u);
    const GazetteerCity& mumbai = cities.front();
    EXPECT_EQ(mumbai.englishState, "Maharashtra");
    EXPECT_EQ(mumbai.englishCountry, "India");
    EXPECT_EQ(mumbai.countryCode, "IN");
    EXPECT_EQ(mumbai.zone, "Asia/Kolkata");
    // Degrees, with north and east positive. The tolerance of 0.1 and the lower bound on the
    // population leave room for the city data to be updated.
    EXPECT_NEAR(mumbai.latitude, 19.07, 0.1);
    EXPECT_NEAR(mumbai.longitude, 72.88, 0.1);
    EXPECT_GT(mumbai.population, 1000000u);
}

TEST(Gazetteer, WithoutTheLibraryItSaysSoAndFindsAgainOnceItIsBack) {
    // The library name is shared by the whole process. The checks up to the reset are all EXPECT,
    // so a failure among them still reaches the line that restores the default and later tests are
    // not affected.
    SetGazetteerLibrary("libgeonames-absent.so.0");
    std::vector<GazetteerCity> cities;
    EXPECT_FALSE(GazetteerInstalled());
    // Called directly, because Find would report the expected false as a failure.
    EXPECT_FALSE(FindCities("Mum", 10, &cities));
    EXPECT_TRUE(cities.empty());
    SetGazetteerLibrary(nullptr);
    EXPECT_TRUE(GazetteerInstalled());
    // The earlier failure to load must not be remembered, so a real search has to succeed again.
    EXPECT_FALSE(Find("Mum").empty());
}

// Each test gets an empty list of its own, but the zone links are global. They are cleared before
// the test as well as after it, so that links left by other tests cannot change a result or a link
// count.
class CityLocation : public testing::Test {
  protected:
    void SetUp() override {
        zones_ = OpenSystemZones();
        // A fatal failure in SetUp skips the test body, so the tests can use zones_ without
        // checking it again.
        ASSERT_NE(zones_, nullptr);
        list_ = std::make_unique<TLocationCollection>(10, 5);
        ClearZoneLinks();
    }
    void TearDown() override { ClearZoneLinks(); }

    GazetteerCity City(const char* query) {
        std::vector<GazetteerCity> cities = Find(query, 1);
        EXPECT_EQ(cities.size(), 1u) << query;
        // A missing city has already been recorded as a failure. The default city only avoids
        // reading front() of an empty vector.
        return cities.empty() ? GazetteerCity{} : cities.front();
    }

    // Declared first so that it is constructed before the zones are opened in SetUp and destroyed
    // after the members below it.
    FixtureZones fixture_;
    std::unique_ptr<ZoneSource> zones_;
    std::unique_ptr<TLocationCollection> list_;
};

TEST_F(CityLocation, AnAddedCityIsCityAndCountryWithItsStateCodeRuleAndZone) {
    CityAdd add = AddCity(*list_, City("Mumbai"), zones_.get(), January2027());
    ASSERT_EQ(add.result, CityAddResult::Added);
    ASSERT_EQ(list_->Count(), 1);
    // The index comes from the result of the add, so the test does not depend on where the list
    // places a new entry.
    const TLocation& l = *list_->At(add.index);
    EXPECT_STREQ(l.Name, "Mumbai, India");
    EXPECT_STREQ(l.Region, "Maharashtra");
    EXPECT_STREQ(l.Code, "91");
    EXPECT_DOUBLE_EQ(l.ZoneOffset, 5.5);
    // A begin month of 0 together with a shift of 0 is how a record says that it has no daylight
    // saving.
    EXPECT_EQ(l.BeginMonth, 0);
    EXPECT_DOUBLE_EQ(l.DSTShift, 0);
    EXPECT_GT(l.PosX, 0);
    EXPECT_LT(l.PosX, 1);
    EXPECT_GT(l.PosY, 0);
    EXPECT_LT(l.PosY, 0.5); // north of the equator
    ASSERT_NE(FollowedZone(l), nullptr);
    EXPECT_STREQ(FollowedZone(l), "Asia/Kolkata");
}

TEST_F(CityLocation, ACityWithDaylightSavingTakesItsZonesRule) {
    CityAdd add = AddCity(*list_, City("Zurich"), zones_.get(), January2027());
    ASSERT_EQ(add.result, CityAddResult::Added);
    const TLocation& l = *list_->At(add.index);
    EXPECT_STREQ(l.Name, "Zurich, Switzerland");
    EXPECT_STREQ(l.Code, "41");
    EXPECT_DOUBLE_EQ(l.ZoneOffset, 1);
    // Order, day and month of the begin, then of the end: 5, 1, 3 is the last Sunday of March and
    // 5, 1, 10 the last Sunday of October. Comparing vectors prints all six numbers when one
    // differs.
    EXPECT_EQ(std::vector<int>(
                  {l.BeginOrder, l.BeginDay, l.BeginMonth, l.EndOrder, l.EndDay, l.EndMonth}),
              std::vector<int>({5, 1, 3, 5, 1, 10}));
    EXPECT_DOUBLE_EQ(l.DSTShift, 1);
}

TEST_F(CityLocation, ASecondAddSelectsTheLocationInsteadOfAddingItTwice) {
    const GazetteerCity mumbai = City("Mumbai");
    ASSERT_EQ(AddCity(*list_, mumbai, zones_.get(), January2027()).result, CityAddResult::Added);
    CityAdd again = AddCity(*list_, mumbai, zones_.get(), January2027());
    EXPECT_EQ(again.result, CityAddResult::Existing);
    // The first add put the city at index 0 of an empty list, and the second must point back to
    // that entry.
    EXPECT_EQ(again.index, 0);
    EXPECT_EQ(list_->Count(), 1);
}

TEST_F(CityLocation, ANameTakenByAnotherPlaceGetsTheStateInItsName) {
    // Same name, offset and code as the city to be added, but another region and no zone link, so
    // it must not be taken for the same place.
    list_->Insert(std::make_unique<TLocation>("Mumbai, India", 5.5, 0, 0, 0.0, 0.0, 0, 0, 0, 0, 0,
                                              0, 0.0, "Elsewhere", "91"));
    CityAdd add = AddCity(*list_, City("Mumbai"), zones_.get(), January2027());
    ASSERT_EQ(add.result, CityAddResult::Added);
    EXPECT_STREQ(list_->At(add.index)->Name, "Mumbai, Maharashtra, India");
    EXPECT_EQ(list_->Count(), 2);
}

TEST_F(CityLocation, AFullListRefusesTheCityAndKeepsEveryLocation) {
    for (int i = 0; i < MaxCollectionSize; ++i) {
        const std::string name = "Place " + std::to_string(100000 + i);
        // Fatal, because one refused insert would leave a free place and the city would then fit.
        // The running number keeps the names distinct.
        ASSERT_TRUE(list_->Insert(std::make_unique<TLocation>(name.c_str(), 0.0, 0, 0, 0.0, 0.0, 0,
                                                              0, 0, 0, 0, 0, 0.0, "Region", "1")));
    }
    CityAdd add = AddCity(*list_, City("Mumbai"), zones_.get(), January2027());
    EXPECT_EQ(add.result, CityAddResult::Full);
    EXPECT_EQ(list_->Count(), MaxCollectionSize);
    // A refused city must not leave a link behind for a location that is not in the list.
    EXPECT_EQ(ZoneLinkCount(), 0);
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
