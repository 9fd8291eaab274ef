/*
 * Builds the list of principal places and adds it to a location book. PrincipalPlaces gathers
 * cities of a million or more, then capitals, then each zone's city, merging them by gazetteer id;
 * zones without such a city are kept as places of their own and come last. AddPrincipalPlaces
 * takes the result in that order, skips places whose zone has no known rule, and hands the others
 * to AddPlace with an index of what the book already holds, counting the outcomes.
 */
#include "locations/principal_places.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_set>

#include "locations/capital_cities.h"
#include "locations/city_location.h"
#include "locations/place_index.h"
#include "platform/core/search_fold.h"
#include "platform/zones/earth_position.h"
#include "platform/zones/gazetteer.h"
#include "platform/zones/local_zone_place.h"

namespace {

constexpr std::uint32_t kMillion = 1000000;

bool InCountries(const std::string& countries, const std::string& code) {
    // Codes are two letters with one character between them, hence the step of 3: in "CH,DE,LI"
    // the code "DE" is found at 3, and no match can straddle a separator.
    for (std::size_t at = 0; at < countries.size(); at += 3)
        if (countries.compare(at, 2, code) == 0)
            return true;
    return false;
}

// The gazetteer's city that is the zone's: of the zone's name near its point,
// else the most populous close by; in one of the zone's countries.
const GazetteerCity* ZoneCity(const ZoneEntry& zone, const std::vector<GazetteerCity>& named,
                              const std::vector<GazetteerCity>& near) {
    // The result points into `named` or `near`, so both vectors must live until the caller has
    // copied the city.
    for (const GazetteerCity& c : named)
        if (InCountries(zone.country, c.countryCode) &&
            DistanceKm({c.latitude, c.longitude}, {zone.latitude, zone.longitude}) <= kSamePlaceKm)
            return &c;
    for (const GazetteerCity& c : near)
        if (InCountries(zone.country, c.countryCode))
            return &c;
    return nullptr;
}

struct Found {
    GazetteerCity city;
    std::string zone; // the zone it follows
};

} // namespace

std::vector<PrincipalPlace> PrincipalPlaces(const ZoneSource& zones) {
    std::vector<Found> cities;
    std::map<std::uint32_t, std::size_t> byId;
    const auto take = [&](const GazetteerCity& c, const std::string& zone) {
        // The map holds positions in `cities`. A city met again is not added twice, but a zone
        // given with it replaces the one it had: a city of a million first follows its own zone,
        // then the zone whose city it turns out to be. If two zones claim it, the later one stays.
        const auto [at, fresh] = byId.emplace(c.id, cities.size());
        if (fresh)
            cities.push_back({c, zone.empty() ? c.zone : zone});
        else if (!zone.empty())
            cities[at->second].zone = zone; // a zone's city follows that zone
    };
    const ResultOf<std::vector<GazetteerCity>> big = FindCitiesOfAtLeast(kMillion);
    for (const GazetteerCity& c : big.value())
        take(c, "");
    // When the first query fails, the other gazetteer lookups are left out as well, and each zone
    // ends up in zonePlaces.
    if (!big.HasError())
        for (const CapitalCity& capital : CapitalCities()) {
            const ResultOf<std::vector<GazetteerCity>> named = FindCitiesNamed(capital.name);
            for (const GazetteerCity& c : named.value())
                if (c.countryCode == capital.country) {
                    // Only the first of the name in the capital's country is taken; its namesakes
                    // there are not.
                    take(c, "");
                    break;
                }
        }
    std::vector<const ZoneEntry*> zonePlaces;
    for (const ZoneEntry& zone : zones.Zones()) {
        const GazetteerCity* city = nullptr;
        std::vector<GazetteerCity> named, near;
        if (!big.HasError()) {
            named = FindCitiesNamed(ZoneCityName(zone.id)).release();
            near = FindCitiesNear(zone.latitude, zone.longitude, kZoneCityKm).release();
            city = ZoneCity(zone, named, near);
        }
        if (city)
            take(*city, zone.id);
        else
            zonePlaces.push_back(&zone);
    }
    // Must come after the last take, since sorting makes the positions in byId stale. Cities of
    // equal population keep the order in which they were taken.
    std::stable_sort(cities.begin(), cities.end(), [](const Found& a, const Found& b) {
        return a.city.population > b.city.population;
    });
    std::vector<PrincipalPlace> places;
    places.reserve(cities.size() + zonePlaces.size());
    for (const Found& f : cities) {
        PrincipalPlace p{NamesOfCity(f.city), PlaceFactsOf(f.city)};
        p.facts.zone = f.zone;
        places.push_back(std::move(p));
    }
    for (const ZoneEntry* zone : zonePlaces) {
        PrincipalPlace p{NamesOfZonePlace(*zone, zones), {}};
        p.facts.zone = zone->id;
        // With no gazetteer id set here, the zone and this position are what PlaceIndex can
        // recognise the place by.
        p.facts.located = true;
        p.facts.latitude = zone->latitude;
        p.facts.longitude = zone->longitude;
        p.facts.country = zone->country.substr(0, 2);
        places.push_back(std::move(p));
    }
    return places;
}

PrincipalPlacesAdded AddPrincipalPlaces(LocationBook& book,
                                        const std::vector<PrincipalPlace>& places,
                                        const ZoneSource& zones, std::int64_t fromUtc) {
    PrincipalPlacesAdded result;
    if (!book.List())
        return result;
    PlaceIndex index(book);
    // The rule of each zone and whether it is known, looked up once per zone; unknown zones are
    // remembered too.
    std::map<std::string, std::pair<ZoneRule, bool>> rules;
    for (const PrincipalPlace& p : places) {
        auto rule = rules.find(p.facts.zone);
        if (rule == rules.end()) {
            bool known = false;
            ZoneRule r = StoredRuleOfZone(&zones, p.facts.zone, fromUtc, &known);
            rule = rules.emplace(p.facts.zone, std::make_pair(r, known)).first;
        }
        if (!rule->second.second) {
            ++result.unknownZone;
            continue;
        }
        switch (AddPlace(book, index, p.names, p.facts, rule->second.first).result) {
        case CityAddResult::Added:
            ++result.added;
            break;
        case CityAddResult::Existing:
            ++result.alreadyListed;
            break;
        case CityAddResult::Taken:
            ++result.nameTaken;
            break;
        // A full book does not end the loop: the places after this one are still tried and
        // counted.
        case CityAddResult::Full:
            ++result.notFitting;
            break;
        }
    }
    return result;
}
