#pragma once
// The database and its zone links saved as one: after a kill or a failure at any
// point of a save, the next load finds the old pair or the new pair, never the
// database of one with the links of the other.
//
// The order: the new database is written beside its file and flushed; the new
// links, naming that database by its digest, go to ZONEBOOK.TZ.NEW, flushed;
// the backups are kept; the database is renamed into place (from here on a load
// takes the pending links, zone_links_file.h); the links are renamed into place.
// A failure before the database's rename removes everything new.

#include <string>
#include <vector>

#include "locations/database_file.h"
#include "locations/location_book.h"
#include "platform/core/result.h"

// What a save does with a links file that could not be read when it was loaded.
enum class UnreadableLinks {
    Keep,   // left as it is; the database alone is saved
    Replace // kept as ZONEBOOK.TZ.BAK and replaced
};

// Saves the book's list to `databasePath` and its links beside it (nothing
// without a list). The database's file is replaced as SaveLocations replaces it
// (ZONEBOOK.BAK kept first where it would be); the links file is kept as
// ZONEBOOK.TZ.BAK first where ZoneLinksToKeep says so. A failure names the file
// that failed (Path()) and the cause, with the stream status of the database's
// save in Code() (the same statuses for the links file), and leaves both files
// as they were.
Result SaveLocationFiles(const LocationBook& book,
                         const std::string& databasePath = kDatabaseFileName,
                         UnreadableLinks unreadable = UnreadableLinks::Keep);

// The one message of a failed save, in the user's language: the status's text,
// the file and the cause: "Data stream write error (ZONEBOOK.DTA: No space left on
// device)".
std::string LocationSaveErrorText(const Result& failed);

// Every file a save of `databasePath` writes (each through files made beside it):
// the database, its backup, the links, the pending links and their backup.
std::vector<std::string> LocationSaveFiles(const std::string& databasePath = kDatabaseFileName);
