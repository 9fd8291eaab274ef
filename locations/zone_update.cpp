#include "locations/zone_update.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <deque>
#include <map>
#include <set>

#include "locations/builtin_places.h"
#include "locations/cp1252_text.h"
#include "locations/dialling_codes.h"
#include "locations/first_start_places.h"
#include "locations/place_index.h"
#include "locations/principal_places.h"
#include "locations/search_entry_text.h"
#include "locations/zone_mapping.h"
#include "platform/core/cp1252.h"
#include "platform/core/format_directives.h"
#include "platform/core/search_fold.h"
#include "platform/core/translation.h"
#include "platform/zones/earth_position.h"
#include "platform/zones/gazetteer.h"

namespace {

// Why a location's zone gives no rule: the system's zone data lacks it.
std::string NoZoneReason(const std::string& zone) {
    return FillIn(Translated("the system has no zone %s"), {zone});
}

// The longitude at which positions wrap: east of Delhi, west of Dhaka.
constexpr double kWrapLongitude = 85.0;

// Each zone's rule of the year, derived once however many locations stand for it.
// With a first instant, each zone's rule of the 12 months from it.
class RuleCache {
  public:
    RuleCache(const ZoneSource& zones, int year, const std::int64_t* fromUtc)
        : zones_(zones), year_(year), coming_(fromUtc != nullptr),
          fromUtc_(fromUtc ? *fromUtc : 0) {}

    // Whether the zone data has the zone at all.
    bool Has(const std::string& zone) {
        auto found = known_.find(zone);
        if (found == known_.end()) {
            ZoneYear year;
            found = known_.emplace(zone, zones_.ReadYear(zone, year_, &year)).first;
        }
        return found->second;
    }

    const ZoneRule& RuleOf(const std::string& zone) {
        auto found = rules_.find(zone);
        if (found != rules_.end())
            return found->second;
        ZoneRule rule;
        ZoneYear thisYear, nextYear;
        if (coming_) {
            rule = ComingZoneRule(zones_, zone, fromUtc_);
            if (!rule.representable && !rule.nearest &&
                zones_.ReadYear(zone, year_, &thisYear) == false)
                rule.reason = NoZoneReason(zone);
        } else if (!zones_.ReadYear(zone, year_, &thisYear)) {
            rule.reason = NoZoneReason(zone);
        } else {
            const bool next = zones_.ReadYear(zone, year_ + 1, &nextYear);
            rule = DeriveZoneRule(thisYear, next ? &nextYear : nullptr);
        }
        return rules_.emplace(zone, std::move(rule)).first->second;
    }

  private:
    const ZoneSource& zones_;
    int year_;
    bool coming_;
    std::int64_t fromUtc_;
    std::map<std::string, ZoneRule, std::less<>> rules_;
    std::map<std::string, bool, std::less<>> known_;
};

// The name before the first comma, the way a location carries its city.
std::string CityPart(const char* name) {
    std::string text(name);
    return text.substr(0, text.find(','));
}

// The state a record's offset and rule amount to, for telling a change from none:
// without daylight saving the rest of the rule words and the shift do nothing.
struct Effective {
    double offset;
    std::int16_t words[6];
    double shift;
    bool operator==(const Effective&) const = default;
};

Effective EffectiveOf(const ZoneRule& r) {
    if (r.beginMonth == 0)
        return {r.zoneOffset, {0, 0, 0, 0, 0, 0}, 0};
    return {r.zoneOffset,
            {r.beginOrder, r.beginDay, r.beginMonth, r.endOrder, r.endDay, r.endMonth},
            r.dstShift};
}

// The country's name as the data spells it (UTF-8); its code when it has none.
std::string CountryName(const ZoneSource& zones, const ZoneEntry& entry) {
    std::string name = zones.CountryName(entry.country);
    return name.empty() ? entry.country : name;
}

std::string FoldedUtf8(std::string_view utf8) {
    std::string folded;
    SearchFoldUtf8(utf8, folded);
    return folded;
}

bool IsWordByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalnum(u);
}

