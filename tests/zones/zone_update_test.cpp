// Planning and applying the update on a small list with a few of the system's zones.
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
    const ZoneUpdatePlan plan = PlanZoneUpdate(*list_, *zones_, 2027);
    EXPECT_EQ(plan.mapped, 4);
    EXPECT_EQ(plan.unmapped, 1); // the user's own cabin
    EXPECT_EQ(plan.notRepresentable, 1);
    // The locations in list order, then the zones' cities left out, then the new
    // cities by name. Arizona keeps no daylight saving: its stored shift of 1
    // changes nothing.
    const std::vector<std::string> want = {
        "rule changed: Albany, NY (America/New_York)",
        "unchanged: Arizona (America/Phoenix)",
        "rule changed: London, ON (America/Toronto)",
        "rule changed: Santiago, Chile (America/Santiago)",
        "carried by name: Santiago, Chile (America/Santiago)",
        "not representable: Lord Howe, Australia (Australia/Lord_Howe)",
        "added: London, Britain (UK) (Europe/London)",
        "added: New York, United States (America/New_York)",
        "added: Phoenix, United States (America/Phoenix)",
        "added: Tokyo, Japan (Asia/Tokyo)",
        "added: Toronto, Canada (America/Toronto)",
    };
    std::vector<std::string> decisions = Decisions(plan);
    ASSERT_EQ(decisions.size(), want.size());
    // The cities left out come in the order of the machine's zone list.
    std::sort(decisions.begin() + 4, decisions.begin() + 6);
    EXPECT_EQ(decisions, want);
    const ZoneUpdateOutcome& albany = plan.outcomes[0];
    EXPECT_EQ(DescribeRule(albany.stored), "First Sunday April - Last Sunday October");
    EXPECT_EQ(DescribeRule(albany.rule), "Second Sunday March - First Sunday November");
    const ZoneUpdateOutcome* lordHowe =
        FindOutcome(plan, ZoneUpdateKind::NotRepresentable, "Lord Howe, Australia");
    ASSERT_NE(lordHowe, nullptr);
    EXPECT_EQ(lordHowe->rule.reason, "a daylight shift of 0:30");
    EXPECT_EQ(plan.updates.size(), 3u); // the changed rules, in list order
    EXPECT_EQ(plan.updates[1].name, "London, ON");
    EXPECT_EQ(plan.Updated(), 3);
    EXPECT_EQ(plan.Added(), 5);
    EXPECT_EQ(plan.Summary(), "4 locations follow a system zone, 1 do not; 3 to update, 1 not "
                              "representable; 5 world cities to add.");
    // Planning changes nothing.
    EXPECT_EQ(list_->Count(), 5);
    EXPECT_EQ(Find("Albany, NY")->BeginMonth, 4);
}

TEST_F(ZoneUpdateTest, EachPartAppliesAloneAndBothTogether) {
    const ZoneUpdatePlan plan = PlanZoneUpdate(*list_, *zones_, 2027);
    struct {
        bool rules, cities;
        int count, changed;
        std::int16_t albanyBeginMonth;
    } cases[] = {{true, false, 5, 3, 3},
                 {false, true, 10, 5, 4},
                 {true, true, 10, 8, 3},
                 {false, false, 5, 0, 4}};
    for (const auto& c : cases) {
        SetUp();
        EXPECT_EQ(ApplyZoneUpdate(plan, book_, c.rules, c.cities), c.changed);
        EXPECT_EQ(list_->Count(), c.count);
        EXPECT_EQ(Find("Albany, NY")->BeginMonth, c.albanyBeginMonth);
        EXPECT_EQ(Find("Tokyo, Japan") != nullptr, c.cities);
    }
}

TEST_F(ZoneUpdateTest, AppliedRecordsCarryTheRuleAndANewCityItsCountryOnce) {
    const ZoneUpdatePlan plan = PlanZoneUpdate(*list_, *zones_, 2027);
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

    const TLocation& tokyo = *Find("Tokyo, Japan");
    EXPECT_EQ(tokyo.ZoneOffset, 9);
    EXPECT_EQ(tokyo.BeginMonth, 0);
    EXPECT_EQ(tokyo.DSTShift, 0);
    EXPECT_STREQ(tokyo.Region, "Asia"); // the name carries the country
    EXPECT_STREQ(tokyo.Code, "81");
    EXPECT_EQ(tokyo.Flag1, 0);
    EXPECT_EQ(tokyo.Flag2, 0);
    // 139°44'E, 35°39'N: east of the wrap at 85°E, a little north of the middle.
    EXPECT_NEAR(tokyo.PosX, (139 + 44 / 60.0 + 41 / 3600.0 - 85) / 360, 1e-6);
    EXPECT_NEAR(tokyo.PosY, (90 - (35 + 39 / 60.0 + 16 / 3600.0)) / 180, 1e-6);
    EXPECT_STREQ(Find("London, Britain (UK)")->Code, "44");
    EXPECT_STREQ(Find("New York, United States")->Code, "1");
}

