#pragma once
// The list of a first start that follows the system's rules: the built-in rows,
// each knowing its place where that is beyond doubt (builtin_row_places.h), and
// the world's principal places (principal_places.h). Made from the gazetteer
// and the zone tables alone, reading no zone's rules, so that a thread of its
// own can make it while the window system starts: the principal places store
// no rule until the saving close gives each its zone's (RefreshFollowedRules).

#include <cstdint>
#include <memory>
#include <vector>

#include "locations/location_book.h"
#include "locations/location_collection.h"

struct FirstStartList {
    std::unique_ptr<TLocationCollection> list;
    std::vector<PlaceLine> places; // the book's facts for it (LocationBook::SetPlaces)
    int rowsPlaced = 0;            // built-in rows that know their place
    int principal = 0;             // principal places added
    // The principal places' records, which store no offset yet (StoreOffsetsAt).
    std::vector<const TLocation*> unset;
};

// Each record of `made.unset` stores its zone's offset at `utc` (no rule): what
// it shows while the system's rules are not followed, until the saving close
// stores its zone's rule. Reads one instant of each zone, on the thread that
// reads the zones.
void StoreOffsetsAt(LocationBook& book, const FirstStartList& made, std::int64_t utc);

// The list, or none (null list) without zone data.
FirstStartList MakeFirstStartList();

// The book's built-in rows as shipped that know no place yet learn theirs where
// it is beyond doubt: the gazetteer's one city of the row's town in the row's
// state or country (Albany, NY is Albany, New York, US), else the zone's city
// when the row is named after it, else the rows' own table of islands and
// renamed towns (builtin_places.h). Gives the number that learned one.
int LearnBuiltinRowPlaces(LocationBook& book);
