#pragma once
// Which system time zone holds the time of each built-in location today.
//
// Written from public facts: a city's own zone ("Albany, NY" -> America/New_York),
// a whole state, province or country row the zone of most of its people, a row
// for part of a state (the "(Mtn.)" and "(Pacific)" rows) the zone of that part.
// A row for a region its country divides between zones takes the zone that
// keeps the row's own offset and rule ("Aleutian Is., AK", GMT-9 with U.S.
// rules, the Alaska time of Unalaska: America/Nome, not America/Adak).
// A row no zone stands for is listed without one, with the reason. One entry per
// built-in row, in the rows' order.

#include "locations/builtin_rows.h"

struct LocationZone {
    const char* name;   // the built-in row's Name
    const char* zone;   // tz zone id, or nullptr: deliberately unmapped
    const char* reason; // why unmapped (nullptr for a mapped row)
};

extern const LocationZone kBuiltinLocationZones[kBuiltinRowCount];

// The zone of the built-in row named `name` (compared like list keys); nullptr
// when no row has that name or the row is unmapped.
const char* BuiltinZoneFor(const char* name);
