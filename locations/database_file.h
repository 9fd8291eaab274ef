#pragma once
// The location database file ZONEBOOK.DTA: one typed object, the list (type 151),
// holding its records (type 150). Size 9 + 156 * Count bytes.
//
// The functions take an optional path for tests and tools; the program passes none
// and uses ZONEBOOK.DTA in the current directory. Both register the two stream types
// themselves.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "locations/location_collection.h"
#include "platform/core/result.h"
#include "platform/core/stream.h"

inline constexpr const char* kDatabaseFileName = "ZONEBOOK.DTA";
// The largest file this system writes: a full list of 16380 records.
inline constexpr std::size_t kMaxDatabaseFileSize = 9 + 156 * std::size_t{MaxCollectionSize};

// What a load is for: a list the user may edit and save over the file, or one only
// read (a save after it keeps the file as the backup first, as for a file never read).
enum class DatabaseUse { Editing, Reading };

// Reads the file (opened for reading only, so a read-only file is read too). Done
// when it held a list this system writes; LocationList is then that list. A
// failure for a missing, unreadable or rejected file (also anything but a regular
// file, and one larger than kMaxDatabaseFileSize); LocationList is then left as it
// was and the caller builds the built-in list. No message is shown. Bytes after
// the list are never read. The failure names the file; its Code() tells why the
// file was rejected: stInitError when it could not be opened (missing, no regular
// file, too large: EFBIG), the stream's status when its bytes were not a list
// (stGetError for an object of another kind); its Error() is the errno where a
// system call failed.
Result LoadLocations(const std::string& path = kDatabaseFileName,
                     DatabaseUse use = DatabaseUse::Editing);
// The same without touching LocationList: the list read, or the failure. What a
// later save knows of the file is recorded as LoadLocations records it.
ResultOf<std::unique_ptr<TLocationCollection>>
ReadLocations(const std::string& path, DatabaseUse use = DatabaseUse::Editing);

// The text for a load that ended with `status` (not 0): "Stream init error",
// "Stream read error", "Stream get error" or "Stream error". Both texts are
// English, marked for translation: a caller that shows one looks it up in
// the user's language.
const char* LoadErrorText(int status);

// The text shown for a save that ended with `status` (not 0): "Stream error",
// "Stream init error", "Data stream write error" or "Data stream put error". The
// data layer shows nothing: on a failed save the caller shows it, translated,
// with the file and the cause in a box (LocationSaveErrorText; empty caption, OK
// button).
const char* SaveErrorText(int status);

// Writes LocationList to the file without ever destroying the previous one: the list
// goes to a new file beside it (CreateFileBeside, with the old file's mode), which is
// flushed to disk and renamed over the old file only when every byte was written. An
// existing file that the user may not write is left alone. A regular file there whose
// bytes are not those the last LoadLocations of this path read (changed since, or not
// read at all) is first kept as the backup (ZONEBOOK.BAK, no wider mode than its
// own). On failure the old file is untouched and the new file removed; the failure
// names the file, its Code() is the stream status (stInitError for a file that
// could not be made, a read-only file or a backup that could not be kept) and its
// Error() the errno where a system call failed. With no list in memory nothing is
// written (and that is no error).
Result SaveLocations(const std::string& path = kDatabaseFileName);
// The same for `list` (a location book's), LocationList left alone.
Result SaveLocationList(const TLocationCollection& list,
                        const std::string& path = kDatabaseFileName);

// SaveLocations in two steps, for a save that puts another file in place between
// them: the new file written beside the old one, then put in its place.
struct PreparedDatabase {
    std::string path;         // the database file it is to replace
    std::string temp;         // the new file beside it, flushed to disk
    std::uint64_t digest = 0; // of the new file's bytes (DigestOfBytes)
    std::uint64_t size = 0;
};
// Writes `list` to a new file beside `path` (with the old file's mode), flushed
// to disk. Fails as SaveLocations does (a read-only file, a file that cannot be
// made or written), leaving nothing beside the old file.
ResultOf<PreparedDatabase> PrepareDatabaseSave(const std::string& path,
                                               const TLocationCollection& list);
// Keeps the backup where SaveLocations keeps one, then renames the new file over
// the old. On failure the old file is untouched and the new one removed.
Result CommitDatabaseSave(const PreparedDatabase& prepared);
// Removes the new file of a save that is not to be put in place.
void DiscardDatabaseSave(const PreparedDatabase& prepared);

// Writes `bytes` to a new file beside `path` as a save of the database does: with
// `mode`, through the stream's 1024-byte buffer, flushed to disk, closed. Gives
// the new file's name; a failure names `path`, with the stream status as Code(),
// and leaves nothing beside it.
ResultOf<std::string> WriteStreamFileBeside(const std::string& path,
                                            const std::vector<std::uint8_t>& bytes, unsigned mode);

// The digest and size of a database file's bytes, as TChunkReadStream gives them.
struct DatabaseDigest {
    bool known = false;
    std::uint64_t digest = 0;
    std::uint64_t size = 0;
};
// Of the file at `path` as the last load read it for editing (a list was read)
// or the last save wrote it; not known otherwise.
DatabaseDigest LoadedDatabaseDigest(const std::string& path);
// Of the file at `path` as it is now; not known when it cannot be read.
DatabaseDigest DigestOfDatabaseFile(const std::string& path);

// The list held in a stream positioned at a database's first byte, or nullptr (and
// the stream's status tells why, when it is not 0) for anything LoadLocations would
// reject. Registers the stream types itself.
std::unique_ptr<TLocationCollection> ReadLocationDatabase(TStream& s);

// Where SaveLocations keeps the backup, beside `path`: ZONEBOOK.DTA gives
// ZONEBOOK.BAK.
std::string DatabaseBackupPath(const std::string& path);
