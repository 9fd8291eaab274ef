#pragma once
// What a close the user agreed to save writes, in its order: the settings
// (ORBIS.INI with the sections of World View and the World Map, one replace of
// the file), then the database and its zone links as one
// (locations/location_files.h). The window gathers its state and shows the
// failures; the writing is here, the same for every caller.

#include "clock/clock_data.h"
#include "clock/settings.h"
#include "locations/location_files.h"
#include "platform/core/result.h"

struct SavingClose {
    Result settings;  // ORBIS.INI
    Result locations; // ZONEBOOK.DTA and ZONEBOOK.TZ: LocationSaveErrorText tells it
};

// Saves the settings of `now` (with `data`'s World View and World Map) and then
// `data`'s book.
// While the system's zone is followed, the settings take its values of this
// moment first, so that the file still says where the PC is to a reader that
// knows nothing of following; while its rules are followed, each following
// location takes the rule in force for the coming 12 months, so that the
// database alone is right as far as a rule can be. A settings file that cannot
// be written stops nothing: the locations are saved all the same.
SavingClose SaveClosingSession(ClockData& data, SettingsSnapshot now,
                               UnreadableLinks unreadable = UnreadableLinks::Keep);

// Removes what saves killed before their rename left beside the files a saving
// close writes (the settings, the database, the links and their backups and
// pending file). Only for the holder of the instance's claim: no save of
// another start can be under way.
void RemoveStaleSaveFiles();
