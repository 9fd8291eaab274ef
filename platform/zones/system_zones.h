#pragma once
// The system's time zone database: the compiled zone files as the C library reads
// them, with the zone list from zone.tab (zone1970.tab when zone.tab is missing
// or not a regular file) and the country names from iso3166.tab of the zone data
// directory. Every file is read as zone_files.h says: regular, bounded, zone
// names checked before a file is opened by name.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zones/zone_source.h"

// The system's zones, or nullptr when the directory holds no zone list (no zone
// data on this system); `problem`, when given, then names the file and the
// reason. Opening reads the two tables; zone years are read when asked for.
std::unique_ptr<ZoneSource> OpenSystemZones(std::string* problem = nullptr);

// The zone data directory: the one a test set, else $TZDIR, else
// /usr/share/zoneinfo. The seam for tests and for another release of the data:
// SetZoneDataDirectory, or TZDIR in the environment (which the C library's own
// zone reading, TZ without a path, also honours).
std::string ZoneDataDirectory();

// Test seam: use `directory` instead (an empty one, for a system without zone
// data); nullptr goes back to the default.
void SetZoneDataDirectory(const char* directory);

// One zone's year from the compiled zone file under `directory`; false when the
// name is not a zone name or no such zone file is there.
bool ReadZoneYear(const std::string& directory, std::string_view zoneId, int year, ZoneYear* out);
// The same for the instants from `from` up to `to` (`out->year` is left as it
// is): the offset at `from` and the changes until `to`.
bool ReadZoneSpan(const std::string& directory, std::string_view zoneId, std::int64_t from,
                  std::int64_t to, ZoneYear* out);

// One zone's offset (seconds east) at `utc` from the compiled zone file under
// `directory`, without reading its year; false as for ReadZoneYear.
bool ReadZoneOffset(const std::string& directory, std::string_view zoneId, std::int64_t utc,
                    int* offsetSeconds);

// The offsets of several zones at one instant, each as ReadZoneOffset gives it,
// with the C library's zone put back once at the end rather than after each
// zone: one entry per zone, nothing for one the directory lacks.
std::vector<std::optional<int>> ReadZoneOffsets(const std::string& directory,
                                                const std::vector<std::string_view>& zoneIds,
                                                std::int64_t utc);
