// Planning and applying the update on a small list with a few of the system's
// zones: the locations that stand for a zone take its rule, and the world's
// principal places of those zones (the suite's gazetteer) join the list under
// the one naming rule, each place once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "locations/builtin_locations.h"
#include "locations/location_book.h"
#include "locations/search_entry_text.h"
#include "locations/zone_update.h"
#include "platform/core/search_fold.h"
#include "platform/zones/gazetteer.h"
#include "zone_fixture.h"

namespace {

const char* KindName(ZoneUpdateKind kind) {
    switch (kind) {
    case ZoneUpdateKind::RuleChanged:
        return "rule changed";
    case ZoneUpdateKind::Relinked:
        return "relinked";
    case ZoneUpdateKind::Unchanged:
        return "unchanged";
    case ZoneUpdateKind::LeftAsItWas:
        return "left as it was";
    case ZoneUpdateKind::Added:
        return "added";
    case ZoneUpdateKind::CarriedByName:
        return "carried by name";
    case ZoneUpdateKind::SamePlace:
        return "same place";
    case ZoneUpdateKind::NameTaken:
        return "name taken";
    case ZoneUpdateKind::EntryShown:
        return "entry shown";
    case ZoneUpdateKind::NotRepresentable:
        return "not representable";
    case ZoneUpdateKind::NotFitting:
        return "not fitting";
    }
    return "?";
}

// The plan's outcomes in order, each as "kind: name (zone)".
std::vector<std::string> Decisions(const ZoneUpdatePlan& plan) {
    std::vector<std::string> decisions;
    for (const ZoneUpdateOutcome& o : plan.outcomes)
        decisions.push_back(std::string(KindName(o.kind)) + ": " + o.name + " (" + o.zone + ")");
    return decisions;
}

// The first outcome of the kind for the name; null when none.
const ZoneUpdateOutcome* FindOutcome(const ZoneUpdatePlan& plan, ZoneUpdateKind kind,
                                     const std::string& name) {
    for (const ZoneUpdateOutcome& o : plan.outcomes)
        if (o.kind == kind && o.name == name)
            return &o;
    return nullptr;
}

class ZoneUpdateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto system = OpenSystemZones();
        ASSERT_NE(system, nullptr) << "no tzdata in " << ZoneDataDirectory();
        zones_ = std::make_unique<SomeSystemZones>(
            std::move(system),
            std::set<std::string>{"America/New_York", "America/Toronto", "America/Santiago",
                                  "Asia/Tokyo", "Europe/London", "Australia/Lord_Howe",
                                  "America/Phoenix"});
        book_.Replace(std::make_unique<TLocationCollection>(10, 1));
        list_ = book_.List();
        auto add = [&](const char* name, double offset, std::int16_t bo, std::int16_t bd,
                       std::int16_t bm, std::int16_t eo, std::int16_t ed, std::int16_t em,
                       double shift, const char* region, const char* code) {
            book_.Add(std::make_unique<TLocation>(name, offset, 1, 0, 0.5, 0.5, bo, bd, bm, eo, ed,
                                                  em, shift, region, code));
        };
        add("Albany, NY", -5, 1, 1, 4, 5, 1, 10, 1, "New York", "518");
        add("London, ON", -5, 5, 1, 4, 5, 1, 10, 1, "Ontario ", "519");
        add("Santiago, Chile", -4, 2, 1, 10, 2, 1, 3, 1, "Chile", "56");
        add("Arizona", -7, 0, 0, 0, 0, 0, 0, 1, "Arizona (All Locations)", "602");
        add("My Cabin", 3, 0, 0, 0, 0, 0, 0, 0, "Nowhere", "OPR");
    }

    const TLocation* Find(const char* name) const {
        int at = 0;
        return list_->Search(name, at) ? list_->At(at) : nullptr;
    }

    std::unique_ptr<SomeSystemZones> zones_;
    LocationBook book_;
    const TLocationCollection* list_ = nullptr;
};

