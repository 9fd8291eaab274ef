/*
 * Compares the system's listed zones with the gazetteer's cities and returns corrections, changing
 * neither. FixCityZones works in passes, and their order matters: it pairs zones with cities by
 * name key, country and distance, then uses those pairs to find the zones that lack a city, then
 * goes through the cities once. In that last pass a pairing by name outranks what the aliases or
 * `exists` say of the city's present zone.
 */
#include "platform/zones/zone_cities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/zones/city_names.h"
#include "platform/zones/earth_position.h"
#include "platform/zones/local_zone_place.h"

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Whether the key `longer` begins with the key `name` and goes on with a word
// of its own, or not at all.
bool BeginsWithName(const NameKey& longer, const NameKey& name) {
    // An empty name would be a prefix of every key, so it is refused first.
    if (name.text.empty() || longer.text.compare(0, name.text.size(), name.text) != 0)
        return false;
    // A match that stops inside a word does not count: the name's length must be where a word of
    // the longer key starts.
    return longer.text.size() == name.text.size() ||
           std::find(longer.starts.begin(), longer.starts.end(), name.text.size()) !=
               longer.starts.end();
}

// What the system's data makes of a zone name that cities give.
struct ZoneStatus {
    bool known = false; // worked out yet
    bool listed = false;
    std::string target; // a link's target
    // Stays true for listed zones and links, for which `exists` is not asked.
    bool exists = true;
};

using Names = std::unordered_map<std::string_view, std::vector<std::size_t>>;

// A country code as a small number: "AA" 0 to "ZZ" 675, anything else 676.
constexpr std::size_t kCountries = 26 * 26 + 1;
// "GB" gives 6 * 26 + 1 = 157. Malformed codes, lower case included, share the last index.
std::size_t CountryIndex(std::string_view code) {
    if (code.size() != 2 || code[0] < 'A' || code[0] > 'Z' || code[1] < 'A' || code[1] > 'Z')
        return kCountries - 1;
    return static_cast<std::size_t>(code[0] - 'A') * 26 + static_cast<std::size_t>(code[1] - 'A');
}

// A few bits of a key, so that most cities are told apart from every zone's
// place without a lookup.
std::size_t Glimpse(std::string_view key) {
    if (key.empty())
        return 0;
    // Equal keys give equal glimpses, so an unmarked glimpse proves that no zone has the key,
    // while a marked one still needs the lookup. "rome" gives 0x1000 ^ 0x720 ^ 0x65 = 0x1745. The
    // mask keeps the result inside the table of 0x10000 marks.
    return (key.size() << 10 ^ static_cast<unsigned char>(key.front()) << 4 ^
            static_cast<unsigned char>(key.back())) &
           0xFFFF;
}

} // namespace

std::string ZonePlaceName(const ZoneEntry& zone) {
    const std::string base = ZoneCityName(zone.id);
    // The comment counts only up to its first separator: "Eastern (most areas)" becomes "Eastern".
    const std::string_view comment =
        Trimmed(std::string_view(zone.comment).substr(0, zone.comment.find_first_of(",;(/")));
    if (comment.empty())
        return base;
    return BeginsWithName(NameKeyOf(comment), NameKeyOf(base)) ? std::string(comment) : base;
}

