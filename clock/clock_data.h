#pragma once
// The data the clock shows times from, loaded in the fixed order of start-up: the
// location database (else the built-in list), the zone table, the settings and
// the time picture. The window and the command line both load through here, so
// both answer from the same files in the same way. Nothing is written.

#include <string>

#include "locations/database_file.h"

// Registers the database's stream types, reads `databasePath` into LocationList
// (the built-in list when it is missing or unreadable; an empty path means none),
// builds ZoneList, reads ORBIS.INI (LoadSettings), drops the World View pins whose
// location the list lacks (DropMissingPins, once the list is there) and makes TimePicture from the
// time format read before (LoadTimeFormat). `use` says whether the list may be
// saved over the file later. Gives how the database's load went (LoadLocations;
// done when it was read, no path was given or a preload reads it).
//
// While a preload of `databasePath` runs (StartDatabasePreload), the list is left
// to it, so that reading and sorting a large database go on while the window is
// built: LocationList stays empty (and no record may be made) until
// CompleteClockData installs it.
Result LoadClockData(const std::string& databasePath = kDatabaseFileName,
                     DatabaseUse use = DatabaseUse::Editing);

// Installs the list a preload read for LoadClockData (the built-in list when the
// file gave none), waiting for it; nothing when LoadClockData left nothing pending.
void CompleteClockData();