TEST_F(ZoneUpdateTest, PlanDecidesForEachLocationAndZoneWithTheCounts) {
    const ZoneUpdatePlan plan = PlanZoneUpdate(book_, *zones_, 2027);
    EXPECT_EQ(plan.mapped, 4);
    EXPECT_EQ(plan.unmapped, 1); // the user's own cabin
    EXPECT_EQ(plan.notRepresentable, 1);
    // The locations in list order, then the principal places left out, most
    // populous first, then the new cities by name. Arizona keeps no daylight
    // saving: its stored shift of 1 changes nothing. London takes its own name
    // beside London, ON: it is the most populous of the name.
    const std::vector<std::string> want = {
        "rule changed: Albany, NY (America/New_York)",
        "unchanged: Arizona (America/Phoenix)",
        "rule changed: London, ON (America/Toronto)",
        "rule changed: Santiago, Chile (America/Santiago)",
        "carried by name: Santiago (America/Santiago)",
        "not representable: Lord Howe (Australia/Lord_Howe)",
        "added: Birmingham (Europe/London)",
        "added: London (Europe/London)",
        "added: Montr\xE9"
        "al (America/Toronto)",
        "added: New York City (America/New_York)",
        "added: Ottawa (America/Toronto)",
        "added: Phoenix (America/Phoenix)",
        "added: Tokyo (Asia/Tokyo)",
        "added: Toronto (America/Toronto)",
        "added: Washington (America/New_York)",
    };
    EXPECT_EQ(Decisions(plan), want);
    const ZoneUpdateOutcome& albany = plan.outcomes[0];
    EXPECT_EQ(DescribeRule(albany.stored), "First Sunday April - Last Sunday October");
    EXPECT_EQ(DescribeRule(albany.rule), "Second Sunday March - First Sunday November");
    const ZoneUpdateOutcome* lordHowe =
        FindOutcome(plan, ZoneUpdateKind::NotRepresentable, "Lord Howe");
    ASSERT_NE(lordHowe, nullptr);
    EXPECT_EQ(lordHowe->rule.reason, "a daylight shift of 0:30");
    EXPECT_EQ(plan.updates.size(), 3u); // the changed rules, in list order
    EXPECT_EQ(plan.updates[1].name, "London, ON");
    EXPECT_EQ(plan.Updated(), 3);
    EXPECT_EQ(plan.Added(), 9);
    EXPECT_EQ(plan.Summary(), "4 locations follow a system zone, 1 do not; 3 to update, 1 not "
                              "representable; 9 world cities to add.");
    // Planning changes nothing.
    EXPECT_EQ(list_->Count(), 5);
    EXPECT_EQ(Find("Albany, NY")->BeginMonth, 4);
}

TEST_F(ZoneUpdateTest, EachPartAppliesAloneAndBothTogether) {
    const ZoneUpdatePlan plan = PlanZoneUpdate(book_, *zones_, 2027);
    struct {
        bool rules, cities;
        int count, changed;
        std::int16_t albanyBeginMonth;
    } cases[] = {{true, false, 5, 3, 3},
                 {false, true, 14, 9, 4},
                 {true, true, 14, 12, 3},
                 {false, false, 5, 0, 4}};
    for (const auto& c : cases) {
        SetUp();
        EXPECT_EQ(ApplyZoneUpdate(plan, book_, c.rules, c.cities), c.changed);
        EXPECT_EQ(list_->Count(), c.count);
        EXPECT_EQ(Find("Albany, NY")->BeginMonth, c.albanyBeginMonth);
        EXPECT_EQ(Find("Tokyo") != nullptr, c.cities);
    }
}

