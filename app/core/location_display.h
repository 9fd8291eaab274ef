#pragma once
// The display line of one location of LocationList, from the PC clock, the local
// settings and TimePicture: what the clock window shows for the selected entry,
// and what the command line prints.

#include "locations/location.h"
#include "timecalc/remote_time.h"

// The fields of `location` the display computation reads.
RemoteLocation RemoteLocationOf(const TLocation& location);

// "The time in Albany, NY is 2:00PM", or minimised "Albany, NY\r\n2:00PM", with
// the time text on its own.
DisplayText LocationDisplay(const TLocation& location, bool minimised);
