/*
 * Copies a location's fields into the form ComputeDisplay takes and passes them on with a clock
 * reading, the local settings and TimePicture.
 */
#include "app/core/location_display.h"

#include "app/core/system_zone.h"
#include "timecalc/time_format.h"

RemoteLocation RemoteLocationOf(const TLocation& l) {
    RemoteLocation location;
    location.name = l.Name;
    location.zoneOffset = l.ZoneOffset;
    location.rule = {l.BeginOrder, l.BeginDay, l.BeginMonth, l.EndOrder, l.EndDay, l.EndMonth};
    location.dstShift = l.DSTShift;
    return location;
}

DisplayText LocationDisplay(const PcClockReading& now, const TLocation& location, bool minimised) {
    return ComputeDisplay(now, CurrentLocalSettings(), RemoteLocationOf(location), TimePicture,
                          minimised);
}

DisplayText LocationDisplay(const TLocation& location, bool minimised) {
    const PcClockReading now = ReadPcClock();
    // Must come first, since the overload called next reads CurrentLocalSettings(); sharing one
    // reading keeps zone and time at the same instant.
    FollowSystemZone(now);
    return LocationDisplay(now, location, minimised);
}
