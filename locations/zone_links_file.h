#pragma once
// ZONEBOOK.TZ, beside the database: which locations follow a zone, and where
// each location is. A text file of our own, one line a location with facts, its
// columns separated by tabs, in the database's code page:
//
//   name  region  zone  gazetteer id  latitude  longitude  country  [later...]
//
// The first three name the location and the zone it follows (empty: none); a
// location with nothing more has only those three, as files of the first
// version do. A place's column without a fact is empty. Columns after the
// seventh are a later program's: they stay with their location and are written
// back after the seven. The database file keeps its bytes and record layout.
// Its first line names the database it belongs to by the size and digest of
// that file's bytes ("#database 53049 0123456789abcdef"); a line without a tab
// is no link, so a reader that knows no such line passes over it.
//
// The two files are saved as one (location_files.h): the new links go first to
// ZONEBOOK.TZ.NEW, the database is put in place, then the links. A load takes
// the pending file when the database on disk is the one it names (the save had
// put the database in place) and drops it otherwise.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "locations/database_file.h"
#include "locations/location_book.h"
#include "locations/location_collection.h"
#include "platform/core/result.h"

// The links file of a database path: ZONEBOOK.DTA gives ZONEBOOK.TZ.
std::string ZoneLinksPath(const std::string& databasePath);
// Where a save puts the new links until its database is in place: ZONEBOOK.TZ.NEW.
std::string PendingZoneLinksPath(const std::string& databasePath);
// Where a links file is kept before a save replaces it: ZONEBOOK.TZ.BAK.
std::string ZoneLinksBackupPath(const std::string& databasePath);

// The largest links file read: a full database's lines fit many times over.
inline constexpr std::size_t kZoneLinksFileLimit = 4 * 1024 * 1024;

struct ZoneLinksLoad {
    bool present = false; // a links file was there and read
    bool pending = false; // it was the pending file of a save whose database is in place
    // What the file's first line says of the database loaded for editing.
    enum class Database { Unsaid, Same, Other } database = Database::Unsaid;
    int followed = 0;        // locations that follow a zone by the links read
    int skipped = 0;         // lines not used: the four kinds below
    int notLinks = 0;        // no name, region and zone; too long; control bytes
    int unknownZones = 0;    // a zone the zone data does not have
    int noLocation = 0;      // no location of the list has that name and region
    int namedAgain = 0;      // a later line names the same location
    int caseDiffers = 0;     // used: name or region differ in case from the location's
    int placed = 0;          // locations with a place (PlaceFacts::HasPlace) by the lines used
    std::string unknownZone; // the first unknown zone, for the notice
    // No file was there and the built-in rows as shipped were left to follow
    // their zones one by one, as each is asked for (ShippedRows::WhenAsked).
    bool shippedWhenAsked = false;
    Result read; // a failure when the file was there but could not be read
    // What the book takes (LocationBook::SetPlaces): each under its location's
    // own name and region, in the list's order; and the zone links among them.
    std::vector<PlaceLine> places;
    std::vector<ZoneLink> links;
};

// Whether a zone the links name is one the zone data has; nullptr: without zone
// data, every zone of the right grammar is kept, so that a save writes it back.
using ZoneKnown = std::function<bool(std::string_view zone)>;
// The system's zone data (one check per distinct zone), or nullptr without any.
ZoneKnown SystemZoneCheck();

// The links of a links file's `text` for `list`: lines end in LF, CR LF or CR
// alone. A line names its location by name and region as the list holds them,
// or differing in ASCII case only (it is taken for that location); the last line
// naming a location decides for it. Each zone is checked once, and only for a
// line whose location is there. A place's column that holds no fact of its
// kind (a latitude past the pole, a country of three letters) is read as
// empty; the rest of its line stands.
ZoneLinksLoad ReadZoneLinksText(std::string_view text, const TLocationCollection& list,
                                const ZoneKnown& known);