TEST_F(ZoneUpdateTest, ASecondPlanAfterApplyingFindsNothingLeftToDo) {
    ApplyZoneUpdate(PlanZoneUpdate(*list_, *zones_, 2027), book_, true, true);
    const ZoneUpdatePlan again = PlanZoneUpdate(*list_, *zones_, 2027);
    EXPECT_EQ(again.Updated(), 0);
    EXPECT_EQ(again.Added(), 0);
    EXPECT_EQ(again.mapped, 9); // the world cities now stand for their zones by name
    // Every location holds its rule; every city but the one no rule holds is carried.
    std::map<ZoneUpdateKind, int> kinds;
    for (const ZoneUpdateOutcome& o : again.outcomes)
        ++kinds[o.kind];
    const std::map<ZoneUpdateKind, int> want = {{ZoneUpdateKind::Unchanged, 9},
                                                {ZoneUpdateKind::CarriedByName, 6},
                                                {ZoneUpdateKind::NotRepresentable, 1}};
    EXPECT_EQ(kinds, want);
    EXPECT_NE(FindOutcome(again, ZoneUpdateKind::NotRepresentable, "Lord Howe, Australia"),
              nullptr);
}

// Applied as the update command plans it, each updated location and each new city
// follows its zone through the book, a link of the user's own stays, and every
// link names a location of the list as it is. A calendar year's plan links nothing.
TEST_F(ZoneUpdateTest, TheUpdatesLinksAreThoseOfItsLocations) {
    int cabin = -1;
    ASSERT_TRUE(list_->Search("My Cabin", cabin));
    book_.Link(cabin, "Asia/Tokyo");
    const ZoneUpdatePlan year = PlanZoneUpdate(*list_, *zones_, 2027);
    ApplyZoneUpdate(year, book_, true, false);
    EXPECT_EQ(book_.LinkCount(), 1);

    SetUp();
    book_.Link(cabin, "Asia/Tokyo");
    const ZoneUpdatePlan plan = PlanComingZoneUpdate(*list_, *zones_, 1798761600); // 2027-01-01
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
    const ZoneUpdatePlan plan = PlanZoneUpdate(*list_, *zones_, 2027);
    const ZoneUpdateOutcome* tokyo = FindOutcome(plan, ZoneUpdateKind::RuleChanged, "Tokyo, Japan");
    ASSERT_NE(tokyo, nullptr);
    EXPECT_EQ(tokyo->zone, "Asia/Tokyo");
    EXPECT_EQ(tokyo->stored.zoneOffset, 8);
    EXPECT_EQ(tokyo->stored.beginMonth, 4);
    EXPECT_EQ(tokyo->rule.zoneOffset, 9);
    EXPECT_FALSE(tokyo->rule.HasDaylightSaving());
    EXPECT_NE(FindOutcome(plan, ZoneUpdateKind::CarriedByName, "Tokyo, Japan"), nullptr);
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
    ZoneUpdatePlan Plan() const { return PlanComingZoneUpdate(list_, *zones_, kJan2027); }
    static const WorldCity* CityOf(const ZoneUpdatePlan& plan, const std::string& zone) {
        for (const WorldCity& c : plan.cities)
            if (c.zone == zone)
                return &c;
        return nullptr;
    }

    static constexpr std::int64_t kJan2027 = 1798761600; // 2027-01-01 00:00 UTC
    std::unique_ptr<SomeSystemZones> zones_;
    LocationBook book_{std::make_unique<TLocationCollection>(10, 1)};
    const TLocationCollection& list_ = *book_.List();
};

