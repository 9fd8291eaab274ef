#pragma once
// The PC's own place: the principal city of the zone the system keeps its clock
// in, as the zone list of the zone data directory (zone.tab) gives it. The zone
// is the one TZ names (":Europe/Berlin", "Europe/Berlin"), else the zone file
// /etc/localtime links to (".../zoneinfo/Europe/Berlin"), else the name in
// /etc/timezone. A TZ that is a rule of its own ("PST8PDT", "EST5") names no
// zone and so no place.

#include <optional>
#include <string>
#include <string_view>

#include "platform/zones/zone_source.h"

// The zone's name, "" when the system names none.
std::string LocalZoneId();

// The zone list's line of that zone, or nothing when `zones` does not list it.
std::optional<ZoneEntry> LocalZoneCity(const ZoneSource& zones);

// "New York" for "America/New_York": the city a zone is named after, its id's
// last part with blanks, or the place's own spelling where the id runs words
// together ("Dumont d'Urville").
std::string ZoneCityName(std::string_view zoneId);
