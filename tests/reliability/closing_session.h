#pragma once
// One session of the clock for the sweeps of the saving close: the start (the
// stale files cleared, the data loaded as the window loads it), the user's
// edits, and what a start finds of the three files afterwards.

#include <cstdint>
#include <string>
#include <vector>

#include "clock/clock_data.h"
#include "clock/settings.h"

// The session's clock: 15 January 2027, 10:00.
void SetSessionClock();

// A start in the current directory: RemoveStaleSaveFiles, then LoadClockData
// into `data` as the window calls it.
void StartSession(ClockData& data);

// What the user does before closing: Adelaide renamed and given an offset of its
// own (GMT+10:30), so it follows no zone; Bombay no longer follows its zone;
// three cities added that follow Asia/Tokyo; another local zone and the window
// on top. The window's state at the close is `SessionSnapshot()`.
void EditSession(ClockData& data);
SettingsSnapshot SessionSnapshot();

// What a start finds: the list's bytes as the database holds them, every zone
// link, ORBIS.INI's text, and what the start has to tell of the links.
struct StartedState {
    std::vector<std::uint8_t> database;
    std::vector<std::string> links; // "name\tregion\tzone"
    std::string settings;           // "" when there is no file
    std::string notice;
};
StartedState StartAndRead();
