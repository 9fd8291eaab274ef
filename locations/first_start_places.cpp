#include "locations/first_start_places.h"

#include <cctype>
#include <cstring>
#include <map>
#include <string>

#include "locations/builtin_locations.h"
#include "locations/builtin_places.h"
#include "locations/builtin_rows.h"
#include "locations/city_location.h"
#include "locations/place_naming.h"
#include "locations/principal_places.h"
#include "locations/zone_links_file.h"
#include "locations/zone_mapping.h"
#include "platform/core/cp1252.h"
#include "platform/core/search_fold.h"
#include "platform/zones/earth_position.h"
#include "platform/zones/gazetteer.h"
#include "platform/zones/system_zones.h"
#include "platform/zones/zone_clock.h"
#include "platform/zones/zone_files.h"

namespace {

// Folded, with only its letters and digits: "St. John's" and "St Johns" agree.
std::string Folded(std::string_view utf8) {
    std::string folded, plain;
    SearchFoldUtf8(utf8, folded);
    for (const char c : folded)
        if (static_cast<unsigned char>(c) >= 0x80 || std::isalnum(static_cast<unsigned char>(c)))
            plain += c;
    return plain;
}

// Whether the row's region names the gazetteer's state or country: the whole of
// it, or its first words ("Newfoundland" for Newfoundland and Labrador).
bool RegionNames(const std::string& row, const std::string& gazetteer) {
    return !row.empty() && gazetteer.rfind(row, 0) == 0;
}

// The row of that name and region, or nullptr.
const BuiltinRow* RowOf(const TLocation& l) {
    for (const BuiltinRow& row : kBuiltinRows)
        if (std::strcmp(row.name, l.Name) == 0)
            return std::strcmp(row.region, l.Region) == 0 ? &row : nullptr;
    return nullptr;
}

const ZoneEntry* EntryOf(const ZoneSource& zones, const char* zone) {
    if (!zone)
        return nullptr;
    for (const ZoneEntry& e : zones.Zones())
        if (e.id == zone)
            return &e;
    return nullptr;
}

// What the row's town is beyond doubt, or no place.
PlaceFacts RowPlace(const TLocation& l, const ZoneSource& zones) {
    const std::string name = Cp1252ToUtf8(l.Name);
    const std::size_t comma = name.find(',');
    const std::string town = name.substr(0, comma);
    std::string region = Cp1252ToUtf8(l.Region);
    while (!region.empty() && region.back() == ' ')
        region.pop_back();
    const std::string foldedRegion = Folded(region);
    const char* zone = BuiltinZoneFor(l.Name);
    const ZoneEntry* entry = EntryOf(zones, zone);
    const ResultOf<std::vector<GazetteerCity>> named = FindCitiesNamed(town);
    // The one town of the name in the row's state or country.
    const GazetteerCity* only = nullptr;
    int matches = 0;
    if (comma != std::string::npos)
        for (const GazetteerCity& c : named.value())
            if (RegionNames(foldedRegion, Folded(c.englishState)) ||
                RegionNames(foldedRegion, Folded(c.englishCountry))) {
                only = &c;
                ++matches;
            }
    if (matches == 1)
        return PlaceFactsOf(*only);
    if (!entry)
        return {};
    PlaceFacts facts;
    // Named after its zone's city: the gazetteer's town there, else the zone's point.
    if (Folded(town) == Folded(ZoneCityName(entry->id))) {
        for (const GazetteerCity& c : named.value())
            if (entry->country.find(c.countryCode) != std::string::npos &&
                DistanceKm({c.latitude, c.longitude}, {entry->latitude, entry->longitude}) <=
                    kSamePlaceKm)
                return PlaceFactsOf(c);
        facts.located = true;
        facts.latitude = entry->latitude;
        facts.longitude = entry->longitude;
    } else if (!BuiltinPlaceOf(l.Name, &facts.latitude, &facts.longitude)) {
        return {};
    }
    facts.located = true;
    facts.country = entry->country.substr(0, 2);
    return facts;
}

} // namespace

int LearnBuiltinRowPlaces(LocationBook& book) {
    const std::unique_ptr<ZoneSource> zones = OpenSystemZones();
    if (!zones)
        return 0;
    int learned = 0;
    for (int i = 0; i < book.Count(); ++i) {
        const TLocation& l = *book.At(i);
        if (book.FactsAt(i).HasPlace() || !RowOf(l))
            continue;
        PlaceFacts place = RowPlace(l, *zones);
        if (!place.HasPlace())
            continue;
        place.zone = book.FactsAt(i).zone; // what it follows stays
        place.laterColumns = book.FactsAt(i).laterColumns;
        book.SetFacts(i, std::move(place));
        ++learned;
    }
    return learned;
}

void StoreOffsetsAt(LocationBook& book, const FirstStartList& made, std::int64_t utc) {
    const TLocationCollection* list = book.List();
    if (!list)
        return;
    std::map<std::string, int> offsets;
    for (const TLocation* record : made.unset) {
        const int at = list->IndexOf(record);
        const char* zone = at >= 0 ? book.FollowedZone(*record) : nullptr;
        if (!zone)
            continue;
        auto found = offsets.find(zone);
        if (found == offsets.end()) {
            int offset = 0;
            found = offsets.emplace(zone, ZoneOffsetAt(zone, utc, &offset) ? offset : 0).first;
        }
        TLocation l = *record;
        l.ZoneOffset = found->second / 3600.0;
        book.Change(at, l);
    }
}

FirstStartList MakeFirstStartList() {
    FirstStartList made;
    const std::unique_ptr<ZoneSource> zones = OpenSystemZones();
    if (!zones)
        return made;
    LocationBook book(MakeBuiltinLocations());
    book.SetPlaces(ShippedRowLines(*book.List()));
    made.rowsPlaced = LearnBuiltinRowPlaces(book);
    PlaceIndex index(book);
    const std::string directory = ZoneDataDirectory();
    std::map<std::string, bool> known;
    for (const PrincipalPlace& p : PrincipalPlaces(*zones)) {
        auto zone = known.find(p.facts.zone);
        if (zone == known.end())
            zone = known.emplace(p.facts.zone, !CheckedZoneFile(directory, p.facts.zone).empty())
                       .first;
        if (!zone->second)
            continue; // a zone the zone data lacks: nothing to show its time by
        // The rule is the saving close's; meanwhile the place shows its zone's time.
        const CityAdd add = AddPlace(book, index, p.names, p.facts, ZoneRule{});
        if (add.result == CityAddResult::Added) {
            ++made.principal;
            made.unset.push_back(book.At(add.index));
        }
    }
    made.places = book.Places();
    made.list = book.Release();
    return made;
}