// Whether folded `text` holds folded `words` as whole words.
bool HoldsWords(const std::string& text, const std::string& words) {
    if (words.empty())
        return false;
    for (std::size_t at = text.find(words); at != std::string::npos;
         at = text.find(words, at + 1)) {
        const std::size_t end = at + words.size();
        if ((at == 0 || !IsWordByte(text[at - 1])) &&
            (end == text.size() || !IsWordByte(text[end])))
            return true;
    }
    return false;
}

// The part of the world a zone id's first part names ("Asia/Tokyo" -> "Asia").
std::string AreaName(const std::string& zoneId) {
    const std::size_t slash = zoneId.find('/');
    if (slash == std::string::npos)
        return "";
    const std::string area = zoneId.substr(0, slash);
    if (area == "America")
        return "Americas";
    if (area == "Atlantic" || area == "Indian" || area == "Pacific")
        return area + " Ocean";
    return area;
}

// A world city's name and region (UTF-8). The list shows a location as name,
// region and code, and the name already carries the country ("Tokyo, Japan"),
// so the region must add something: the zone list's comment on the part of the
// country the zone serves ("Eastern (most areas)"), else the part of the world
// the zone id names ("Asia"). Neither may hold the country's name ("most of
// Chile") nor be the city again ("Troll"); where neither adds anything, the
// city alone is the name and the country the region ("Eucla, Australia"). A
// city that is its country ("Hong Kong") is named once.
struct CityTexts {
    std::string name, region;
};

CityTexts WorldCityTexts(const ZoneEntry& entry, const std::string& country) {
    const std::string zoneCity = CityPart(WorldCityName(entry.id, "").c_str());
    const std::string city = FoldedUtf8(zoneCity), nation = FoldedUtf8(country);
    const std::string name = city == nation ? zoneCity : WorldCityName(entry.id, country);
    const auto addsSomething = [&](const std::string& region) {
        const std::string folded = FoldedUtf8(region);
        return !folded.empty() && folded != city && !HoldsWords(folded, nation);
    };
    if (addsSomething(entry.comment))
        return {name, entry.comment};
    if (const std::string area = AreaName(entry.id); addsSomething(area))
        return {name, area};
    return {zoneCity, country};
}

// The search list's entries, folded as typing folds them, of the list and the
// cities planned so far.
class ListedEntries {
  public:
    explicit ListedEntries(const TLocationCollection& list) {
        for (int i = 0; i < list.Count(); ++i) {
            const TLocation& l = *list.At(i);
            Add(l.Name, l.Region, l.Code);
        }
    }
    // The first entry of these fields that the list already shows; empty when
    // none. A place that is its country ("Singapore, Singapore (65)") reads
    // alike in two forms, and is listed all the same.
    std::string Shown(const char* name, const char* region, const char* code) const {
        for (SearchEntryForm form : kSearchEntryForms) {
            std::string text = SearchEntryText(name, region, code, form);
            if (texts_.count(SearchFolded(text)))
                return text;
        }
        return "";
    }
    void Add(const char* name, const char* region, const char* code) {
        for (SearchEntryForm form : kSearchEntryForms)
            texts_.insert(SearchFolded(SearchEntryText(name, region, code, form)));
    }

  private:
    std::set<std::string> texts_;
};

} // namespace

std::string WorldCityName(const std::string& zoneId, const std::string& country) {
    std::string city = zoneId.substr(zoneId.rfind('/') + 1);
    std::replace(city.begin(), city.end(), '_', ' ');
    return city + ", " + country;
}

void MapPlace(double posX, double posY, double* latitude, double* longitude) {
    double lon = std::fmod(posX * 360.0 + kWrapLongitude, 360.0);
    if (lon < 0)
        lon += 360.0;
    *longitude = lon >= 180.0 ? lon - 360.0 : lon;
    *latitude = 90.0 - posY * 180.0;
}

