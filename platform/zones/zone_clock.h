#pragma once
// The offset a zone of the zone data directory keeps at an instant: what a
// location that follows a zone shows. The first instant of a zone's year asked
// for is looked up alone and kept; at another instant the year is read from its
// file and kept, so that the display of a following location costs a lookup in
// a few kept changes.
//
// Single-threaded (the C library's zone state): the window's thread, or the
// terminal program's only one.

#include <cstdint>
#include <string_view>
#include <vector>

// The total offset (standard time and any daylight saving, seconds east of
// Greenwich) of `zoneId` at `utc` (seconds since 1970-01-01 00:00 UTC); false
// when the zone data directory has no such zone.
bool ZoneOffsetAt(std::string_view zoneId, std::int64_t utc, int* offsetSeconds);

// Looks up each of `zoneIds` at `utc` ahead of ZoneOffsetAt, which then answers
// them as it would have: a screen of rows in many zones costs one return of the
// C library to the local zone, not one a zone. A zone already kept for that year
// is left as it is.
void KeepZoneOffsetsAt(const std::vector<std::string_view>& zoneIds, std::int64_t utc);

// Whether the zone data directory holds a zone list or any zone at all: false on a
// system without zone data, where nothing can follow a zone.
bool ZoneDataAvailable();

// Drops everything kept: after the zone data directory changed (tests, or the
// system's data replaced while the program runs).
void ForgetZoneOffsets();
