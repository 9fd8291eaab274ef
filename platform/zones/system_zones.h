#pragma once
// The system's time zone database: tzdata as Qt's QTimeZone reads it, with the
// zone list from zone.tab (zone1970.tab when zone.tab is missing) and the country
// names from iso3166.tab of the zone data directory.

#include <memory>
#include <string>

#include "platform/zones/zone_source.h"

// The system's zones, or nullptr when the directory holds no zone list (no zone
// data on this system). Opening reads the two tables; zone years are read when
// asked for.
std::unique_ptr<ZoneSource> OpenSystemZones();

// The zone data directory: the one a test set, else $TZDIR, else /usr/share/zoneinfo.
std::string ZoneDataDirectory();

// Test seam: use `directory` instead (an empty one, for a system without zone
// data); nullptr goes back to the default.
void SetZoneDataDirectory(const char* directory);
