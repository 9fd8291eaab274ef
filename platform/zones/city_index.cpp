/*
 * Finds cities by typed names, narrowed by regions after commas, or by the nearest coordinates.
 * Cities are added one at a time, their names keyed into one arena and their countries, states and
 * zones turned into small indexes. Finish then corrects zones, adds places for zones that lack
 * one, and groups the word starts by first byte; it has to run before Find, which reads those
 * groups. Find grades the names by the first typed part, drops cities whose region fails a later
 * part, and sorts what is left. The catalogs' region names are read only once a comma calls for
 * them.
 */
#include "platform/zones/city_index.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/zones/zone_cities.h"

namespace {

constexpr std::size_t kBuckets = 256;
// Stands both for a free slot in IdMap and for a failed lookup, which leaves 0 usable as a city's
// index.
constexpr std::uint32_t kNoCity = 0xFFFFFFFF;

// The bucket of the word start `start` of `text`: its first byte.
std::size_t BucketOf(std::string_view text, std::size_t start) {
    return static_cast<unsigned char>(text[start]);
}

// Whether a code says more than its number: "IL", "ENG", not "08".
bool HasLetters(std::string_view code) {
    return std::any_of(code.begin(), code.end(), [](char c) { return c < '0' || c > '9'; });
}

// The parts of a typed text between its commas, each as TypedNameKeys reads it.
std::vector<std::vector<std::string>> TypedParts(std::string_view typed) {
    std::vector<std::vector<std::string>> parts;
    while (true) {
        const std::size_t comma = typed.find(',');
        parts.push_back(TypedNameKeys(typed.substr(0, comma)));
        if (comma == std::string_view::npos)
            return parts;
        typed.remove_prefix(comma + 1);
    }
}

// A state's country and admin code in one number (8 bits a character, the
// admin code's length in the lowest byte), or 0 where they do not fit.
std::uint64_t PackedStateCode(std::string_view country, std::string_view admin) {
    // Two bytes of country, up to five of admin code and one of length just fill the 64 bits. "DE"
    // and "02" give 0x4445303202. The length byte is at least 1, so a packed code is never 0, the
    // value that marks a free slot in PackedRegions.
    if (country.size() != 2 || admin.empty() || admin.size() > 5)
        return 0;
    std::uint64_t packed = static_cast<unsigned char>(country[0]);
    packed = packed << 8 | static_cast<unsigned char>(country[1]);
    for (char c : admin)
        packed = packed << 8 | static_cast<unsigned char>(c);
    return packed << 8 | admin.size();
}

} // namespace

void CityIndex::PackedRegions::Insert(std::uint64_t key, std::uint32_t region) {
    // Keeps the table at most half full, so that a probe always meets a free slot and ends. The
    // first insertion makes 64 slots; the 33rd key, as 33 * 2 > 64, moves everything to 128. Sizes
    // stay powers of two, which the masks in Slot and in the probing need.
    if ((count_ + 1) * 2 > slots_.size()) {
        std::vector<std::pair<std::uint64_t, std::uint32_t>> old;
        old.swap(slots_);
        slots_.assign(std::max<std::size_t>(64, old.size() * 2), {0, kNoRegion});
        // The recursive calls below count the old keys again; they cannot grow the table a second
        // time, as it has just doubled.
        count_ = 0;
        for (const auto& [k, r] : old)
            if (k != 0)
                Insert(k, r);
    }
    std::size_t at = Slot(key);
    while (slots_[at].first != 0 && slots_[at].first != key)
        at = (at + 1) & (slots_.size() - 1);
    // Only a key that takes a free slot is counted; a key already there just gets its region
    // replaced.
    count_ += slots_[at].first == 0;
    slots_[at] = {key, region};
}

std::uint32_t CityIndex::PackedRegions::Find(std::uint64_t key) const {
    if (slots_.empty())
        return kNoRegion;
    for (std::size_t at = Slot(key);; at = (at + 1) & (slots_.size() - 1)) {
        if (slots_[at].first == key)
            return slots_[at].second;
        if (slots_[at].first == 0)
            return kNoRegion;
    }
}

std::size_t CityIndex::PackedRegions::Slot(std::uint64_t key) const {
    // The multiplication spreads the key's bits upward, and the shift takes them from the upper
    // half, so that codes differing in few characters do not crowd together. The mask works as a
    // remainder because the slot count is a power of two.
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> 32) & (slots_.size() - 1);
}