TEST_F(ZoneUpdateTest, AppliedRecordsCarryTheRuleAndANewCityItsNameAndPlace) {
    const ZoneUpdatePlan plan = PlanZoneUpdate(book_, *zones_, 2027);
    ApplyZoneUpdate(plan, book_, true, true);
    const TLocation& albany = *Find("Albany, NY");
    EXPECT_EQ(albany.ZoneOffset, -5);
    EXPECT_EQ(albany.BeginOrder, 2);
    EXPECT_EQ(albany.BeginDay, 1);
    EXPECT_EQ(albany.BeginMonth, 3);
    EXPECT_EQ(albany.EndOrder, 1);
    EXPECT_EQ(albany.EndDay, 1);
    EXPECT_EQ(albany.EndMonth, 11);
    EXPECT_EQ(albany.DSTShift, 1);
    EXPECT_STREQ(albany.Code, "518");
    EXPECT_EQ(albany.Flag1, 1); // what the update does not own stays
    EXPECT_EQ(Find("Arizona")->DSTShift, 1);

    ASSERT_NE(Find("Tokyo"), nullptr);
    const TLocation& tokyo = *Find("Tokyo");
    EXPECT_EQ(tokyo.ZoneOffset, 9);
    EXPECT_EQ(tokyo.BeginMonth, 0);
    EXPECT_EQ(tokyo.DSTShift, 0);
    EXPECT_STREQ(tokyo.Region, "Japan"); // the country
    EXPECT_STREQ(tokyo.Code, "81");
    EXPECT_EQ(tokyo.Flag1, 0);
    EXPECT_EQ(tokyo.Flag2, 0);
    // The gazetteer's 139.69°E, 35.69°N: east of the wrap at 85°E, a little
    // north of the middle.
    EXPECT_NEAR(tokyo.PosX, (139.69 - 85) / 360, 1e-6);
    EXPECT_NEAR(tokyo.PosY, (90 - 35.69) / 180, 1e-6);
    // It knows its place; a calendar year's plan links nothing.
    const PlaceFacts& place = book_.FactsAt(list_->IndexOf(&tokyo));
    EXPECT_EQ(place.gazetteerId, 900019u);
    EXPECT_EQ(place.country, "JP");
    EXPECT_EQ(place.zone, "");
    EXPECT_STREQ(Find("London")->Code, "44");
    EXPECT_STREQ(Find("London")->Region, "United Kingdom");
    EXPECT_STREQ(Find("New York City")->Region, "New York"); // a state tells
    EXPECT_STREQ(Find("New York City")->Code, "1");
}

TEST_F(ZoneUpdateTest, ASecondPlanAfterApplyingFindsNothingLeftToDo) {
    constexpr std::int64_t kJan2027 = 1798761600;
    ApplyZoneUpdate(PlanComingZoneUpdate(book_, *zones_, kJan2027), book_, true, true);
    const ZoneUpdatePlan again = PlanComingZoneUpdate(book_, *zones_, kJan2027);
    EXPECT_EQ(again.Updated(), 0);
    EXPECT_EQ(again.Added(), 0);
    // The new cities stand for the zones they follow, Lord Howe on its nearest
    // rule among them.
    EXPECT_EQ(again.mapped, 14);
    // Every location holds its rule; every place is carried by the city added
    // for it or by Santiago's row.
    std::map<ZoneUpdateKind, int> kinds;
    for (const ZoneUpdateOutcome& o : again.outcomes)
        ++kinds[o.kind];
    const std::map<ZoneUpdateKind, int> want = {{ZoneUpdateKind::Relinked, 14},
                                                {ZoneUpdateKind::CarriedByName, 11}};
    EXPECT_EQ(kinds, want);
    EXPECT_NE(FindOutcome(again, ZoneUpdateKind::CarriedByName, "Lord Howe"), nullptr);
}

// Applied as the update command plans it, each updated location and each new city
// follows its zone through the book, a link of the user's own stays, and every
// link names a location of the list as it is. A calendar year's plan links nothing.
TEST_F(ZoneUpdateTest, TheUpdatesLinksAreThoseOfItsLocations) {
    int cabin = -1;
    ASSERT_TRUE(list_->Search("My Cabin", cabin));
    book_.Link(cabin, "Asia/Tokyo");
    const ZoneUpdatePlan year = PlanZoneUpdate(book_, *zones_, 2027);
    ApplyZoneUpdate(year, book_, true, false);
    EXPECT_EQ(book_.LinkCount(), 1);

    SetUp();
    book_.Link(cabin, "Asia/Tokyo");
    const ZoneUpdatePlan plan = PlanComingZoneUpdate(book_, *zones_, 1798761600); // 2027-01-01
    ASSERT_TRUE(plan.following);
    ASSERT_GT(plan.Added(), 0);
    ApplyZoneUpdate(plan, book_, true, true);
    const auto zoneOf = [&](const std::string& name) -> std::string {
        int at = 0;
        if (!list_->Search(name.c_str(), at))
            return "(no location)";
        const char* zone = book_.FollowedZone(*list_->At(at));
        return zone ? zone : "";
    };
    for (const RuleUpdate& u : plan.updates)
        EXPECT_EQ(zoneOf(u.name), u.zone) << u.name;
    for (const WorldCity& c : plan.cities)
        EXPECT_EQ(zoneOf(c.name), c.zone) << c.name;
    EXPECT_EQ(zoneOf("My Cabin"), "Asia/Tokyo");
    const std::vector<ZoneLink> links = book_.Links();
    EXPECT_EQ(links.size(), plan.updates.size() + plan.cities.size() + 1);
    for (const ZoneLink& link : links) {
        int at = 0;
        ASSERT_TRUE(list_->Search(link.name.c_str(), at)) << link.name;
        EXPECT_EQ(link.name, list_->At(at)->Name);
        EXPECT_EQ(link.region, list_->At(at)->Region);
    }
}

