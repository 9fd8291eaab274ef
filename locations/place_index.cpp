/*
 * Tells whether a list already holds a place by looking in two maps that Add fills: gazetteer ids
 * first, then a zone's locations with their positions. Where a location lies comes from its facts,
 * else the built-in table, else its map position. Both maps keep pointers to records, so the
 * records must outlive the index.
 */
#include "locations/place_index.h"

#include "locations/builtin_places.h"
#include "locations/zone_mapping.h"
#include "locations/zone_update.h"

bool KnownPositionOf(const TLocation& location, const PlaceFacts& facts, EarthPosition* at) {
    if (facts.located) {
        *at = {facts.latitude, facts.longitude};
        return true;
    }
    return BuiltinPlaceOf(location.Name, &at->latitude, &at->longitude);
}

bool PositionOf(const TLocation& location, const PlaceFacts& facts, EarthPosition* at) {
    if (KnownPositionOf(location, facts, at))
        return true;
    // A map position of 0, 0 counts as none given.
    if (location.PosX != 0 || location.PosY != 0) {
        MapPlace(location.PosX, location.PosY, &at->latitude, &at->longitude);
        return true;
    }
    return false;
}

PlaceIndex::PlaceIndex(const LocationBook& book) {
    for (int i = 0; i < book.Count(); ++i)
        Add(*book.At(i), book.FactsAt(i));
}

const TLocation* PlaceIndex::Find(const PlaceFacts& facts) const {
    if (facts.gazetteerId != 0)
        if (const auto found = byId_.find(facts.gazetteerId); found != byId_.end())
            return found->second;
    if (facts.zone.empty() || !facts.located)
        return nullptr;
    const auto zone = byZone_.find(facts.zone);
    if (zone == byZone_.end())
        return nullptr;
    // The first one added within the distance wins, not the nearest.
    for (const Placed& p : zone->second)
        if (DistanceKm(p.at, {facts.latitude, facts.longitude}) <= kSamePlaceKm)
            return p.location;
    return nullptr;
}

void PlaceIndex::Add(const TLocation& location, const PlaceFacts& facts) {
    // emplace keeps the location that had the id first; a later one with the same id does not
    // displace it.
    if (facts.gazetteerId != 0)
        byId_.emplace(facts.gazetteerId, &location);
    std::string zone = facts.zone;
    if (zone.empty())
        if (const char* mapped = BuiltinZoneFor(location.Name))
            zone = mapped;
    EarthPosition at;
    if (!zone.empty() && PositionOf(location, facts, &at))
        byZone_[zone].push_back({&location, at});
}