void MapPosition(double latitude, double longitude, double* posX, double* posY) {
    double x = std::fmod(longitude - kWrapLongitude, 360.0);
    if (x < 0)
        x += 360.0;
    *posX = x / 360.0;
    *posY = (90.0 - latitude) / 180.0;
}

namespace {

// A clause of the update's summary, its count filled in.
std::string Clause(const char* translated, int count) {
    return FillIn(translated, {std::to_string(count)});
}

unsigned long Count(int n) {
    return static_cast<unsigned long>(n);
}

} // namespace

std::string ZoneUpdatePlan::Summary() const {
    // TRANSLATORS: the clauses of the update's summary, joined by ", " and "; "
    // and ended by ".": "12 locations follow a system zone, 3 do not; 5 to update,
    // 1 not representable; 400 world cities to add (2 transliterated)".
    std::string text = Clause(TranslatedPlural("%d locations follow a system zone",
                                               "%d locations follow a system zone", Count(mapped)),
                              mapped);
    text += ", " + Clause(TranslatedPlural("%d do not", "%d do not", Count(unmapped)), unmapped);
    text += "; " +
            Clause(TranslatedPlural("%d to update", "%d to update", Count(Updated())), Updated());
    text += ", " + Clause(TranslatedPlural("%d not representable", "%d not representable",
                                           Count(notRepresentable)),
                          notRepresentable);
    text += "; " + Clause(TranslatedPlural("%d world cities to add", "%d world cities to add",
                                           Count(Added())),
                          Added());
    if (transliterated > 0)
        text += " " + Clause(TranslatedPlural("(%d transliterated)", "(%d transliterated)",
                                              Count(transliterated)),
                             transliterated);
    if (nearest > 0)
        text += "; " + Clause(TranslatedPlural("%d follow their zone, which no rule can hold",
                                               "%d follow their zone, which no rule can hold",
                                               Count(nearest)),
                              nearest);
    if (alreadyListed > 0)
        text += "; " + Clause(TranslatedPlural("%d world cities are in the list already",
                                               "%d world cities are in the list already",
                                               Count(alreadyListed)),
                              alreadyListed);
    if (notFitting > 0)
        text += "; " + Clause(TranslatedPlural("%d world cities do not fit: the database is full",
                                               "%d world cities do not fit: the database is full",
                                               Count(notFitting)),
                              notFitting);
    return text + ".";
}