TEST_F(ZoneUpdateTest, AWorldCityFollowsItsZoneByNameWhenItsRuleChanges) {
    book_.Add(std::make_unique<TLocation>("Tokyo, Japan", 8, 0, 0, 0, 0, 1, 1, 4, 5, 1, 10, 1,
                                          "Japan", "81"));
    const ZoneUpdatePlan plan = PlanZoneUpdate(book_, *zones_, 2027);
    const ZoneUpdateOutcome* tokyo = FindOutcome(plan, ZoneUpdateKind::RuleChanged, "Tokyo, Japan");
    ASSERT_NE(tokyo, nullptr);
    EXPECT_EQ(tokyo->zone, "Asia/Tokyo");
    EXPECT_EQ(tokyo->stored.zoneOffset, 8);
    EXPECT_EQ(tokyo->stored.beginMonth, 4);
    EXPECT_EQ(tokyo->rule.zoneOffset, 9);
    EXPECT_FALSE(tokyo->rule.HasDaylightSaving());
    EXPECT_NE(FindOutcome(plan, ZoneUpdateKind::CarriedByName, "Tokyo"), nullptr);
    EXPECT_TRUE(std::none_of(plan.cities.begin(), plan.cities.end(),
                             [](const WorldCity& c) { return c.zone == "Asia/Tokyo"; }));
}

TEST(WorldCities, NamesAndPositions) {
    EXPECT_EQ(WorldCityName("America/Argentina/Buenos_Aires", "Argentina"),
              "Buenos Aires, Argentina");
    EXPECT_EQ(WorldCityName("Asia/Tokyo", "Japan"), "Tokyo, Japan");
    double x = 0, y = 0;
    MapPosition(23.7, 90.4, &x, &y); // Dhaka, just east of the wrap
    EXPECT_LT(x, 0.05);
    MapPosition(28.6, 77.2, &x, &y); // Delhi, just west of it
    EXPECT_GT(x, 0.95);
    MapPosition(47.6, -122.3, &x, &y); // Seattle
    EXPECT_NEAR(x, 0.43, 0.01);
    MapPosition(-90, 0, &x, &y);
    EXPECT_EQ(y, 1);
    // The place of a position is where the position came from.
    for (auto [lat, lon] :
         {std::pair{23.7, 90.4}, {28.6, 77.2}, {-51.7, -57.85}, {64.18, -179.9}}) {
        double backLat = 0, backLon = 0;
        MapPosition(lat, lon, &x, &y);
        MapPlace(x, y, &backLat, &backLon);
        EXPECT_NEAR(backLat, lat, 1e-9) << lat << " " << lon;
        EXPECT_NEAR(backLon, lon, 1e-9) << lat << " " << lon;
    }
}

// The update's cities on a list of a few rows, with the zones it names.
class WorldCityPlan : public ::testing::Test {
  protected:
    void Use(std::set<std::string> zones) {
        zones_ = std::make_unique<SomeSystemZones>(OpenSystemZones(), zones);
    }
    // A row at the place (degrees), or without a position.
    void Add(const char* name, const char* region, const char* code,
             std::optional<std::pair<double, double>> place = std::nullopt) {
        double x = 0, y = 0;
        if (place)
            MapPosition(place->first, place->second, &x, &y);
        book_.Add(
            std::make_unique<TLocation>(name, 0, 0, 0, x, y, 0, 0, 0, 0, 0, 0, 0, region, code));
    }
    ZoneUpdatePlan Plan() const { return PlanComingZoneUpdate(book_, *zones_, kJan2027); }
    static const WorldCity* CityNamed(const ZoneUpdatePlan& plan, const std::string& name) {
        for (const WorldCity& c : plan.cities)
            if (c.name == name)
                return &c;
        return nullptr;
    }