TEST_F(WorldCityPlan, NoEntryReadsTheCountryTwice) {
    struct {
        const char* zone;
        const char* name;
        const char* region;
        const char* country; // folded
    } cases[] = {
        {"Asia/Tokyo", "Tokyo, Japan", "Asia", "japan"}, // no comment: the part of the world
        {"America/New_York", "New York, United States", "Eastern (most areas)", "united states"},
        {"Africa/Abidjan", "Abidjan, C\xF4te d\x92Ivoire", "Africa", "cote d'ivoire"},
        // The comment names the country: the part of the world instead.
        {"America/Santiago", "Santiago, Chile", "Americas", "chile"},
        {"Europe/Berlin", "Berlin, Germany", "Europe", "germany"},
        {"Pacific/Kiritimati", "Kiritimati, Kiribati", "Line Islands", "kiribati"},
        {"America/Nuuk", "Nuuk, Greenland", "Americas", "greenland"},
        // The city is its country: named once.
        {"Asia/Hong_Kong", "Hong Kong", "Asia", "hong kong"},
        // Neither the comment ("Western Australia (Eucla)", "Troll") nor the part
        // of the world adds anything: the city alone, and its country.
        {"Australia/Eucla", "Eucla", "Australia", "australia"},
        {"Antarctica/Troll", "Troll", "Antarctica", "antarctica"},
    };
    std::set<std::string> zones;
    for (const auto& c : cases)
        zones.insert(c.zone);
    Use(zones);
    const ZoneUpdatePlan plan = Plan();
    EXPECT_EQ(plan.Added(), static_cast<int>(std::size(cases)));
    for (const auto& c : cases) {
        const WorldCity* city = CityOf(plan, c.zone);
        ASSERT_NE(city, nullptr) << c.zone;
        EXPECT_EQ(city->name, c.name);
        EXPECT_EQ(city->region, c.region);
        for (SearchEntryForm form : kSearchEntryForms) {
            const std::string entry = SearchFolded(SearchEntryText(
                city->name.c_str(), city->region.c_str(), city->code.c_str(), form));
            const std::size_t first = entry.find(c.country);
            EXPECT_NE(first, std::string::npos) << entry;
            EXPECT_EQ(entry.find(c.country, first + 1), std::string::npos) << entry;
        }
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
    // New York's zone line: 40°42'51"N 74°00'23"W.
    struct {
        const char* row;
        std::optional<std::pair<double, double>> place; // the row's map position
        const char* zone;
        const char* city; // its world city, when it is not added
    } cases[] = {
        // A town under its former name: the built-in rows' own table places it.
        {"Godthaab, Grnld.", std::nullopt, "America/Nuuk", "Nuuk, Greenland"},
        // The record's map position: 30 km east of the zone's city, then 60 km.
        {"Long Island, NY", std::pair{40.714, -73.65}, "America/New_York",
         "New York, United States"},
        {"Long Island, NY", std::pair{40.714, -73.30}, "America/New_York", nullptr},
        // No position at all: nothing says it is the same place.
        {"Long Island, NY", std::nullopt, "America/New_York", nullptr},
        // At the city's place, but standing for another zone.
        {"London, ON", std::pair{40.714, -74.006}, "America/New_York", nullptr},
    };
    for (const auto& c : cases) {
        while (book_.Count() > 0)
            book_.Remove(0);
        Use({"America/Nuuk", "America/New_York", "America/Toronto"});
        Add(c.row, "Somewhere", "1", c.place);
        const ZoneUpdatePlan plan = Plan();
        EXPECT_EQ(CityOf(plan, c.zone) == nullptr, c.city != nullptr) << c.row;
        if (c.city) {
            const ZoneUpdateOutcome* left = FindOutcome(plan, ZoneUpdateKind::SamePlace, c.city);
            ASSERT_NE(left, nullptr) << c.city;
            EXPECT_EQ(left->zone, c.zone);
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

TEST_F(WorldCityPlan, TheGazetteerPlacesARowByItsCity) {
    ASSERT_FALSE(LoadGazetteer().HasError()) << LoadGazetteer().ErrorString();
    // The suite's St. John's, Newfoundland, 47.565°N 52.709°W, is where zone.tab
    // puts the zone's city: 47°34'N 52°43'W.
    Use({"America/St_Johns"});
    Add("St. John's, NF", "Newfoundland", "709");
    const ZoneUpdatePlan plan = Plan();
    EXPECT_EQ(plan.Added(), 0);
    const ZoneUpdateOutcome* left =
        FindOutcome(plan, ZoneUpdateKind::SamePlace, "St Johns, Canada");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->listed, "St. John's, NF");
}

TEST_F(WorldCityPlan, NoCityWhoseEntryTheListShowsAlready) {
    // Tokyo's city reads "Tokyo, Japan, Asia (81)", "Asia, Tokyo, Japan (81)" and
    // "81 Tokyo, Japan, Asia".
    struct {
        const char *name, *region, *code;
        bool added;
    } cases[] = {
        {"Tokyo", "Japan, Asia", "81", false},    // the same name-first entry
        {"TOKYO", "japan, \xC2sia", "81", false}, // folded as typing folds
        {"Asia", "Tokyo, Japan", "81", false},    // a name-first entry is the city's region-first
        {"Japan, Asia", "Tokyo", "81", false},    // a region-first entry is the city's name-first
        {"Tokyo", "Japan, Asia", "82", true},     // another code: other entries
        {"Tokyo", "Japan", "81", true},
    };
    for (const auto& c : cases) {
        while (book_.Count() > 0)
            book_.Remove(0);
        Use({"Asia/Tokyo"});
        Add(c.name, c.region, c.code);
        const ZoneUpdatePlan plan = Plan();
        EXPECT_EQ(plan.Added(), c.added ? 1 : 0) << c.name << " / " << c.region;
        if (!c.added) {
            EXPECT_EQ(plan.alreadyListed, 1);
            const ZoneUpdateOutcome* left =
                FindOutcome(plan, ZoneUpdateKind::EntryShown, "Tokyo, Japan");
            ASSERT_NE(left, nullptr) << c.name << " / " << c.region;
            // One of the city's own entries, as the user would read it.
            const std::set<std::string> entries = {
                "Tokyo, Japan, Asia (81)", "Asia, Tokyo, Japan (81)", "81 Tokyo, Japan, Asia"};
            EXPECT_EQ(entries.count(left->listed), 1u) << left->listed;
        }
    }
}

TEST_F(WorldCityPlan, ApplyingLeavesOutACityWhoseEntryTheListGainedSince) {
    Use({"Asia/Tokyo", "Europe/London"});
    const ZoneUpdatePlan plan = Plan();
    ASSERT_EQ(plan.Added(), 2);
    Add("Tokyo", "Japan, Asia", "81");
    EXPECT_EQ(ApplyZoneUpdate(plan, book_, true, true), 1);
    int at = 0;
    EXPECT_FALSE(list_.Search("Tokyo, Japan", at));
    EXPECT_TRUE(list_.Search("London, Britain (UK)", at));
}

TEST(WorldCities, EveryZoneOfTheListBecomesAFittingCityOnceOrIsCounted) {
    auto zones = OpenSystemZones();
    ASSERT_NE(zones, nullptr);
    LocationBook book(MakeBuiltinLocations());
    const TLocationCollection* list = book.List();
    const ZoneUpdatePlan plan = PlanZoneUpdate(*list, *zones, 2027);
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
    for (const char* city : {"Tokyo, Japan", "London, Britain (UK)", "Berlin, Germany",
                             "Sydney, Australia", "Kiritimati, Kiribati"})
        EXPECT_TRUE(named(city)) << city;
    // Carried by built-in rows under their own city.
    EXPECT_FALSE(named("Santiago, Chile"));
    EXPECT_FALSE(named("Adelaide, Australia"));
    // The typographic apostrophe of the country's name is code page 1252's own.
    EXPECT_TRUE(named("Abidjan, C\xF4te d\x92Ivoire"));
    // Godthaab's row stands for Nuuk.
    EXPECT_FALSE(named("Nuuk, Greenland"));
    ApplyZoneUpdate(plan, book, true, true);
    EXPECT_EQ(list->Count(), 340 + plan.Added());
    // Every entry an added city makes is the only one of its text in the list.
    std::map<std::string, int> entries;
    for (int i = 0; i < list->Count(); ++i)
        for (SearchEntryForm form : kSearchEntryForms)
            ++entries[SearchFolded(
                SearchEntryText(list->At(i)->Name, list->At(i)->Region, list->At(i)->Code, form))];
    for (const WorldCity& c : plan.cities)
        for (SearchEntryForm form : kSearchEntryForms) {
            const std::string entry = SearchFolded(
                SearchEntryText(c.name.c_str(), c.region.c_str(), c.code.c_str(), form));
            EXPECT_EQ(entries[entry], 1) << entry;
        }
}

} // namespace