// The links for `list` from the links file of `databasePath` (or the pending
// file, as above). Without one (a database written without links, or none),
// every location that is a built-in row as shipped (its name, region, offset and
// rule those of the row) follows the row's zone in the mapping table; every other
// follows none, and so it is when a file is there but cannot be read (not a
// regular file, over the limit, refused): `read` then says why. For editing (the
// window, which holds the instance's claim) the pending file is put in place or
// removed, and what was read is remembered for the next save; a reading load
// changes nothing on disk.
ZoneLinksLoad LoadZoneLinks(const std::string& databasePath, const TLocationCollection& list,
                            DatabaseUse use = DatabaseUse::Editing);
// Without a links file, the built-in rows as shipped follow their zones at once,
// or only each row an answer asks for (FollowShippedRow): a one-row answer then
// costs one row's look-up rather than the whole list's.
enum class ShippedRows { FollowNow, WhenAsked };
// The same straight into `book`, whose list is the one read from
// `databasePath` (LocationBook::SetPlaces); the load's `places` and `links`
// stay empty.
ZoneLinksLoad InstallZoneLinks(const std::string& databasePath, LocationBook& book,
                               DatabaseUse use = DatabaseUse::Editing,
                               ShippedRows shipped = ShippedRows::FollowNow);

// The code of a text given out: the windows' (code page 1252) or the terminal's.
enum class TextCode { Cp1252, Utf8 };

// The one notice of a load's problems, naming `linksPath`, in the user's
// language, or "" when there is nothing to tell: a file that could not be read
// ("ZONEBOOK.TZ could not be read: Permission denied. Zone links are kept as they
// are; the file will not be replaced."), lines not used, names that differ in
// case, a file of another database.
std::string ZoneLinksNotice(const ZoneLinksLoad& load, const std::string& linksPath,
                            TextCode code = TextCode::Cp1252);

// The links of every built-in row as shipped in `list`: each follows its mapped
// zone where the zone data has it (any, without zone data), so that no link is
// made that a load of the links file would refuse.
std::vector<ZoneLink> ShippedRowLinks(const TLocationCollection& list);
// The same as lines of the book, with no place.
std::vector<PlaceLine> ShippedRowLines(const TLocationCollection& list);

// One location's line of the file, without its line end.
std::string PlaceLineText(const PlaceLine& line);
// The line's facts, when `text` is a well-formed line (three columns, or seven
// and more); nothing is checked of the zone but its form (IsZoneName) or of the
// texts but their length and control bytes.
std::optional<PlaceLine> ParsePlaceLine(std::string_view text);
// The book's built-in rows as shipped follow their mapped zones, the others
// none. Gives the number that follow.
int FollowShippedRows(LocationBook& book);
// Location `index` of the book follows its row's mapped zone as FollowShippedRows
// would have it, when it is a built-in row as shipped whose zone the zone data
// has; true when it does. Other locations are left as they are.
bool FollowShippedRow(LocationBook& book, int index);
// The same for each location of `indexes`, the zone data looked for once; gives
// the number that follow.
int FollowShippedRowsAt(LocationBook& book, const std::vector<int>& indexes);

// The links file's text for the book's links and places, its first line naming
// the database of `databaseSize` bytes with `databaseDigest`.
std::string ZoneLinksText(const LocationBook& book, std::uint64_t databaseSize,
                          std::uint64_t databaseDigest);

// Whether the links file of `databasePath` could not be read at the last editing
// load and something is still there under its name.
bool ZoneLinksUnreadable(const std::string& databasePath);
// Whether what is now under the links file's name must be kept before a save
// replaces it: it could not be read, or not every line of it was used, or its
// bytes are not those the last editing load read (changed since, or never read).
bool ZoneLinksToKeep(const std::string& databasePath);
// After a save: the links file of `databasePath` now holds `text`.
void NoteZoneLinksSaved(const std::string& databasePath, const std::string& text);

// Writes the facts of the locations in `book` to the links file of
// `databasePath`, naming the database file there now, through a new file beside
// it and a rename. When it cannot, the old file is untouched and the failure
// names the file. (The saving close saves both files as one: location_files.h.)
Result SaveZoneLinks(const std::string& databasePath, const LocationBook& book);

// Before a save: each following location in `book` takes the offset and rule in
// force for the 12 months from `fromUtc` (its nearest rule where none holds), so
// that a reader of the database without the links file is right as far as a rule
// can be. Gives the number of records changed.
int RefreshFollowedRules(LocationBook& book, std::int64_t fromUtc);