ZoneFixes FixCityZones(std::span<const PlacedCity> cities,
                       const std::vector<std::string>& zoneNames,
                       const std::vector<ZoneEntry>& zones, const ZoneAliases& aliases,
                       const std::function<bool(std::string_view)>& exists) {
    ZoneFixes fixes;
    // The zones by the key of their place's name.
    std::vector<std::string> zoneKeys;
    zoneKeys.reserve(zones.size());
    for (const ZoneEntry& zone : zones)
        zoneKeys.push_back(NameKeyOf(ZoneCityName(zone.id)).text);
    // The map's keys are views into the strings of zoneKeys, so that vector must be complete by
    // now and stay unchanged: growing it could move the strings and leave the views dangling.
    Names byName;
    std::vector<bool> glimpsed(0x10000, false);
    for (std::size_t z = 0; z < zones.size(); ++z) {
        byName[zoneKeys[z]].push_back(z);
        glimpsed[Glimpse(zoneKeys[z])] = true;
    }
    // The city of each zone's name nearest to the zone's place.
    constexpr double kFar = std::numeric_limits<double>::infinity();
    // cities.size() stands for no city. It is never used as an index, because the distance beside
    // it is then infinite and fails the kNamedAfterKm test.
    std::vector<std::size_t> namesake(zones.size(), cities.size());
    std::vector<double> namesakeKm(zones.size(), kFar);
    for (std::size_t i = 0; i < cities.size(); ++i) {
        const PlacedCity& c = cities[i];
        if (!glimpsed[Glimpse(c.key)])
            continue;
        const auto found = byName.find(c.key);
        if (found == byName.end())
            continue;
        for (std::size_t z : found->second) {
            if (zones[z].country != c.countryCode)
                continue;
            const double km =
                DistanceKm({c.latitude, c.longitude}, {zones[z].latitude, zones[z].longitude});
            // On equal distances the earlier city stays.
            if (km < namesakeKm[z]) {
                namesakeKm[z] = km;
                namesake[z] = i;
            }
        }
    }
    std::vector<const ZoneEntry*> namedAfter(cities.size(), nullptr);
    // The limit is applied only once the nearest namesake is known. Should two zones pick the same
    // city, the later in the list takes it.
    for (std::size_t z = 0; z < zones.size(); ++z)
        if (namesakeKm[z] <= kNamedAfterKm)
            namedAfter[namesake[z]] = &zones[z];

    // The cities by country: those of country k are byCountry[first[k]] up to
    // byCountry[first[k + 1]].
    std::vector<std::size_t> first(kCountries + 1, 0), byCountry(cities.size());
    // Counting one slot up makes the running sum leave each country's start in its own slot:
    // counts 2, 0, 3 become starts 0, 2, 2 and an end of 5.
    for (const PlacedCity& c : cities)
        ++first[CountryIndex(c.countryCode) + 1];
    for (std::size_t k = 0; k < kCountries; ++k)
        first[k + 1] += first[k];
    // A copy is advanced while filling, since `first` is still needed for the ranges below.
    std::vector<std::size_t> next(first.begin(), first.end() - 1);
    for (std::size_t i = 0; i < cities.size(); ++i)
        byCountry[next[CountryIndex(cities[i].countryCode)]++] = i;
    for (std::size_t z = 0; z < zones.size(); ++z) {
        if (namesakeKm[z] <= kNamedAfterKm)
            continue;
        const ZoneEntry& zone = zones[z];
        const std::size_t k = CountryIndex(zone.country);
        // The last index mixes all malformed codes, so its cities are no evidence of a shared
        // country, and a zone with such a code counts as having none near.
        const bool near =
            k < kCountries - 1 &&
            std::any_of(byCountry.begin() + static_cast<std::ptrdiff_t>(first[k]),
                        byCountry.begin() + static_cast<std::ptrdiff_t>(first[k + 1]),
                        [&](std::size_t i) {
                            // A degree of latitude is about 111 km, so this cheap test rules out
                            // only cities far beyond kPlaceKm and spares most distance
                            // computations.
                            return std::abs(cities[i].latitude - zone.latitude) < 1 &&
                                   DistanceKm({cities[i].latitude, cities[i].longitude},
                                              {zone.latitude, zone.longitude}) <= kPlaceKm;
                        });
        if (!near)
            fixes.lacking.push_back(z);
    }

    std::unordered_map<std::string_view, bool> listed;
    for (const ZoneEntry& zone : zones)
        listed[zone.id] = true;
    std::vector<ZoneStatus> status(zoneNames.size());
    // Worked out at the first city that uses the zone and kept for the rest. `status` is never
    // resized, so the returned reference stays valid. The index must be below zoneNames.size(); it
    // is not checked here.
    const auto statusOf = [&](std::uint32_t zone) -> const ZoneStatus& {
        ZoneStatus& s = status[zone];
        if (s.known)
            return s;
        s.known = true;
        const std::string& name = zoneNames[zone];
        // The list is consulted first: a name that is both listed and a link counts as listed and
        // is kept.
        if (listed.count(name))
            s.listed = true;
        else if (aliases.IsLink(name))
            s.target = aliases.Resolve(name);
        else
            s.exists = exists(name);
        return s;
    };
    for (std::size_t i = 0; i < cities.size(); ++i) {
        const PlacedCity& c = cities[i];
        if (const ZoneEntry* zone = namedAfter[i]) {
            if (zone->id != zoneNames[c.zone])
                fixes.changes.push_back({i, zone->id, ZoneFix::NamedAfter});
            // Skipped even when the zone was already right, so that no later rule adds a second
            // change for the city.
            continue;
        }
        const ZoneStatus& s = statusOf(c.zone);
        if (s.listed)
            continue;
        // Resolve gives the name itself back when links form a loop, and then the city keeps its
        // zone. An empty target means no link, as Parse stores only valid, nonempty names.
        if (!s.target.empty() && s.target != zoneNames[c.zone]) {
            fixes.changes.push_back({i, s.target, ZoneFix::Linked});
        } else if (s.target.empty() && !s.exists) {
            // No distance limit applies here, and on a tie the zone listed first wins. It stays
            // null when the country has no listed zone.
            const ZoneEntry* nearest = nullptr;
            double nearestKm = kFar;
            for (const ZoneEntry& zone : zones)
                if (zone.country == c.countryCode) {
                    const double km =
                        DistanceKm({c.latitude, c.longitude}, {zone.latitude, zone.longitude});
                    if (km < nearestKm) {
                        nearestKm = km;
                        nearest = &zone;
                    }
                }
            if (nearest)
                fixes.changes.push_back({i, nearest->id, ZoneFix::Nearest});
        }
    }
    return fixes;
}
