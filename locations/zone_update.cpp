#include "locations/zone_update.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <map>

#include <set>

#include "locations/builtin_places.h"
#include "locations/cp1252_text.h"
#include "locations/dialling_codes.h"
#include "locations/search_entry_text.h"
#include "locations/zone_links.h"
#include "locations/zone_mapping.h"
#include "platform/core/cp1252.h"
#include "platform/core/search_fold.h"
#include "platform/zones/gazetteer.h"

namespace {

// The longitude at which positions wrap: east of Delhi, west of Dhaka.
constexpr double kWrapLongitude = 85.0;
// A zone's city this near a location that stands for the zone is that location's place.
constexpr double kSamePlaceKm = 50.0;

// Each zone's rule of the year, derived once however many locations stand for it.
// With a first instant, each zone's rule of the 12 months from it.
class RuleCache {
  public:
    RuleCache(const ZoneSource& zones, int year, const std::int64_t* fromUtc)
        : zones_(zones), year_(year), coming_(fromUtc != nullptr),
          fromUtc_(fromUtc ? *fromUtc : 0) {}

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
                rule.reason = "the system has no zone " + zone;
        } else if (!zones_.ReadYear(zone, year_, &thisYear)) {
            rule.reason = "the system has no zone " + zone;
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

Effective EffectiveOf(const TLocation& l) {
    if (l.BeginMonth == 0)
        return {l.ZoneOffset, {0, 0, 0, 0, 0, 0}, 0};
    return {l.ZoneOffset,
            {l.BeginOrder, l.BeginDay, l.BeginMonth, l.EndOrder, l.EndDay, l.EndMonth},
            l.DSTShift};
}

Effective EffectiveOf(const ZoneRule& r) {
    if (r.beginMonth == 0)
        return {r.zoneOffset, {0, 0, 0, 0, 0, 0}, 0};
    return {r.zoneOffset,
            {r.beginOrder, r.beginDay, r.beginMonth, r.endOrder, r.endDay, r.endMonth},
            r.dstShift};
}

std::string ShiftText(double shift) {
    return "shift " + std::to_string(static_cast<int>(std::lround(shift))) + " hours";
}

// "Albany, NY: First Sunday April - Last Sunday October -> Second Sunday March -
// First Sunday November"; the offsets come first where they change.
std::string ChangeLine(const TLocation& l, const ZoneRule& r) {
    const std::string before =
        DescribeRule(l.BeginOrder, l.BeginDay, l.BeginMonth, l.EndOrder, l.EndDay, l.EndMonth);
    const std::string after = DescribeRule(r);
    std::string line = std::string(l.Name) + ": ";
    const Effective old = EffectiveOf(l);
    const Effective now = EffectiveOf(r);
    if (old.offset != now.offset) {
        line += DescribeOffset(old.offset) + ", " + before + " -> " + DescribeOffset(now.offset) +
                ", " + after;
    } else {
        line += before + " -> " + after;
    }
    if (l.BeginMonth != 0 && r.HasDaylightSaving() && old.shift != now.shift)
        line += ", " + ShiftText(old.shift) + " -> " + ShiftText(now.shift);
    return line;
}

std::string NewCityLine(const WorldCity& c) {
    std::string line = c.name + ": new, " + DescribeOffset(c.rule.zoneOffset);
    if (c.rule.nearest)
        line = c.name + ": new, following its zone, stored as " + DescribeOffset(c.rule.zoneOffset);
    if (c.rule.HasDaylightSaving())
        line += ", " + DescribeRule(c.rule);
    if (c.rule.dstShift > 1)
        line += ", " + ShiftText(c.rule.dstShift);
    if (c.transliterated)
        line += " (transliterated)";
    if (c.shortened)
        line += " (shortened)";
    return line;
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

double DistanceKm(double lat1, double lon1, double lat2, double lon2) {
    constexpr double kRadian = 3.14159265358979323846 / 180.0;
    constexpr double kEarthRadiusKm = 6371.0;
    const double dLat = (lat2 - lat1) * kRadian, dLon = (lon2 - lon1) * kRadian;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * kRadian) * std::cos(lat2 * kRadian) * std::sin(dLon / 2) *
                         std::sin(dLon / 2);
    return 2 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
}

// Where a location that stands for `zone` lies: the built-in rows' own table
// first (exact, and the names the gazetteer does not know: Godthaab), then the
// gazetteer's city of the location's city name in that zone, then the record's
// map position. Built-in records carry no map position (both 0), so for them
// the first two are what there is.
bool PlaceOf(const TLocation& location, const std::string& zone, double* latitude,
             double* longitude) {
    if (BuiltinPlaceOf(location.Name, latitude, longitude))
        return true;
    const std::string city = Cp1252ToUtf8(CityPart(location.Name));
    const std::string folded = FoldedUtf8(city);
    std::vector<GazetteerCity> found;
    if (!folded.empty() && FindCities(city, 50, &found)) {
        for (const GazetteerCity& c : found)
            if (c.zone == zone &&
                (FoldedUtf8(c.englishName) == folded || FoldedUtf8(c.name) == folded)) {
                *latitude = c.latitude;
                *longitude = c.longitude;
                return true;
            }
    }
    if (location.PosX != 0 || location.PosY != 0) {
        MapPlace(location.PosX, location.PosY, latitude, longitude);
        return true;
    }
    return false;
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
    // The first entry of these fields that the list already shows (or that
    // another form of the same fields gives again), folded; empty when none.
    std::string Repeated(const char* name, const char* region, const char* code) const {
        std::set<std::string> own;
        for (SearchEntryForm form : kSearchEntryForms) {
            std::string key = SearchFolded(SearchEntryText(name, region, code, form));
            if (texts_.count(key) || !own.insert(key).second)
                return SearchEntryText(name, region, code, form);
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

std::string ZoneUpdatePlan::Summary() const {
    std::string text = std::to_string(mapped) + " locations follow a system zone, " +
                       std::to_string(unmapped) + " do not; " + std::to_string(Updated()) +
                       " to update, " + std::to_string(notRepresentable) + " not representable; " +
                       std::to_string(Added()) + " world cities to add";
    if (transliterated > 0)
        text += " (" + std::to_string(transliterated) + " transliterated)";
    if (nearest > 0)
        text += "; " + std::to_string(nearest) + " follow their zone, which no rule can hold";
    if (alreadyListed > 0)
        text += "; " + std::to_string(alreadyListed) + " world cities are in the list already";
    if (notFitting > 0)
        text +=
            "; " + std::to_string(notFitting) + " world cities do not fit: the database is full";
    return text + ".";
}

namespace {

ZoneUpdatePlan Plan(const TLocationCollection& list, const ZoneSource& zones, int year,
                    const std::int64_t* fromUtc) {
    ZoneUpdatePlan plan;
    plan.year = year;
    RuleCache rules(zones, year, fromUtc);

    // Every zone's world city, by name (compared like list keys) for the mapping.
    std::vector<WorldCity> candidates;
    auto byName = [](const std::string& a, const std::string& b) {
        return CompareLocationNames(a.c_str(), b.c_str()) < 0;
    };
    std::map<std::string, std::size_t, decltype(byName)> cityIndex(byName);
    std::vector<const ZoneEntry*> places; // each candidate's line of the zone list
    // The names earlier updates gave ("Hong Kong, Hong Kong"), so that a list
    // saved after one still stands for its zones.
    std::vector<std::pair<std::string, std::size_t>> formerNames;
    for (const ZoneEntry& entry : zones.Zones()) {
        WorldCity city;
        city.zone = entry.id;
        const std::string country = CountryName(zones, entry);
        const CityTexts texts = WorldCityTexts(entry, country);
        city.transliterated = TransliterateToCp1252(texts.region, &city.region);
        city.transliterated = TransliterateToCp1252(texts.name, &city.name) || city.transliterated;
        city.shortened = FitText(&city.region, kLocationRegionSize - 1);
        city.shortened = FitText(&city.name, kLocationNameSize - 1) || city.shortened;
        city.code = DiallingCodeFor(entry.country);
        MapPosition(entry.latitude, entry.longitude, &city.posX, &city.posY);
        if (cityIndex.emplace(city.name, candidates.size()).second) {
            std::string former;
            TransliterateToCp1252(WorldCityName(entry.id, country), &former);
            FitText(&former, kLocationNameSize - 1);
            if (former != city.name)
                formerNames.emplace_back(std::move(former), candidates.size());
            candidates.push_back(std::move(city));
            places.push_back(&entry);
        }
    }
    for (auto& [former, index] : formerNames)
        cityIndex.emplace(std::move(former), index);

    // The zones some location of the list stands for, with the locations.
    std::map<std::string, std::vector<const TLocation*>, std::less<>> carried;
    std::vector<std::string> leftLines;
    for (int i = 0; i < list.Count(); ++i) {
        const TLocation& location = *list.At(i);
        std::string zone;
        if (const char* builtin = BuiltinZoneFor(location.Name))
            zone = builtin;
        else if (auto found = cityIndex.find(location.Name); found != cityIndex.end())
            zone = candidates[found->second].zone;
        if (zone.empty()) {
            ++plan.unmapped;
            continue;
        }
        ++plan.mapped;
        carried[zone].push_back(&location);
        const ZoneRule& rule = rules.RuleOf(zone);
        if (rule.nearest) {
            // The location shows its zone's time by following it; the nearest rule
            // is what the file keeps.
            ++plan.nearest;
            if (EffectiveOf(location) != EffectiveOf(rule)) {
                plan.lines.push_back(ChangeLine(location, rule) + " (follows its zone; " +
                                     rule.reason + ")");
            }
            plan.updates.push_back(
                {location.Name, zone, rule, EffectiveOf(location) != EffectiveOf(rule)});
            continue;
        }
        if (!rule.representable) {
            ++plan.notRepresentable;
            leftLines.push_back(std::string(location.Name) + ": left as it was (" + rule.reason +
                                ")");
            continue;
        }
        if (EffectiveOf(location) != EffectiveOf(rule))
            plan.lines.push_back(ChangeLine(location, rule));
        // Unchanged rows are listed too when following is planned: they take the link.
        if (fromUtc || EffectiveOf(location) != EffectiveOf(rule))
            plan.updates.push_back(
                {location.Name, zone, rule, EffectiveOf(location) != EffectiveOf(rule)});
    }

    // A zone no location stands for under its own city or at its city's place
    // becomes a world city, unless one of its entries is already in the list.
    ListedEntries listed(list);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        WorldCity& city = candidates[i];
        const std::string cityPart = CityPart(city.name.c_str());
        const TLocation* samePlace = nullptr;
        if (auto found = carried.find(city.zone); found != carried.end()) {
            const bool carries =
                std::any_of(found->second.begin(), found->second.end(), [&](const TLocation* l) {
                    return CompareLocationNames(CityPart(l->Name).c_str(), cityPart.c_str()) == 0;
                });
            if (carries)
                continue;
            for (const TLocation* l : found->second) {
                double latitude = 0, longitude = 0;
                if (PlaceOf(*l, city.zone, &latitude, &longitude) &&
                    DistanceKm(latitude, longitude, places[i]->latitude, places[i]->longitude) <=
                        kSamePlaceKm) {
                    samePlace = l;
                    break;
                }
            }
        }
        if (samePlace) {
            ++plan.alreadyListed;
            leftLines.push_back(city.name + ": not added (" + samePlace->Name +
                                " stands for the same place)");
            continue;
        }
        int at = 0;
        if (list.Search(city.name.c_str(), at))
            continue; // the name is taken by a location that stands for another zone
        if (const std::string entry =
                listed.Repeated(city.name.c_str(), city.region.c_str(), city.code.c_str());
            !entry.empty()) {
            ++plan.alreadyListed;
            leftLines.push_back(city.name + ": not added (the list shows \"" + entry +
                                "\" already)");
            continue;
        }
        city.rule = rules.RuleOf(city.zone);
        if (city.rule.nearest)
            ++plan.nearest;
        else if (!city.rule.representable) {
            ++plan.notRepresentable;
            leftLines.push_back(city.name + ": not added (" + city.rule.reason + ")");
            continue;
        }
        if (city.transliterated)
            ++plan.transliterated;
        listed.Add(city.name.c_str(), city.region.c_str(), city.code.c_str());
        plan.cities.push_back(std::move(city));
    }
    std::sort(plan.cities.begin(), plan.cities.end(),
              [&](const WorldCity& a, const WorldCity& b) { return byName(a.name, b.name); });
    // Only what the list can take is promised.
    const std::size_t room = list.Count() < MaxCollectionSize
                                 ? static_cast<std::size_t>(MaxCollectionSize - list.Count())
                                 : 0;
    if (plan.cities.size() > room) {
        plan.notFitting = static_cast<int>(plan.cities.size() - room);
        plan.cities.resize(room);
        leftLines.push_back(std::to_string(plan.notFitting) +
                            " world cities do not fit: the database is full");
    }
    plan.lines.insert(plan.lines.end(), leftLines.begin(), leftLines.end());
    for (const WorldCity& city : plan.cities)
        plan.lines.push_back(NewCityLine(city));
    return plan;
}

} // namespace

ZoneUpdatePlan PlanZoneUpdate(const TLocationCollection& list, const ZoneSource& zones, int year) {
    return Plan(list, zones, year, nullptr);
}

ZoneUpdatePlan PlanComingZoneUpdate(const TLocationCollection& list, const ZoneSource& zones,
                                    std::int64_t fromUtc) {
    namespace chr = std::chrono;
    const chr::sys_days day = chr::floor<chr::days>(chr::sys_seconds{chr::seconds{fromUtc}});
    ZoneUpdatePlan plan =
        Plan(list, zones, static_cast<int>(chr::year_month_day{day}.year()), &fromUtc);
    plan.following = true;
    return plan;
}

int ApplyZoneUpdate(const ZoneUpdatePlan& plan, TLocationCollection& list, bool rules,
                    bool cities) {
    int changed = 0;
    if (rules) {
        for (const RuleUpdate& update : plan.updates) {
            int at = 0;
            if (!list.Search(update.name.c_str(), at))
                continue;
            TLocation& l = *list.At(at);
            const ZoneRule& r = update.rule;
            l.ZoneOffset = r.zoneOffset;
            l.BeginOrder = r.beginOrder;
            l.BeginDay = r.beginDay;
            l.BeginMonth = r.beginMonth;
            l.EndOrder = r.endOrder;
            l.EndDay = r.endDay;
            l.EndMonth = r.endMonth;
            l.DSTShift = r.dstShift;
            if (plan.following)
                SetFollowedZone(l, update.zone);
            ++changed;
        }
    }
    if (cities) {
        // The list may have changed since the plan: a city whose entry it now
        // shows is left out.
        ListedEntries listed(list);
        for (const WorldCity& c : plan.cities) {
            if (!listed.Repeated(c.name.c_str(), c.region.c_str(), c.code.c_str()).empty())
                continue;
            const ZoneRule& r = c.rule;
            auto record = std::make_unique<TLocation>(
                c.name.c_str(), r.zoneOffset, 0, 0, c.posX, c.posY, r.beginOrder, r.beginDay,
                r.beginMonth, r.endOrder, r.endDay, r.endMonth, r.dstShift, c.region.c_str(),
                c.code.c_str());
            if (list.Insert(std::move(record))) {
                listed.Add(c.name.c_str(), c.region.c_str(), c.code.c_str());
                if (plan.following)
                    SetFollowedZone(c.name, c.region, c.zone);
                ++changed;
            }
        }
    }
    return changed;
}
