#include "clock/location_display.h"

#include <cstdlib>

#include "clock/system_zone.h"
#include "platform/zones/zone_clock.h"
#include "timecalc/time_format.h"

RemoteLocation RemoteLocationOf(const TLocation& l) {
    RemoteLocation location;
    location.name = l.Name;
    location.zoneOffset = l.ZoneOffset;
    location.rule = {l.BeginOrder, l.BeginDay, l.BeginMonth, l.EndOrder, l.EndDay, l.EndMonth};
    location.dstShift = l.DSTShift;
    return location;
}

std::int64_t InstantOf(const PcClockReading& now, const LocalSettings& local) {
    // Greenwich time is the PC's standard time moved by GMTAdjust (the direction
    // by the hours alone, the minutes with it), less the hour the PC runs ahead
    // while on daylight saving.
    const int minutes = std::abs(static_cast<int>(local.gmtAdjust)) * 60 +
                        std::abs(static_cast<int>(local.gmtAdjustMinutes));
    const std::int64_t adjust = (local.gmtAdjust > 0 ? 60LL : -60LL) * minutes;
    const std::int64_t bySettings = WallSeconds(now) + adjust - (local.dstActive ? 3600 : 0);
    // A reading of the system's clock knows its instant. Settings that describe the
    // zone's offset then (to the minute, as settings taken from the system's zone
    // do) stand for that instant; others are the user's word and count as they
    // are.
    if (now.instantKnown && bySettings - now.instant > -60 && bySettings - now.instant < 60)
        return now.instant;
    return bySettings;
}

bool FollowedOffset(const PcClockReading& now, const LocalSettings& local, const PlaceFacts& place,
                    int* offsetSeconds) {
    if (!SystemRules || place.zone.empty())
        return false;
    return ZoneOffsetAt(place.zone.c_str(), InstantOf(now, local), offsetSeconds);
}

void KeepFollowedOffsets(const PcClockReading& now, const LocalSettings& local,
                         const std::vector<const PlaceFacts*>& places) {
    if (!SystemRules)
        return;
    std::vector<std::string_view> zones;
    for (const PlaceFacts* place : places)
        if (!place->zone.empty())
            zones.push_back(place->zone);
    KeepZoneOffsetsAt(zones, InstantOf(now, local));
}

RemoteLocation RemoteLocationAt(const PcClockReading& now, const LocalSettings& local,
                                const TLocation& l, const PlaceFacts& place) {
    RemoteLocation location = RemoteLocationOf(l);
    int offset = 0;
    if (FollowedOffset(now, local, place, &offset)) {
        // The zone's whole offset at the instant, as a standard offset without a
        // rule: the display's road then lands on the zone's own clock.
        location.zoneOffset = offset / 3600.0;
        location.rule = {};
        location.dstShift = 0;
    }
    return location;
}

DisplayText LocationDisplay(const PcClockReading& now, const TLocation& location,
                            const PlaceFacts& place, bool minimised) {
    const LocalSettings local = CurrentLocalSettings();
    return ComputeDisplay(now, local, RemoteLocationAt(now, local, location, place), TimePicture,
                          minimised);
}

DisplayText LocationDisplay(const TLocation& location, const PlaceFacts& place, bool minimised) {
    const PcClockReading now = ReadPcClock();
    FollowSystemZone(now);
    return LocationDisplay(now, location, place, minimised);
}