    static constexpr std::int64_t kJan2027 = 1798761600; // 2027-01-01 00:00 UTC
    std::unique_ptr<SomeSystemZones> zones_;
    LocationBook book_{std::make_unique<TLocationCollection>(10, 1)};
    const TLocationCollection& list_ = *book_.List();
};

// Each zone's principal places under the one rule: the city's own name where it
// is the most populous of the name, the country as the region (the state in the
// United States, Canada and Australia), the country's dialling code; knowing
// the gazetteer's place, or the zone list's where the gazetteer has no city.
TEST_F(WorldCityPlan, ThePlacesOfEachZoneUnderTheOneRule) {
    struct {
        const char* zone;
        const char* name;
        const char* region;
        const char* code;
        std::uint32_t id; // 0: the zone list's own place
    } cases[] = {
        {"Asia/Tokyo", "Tokyo", "Japan", "81", 900019},
        {"America/New_York", "New York City", "New York", "1", 900013},
        {"America/New_York", "Washington", "Washington, D.C.", "1", 900082}, // a capital
        {"Africa/Abidjan", "Abidjan", "Ivory Coast", "225", 900071},         // the common name
        {"Africa/Abidjan", "Yamoussoukro", "Ivory Coast", "225", 900072},
        {"America/Santiago", "Santiago", "Chile", "56", 900076},
        {"Europe/London", "London", "United Kingdom", "44", 900011},
        {"Europe/London", "Birmingham", "United Kingdom", "44", 900060},
        {"America/Nuuk", "Nuuk", "Greenland", "299", 900068}, // the zone's city
        {"Asia/Hong_Kong", "Hong Kong", "Hong Kong", "852", 900020},
        {"Australia/Eucla", "Eucla", "Western Australia", "61", 900094},
        // Tabwakea lies 22 km from the zone's point: the zone list's Kiritimati.
        {"Pacific/Kiritimati", "Kiritimati", "Kiribati", "686", 0},
        {"Antarctica/Troll", "Troll", "Antarctica", "OPR", 0},
    };
    std::set<std::string> zones;
    for (const auto& c : cases)
        zones.insert(c.zone);
    Use(zones);
    const ZoneUpdatePlan plan = Plan();
    EXPECT_EQ(plan.Added(), static_cast<int>(std::size(cases)));
    for (const auto& c : cases) {
        const WorldCity* city = CityNamed(plan, c.name);
        ASSERT_NE(city, nullptr) << c.name;
        EXPECT_EQ(city->zone, c.zone);
        EXPECT_EQ(city->region, c.region) << c.name;
        EXPECT_EQ(city->code, c.code) << c.name;
        EXPECT_EQ(city->place.gazetteerId, c.id) << c.name;
        EXPECT_TRUE(city->place.located) << c.name;
        EXPECT_EQ(city->place.zone, c.zone);
    }
}

TEST_F(WorldCityPlan, ANameAnEarlierUpdateGaveStillStandsForItsZone) {
    Use({"Asia/Hong_Kong", "Asia/Tokyo"});
    Add("Hong Kong, Hong Kong", "Hong Kong", "852");
    Add("Tokyo, Japan", "Japan", "81");
    const ZoneUpdatePlan plan = Plan();
    EXPECT_EQ(plan.mapped, 2);
    EXPECT_EQ(plan.Added(), 0);
    EXPECT_EQ(plan.updates.size(), 2u);
}

TEST_F(WorldCityPlan, NoCityWhereALocationOfItsZoneStandsForTheSamePlace) {
    // The suite's New York City: 40.71°N 74.01°W.
    struct {
        const char* row;
        std::optional<std::pair<double, double>> place; // the row's map position
        const char* city;                               // the place it stands for
        bool added;
    } cases[] = {
        // A town under its former name: the built-in rows' own table places it.
        {"Godthaab, Grnld.", std::nullopt, "Nuuk", false},
        // The record's map position: 30 km east of the city, then 60 km.
        {"Long Island, NY", std::pair{40.714, -73.65}, "New York City", false},
        {"Long Island, NY", std::pair{40.714, -73.30}, "New York City", true},
        // No position at all: nothing says it is the same place.
        {"Long Island, NY", std::nullopt, "New York City", true},
        // At the city's place, but standing for another zone.
        {"London, ON", std::pair{40.71, -74.01}, "New York City", true},
    };
    for (const auto& c : cases) {
        while (book_.Count() > 0)
            book_.Remove(0);
        Use({"America/Nuuk", "America/New_York", "America/Toronto"});
        Add(c.row, "Somewhere", "1", c.place);
        const ZoneUpdatePlan plan = Plan();
        EXPECT_EQ(CityNamed(plan, c.city) != nullptr, c.added) << c.row;
        if (!c.added) {
            const ZoneUpdateOutcome* left = FindOutcome(plan, ZoneUpdateKind::SamePlace, c.city);
            ASSERT_NE(left, nullptr) << c.city;
            EXPECT_EQ(left->listed, c.row);
            EXPECT_EQ(plan.alreadyListed, 1);
            EXPECT_NE(plan.Summary().find("; 1 world cities are in the list already"),
                      std::string::npos)
                << plan.Summary();
        }
        // The row itself still takes its zone's rule.
        EXPECT_EQ(plan.mapped, 1) << c.row;
    }
}

