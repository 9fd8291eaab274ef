#pragma once
// The system's local time zone: the zone the machine's clock keeps, named by TZ or
// else by /etc/localtime, read through the C library (localtime_r after tzset),
// which reads the zone's rules from tzdata or from a POSIX rule in TZ itself.
//
// Single-threaded: the last answer is kept until the zone's next change of offset,
// a change of TZ, or (when TZ does not name the zone) a second later, when the
// system's zone is looked up again.

#include "platform/core/clock.h"

struct LocalZoneReading {
    bool known = false;     // false: no zone could be read (the reading is not a date)
    int standardOffset = 0; // seconds east of Greenwich, without daylight saving
    int currentOffset = 0;  // seconds east of Greenwich, as the clock keeps them now
    bool daylight = false;  // the zone is on daylight-saving time now
};

// The local zone at the wall-clock reading `local` (a PC clock reading: the local
// date and time). Where the reading lies in the hour that is repeated when daylight
// saving ends, either side may be taken; a reading that the change skips is taken
// as one of the offsets on either side gives it. A TZ the C library cannot read
// (an unknown name, or TZ set but empty) is Greenwich time, as the clock keeps it.
// The standard offset is the one of the nearest time off daylight saving.
LocalZoneReading ReadLocalZone(const PcClockReading& local);