namespace {

// Names compared the way the list compares its keys.
struct ByLocationName {
    bool operator()(const std::string& a, const std::string& b) const {
        return CompareLocationNames(a.c_str(), b.c_str()) < 0;
    }
};

// Every zone's world city, one per name, with the names that find it.
struct Candidates {
    std::vector<WorldCity> cities;
    // Each city's name and the name earlier updates gave it ("Hong Kong, Hong
    // Kong"), so that a list saved after one still stands for its zones.
    std::map<std::string, std::size_t, ByLocationName> byName;
};

// A zone's world city as its line of the zone list makes it, without its rule.
WorldCity CityOfZone(const ZoneEntry& entry, const std::string& country) {
    WorldCity city;
    city.zone = entry.id;
    const CityTexts texts = WorldCityTexts(entry, country);
    city.transliterated = TransliterateToCp1252(texts.region, &city.region);
    city.transliterated = TransliterateToCp1252(texts.name, &city.name) || city.transliterated;
    city.shortened = FitText(&city.region, kLocationRegionSize - 1);
    city.shortened = FitText(&city.name, kLocationNameSize - 1) || city.shortened;
    city.code = DiallingCodeFor(entry.country);
    MapPosition(entry.latitude, entry.longitude, &city.posX, &city.posY);
    return city;
}

Candidates WorldCityCandidates(const ZoneSource& zones) {
    Candidates found;
    std::vector<std::pair<std::string, std::size_t>> formerNames;
    for (const ZoneEntry& entry : zones.Zones()) {
        const std::string country = CountryName(zones, entry);
        WorldCity city = CityOfZone(entry, country);
        if (!found.byName.emplace(city.name, found.cities.size()).second)
            continue; // an earlier zone's city has the name
        std::string former;
        TransliterateToCp1252(WorldCityName(entry.id, country), &former);
        FitText(&former, kLocationNameSize - 1);
        if (former != city.name)
            formerNames.emplace_back(std::move(former), found.cities.size());
        found.cities.push_back(std::move(city));
    }
    // After every city's own name, so that none is taken by a former one.
    for (auto& [former, index] : formerNames)
        found.byName.emplace(std::move(former), index);
    return found;
}

// The zone each location of the list stands for.
struct Mapping {
    std::vector<std::pair<const TLocation*, std::string>> mapped; // in list order
    std::map<std::string, std::vector<const TLocation*>, std::less<>> byZone;
    int unmapped = 0;
};

// The zone the zone mapping names for the location, else the zone it follows
// knowing its place, else the zone of the world city it is named as; empty
// when none.
std::string ZoneOf(const TLocation& location, const PlaceFacts& facts,
                   const Candidates& candidates) {
    if (const char* builtin = BuiltinZoneFor(location.Name))
        return builtin;
    if (facts.HasPlace() && !facts.zone.empty())
        return facts.zone;
    if (auto found = candidates.byName.find(location.Name); found != candidates.byName.end())
        return candidates.cities[found->second].zone;
    return "";
}

Mapping MapLocations(const LocationBook& book, const Candidates& candidates) {
    Mapping mapping;
    for (int i = 0; i < book.Count(); ++i) {
        const TLocation& location = *book.At(i);
        std::string zone = ZoneOf(location, book.FactsAt(i), candidates);
        if (zone.empty()) {
            ++mapping.unmapped;
            continue;
        }
        mapping.byZone[zone].push_back(&location);
        mapping.mapped.emplace_back(&location, std::move(zone));
    }
    return mapping;
}

// The offset and rule a record holds.
ZoneRule StoredRule(const TLocation& l) {
    ZoneRule rule;
    rule.representable = true;
    rule.zoneOffset = l.ZoneOffset;
    rule.beginOrder = l.BeginOrder;
    rule.beginDay = l.BeginDay;
    rule.beginMonth = l.BeginMonth;
    rule.endOrder = l.EndOrder;
    rule.endDay = l.EndDay;
    rule.endMonth = l.EndMonth;
    rule.dstShift = l.DSTShift;
    return rule;
}

// What the update does to a location that stands for `zone`, whose rule is
// `rule`. A location that follows its zone takes the link even where its rule
// stays; the nearest rule is stored for a zone no rule holds.
ZoneUpdateOutcome LocationOutcome(const TLocation& location, const std::string& zone,
                                  const ZoneRule& rule, bool following) {
    ZoneUpdateOutcome o;
    o.name = location.Name;
    o.zone = zone;
    o.rule = rule;
    o.stored = StoredRule(location);
    if (!rule.representable && !rule.nearest)
        o.kind = ZoneUpdateKind::LeftAsItWas;
    else if (EffectiveOf(o.stored) != EffectiveOf(rule))
        o.kind = ZoneUpdateKind::RuleChanged;
    else if (following || rule.nearest)
        o.kind = ZoneUpdateKind::Relinked;
    else
        o.kind = ZoneUpdateKind::Unchanged;
    return o;
}

ZoneUpdateOutcome CityOutcome(ZoneUpdateKind kind, const WorldCity& city) {
    ZoneUpdateOutcome o;
    o.kind = kind;
    o.name = city.name;
    o.zone = city.zone;
    o.rule = city.rule;
    o.transliterated = city.transliterated;
    o.shortened = city.shortened;
    return o;
}

// The places the locations of `book` stand for (place_index.h), a built-in row
// that knows none yet at its place beyond doubt (BuiltinRowPlace), so that a
// list made before the rows knew theirs has them too.
// The rows' places found so go to `rowPlaces`.
void IndexPlaces(const LocationBook& book, const ZoneSource& zones, PlaceIndex* index,
                 std::vector<PlaceLine>* rowPlaces) {
    for (int i = 0; i < book.Count(); ++i) {
        const TLocation& l = *book.At(i);
        PlaceFacts facts = book.FactsAt(i);
        if (!facts.HasPlace()) {
            PlaceFacts place = BuiltinRowPlace(l, zones);
            if (place.HasPlace()) {
                place.zone = std::move(facts.zone);
                place.laterColumns = std::move(facts.laterColumns);
                facts = std::move(place);
                rowPlaces->push_back({l.Name, l.Region, facts});
            }
        }
        index->Add(l, facts);
    }
}

// The world city a principal place becomes under `name`.
WorldCity CityOfPlace(const PrincipalPlace& p, const PlaceName& name) {
    WorldCity city;
    city.zone = p.facts.zone;
    city.name = name.name;
    city.region = name.region;
    city.code = name.code;
    city.place = p.facts;
    city.transliterated = name.transliterated;
    city.shortened = name.shortened;
    if (p.facts.located)
        MapPosition(p.facts.latitude, p.facts.longitude, &city.posX, &city.posY);
    return city;
}

// The principal places the list does not have yet and whose rule a record can
// hold, in the order of the principal places; an outcome for each left out: a
// location of the place's zone under the place's own name (CarriedByName), a
// location that stands for its place (SamePlace), an entry of the list that
// reads as one of its entries (EntryShown), every name it may take another
// location's (NameTaken). Each city kept counts as listed for those after it.
std::vector<WorldCity> NewCities(const std::vector<PrincipalPlace>& places,
                                 const LocationBook& book, const ZoneSource& zones,
                                 const Mapping& mapping, RuleCache& rules,
                                 std::vector<ZoneUpdateOutcome>* outcomes,
                                 std::vector<PlaceLine>* rowPlaces) {
    const TLocationCollection& list = *book.List();
    PlaceIndex index;
    IndexPlaces(book, zones, &index, rowPlaces);
    ListedEntries listed(list);
    std::set<std::string, ByLocationName> planned;
    std::deque<TLocation> plannedRecords; // what the index holds of the cities kept
    std::vector<WorldCity> kept;
    const auto leftOut = [&](ZoneUpdateKind kind, const WorldCity& city, std::string listedAs) {
        outcomes->push_back(CityOutcome(kind, city));
        outcomes->back().listed = std::move(listedAs);
    };
    for (const PrincipalPlace& p : places) {
        // As at a first start: a place of a zone the data lacks has nothing
        // to show its time by.
        if (!rules.Has(p.facts.zone))
            continue;
        WorldCity city = CityOfPlace(p, p.names.front());
        if (auto found = mapping.byZone.find(city.zone); found != mapping.byZone.end()) {
            const std::string cityPart = CityPart(city.name.c_str());
            const auto& locations = found->second;
            if (std::any_of(locations.begin(), locations.end(), [&](const TLocation* l) {
                    return CompareLocationNames(CityPart(l->Name).c_str(), cityPart.c_str()) == 0;
                })) {
                leftOut(ZoneUpdateKind::CarriedByName, city, "");
                continue;
            }
        }
        if (const TLocation* there = index.Find(p.facts)) {
            leftOut(ZoneUpdateKind::SamePlace, city, there->Name);
            continue;
        }
        // Its entries under the rule's name, then under the name it takes: a
        // location of the same name, region and code is the place itself.
        const auto shown = [&](const WorldCity& c) {
            return listed.Shown(c.name.c_str(), c.region.c_str(), c.code.c_str());
        };
        if (std::string entry = shown(city); !entry.empty()) {
            leftOut(ZoneUpdateKind::EntryShown, city, std::move(entry));
            continue;
        }
        const auto free = std::find_if(p.names.begin(), p.names.end(), [&](const PlaceName& n) {
            int at = 0;
            return !list.Search(n.name.c_str(), at) && planned.count(n.name) == 0;
        });
        if (free == p.names.end()) {
            leftOut(ZoneUpdateKind::NameTaken, city, "");
            continue;
        }
        city = CityOfPlace(p, *free);
        if (std::string entry = shown(city); !entry.empty()) {
            leftOut(ZoneUpdateKind::EntryShown, city, std::move(entry));
            continue;
        }
        city.rule = rules.RuleOf(city.zone);
        if (!city.rule.representable && !city.rule.nearest) {
            leftOut(ZoneUpdateKind::NotRepresentable, city, "");
            continue;
        }
        listed.Add(city.name.c_str(), city.region.c_str(), city.code.c_str());
        planned.insert(city.name);
        index.Add(plannedRecords.emplace_back(city.name.c_str(), 0, 0, 0, city.posX, city.posY, 0,
                                              0, 0, 0, 0, 0, 0, city.region.c_str(),
                                              city.code.c_str()),
                  p.facts);
        kept.push_back(std::move(city));
    }
    return kept;
}

// How many more records the list can take.
std::size_t RoomIn(const TLocationCollection& list) {
    return list.Count() < MaxCollectionSize
               ? static_cast<std::size_t>(MaxCollectionSize - list.Count())
               : 0;
}

// The new cities by name, as many as there is room for: only what the list can
// take is promised.
void FitCities(std::vector<WorldCity> cities, std::size_t room, ZoneUpdatePlan* plan) {
    std::sort(cities.begin(), cities.end(), [](const WorldCity& a, const WorldCity& b) {
        return ByLocationName()(a.name, b.name);
    });
    for (std::size_t i = 0; i < cities.size(); ++i)
        plan->outcomes.push_back(
            CityOutcome(i < room ? ZoneUpdateKind::Added : ZoneUpdateKind::NotFitting, cities[i]));
    if (cities.size() > room)
        cities.resize(room);
    plan->cities = std::move(cities);
}

// The locations that take their zone's rule or its link, in list order.
std::vector<RuleUpdate> RuleUpdatesOf(const std::vector<ZoneUpdateOutcome>& outcomes) {
    std::vector<RuleUpdate> updates;
    for (const ZoneUpdateOutcome& o : outcomes)
        if (o.kind == ZoneUpdateKind::RuleChanged || o.kind == ZoneUpdateKind::Relinked)
            updates.push_back({o.name, o.zone, o.rule, o.kind == ZoneUpdateKind::RuleChanged});
    return updates;
}

// The plan's counts of its outcomes. A city left out for want of room still
// counts among the transliterated and those following a zone no rule holds.
void CountOutcomes(ZoneUpdatePlan* plan) {
    for (const ZoneUpdateOutcome& o : plan->outcomes) {
        switch (o.kind) {
        case ZoneUpdateKind::RuleChanged:
        case ZoneUpdateKind::Relinked:
        case ZoneUpdateKind::Unchanged:
            ++plan->mapped;
            plan->nearest += o.rule.nearest ? 1 : 0;
            break;
        case ZoneUpdateKind::LeftAsItWas:
            ++plan->mapped;
            ++plan->notRepresentable;
            break;
        case ZoneUpdateKind::NotFitting:
            ++plan->notFitting;
            [[fallthrough]];
        case ZoneUpdateKind::Added:
            plan->nearest += o.rule.nearest ? 1 : 0;
            plan->transliterated += o.transliterated ? 1 : 0;
            break;
        case ZoneUpdateKind::SamePlace:
        case ZoneUpdateKind::EntryShown:
            ++plan->alreadyListed;
            break;
        case ZoneUpdateKind::NotRepresentable:
            ++plan->notRepresentable;
            break;
        case ZoneUpdateKind::CarriedByName:
        case ZoneUpdateKind::NameTaken:
            break;
        }
    }
}

ZoneUpdatePlan Plan(const LocationBook& book, const ZoneSource& zones, int year,
                    const std::int64_t* fromUtc) {
    ZoneUpdatePlan plan;
    plan.year = year;
    plan.following = fromUtc != nullptr;
    if (!book.List())
        return plan;
    RuleCache rules(zones, year, fromUtc);
    const Mapping mapping = MapLocations(book, WorldCityCandidates(zones));
    for (const auto& [location, zone] : mapping.mapped)
        plan.outcomes.push_back(
            LocationOutcome(*location, zone, rules.RuleOf(zone), plan.following));
    FitCities(NewCities(PrincipalPlaces(zones), book, zones, mapping, rules, &plan.outcomes,
                        &plan.rowPlaces),
              RoomIn(*book.List()), &plan);
    plan.unmapped = mapping.unmapped;
    plan.updates = RuleUpdatesOf(plan.outcomes);
    CountOutcomes(&plan);
    return plan;
}

} // namespace

