#include "clock/clock_data.h"

#include "clock/database_preload.h"
#include "clock/settings.h"
#include "clock/world_view.h"
#include "locations/builtin_locations.h"
#include "locations/time_zone.h"
#include "locations/zone_links_file.h"
#include "timecalc/time_format.h"

namespace {
// The database a preload is reading for the window, whose list CompleteClockData
// installs; empty when none.
std::string pendingDatabase;
bool pending = false;
} // namespace

Result LoadClockData(const std::string& databasePath, DatabaseUse use) {
    Result database;
    // A preload of this file reads it for editing, as the window reads it: the
    // list is left to it until CompleteClockData.
    pending = use == DatabaseUse::Editing && DatabasePreloadOf(databasePath);
    if (pending) {
        pendingDatabase = databasePath;
    } else {
        EndDatabasePreload(); // one of another file ends unused
        RegisterLocationStreamTypes();
        if (!databasePath.empty())
            database = LoadLocations(databasePath, use);
        if (databasePath.empty() || database.HasError())
            BuildBuiltinLocations();
        LoadZoneLinks(databasePath.empty() ? kDatabaseFileName : databasePath, *LocationList);
    }
    BuildZoneList();
    LoadSettings();
    if (!pending && LocationList)
        DropMissingPins(*LocationList);
    TimePicture = BuildTimePicture();
    return database;
}

void CompleteClockData() {
    if (!pending)
        return;
    pending = false;
    std::unique_ptr<TLocationCollection> list;
    TakePreloadedLocations(pendingDatabase, &list);
    RegisterLocationStreamTypes();
    if (list)
        LocationList = std::move(list);
    else
        BuildBuiltinLocations();
    LoadZoneLinks(pendingDatabase, *LocationList);
    DropMissingPins(*LocationList);
}