// GeoNames ids to cities: open addressing, twice as many slots as ids.
void CityIndex::IdMap::Build(const std::vector<std::uint32_t>& ids) {
    std::size_t size = 16;
    // The size is the first power of two from 16 that is at least twice the ids: 20 ids give 64
    // slots. With half of them free, the probes here and in Find come to an end.
    while (size < ids.size() * 2)
        size *= 2;
    slots_.assign(size, {0, kNoCity});
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // An id of 0 is what FixZones gives its zone places and what IdOf returns for no city.
        // Left out here, it makes Find(0) end at a free slot with kNoCity.
        if (ids[i] == 0)
            continue;
        std::size_t at = (ids[i] * 2654435761u) & (size - 1);
        while (slots_[at].second != kNoCity && slots_[at].first != ids[i])
            at = (at + 1) & (size - 1);
        if (slots_[at].second == kNoCity) // the first city of an id keeps it
            slots_[at] = {ids[i], static_cast<std::uint32_t>(i)};
    }
}

std::uint32_t CityIndex::IdMap::Find(std::uint32_t id) const {
    if (slots_.empty())
        return kNoCity;
    for (std::size_t at = (id * 2654435761u) & (slots_.size() - 1);;
         at = (at + 1) & (slots_.size() - 1)) {
        if (slots_[at].second == kNoCity)
            return kNoCity;
        if (slots_[at].first == id)
            return slots_[at].second;
    }
}

// Gives the region's index in regions_, adding it at the first sight of its code. A later call
// with the same code returns the same index and ignores its name. A new region can be found by its
// name and, where it says something, by its code.
std::uint32_t CityIndex::RegionOf(std::string_view code, std::string_view name) {
    if (const auto found = regionByCode_.find(code); found != regionByCode_.end())
        return found->second;
    const auto region = static_cast<std::uint32_t>(regions_.size());
    regions_.push_back({std::string(code), std::string(name)});
    regionByCode_.emplace(std::string(code), region);
    if (const std::uint32_t key = keys_.Add(name); key != NameKeys::kNone)
        regionNames_.push_back({key, region});
    // A country by its code ("CA"), a state by its own where it has letters ("IL").
    const std::size_t dot = code.find('.');
    const std::string_view own = dot == std::string_view::npos ? code : code.substr(dot + 1);
    // "US.IL" adds "IL" as a name, while "DE.02" adds nothing, as "02" has no letters. The length
    // limit keeps out a code such as "DE:Bayern", which AddCity makes for a state without an admin
    // code and which already holds the state's name.
    if (HasLetters(own) && own.size() <= 4)
        if (const std::uint32_t key = keys_.Add(own); key != NameKeys::kNone)
            regionNames_.push_back({key, region});
    return region;
}

std::uint32_t CityIndex::ZoneOf(std::string_view zone) {
    // Neighbouring cities often share a zone, so the last answer is tried before the map. While
    // zones_ is empty there is no last answer, and even an empty zone name must not match one.
    if (!zones_.empty() && zone == lastZone_)
        return lastZoneIndex_;
    const auto found = zoneByName_.find(zone);
    std::uint32_t index = 0;
    if (found != zoneByName_.end()) {
        index = found->second;
    } else {
        index = static_cast<std::uint32_t>(zones_.size());
        zones_.emplace_back(zone);
        zoneByName_.emplace(std::string(zone), index);
    }
    lastZone_ = zone;
    lastZoneIndex_ = index;
    return index;
}

void CityIndex::Reserve(std::size_t cities) {
    // With room for the zones' own places, added last (a few hundred at most:
    // zone.tab lists some 400 zones), so that adding them moves no city.
    constexpr std::size_t kZonePlacesRoom = 1024;
    cities_.reserve(cities + kZonePlacesRoom);
    ids_.reserve(cities + kZonePlacesRoom);
    ownNames_.reserve(cities + kZonePlacesRoom);
    keys_.Reserve(cities * 16);
}

