#pragma once
// The display line of one location of the book, from the PC clock, the local
// settings and TimePicture: what the clock window shows for the selected entry,
// and what the command line prints. Each takes the location's place facts
// beside it (LocationBook::FactsOf), for the zone it follows.

#include "locations/location.h"
#include "locations/location_book.h"
#include "platform/core/clock.h"
#include "timecalc/remote_time.h"

#include <cstdint>
#include <vector>

// The fields of `location` the display computation reads: its stored offset and rule.
RemoteLocation RemoteLocationOf(const TLocation& location);

// The instant (seconds since 1970-01-01 00:00 UTC) the PC clock reading `now`
// stands for under the local settings `local`: the reading's own instant where
// it knows one and the settings give it to the minute (as those taken from the
// system's zone at that reading do), else the one the settings make of its date
// and time.
std::int64_t InstantOf(const PcClockReading& now, const LocalSettings& local);

// While SystemRules is set and `place` names a zone the zone data knows: the
// zone's offset (seconds east) at the instant `now` stands for, and true.
bool FollowedOffset(const PcClockReading& now, const LocalSettings& local, const PlaceFacts& place,
                    int* offsetSeconds);

// While SystemRules is set: the offsets of the zones `places` name at the
// instant `now` stands for, looked up together ahead of FollowedOffset (a
// screen of rows in many zones at once).
void KeepFollowedOffsets(const PcClockReading& now, const LocalSettings& local,
                         const std::vector<const PlaceFacts*>& places);

// What the display computes `location` from at `now`: for a following location
// (FollowedOffset) its zone's offset at that instant and no rule, otherwise its
// stored offset and rule. Every time shown for a location goes through here.
RemoteLocation RemoteLocationAt(const PcClockReading& now, const LocalSettings& local,
                                const TLocation& location, const PlaceFacts& place);

// "The time in Albany, NY is 2:00PM", or minimised "Albany, NY\r\n2:00PM", with
// the time text on its own, for the PC clock reading `now` and the local settings
// as they stand.
DisplayText LocationDisplay(const PcClockReading& now, const TLocation& location,
                            const PlaceFacts& place, bool minimised);

// The same for the PC clock's present reading, the local settings first taken
// from the system's zone while they follow it (FollowSystemZone).
DisplayText LocationDisplay(const TLocation& location, const PlaceFacts& place, bool minimised);
