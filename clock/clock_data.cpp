#include "clock/clock_data.h"

#include <memory>
#include <utility>

#include "clock/database_preload.h"
#include "clock/location_display.h"
#include "clock/settings.h"
#include "locations/builtin_locations.h"
#include "locations/time_zone.h"
#include "locations/zone_links_file.h"
#include "platform/core/clock.h"
#include "platform/core/file.h"
#include "platform/core/profile_snapshot.h"
#include "timecalc/local_settings.h"
#include "timecalc/time_format.h"

namespace {

// `list` (else the built-in list) into the book, with the links read beside the
// database of `databasePath`; how they were read goes to `links`.
void Install(LocationBook& book, std::unique_ptr<TLocationCollection> list,
             const std::string& databasePath, DatabaseUse use, ZoneLinksLoad* links,
             ShippedRows shipped = ShippedRows::FollowNow) {
    book.Replace(nullptr); // the old records go before the built-in ones are made
    book.Replace(list ? std::move(list) : MakeBuiltinLocations());
    *links = InstallZoneLinks(databasePath, book, use, shipped);
}

// Whether the list just installed from `databasePath` is a first start's
// built-in rows that the first start's places are to join.
bool FirstStartOf(const std::string& databasePath) {
    return SystemRules && !databasePath.empty() && !FileExists(databasePath);
}

} // namespace

Result LoadClockData(ClockData& data, const std::string& databasePath, DatabaseUse use,
                     ShippedRows shipped) {
    Result database;
    // A preload of this file reads it for editing, as the window reads it: the
    // list is left to it until CompleteClockData.
    data.pending_ = use == DatabaseUse::Editing && DatabasePreloadOf(databasePath);
    if (data.pending_) {
        data.pendingDatabase_ = databasePath;
    } else {
        EndDatabasePreload(); // one of another file ends unused
        RegisterLocationStreamTypes();
        std::unique_ptr<TLocationCollection> list;
        if (!databasePath.empty()) {
            ResultOf<std::unique_ptr<TLocationCollection>> read = ReadLocations(databasePath, use);
            if (read.HasError())
                database = read.result();
            else
                list = read.release();
        }
        Install(data.book, std::move(list), databasePath.empty() ? kDatabaseFileName : databasePath,
                use, &data.zoneLinks, shipped);
    }
    BuildZoneList();
    {
        // The clock's settings, World View's and the map's from one reading of the file.
        const ProfileSnapshot once;
        LoadSettings();
        data.worldView.ReadSettings();
        data.worldMap.ReadSettings();
    }
    if (!data.pending_) {
        data.placesDue_ = FirstStartOf(databasePath);
        // Pins of the first start's places wait for them.
        if (!data.placesDue_)
            data.worldView.DropMissing(*data.book.List());
    }
    TimePicture = BuildTimePicture();
    return database;
}

void CompleteClockData(ClockData& data) {
    if (!data.pending_)
        return;
    data.pending_ = false;
    std::unique_ptr<TLocationCollection> list;
    TakePreloadedLocations(data.pendingDatabase_, &list);
    RegisterLocationStreamTypes();
    Install(data.book, std::move(list), data.pendingDatabase_, DatabaseUse::Editing,
            &data.zoneLinks);
    data.placesDue_ = FirstStartOf(data.pendingDatabase_);
    if (!data.placesDue_)
        data.worldView.DropMissing(*data.book.List());
}

bool FirstStartPlacesDue(const ClockData& data) {
    return data.placesDue_ && !data.pending_;
}

FirstStartAdded CompleteFirstStartPlaces(ClockData& data,
                                         const std::vector<FirstStartPlace>* places) {
    if (!FirstStartPlacesDue(data))
        return {};
    FirstStartAdded added;
    if (places) {
        added = AddFirstStartPlaces(data.book, *places);
    } else {
        added = AddFirstStartPlaces(
            data.book, MakeFirstStartPlaces(InstantOf(ReadPcClock(), CurrentLocalSettings())));
    }
    ForgoFirstStartPlaces(data);
    return added;
}

void ForgoFirstStartPlaces(ClockData& data) {
    if (!FirstStartPlacesDue(data))
        return;
    data.placesDue_ = false;
    if (data.book.List())
        data.worldView.DropMissing(*data.book.List());
}

bool RowPlacesDue(const ClockData& data) {
    if (!SystemRules || data.rowsLearned_ || data.pending_ || data.placesDue_ || !data.book.List())
        return false;
    for (int i = 0; i < data.book.Count(); ++i)
        if (data.book.FactsAt(i).HasPlace())
            return false;
    return true;
}

int LearnRowPlaces(ClockData& data) {
    if (data.rowsLearned_ || data.pending_ || !data.book.List())
        return 0;
    data.rowsLearned_ = true;
    return LearnBuiltinRowPlaces(data.book);
}
