#pragma once
// The list of a first start that follows the system's rules: the built-in rows,
// each knowing its place where that is beyond doubt, and the world's principal
// places (principal_places.h). Made from the gazetteer and the zone tables
// alone, reading no zone's rules: the principal places store their zone's
// offset of the start and no rule until the saving close gives each its zone's
// (RefreshFollowedRules).
//
// A window shows the built-in rows first and takes the rest when it is made
// (a process of its own makes it meanwhile): what the first start adds to the
// rows goes as FirstStartPlaces, which a text carries whole.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "locations/location_book.h"
#include "locations/location_collection.h"
#include "platform/zones/zone_source.h"

struct FirstStartList {
    std::unique_ptr<TLocationCollection> list;
    std::vector<PlaceLine> places; // the book's facts for it (LocationBook::SetPlaces)
    int rowsPlaced = 0;            // built-in rows that know their place
    int principal = 0;             // principal places added
    // The principal places' records, which store no offset yet.
    std::vector<const TLocation*> unset;
};

// The list, or none (null list) without zone data.
FirstStartList MakeFirstStartList();

// Where a built-in row (its name and region those of a row) is beyond doubt:
// the gazetteer's one city of the row's town in the row's state or country
// (Albany, NY is Albany, New York, US), else the zone's city when the row is
// named after it, else the rows' own table of islands and renamed towns
// (builtin_places.h); no place otherwise, and for any other location. The
// facts hold no zone.
PlaceFacts BuiltinRowPlace(const TLocation& row, const ZoneSource& zones);

// The book's built-in rows as shipped that know no place yet learn theirs where
// it is beyond doubt: the gazetteer's one city of the row's town in the row's
// state or country (Albany, NY is Albany, New York, US), else the zone's city
// when the row is named after it, else the rows' own table of islands and
// renamed towns (builtin_places.h). Gives the number that learned one.
int LearnBuiltinRowPlaces(LocationBook& book);

// What a first start's list holds beyond the built-in rows as shipped: a built-in
// row's place (`added` false: the row learned it), or a principal place, a new
// location under `line.name` (`added` true) with its dialling code and its
// zone's offset of the start.
struct FirstStartPlace {
    PlaceLine line;
    bool added = false;
    std::string code{};
    int offsetSeconds = 0;
};

// The first start's list as places beyond the rows, in the list's order, the
// principal places with their zone's offset at `utc`; none without zone data.
std::vector<FirstStartPlace> MakeFirstStartPlaces(std::int64_t utc);

// One line a place: the dialling code and the offset (both empty for a row),
// then its ZONEBOOK.TZ line (zone_links_file.h), separated by tabs.
std::string FirstStartPlacesText(const std::vector<FirstStartPlace>& places);
// The places of such a text; a line that is not well-formed is left out.
std::vector<FirstStartPlace> ParseFirstStartPlaces(std::string_view text);

struct FirstStartAdded {
    int placed = 0; // built-in rows that learned their place
    int added = 0;  // principal places added
};

// The places into `book`: a row of the line's name and region that knows no
// place takes the line's (what it follows stays the book's), a principal place
// becomes a new location following its zone (stored with its offset and no
// rule), its map position from its place. A line whose location is not there,
// or whose name another location has, changes nothing.
FirstStartAdded AddFirstStartPlaces(LocationBook& book, const std::vector<FirstStartPlace>& places);