void CityIndex::AddCity(int record, const CityFacts& facts) {
    // BuildEntries puts a city's index above an eight-bit word start in 32 bits, which leaves the
    // index 24 bits; the number of cities therefore needs a bound.
    if (cities_.size() >= kMostCities)
        return;
    IndexedCity c;
    c.record = record;
    c.population = facts.population;
    c.latitude = facts.latitude;
    c.longitude = facts.longitude;
    // The library lists a country's cities, and a state's, together.
    if (lastCountry_ == kNoRegion || facts.countryCode != lastCountryCode_) {
        lastCountry_ = RegionOf(facts.countryCode, facts.country);
        lastCountryCode_ = facts.countryCode;
    }
    c.country = lastCountry_;
    c.state = kNoRegion;
    if (!facts.state.empty()) {
        // Most states by their code packed in a number, looked up at once;
        // a state without its admin code (a record the reader refused) by its name.
        const std::uint64_t packed = PackedStateCode(facts.countryCode, facts.adminCode);
        if (packed != 0) {
            c.state = states_.Find(packed);
        } else {
            code_.assign(facts.countryCode);
            // The colon keeps a code made from a state's name apart from one made from an admin
            // code, which has a dot.
            code_ += facts.adminCode.empty() ? ':' : '.';
            code_ += facts.adminCode.empty() ? facts.state : facts.adminCode;
            c.state = RegionOf(code_, facts.state);
        }
        // Reached only for a packed code not seen before, since RegionOf always gives a region.
        // Storing it under the packed number spares the state's next cities from building the
        // text.
        if (c.state == kNoRegion) {
            code_.assign(facts.countryCode);
            code_ += '.';
            code_ += facts.adminCode;
            c.state = RegionOf(code_, facts.state);
            states_.Insert(packed, c.state);
        }
    }
    c.zone = ZoneOf(facts.zone);
    c.nameKey = keys_.Add(facts.name);
    const auto index = static_cast<std::uint32_t>(cities_.size());
    // A city whose name gives no key is still added; it can be found by another name or by
    // Nearest.
    if (c.nameKey != NameKeys::kNone)
        ownNames_.emplace_back(c.nameKey, index);
    cities_.push_back(c);
    // ids_ has to grow in step with cities_, since IdMap takes an id's position as the city's
    // index.
    ids_.push_back(facts.id);
    ++facts_.cities;
}

// The name goes to the city added last, so a city's other names have to follow its AddCity before
// the next one.
void CityIndex::AddName(std::string_view name) {
    if (cities_.empty())
        return;
    if (const std::uint32_t key = keys_.Add(name); key != NameKeys::kNone)
        ownNames_.emplace_back(key, static_cast<std::uint32_t>(cities_.size() - 1));
}

void CityIndex::Finish(CatalogNames catalogs, std::function<CatalogNames()> regionNames,
                       const ZoneSource* zones, const ZoneAliases& aliases,
                       const std::function<bool(std::string_view)>& zoneExists) {
    catalogs_ = std::move(catalogs);
    readRegionNames_ = std::move(regionNames);
    facts_.catalogs = catalogs_.catalogs;
    facts_.refusedCatalogs = catalogs_.refused;
    // FixZones can add cities, ids and names, so it has to come before the id map and the entries
    // are built from them.
    if (zones)
        FixZones(*zones, aliases, zoneExists);
    idMap_.Build(ids_);
    BuildEntries();
}

void CityIndex::FixZones(const ZoneSource& zones, const ZoneAliases& aliases,
                         const std::function<bool(std::string_view)>& zoneExists) {
    std::vector<PlacedCity> placed;
    placed.reserve(cities_.size());
    // One place for each city in the same order, so that the index in a change can be used on
    // cities_ as it is.
    for (const IndexedCity& c : cities_)
        placed.push_back({c.nameKey == NameKeys::kNone ? std::string_view() : keys_.Text(c.nameKey),
                          regions_[c.country].code, c.latitude, c.longitude, c.zone});
    const ZoneFixes fixes = FixCityZones(placed, zones_, zones.Zones(), aliases, zoneExists);
    for (const ZoneChange& change : fixes.changes) {
        cities_[change.city].zone = ZoneOf(change.zone);
        ++(change.why == ZoneFix::NamedAfter ? facts_.namedAfter
           : change.why == ZoneFix::Linked   ? facts_.linked
                                             : facts_.nearest);
    }
    // Each zone left without a city gets a place of its own, with id 0 and no population. Added
    // last, such places sort behind the other cities of the same grade in Find.
    for (std::size_t z : fixes.lacking) {
        const ZoneEntry& zone = zones.Zones()[z];
        IndexedCity c;
        c.population = 0;
        c.latitude = zone.latitude;
        c.longitude = zone.longitude;
        std::string country = zones.CountryName(zone.country);
        c.country = RegionOf(zone.country, country.empty() ? zone.country : country);
        c.state = kNoRegion;
        c.zone = ZoneOf(zone.id);
        c.zonePlaceName = static_cast<std::uint32_t>(zonePlaceNames_.size());
        zonePlaceNames_.push_back(::ZonePlaceName(zone));
        c.nameKey = keys_.Add(zonePlaceNames_.back());
        const auto index = static_cast<std::uint32_t>(cities_.size());
        if (c.nameKey != NameKeys::kNone)
            ownNames_.emplace_back(c.nameKey, index);
        cities_.push_back(c);
        ids_.push_back(0);
        ++facts_.zoneCities;
    }
    // Countries by the zone data's names too ("Britain (UK)").
    for (std::uint32_t r = 0; r < regions_.size(); ++r)
        if (regions_[r].code.size() == 2)
            if (const std::string name = zones.CountryName(regions_[r].code); !name.empty())
                if (const std::uint32_t key = keys_.Add(name); key != NameKeys::kNone)
                    regionNames_.push_back({key, r});
}

