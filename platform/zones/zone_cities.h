#pragma once
// The system's zones beside the gazetteer's cities. A zone is named after a
// place ("America/Indiana/Vincennes"); the gazetteer, made from older zone
// data, may give that city another zone (Vincennes, Indiana: America/Chicago),
// or a zone by a name that the system's data makes a link (Europe/Kiev) or
// lacks; and some zones' places are not among its cities at all (Singapore,
// Gibraltar, Kiritimati). These are the corrections, worked out from plain
// facts so that each can be shown on cases of its own.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zones/zone_aliases.h"
#include "platform/zones/zone_source.h"

// The name of the place `zone` is named after, in UTF-8: its city's
// (ZoneCityName: "Port of Spain", "Kiritimati"), or, where the zone's comment
// begins with that name and says it in full, the comment's name ("Lord Howe
// Island", "Dumont-d'Urville").
std::string ZonePlaceName(const ZoneEntry& zone);

// A zone's place and a city of that name are one place within this distance.
inline constexpr double kNamedAfterKm = 50;
// A zone's place lacks a city of the gazetteer when none of its country lies
// within this distance (Tabwakea is 22 km from Kiritimati's place).
inline constexpr double kPlaceKm = 15;

// One city of the gazetteer as the corrections see it.
struct PlacedCity {
    std::string_view key; // its English name's key text (city_names.h)
    std::string_view countryCode;
    double latitude = 0, longitude = 0;
    std::uint32_t zone = 0; // in the zone names given with it
};

enum class ZoneFix : std::uint8_t {
    NamedAfter, // the zone is named after the city
    Linked,     // the city's zone is a link of the system's data: its target
    Nearest,    // the system's data lacks the city's zone: the nearest of its country's
};

struct ZoneChange {
    std::size_t city; // index in the cities given
    std::string zone;
    ZoneFix why;
};

struct ZoneFixes {
    std::vector<ZoneChange> changes;  // in the cities' order, at most one a city
    std::vector<std::size_t> lacking; // zones (index in the list) whose place no city is
};

// The corrections for `cities`, whose zones are named by `zoneNames`, by the
// zones listed in `zones` (zone.tab's, each under its country), the links
// `aliases` and whether the system's data has a zone (`exists`, asked once of
// each zone that is neither listed nor a link):
// - a city that a listed zone of its country is named after, the nearest of
//   that name within kNamedAfterKm of the zone's place, follows that zone;
// - a city's zone that is not listed and is a link becomes the link's target;
//   one that the data lacks, the listed zone of its country nearest to it
//   (a country without listed zones keeps it);
// - a listed zone whose place has no city of its name within kNamedAfterKm and
//   no city of its country within kPlaceKm is lacking.
ZoneFixes FixCityZones(std::span<const PlacedCity> cities,
                       const std::vector<std::string>& zoneNames,
                       const std::vector<ZoneEntry>& zones, const ZoneAliases& aliases,
                       const std::function<bool(std::string_view)>& exists);
