/*
 * Saves the settings and then the locations when a session closes, and clears stale files left
 * beside those same targets.
 */
#include "clock/saving_close.h"

#include <string>
#include <vector>

#include "clock/location_display.h"
#include "clock/system_zone.h"
#include "locations/zone_links_file.h"
#include "platform/core/file.h"
#include "platform/core/profile.h"

SavingClose SaveClosingSession(ClockData& data, SettingsSnapshot now, UnreadableLinks unreadable) {
    SavingClose saved;
    const PcClockReading clock = ReadPcClock();
    // Comes before WriteSettings, which takes the zone values from globals; the one clock reading
    // also dates the rule refresh below, so both work from the same moment.
    FollowSystemZone(clock);
    now.worldView = &data.worldView;
    now.worldMap = &data.worldMap;
    saved.settings = WriteSettings(now);
    if (data.book.List() && SystemRules)
        RefreshFollowedRules(data.book, InstantOf(clock, CurrentLocalSettings()));
    saved.locations = SaveLocationFiles(data.book, kDatabaseFileName, unreadable);
    return saved;
}

void RemoveStaleSaveFiles() {
    std::vector<std::string> targets = LocationSaveFiles(kDatabaseFileName);
    targets.push_back(ProfilePath(kSettingsFileName));
    for (const std::string& target : targets)
        RemoveStaleFilesBeside(target);
}
