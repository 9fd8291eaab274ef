/*
 * Turns a reading of the system's zone into the global GMT adjustments. The globals are written
 * only once the zone proves known, so they change together or not at all.
 */
#include "clock/system_zone.h"

LocalSettings LocalSettingsForZone(const LocalZoneReading& zone) {
    const bool oneHourAhead = zone.daylight && zone.currentOffset - zone.standardOffset == 3600;
    const int eastSeconds = oneHourAhead ? zone.standardOffset : zone.currentOffset;
    const int eastMinutes = eastSeconds / 60; // truncated toward zero, like the offsets
    LocalSettings local;
    // For 5:30 east, 330 minutes give -5 and -30: division and remainder both truncate toward
    // zero, so the two parts never differ in sign.
    local.gmtAdjust = static_cast<std::int16_t>(-(eastMinutes / 60));
    local.gmtAdjustMinutes = static_cast<std::int16_t>(-(eastMinutes % 60));
    local.dstActive = oneHourAhead;
    return local;
}

bool FollowSystemZone(const PcClockReading& now) {
    if (!SystemZone)
        return false;
    const LocalZoneReading zone = ReadLocalZone(now);
    if (!zone.known)
        return false;
    const LocalSettings local = LocalSettingsForZone(zone);
    GMTAdjust = local.gmtAdjust;
    GMTAdjustMinutes = local.gmtAdjustMinutes;
    DSTActive = local.dstActive;
    return true;
}
