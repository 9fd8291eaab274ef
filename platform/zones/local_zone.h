#pragma once
// The system's local time zone: the zone the machine's clock keeps, named by TZ or
// else by /etc/localtime, read through the system's time zone database. Qt-free.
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
// as the zone's database resolves it. A zone the database cannot read (an unknown
// TZ) is taken from the C library, which keeps the clock by it (Greenwich time for
// an unknown name).
LocalZoneReading ReadLocalZone(const PcClockReading& local);