ZoneUpdatePlan PlanZoneUpdate(const LocationBook& book, const ZoneSource& zones, int year) {
    return Plan(book, zones, year, nullptr);
}

ZoneUpdatePlan PlanComingZoneUpdate(const LocationBook& book, const ZoneSource& zones,
                                    std::int64_t fromUtc) {
    namespace chr = std::chrono;
    const chr::sys_days day = chr::floor<chr::days>(chr::sys_seconds{chr::seconds{fromUtc}});
    return Plan(book, zones, static_cast<int>(chr::year_month_day{day}.year()), &fromUtc);
}

int ApplyZoneUpdate(const ZoneUpdatePlan& plan, LocationBook& book, bool rules, bool cities) {
    const TLocationCollection* list = book.List();
    if (!list)
        return 0;
    int changed = 0;
    if (rules) {
        for (const RuleUpdate& update : plan.updates) {
            int at = 0;
            if (!list->Search(update.name.c_str(), at))
                continue;
            TLocation l = *list->At(at);
            const ZoneRule& r = update.rule;
            l.ZoneOffset = r.zoneOffset;
            l.BeginOrder = r.beginOrder;
            l.BeginDay = r.beginDay;
            l.BeginMonth = r.beginMonth;
            l.EndOrder = r.endOrder;
            l.EndDay = r.endDay;
            l.EndMonth = r.endMonth;
            l.DSTShift = r.dstShift;
            book.Change(at, l); // its name is the same: it keeps its place
            if (plan.following)
                book.Link(at, update.zone);
            ++changed;
        }
    }
    if (cities && !plan.cities.empty()) {
        // The rows take the places the plan met the cities with. The list may
        // have changed since the plan: a city whose place a location stands for
        // now, whose name a location has or whose entry the list shows is left
        // out.
        for (const PlaceLine& row : plan.rowPlaces) {
            int at = 0;
            if (list->Search(row.name.c_str(), at) && row.region == list->At(at)->Region &&
                !book.FactsAt(at).HasPlace()) {
                PlaceFacts facts = row.facts;
                facts.zone = book.FactsAt(at).zone; // what it follows stays
                facts.laterColumns = book.FactsAt(at).laterColumns;
                book.SetFacts(at, std::move(facts));
            }
        }
        ListedEntries listed(*list);
        PlaceIndex places(book);
        for (const WorldCity& c : plan.cities) {
            int at = 0;
            if (places.Find(c.place) || list->Search(c.name.c_str(), at) ||
                !listed.Shown(c.name.c_str(), c.region.c_str(), c.code.c_str()).empty())
                continue;
            PlaceFacts facts = c.place;
            if (!plan.following)
                facts.zone.clear();
            const ZoneRule& r = c.rule;
            auto record = std::make_unique<TLocation>(
                c.name.c_str(), r.zoneOffset, 0, 0, c.posX, c.posY, r.beginOrder, r.beginDay,
                r.beginMonth, r.endOrder, r.endDay, r.endMonth, r.dstShift, c.region.c_str(),
                c.code.c_str());
            const TLocation* added = record.get();
            if (book.Add(std::move(record), std::move(facts)) >= 0) {
                places.Add(*added, c.place);
                listed.Add(c.name.c_str(), c.region.c_str(), c.code.c_str());
                ++changed;
            }
        }
    }
    return changed;
}
