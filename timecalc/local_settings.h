#pragma once
// The local settings: how the PC clock relates to Greenwich time. Shared by the
// display computation, the settings file and the local time zone dialog.

#include <cstdint>

// Whole hours of Greenwich time minus local standard time (what is added to the
// PC's standard time to reach Greenwich time); positive west of Greenwich.
// 8 for a PC on U.S. Pacific time, -9 for Japan, 0 for Greenwich.
extern std::int16_t GMTAdjust;

// Minutes of the same difference, with the sign of GMTAdjust: 30 for Newfoundland,
// -30 for India, -45 for the Chatham Islands. Not kept in the settings file: 0 after
// start-up until the zone dialog is next confirmed.
extern std::int16_t GMTAdjustMinutes;

// The PC clock runs on daylight-saving time, one hour ahead of the standard time
// that GMTAdjust describes.
extern bool DSTActive;

// The three values above follow the system's local zone: each display computation
// first takes them from the system (clock/system_zone.h). Cleared when the user
// chooses a zone; kept in the settings file as SystemZone.
extern bool SystemZone;

// Locations that follow a zone of the system's time zone database show that
// zone's time; clear, every location is computed from its stored rule. Kept in
// the settings file as SystemRules.
extern bool SystemRules;

// The three settings as one value, for code that takes them as an argument.
struct LocalSettings {
    std::int16_t gmtAdjust = 8;
    std::int16_t gmtAdjustMinutes = 0;
    bool dstActive = false;
};

// The current values of the three globals.
LocalSettings CurrentLocalSettings();
