#pragma once
// The world's principal places: every country's capital (capital_cities.h),
// every city of a million people or more (the gazetteer), and every zone's city
// (the zone tables: the gazetteer's city of the zone's name at the zone's
// point, else the most populous within kZoneCityKm of it, else the zone list's
// own place). Each is named by the one rule (place_naming.h) and knows its
// place; a zone's city follows its zone, the others the gazetteer's.
//
// A first start's list holds them beside the built-in rows, and the zone update
// brings them to a list made before; a place the list has already is left out
// (place_index.h), and so is one whose zone the zone data lacks.

#include <cstdint>
#include <vector>

#include "locations/location_book.h"
#include "locations/place_naming.h"
#include "platform/zones/zone_source.h"

// A city of the gazetteer this near a zone's point, of another name, is the
// zone's city (Salvador for America/Bahia, Las Palmas for Atlantic/Canary).
inline constexpr double kZoneCityKm = 15.0;

struct PrincipalPlace {
    std::vector<PlaceName> names; // the rule's first
    PlaceFacts facts;             // zone, and what is known of where it is
};

// Every principal place, each once, most populous first and the zone list's
// own places after; none when the gazetteer is not installed but the zones'.
std::vector<PrincipalPlace> PrincipalPlaces(const ZoneSource& zones);

struct PrincipalPlacesAdded {
    int added = 0;         // new locations
    int alreadyListed = 0; // a location stands for the place already
    int unknownZone = 0;   // left out: the zone data lacks their zone
    int nameTaken = 0;     // left out: every name they may take is another place's
    int notFitting = 0;    // left out: the list is full
};

// Adds `places` to `book`, each with its zone's rule for the 12 months from
// `fromUtc` stored.
PrincipalPlacesAdded AddPrincipalPlaces(LocationBook& book,
                                        const std::vector<PrincipalPlace>& places,
                                        const ZoneSource& zones, std::int64_t fromUtc);