// A place a door brought under another name (Find City's, a first start's) is
// the same place by its gazetteer id, wherever it lies and whatever it follows.
TEST_F(WorldCityPlan, NoCityWhoseGazetteerIdALocationHas) {
    Use({"Asia/Tokyo"});
    Add("Tokio", "Nippon", "81");
    PlaceFacts tokyo;
    tokyo.gazetteerId = 900019;
    book_.SetFacts(0, tokyo);
    const ZoneUpdatePlan plan = Plan();
    EXPECT_EQ(plan.Added(), 0);
    const ZoneUpdateOutcome* left = FindOutcome(plan, ZoneUpdateKind::SamePlace, "Tokyo");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->listed, "Tokio");
}

TEST_F(WorldCityPlan, TheGazetteerPlacesARowByItsCity) {
    ASSERT_FALSE(LoadGazetteer().HasError()) << LoadGazetteer().ErrorString();
    // The built-in row of a list made before the rows knew their places: the
    // suite's one Montréal in Quebec is the row's town.
    Use({"America/Toronto"});
    Add("Montreal, PQ", "Quebec", "514");
    const ZoneUpdatePlan plan = Plan();
    EXPECT_EQ(CityNamed(plan, "Montr\xE9"
                              "al"),
              nullptr);
    const ZoneUpdateOutcome* left = FindOutcome(plan, ZoneUpdateKind::SamePlace,
                                                "Montr\xE9"
                                                "al");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->listed, "Montreal, PQ");
}

TEST_F(WorldCityPlan, NoCityWhoseEntryTheListShowsAlready) {
    // Tokyo's city reads "Tokyo, Japan (81)", "Japan, Tokyo (81)" and "81 Tokyo, Japan".
    struct {
        const char *name, *region, *code;
        const char* added; // the name it takes, when added
    } cases[] = {
        {"Tokyo", "Japan", "81", nullptr},        // the same name-first entry
        {"TOKYO", "j\xE2pan", "81", nullptr},     // folded as typing folds
        {"Japan", "Tokyo", "81", nullptr},        // a region-first entry is the city's name-first
        {"Tokyo", "Japan", "82", "Tokyo, Japan"}, // another code: the next name
        {"Tokyo", "Tokyo", "81", "Tokyo, Japan"},
    };
    for (const auto& c : cases) {
        while (book_.Count() > 0)
            book_.Remove(0);
        Use({"Asia/Tokyo"});
        Add(c.name, c.region, c.code);
        const ZoneUpdatePlan plan = Plan();
        EXPECT_EQ(plan.Added(), c.added ? 1 : 0) << c.name << " / " << c.region;
        if (c.added) {
            EXPECT_NE(CityNamed(plan, c.added), nullptr) << c.name << " / " << c.region;
            continue;
        }
        EXPECT_EQ(plan.alreadyListed, 1);
        const ZoneUpdateOutcome* left = FindOutcome(plan, ZoneUpdateKind::EntryShown, "Tokyo");
        ASSERT_NE(left, nullptr) << c.name << " / " << c.region;
        // One of the city's own entries, as the user would read it.
        const std::set<std::string> entries = {"Tokyo, Japan (81)", "Japan, Tokyo (81)",
                                               "81 Tokyo, Japan"};
        EXPECT_EQ(entries.count(left->listed), 1u) << left->listed;
    }
}

