#pragma once
// The display line of one location of LocationList, from the PC clock, the local
// settings and TimePicture: what the clock window shows for the selected entry,
// and what the command line prints.

#include "locations/location.h"
#include "platform/core/clock.h"
#include "timecalc/remote_time.h"

// The fields of `location` the display computation reads.
RemoteLocation RemoteLocationOf(const TLocation& location);

// "The time in Albany, NY is 2:00PM", or minimised "Albany, NY\r\n2:00PM", with
// the time text on its own, for the PC clock reading `now` and the local settings
// as they stand.
DisplayText LocationDisplay(const PcClockReading& now, const TLocation& location, bool minimised);

// The same for the PC clock's present reading, the local settings first taken
// from the system's zone while they follow it (FollowSystemZone).
DisplayText LocationDisplay(const TLocation& location, bool minimised);
