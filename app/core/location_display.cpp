#include "app/core/location_display.h"

RemoteLocation RemoteLocationOf(const TLocation& l) {
    RemoteLocation location;
    location.name = l.Name;
    location.zoneOffset = l.ZoneOffset;
    location.rule = {l.BeginOrder, l.BeginDay, l.BeginMonth, l.EndOrder, l.EndDay, l.EndMonth};
    location.dstShift = l.DSTShift;
    return location;
}

DisplayText LocationDisplay(const TLocation& location, bool minimised) {
    return ComputeDisplay(RemoteLocationOf(location), minimised);
}
