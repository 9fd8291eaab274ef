#pragma once
// The data the clock shows times from, loaded in the fixed order of start-up: the
// location database (else the built-in list), the zone table, the settings and
// the time picture. The window and the command line each hold one ClockData and
// load it through here, so both answer from the same files in the same way.
// Nothing is written but what an editing load of the zone links puts right (the
// pending links of a save cut short, zone_links_file.h).

#include <string>

#include <vector>

#include "clock/world_map.h"
#include "clock/world_view.h"
#include "locations/database_file.h"
#include "locations/first_start_places.h"
#include "locations/location_book.h"
#include "locations/zone_links_file.h"

// The locations with their places, World View's pins, which follow them (the
// book tells World View of each location renamed or deleted), and the world
// map's window place.
class ClockData {
  public:
    ClockData() { book.SetWatcher(&worldView); }
    ClockData(const ClockData&) = delete;
    ClockData& operator=(const ClockData&) = delete;

    LocationBook book;
    WorldView worldView;
    WorldMap worldMap;
    // How the zone links beside the database were read by the last load: what
    // ZoneLinksNotice tells of them.
    ZoneLinksLoad zoneLinks;

  private:
    friend Result LoadClockData(ClockData&, const std::string&, DatabaseUse, ShippedRows);
    friend void CompleteClockData(ClockData&);
    friend bool FirstStartPlacesDue(const ClockData&);
    friend FirstStartAdded CompleteFirstStartPlaces(ClockData&,
                                                    const std::vector<FirstStartPlace>*);
    friend void ForgoFirstStartPlaces(ClockData&);
    friend bool RowPlacesDue(const ClockData&);
    friend int LearnRowPlaces(ClockData&);
    // The database a preload is reading for it, which CompleteClockData installs;
    // empty while nothing is pending.
    std::string pendingDatabase_;
    bool pending_ = false;
    // The list is a first start's built-in rows, which the first start's places
    // are still to join (FirstStartPlacesDue).
    bool placesDue_ = false;
    // The built-in rows have been given their places once (LearnRowPlaces).
    bool rowsLearned_ = false;
};

// Registers the database's stream types, reads `databasePath` into `data.book`
// (the built-in list when it is missing or unreadable; an empty path means none)
// with the zone links beside it (ZONEBOOK.TZ), builds ZoneList, reads ORBIS.INI
// (LoadSettings, World View's section into `data.worldView` and the world map's
// into `data.worldMap`), drops the pins whose location the list lacks
// (DropMissing, once the list is there and no first start's places are due)
// and makes
// TimePicture from the time format read before (LoadTimeFormat). `use` says
// whether the list may be saved over the file later. Gives how the database's
// load went (done when it was read, no path was given or a preload reads it).
//
// While a preload of `databasePath` runs (StartDatabasePreload), the list is left
// to it, so that reading and sorting a large database go on while the window is
// built: the book is left as it is (a program's has no list yet, and no record
// may be made or freed meanwhile) until CompleteClockData installs the list.
//
// Without a links file the built-in rows as shipped follow their zones at once,
// or with ShippedRows::WhenAsked only as an answer asks for each
// (FollowShippedRow; data.zoneLinks.shippedWhenAsked says so).
Result LoadClockData(ClockData& data, const std::string& databasePath = kDatabaseFileName,
                     DatabaseUse use = DatabaseUse::Editing,
                     ShippedRows shipped = ShippedRows::FollowNow);

// Installs the list a preload read for LoadClockData (the built-in list when the
// file gave none), waiting for it; nothing when LoadClockData left nothing pending.
void CompleteClockData(ClockData& data);

// Whether the list is the built-in rows of a first start that follows the
// system's rules (no file at the database's path, SystemRules on), whose
// places (first_start_places.h) have not joined it yet. A start with the rules
// off (the settings of an older program) keeps the built-in list as it always
// was: nothing is due.
bool FirstStartPlacesDue(const ClockData& data);

// While they are due: adds the first start's places to the book (`places`, else
// made here on this thread, which loads the gazetteer) and drops the pins whose
// location the list still lacks. Nothing is due afterwards.
FirstStartAdded CompleteFirstStartPlaces(ClockData& data,
                                         const std::vector<FirstStartPlace>* places = nullptr);
// While they are due: the built-in rows stay as they are (a fault kept the
// places from being made, or the answer needs none), and the pins whose
// location the list lacks are dropped. Nothing is due afterwards.
void ForgoFirstStartPlaces(ClockData& data);

// Whether the built-in rows of the list are still to learn their places: the
// settings follow the system's rules, no first start's places are due (they
// bring them), and no location of the list knows its place, as in a list saved
// before places were kept with it.
bool RowPlacesDue(const ClockData& data);
// The built-in rows that know no place learn theirs where it is beyond doubt
// (LearnBuiltinRowPlaces, which reads the gazetteer), once; gives how many did.
int LearnRowPlaces(ClockData& data);