void CityIndex::BuildEntries() {
    // Two passes over the names: count the starts of each bucket, then place them.
    buckets_.assign(kBuckets + 1, 0);
    for (const auto& [key, city] : ownNames_) {
        const std::string_view text = keys_.Text(key);
        for (std::uint8_t s : keys_.Starts(key))
            ++buckets_[BucketOf(text, s) + 1];
    }
    for (std::size_t b = 0; b < kBuckets; ++b)
        buckets_[b + 1] += buckets_[b];
    entries_.resize(buckets_[kBuckets]);
    // The filling moves these copies forward; buckets_ itself must keep the beginnings for Grade.
    std::vector<std::uint32_t> next(buckets_.begin(), buckets_.end() - 1);
    for (const auto& [key, city] : ownNames_) {
        const std::string_view text = keys_.Text(key);
        // City 5 with a start at 4 is stored as 5 * 256 + 4 = 1284; Grade takes it apart with a
        // shift and a mask. This pass must meet the same starts as the counting one, or the
        // buckets would overrun each other.
        for (std::uint8_t s : keys_.Starts(key))
            entries_[next[BucketOf(text, s)]++] = {key, city << 8 | s};
    }
    std::size_t names = ownNames_.size();
    for (const CatalogPart& part : catalogs_.parts)
        names += part.cities.size();
    facts_.names = static_cast<int>(names);
}

void CityIndex::IndexRegionNames() {
    regionNamesIndexed_ = true;
    if (readRegionNames_)
        regionCatalogs_ = readRegionNames_();
    // Each name keeps its part's number, because its key is an offset in that part's arena and
    // means nothing in keys_. Names of regions that no city here belongs to are dropped.
    for (std::size_t p = 0; p < regionCatalogs_.parts.size(); ++p)
        for (const CatalogRegionName& name : regionCatalogs_.parts[p].regions)
            if (const auto found = regionByCode_.find(name.Code()); found != regionByCode_.end())
                regionNames_.push_back({name.key, found->second, static_cast<std::int32_t>(p)});
}

// Gives one flag for each region, set when one of its names matches one of the typed keys in
// whatever way. The first call also reads the catalogs' names, so a search without a comma does
// not pay for them.
std::vector<bool> CityIndex::RegionsNamed(const std::vector<std::string>& typed) {
    if (!regionNamesIndexed_)
        IndexRegionNames();
    std::vector<bool> named(regions_.size(), false);
    for (const RegionKey& name : regionNames_) {
        if (named[name.region])
            continue;
        const NameKeys& arena = Arena(name);
        for (const std::string& t : typed)
            if (arena.Match(name.key, t) != NameMatch::None) {
                named[name.region] = true;
                break;
            }
    }
    return named;
}