// Every name the rule gives a place is another location's: it is left out.
TEST_F(WorldCityPlan, APlaceWhoseEveryNameIsTakenIsLeftOut) {
    Use({"Europe/London"});
    for (const char* name :
         {"Birmingham", "Birmingham, England", "Birmingham, England, United Kingdom"})
        Add(name, "Elsewhere", "1");
    const ZoneUpdatePlan plan = Plan();
    EXPECT_NE(FindOutcome(plan, ZoneUpdateKind::NameTaken, "Birmingham"), nullptr);
    EXPECT_EQ(plan.Added(), 1); // London
    EXPECT_NE(CityNamed(plan, "London"), nullptr);
}

TEST_F(WorldCityPlan, ApplyingLeavesOutACityWhoseEntryTheListGainedSince) {
    Use({"Asia/Tokyo", "Europe/London"});
    const ZoneUpdatePlan plan = Plan();
    ASSERT_EQ(plan.Added(), 3); // Tokyo, London, Birmingham
    Add("Tokyo", "Japan", "81");
    EXPECT_EQ(ApplyZoneUpdate(plan, book_, true, true), 2);
    int at = 0;
    ASSERT_TRUE(list_.Search("Tokyo", at));
    EXPECT_EQ(book_.FactsAt(at).gazetteerId, 0u); // the user's own, as it was
    EXPECT_TRUE(list_.Search("London", at));
    EXPECT_EQ(book_.FactsAt(at).gazetteerId, 900011u);
}

TEST(WorldCities, EveryZoneOfTheListBecomesAFittingCityOnceOrIsCounted) {
    auto zones = OpenSystemZones();
    ASSERT_NE(zones, nullptr);
    LocationBook book(MakeBuiltinLocations());
    const TLocationCollection* list = book.List();
    const ZoneUpdatePlan plan = PlanZoneUpdate(book, *zones, 2027);
    EXPECT_EQ(plan.mapped + plan.unmapped, 340);
    for (const WorldCity& c : plan.cities) {
        EXPECT_LE(c.name.size(), 50u) << c.name;
        EXPECT_LE(c.region.size(), 40u) << c.region;
        EXPECT_FALSE(c.code.empty());
        EXPECT_GE(c.posX, 0);
        EXPECT_LT(c.posX, 1);
        EXPECT_GE(c.posY, 0);
        EXPECT_LE(c.posY, 1);
    }
    const auto named = [&](const char* name) {
        return std::any_of(plan.cities.begin(), plan.cities.end(),
                           [&](const WorldCity& c) { return c.name == name; });
    };
    for (const char* city :
         {"Tokyo", "London", "Berlin", "Sydney", "Kiritimati", "Troll", "S\xE3o Paulo",
          "Bras\xED"
          "lia",
          "Abidjan"})
        EXPECT_TRUE(named(city)) << city;
    // Carried by built-in rows under their own city, or standing at its place.
    for (const char* city : {"Santiago", "Adelaide", "Vancouver", "Dublin", "Washington"})
        EXPECT_FALSE(named(city)) << city;
    // Godthaab's row stands for Nuuk, Montreal's for Montréal.
    EXPECT_NE(FindOutcome(plan, ZoneUpdateKind::SamePlace, "Nuuk"), nullptr);
    EXPECT_NE(FindOutcome(plan, ZoneUpdateKind::SamePlace,
                          "Montr\xE9"
                          "al"),
              nullptr);
    ApplyZoneUpdate(plan, book, true, true);
    EXPECT_EQ(list->Count(), 340 + plan.Added());
    // Every entry an added city makes is its own alone (a place that is its
    // country, "Hong Kong, Hong Kong (852)", reads alike in two forms).
    std::map<std::string, int> entries;
    for (int i = 0; i < list->Count(); ++i)
        for (SearchEntryForm form : kSearchEntryForms)
            ++entries[SearchFolded(
                SearchEntryText(list->At(i)->Name, list->At(i)->Region, list->At(i)->Code, form))];
    for (const WorldCity& c : plan.cities) {
        std::map<std::string, int> own;
        for (SearchEntryForm form : kSearchEntryForms)
            ++own[SearchFolded(
                SearchEntryText(c.name.c_str(), c.region.c_str(), c.code.c_str(), form))];
        for (const auto& [entry, count] : own)
            EXPECT_EQ(entries[entry], count) << entry;
    }
}

} // namespace
