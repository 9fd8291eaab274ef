#pragma once
// ZONEBOOK.TZ, beside the database: which locations follow a zone. A text file of
// our own, one line a following location: its name, region and zone, separated
// by tabs, in the database's code page; the database file keeps its bytes and
// record layout. Written by the same save as the database, with the same care
// (a new file beside it, renamed over the old one), read at every load.

#include <cstdint>
#include <string>
#include <vector>

#include "locations/location_book.h"
#include "locations/location_collection.h"
#include "platform/core/result.h"

// The links file of a database path: ZONEBOOK.DTA gives ZONEBOOK.TZ.
std::string ZoneLinksPath(const std::string& databasePath);

// The largest links file read: a full database's lines fit many times over.
inline constexpr std::size_t kZoneLinksFileLimit = 4 * 1024 * 1024;

struct ZoneLinksLoad {
    bool present = false;        // the file was there and read
    int followed = 0;            // locations that follow a zone by the links read
    int skipped = 0;             // lines skipped: unknown zone, too long, junk, no such location
    Result read;                 // a failure when the file was there but unusable
    std::vector<ZoneLink> links; // what the book takes (LocationBook::SetLinks)
};

// The links for `list` from the links file of `databasePath`; nothing is
// changed. Without one (a database written without links, or none), every
// location that is a built-in row as shipped (its name, region, offset and rule
// those of the row) follows the row's zone in the mapping table; every other
// follows none.
// A file that is not a regular file, or over the limit, is treated as missing
// and its problem given. Lines naming a zone that the zone data does not have are
// skipped while any zone data is present (without zone data, every well-formed
// line is kept, so that a save writes it back).
ZoneLinksLoad LoadZoneLinks(const std::string& databasePath, const TLocationCollection& list);

// The links of every built-in row as shipped in `list`: each follows its mapped
// zone.
std::vector<ZoneLink> ShippedRowLinks(const TLocationCollection& list);
// The book's built-in rows as shipped follow their mapped zones, the others
// none. Gives the number that follow.
int FollowShippedRows(LocationBook& book);

// Writes the links of the locations in `book` to the links file of
// `databasePath`, through a new file beside it and a rename. When it cannot, the
// old file is untouched and the failure names the file.
Result SaveZoneLinks(const std::string& databasePath, const LocationBook& book);

// Before a save: each following location in `book` takes the offset and rule in
// force for the 12 months from `fromUtc` (its nearest rule where none holds), so
// that a reader of the database without the links file is right as far as a rule
// can be. Gives the number of records changed.
int RefreshFollowedRules(LocationBook& book, std::int64_t fromUtc);