void CityIndex::Grade(const std::string& name, std::vector<std::uint8_t>& grade,
                      std::vector<std::uint32_t>& found) const {
    // Typed "york" against the text "new york" at start 4 has just the four bytes it needs and
    // gives 1; "new york" at start 0 covers the text and gives 2. A city enters found only while
    // its grade is 0, so it is listed once however many names match, and the maximum keeps its
    // best grade.
    const auto note = [&](std::uint32_t city, std::string_view text, std::size_t start) {
        if (text.size() - start < name.size() ||
            std::memcmp(text.data() + start, name.data(), name.size()) != 0)
            return;
        const std::uint8_t g = start == 0 && text.size() == name.size() ? 2 : 1;
        if (grade[city] == 0)
            found.push_back(city);
        grade[city] = std::max(grade[city], g);
    };
    // The first byte chooses the bucket, so the name must not be empty.
    const auto first = static_cast<unsigned char>(name[0]);
    for (std::uint32_t e = buckets_[first]; e < buckets_[first + 1u]; ++e) {
        const Entry entry = entries_[e];
        note(entry.cityAndStart >> 8, keys_.Text(entry.key), entry.cityAndStart & 0xFF);
    }
    for (const CatalogPart& part : catalogs_.parts) {
        for (const std::uint32_t s : part.StartsOf(first)) {
            const std::uint32_t key = s >> 8;
            const std::size_t start = s & 0xFF;
            const std::string_view text = part.keys.Text(key);
            // The bytes are compared before the id is looked up, as most starts in a bucket may
            // fail here and IdOf is a binary search.
            if (text.size() - start < name.size() ||
                std::memcmp(text.data() + start, name.data(), name.size()) != 0)
                continue;
            // A catalog may name cities that are not in this index; their ids give kNoCity and are
            // passed over.
            if (const std::uint32_t city = idMap_.Find(part.IdOf(key)); city != kNoCity)
                note(city, text, start);
        }
    }
}

std::optional<std::size_t> CityIndex::Nearest(double latitude, double longitude,
                                              std::uint32_t minimumPopulation) {
    constexpr double kRadian = 3.14159265358979323846 / 180;
    const auto spotOf = [&](double lat, double lon) {
        return Spot{static_cast<float>(std::sin(lat * kRadian)),
                    static_cast<float>(std::cos(lat * kRadian)), static_cast<float>(lon * kRadian)};
    };
    // The sines and cosines are worked out at the first call and kept in the order of cities_, so
    // all cities have to be in by then.
    if (spots_.empty())
        for (const IndexedCity& c : cities_)
            spots_.push_back(spotOf(c.latitude, c.longitude));
    const Spot from = spotOf(latitude, longitude);
    std::optional<std::size_t> best;
    // Below any cosine, so the first city that qualifies is taken. On a tie the earlier city
    // stays, and with none qualifying the result is empty.
    double bestCosine = -2;
    for (std::size_t i = 0; i < cities_.size(); ++i) {
        if (cities_[i].record < 0 || cities_[i].population < minimumPopulation)
            continue;
        const Spot& s = spots_[i];
        // The cosine of the angle between the two points: the larger, the nearer.
        const double cosine =
            from.sinLatitude * s.sinLatitude +
            from.cosLatitude * s.cosLatitude * std::cos(s.longitude - from.longitude);
        if (cosine > bestCosine) {
            bestCosine = cosine;
            best = i;
        }
    }
    return best;
}

std::vector<CityIndex::Match> CityIndex::Find(std::string_view typed, std::size_t limit) {
    const std::vector<std::vector<std::string>> parts = TypedParts(typed);
    if (parts.front().empty() || limit == 0 || cities_.empty())
        return {};
    // 1 for a word of a name, 2 for a whole name.
    std::vector<std::uint8_t> grade(cities_.size(), 0);
    std::vector<std::uint32_t> found;
    for (const std::string& name : parts.front())
        Grade(name, grade, found);
    for (std::size_t p = 1; p < parts.size(); ++p) {
        if (parts[p].empty())
            continue; // nothing typed after that comma yet
        const std::vector<bool> named = RegionsNamed(parts[p]);
        // Every part after the first must name the city's country or its state, so each one
        // narrows the list further, and their order does not matter.
        std::erase_if(found, [&](std::uint32_t city) {
            const IndexedCity& c = cities_[city];
            return !named[c.country] && (c.state == kNoRegion || !named[c.state]);
        });
    }
    // Whole names come before words of names, then the larger population. The index settles the
    // rest, since partial_sort keeps no order among equals and the same search should give the
    // same list.
    const auto before = [&](std::uint32_t a, std::uint32_t b) {
        if (grade[a] != grade[b])
            return grade[a] > grade[b];
        if (cities_[a].population != cities_[b].population)
            return cities_[a].population > cities_[b].population;
        return a < b;
    };
    const std::size_t kept = std::min(limit, found.size());
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(kept), found.end(),
                      before);
    std::vector<Match> matches;
    matches.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i)
        matches.push_back({found[i], grade[found[i]] == 2});
    return matches;
}
