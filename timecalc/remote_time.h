#pragma once
// The time of day at a location, from the PC clock and the local settings, and the
// display line that shows it.
//
// The road: PC clock -> Greenwich time (GMTAdjust, GMTAdjustMinutes) -> the
// location's standard time (ZoneOffset) -> its daylight shift (the rule, decided
// for the location's standard day, and DSTShift) -> corrected by one hour when the
// PC clock itself is on daylight-saving time (DSTActive) -> written through the
// time picture.
//
// Selection and the empty-search-text case belong to the clock window; this file
// knows nothing of windows or of the location list: the caller hands over the
// location's fields as plain values.

#include <string>
#include <string_view>

#include "platform/core/clock.h"
#include "timecalc/calendar.h"
#include "timecalc/daylight_rule.h"
#include "timecalc/local_settings.h"
#include "timecalc/time_of_day.h"

// The fields of a location the display reads.
struct RemoteLocation {
    std::string_view name; // the location's Name, shown whole
    double zoneOffset = 0; // standard offset in hours, positive east of Greenwich
    DaylightRule rule;     // the six rule words
    double dstShift = 0;   // hours added while daylight saving is in effect; 0: never
    bool utf8Name = false; // the name is UTF-8 (a city's, in the locale's language), and so
                           // is the line; otherwise both are code page 1252
};

// The clock of a location and the values on the road to it.
struct RemoteClock {
    DayNumber greenwichDay = InvalidDay;
    TimeOfDay greenwichTime = InvalidTime;
    DayNumber standardDay = InvalidDay; // the location's day on standard time
    TimeOfDay standardTime = InvalidTime;
    int shift = 0;                // whole hours applied to the standard time
    TimeOfDay time = InvalidTime; // the location's time of day as shown
};

// Computes the location's clock for the PC clock reading `now`.
// The offset is split into hours truncated toward zero and the remaining minutes
// truncated toward zero (-3.5 gives -3 h and 30 min, 12.75 gives 12 h 45 min); the
// daylight shift is DSTShift rounded to whole hours, halves away from zero, and
// applies when the rule is in effect on the location's standard day. With
// dstActive the shift is one hour less, whatever it was. Offsets and shifts of a
// day or more count modulo 24 hours; a value that is not finite counts as 0.
RemoteClock ComputeRemoteClock(const PcClockReading& now, const LocalSettings& local,
                               const RemoteLocation& location);

struct DisplayText {
    std::string timeText; // the time through the picture, packed: "2:00PM"
    std::string line;     // "The time in Albany, NY is 2:00PM"; minimised:
                          // "Albany, NY\r\n2:00PM" (also the window caption)
};

// The time text and display line for `location`, the line's words in the user's
// language. Nothing is cut: a name of any length appears whole.
DisplayText ComputeDisplay(const PcClockReading& now, const LocalSettings& local,
                           const RemoteLocation& location, std::string_view picture,
                           bool minimised);

// The same from the PC clock (ReadPcClock), the local settings globals and
// TimePicture: what the clock window's display refresh calls.
DisplayText ComputeDisplay(const RemoteLocation& location, bool minimised);
