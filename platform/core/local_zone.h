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

// The local zone at the PC clock reading `local`. A reading of the system's
// clock (one that knows its instant) is answered for that instant: in the hour
// the clock repeats when daylight saving ends, each occurrence gets its own
// offset. A reading made from a date and time alone is taken as ResolveLocalTime
// takes it. A TZ the C library cannot read (an unknown name, or TZ set but
// empty) is Greenwich time, as the clock keeps it. The standard offset is the
// one of the nearest time off daylight saving.
LocalZoneReading ReadLocalZone(const PcClockReading& local);

// A local date and time of the system's zone as the instant it names.
struct LocalTime {
    bool known = false;      // false: the date and time are not a date (or no zone could be read)
    long long instant = 0;   // seconds since 1970-01-01 00:00 UTC
    int offset = 0;          // the zone's offset at the instant, seconds east of Greenwich
    bool firstOfTwo = false; // the clock shows this time twice (it is put back after it)
    int skippedSeconds = 0;  // the clock jumps over this time: the instant is this much later
};

// The instant the local date and time of `local` names in the system's zone (its
// instant fields are not read): a time the clock shows twice is the earlier of
// the two, and a time the clock jumps over is moved forward by the jump (2:30 on
// the night the clock goes from 2:00 to 3:00 is 3:30).
LocalTime ResolveLocalTime(const PcClockReading& local);
