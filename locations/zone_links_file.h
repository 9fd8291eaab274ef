#pragma once
// ZONEBOOK.TZ, beside the database: which locations follow a zone. A text file of
// our own, one line a following location: its name, region and zone, separated
// by tabs, in the database's code page; the database file keeps its bytes and
// record layout. Written by the same save as the database, with the same care
// (a new file beside it, renamed over the old one), read at every load.

#include <string>

#include "locations/location_collection.h"
#include "platform/core/result.h"

// The links file of a database path: ZONEBOOK.DTA gives ZONEBOOK.TZ.
std::string ZoneLinksPath(const std::string& databasePath);

// The largest links file read: a full database's lines fit many times over.
inline constexpr std::size_t kZoneLinksFileLimit = 4 * 1024 * 1024;

struct ZoneLinksLoad {
    bool present = false; // the file was there and read
    int followed = 0;     // locations that follow a zone now
    int skipped = 0;      // lines skipped: unknown zone, too long, junk, no such location
    Result read;          // a failure when the file was there but unusable
};

// Replaces the links (zone_links.h) for `list` from the links file of
// `databasePath`. Without one (a database written without links, or none), every location
// that is a built-in row as shipped (its name, region, offset and rule those of
// the row) follows the row's zone in the mapping table; every other follows none.
// A file that is not a regular file, or over the limit, is treated as missing
// and its problem given. Lines naming a zone that the zone data does not have are
// skipped while any zone data is present (without zone data, every well-formed
// line is kept, so that a save writes it back).
ZoneLinksLoad LoadZoneLinks(const std::string& databasePath, const TLocationCollection& list);

// Every built-in row as shipped in `list` follows its mapped zone; the others
// follow none.
int FollowShippedRows(const TLocationCollection& list);

// Writes the links of the locations in `list` to the links file of
// `databasePath`, through a new file beside it and a rename. When it cannot, the
// old file is untouched and the failure names the file.
Result SaveZoneLinks(const std::string& databasePath, const TLocationCollection& list);

// Before a save: each following location in `list` takes the offset and rule in
// force for the 12 months from `fromUtc` (its nearest rule where none holds), so
// that a reader of the database without the links file is right as far as a rule
// can be. Gives the number of records changed.
int RefreshFollowedRules(TLocationCollection& list, std::int64_t fromUtc);
