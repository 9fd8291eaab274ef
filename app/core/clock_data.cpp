/*
 * Falls back to the built-in locations when the path is empty or loading fails; zones, settings
 * and time picture follow either way.
 */
#include "app/core/clock_data.h"

#include "app/core/settings.h"
#include "locations/builtin_locations.h"
#include "locations/time_zone.h"
#include "timecalc/time_format.h"

void LoadClockData(const std::string& databasePath, DatabaseUse use) {
    RegisterLocationStreamTypes();
    if (databasePath.empty() || !LoadLocations(databasePath, use))
        BuildBuiltinLocations();
    BuildZoneList();
    LoadSettings();
    TimePicture = BuildTimePicture();
}
