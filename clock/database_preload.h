#pragma once
// Reading the location database while the window system starts. A large database
// takes longer to read and to sort into the search list than the window system
// takes to start; a thread of its own does both meanwhile, and the window takes
// the results when it needs them.
//
// While a preload runs nothing else may touch the location list, the records'
// pool or the stream types: it starts before the first window and ends when the
// window takes the list (CompleteClockData) or at EndDatabasePreload.

#include <memory>
#include <string>

#include "locations/location_collection.h"
#include "platform/core/entry_list.h"

// Starts reading `path` for editing (as LoadLocations would) and sorting its
// search entries. No effect while one runs.
void StartDatabasePreload(const std::string& path);

// Whether a preload of `path` was started and nobody took its list yet.
bool DatabasePreloadOf(const std::string& path);

// When a preload of `path` was started: waits for it, gives the list it read
// (nullptr when the file gave none: missing, unreadable or refused) and true.
// False, waiting for nothing, when none was started for that path.
bool TakePreloadedLocations(const std::string& path, std::unique_ptr<TLocationCollection>* list);

// The search entries the preload sorted from `list` (in a sorted EntryList, with
// their location indexes) when `list` is the list it read, which the book took
// (CompleteClockData); nullptr otherwise. Asked once: the first fill after the
// load takes them or they are dropped.
std::unique_ptr<EntryList> TakePreparedSearchEntries(const TLocationCollection* list);

// Waits for a preload still running and drops whatever nobody took.
void EndDatabasePreload();
