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

#include "locations/location_collection.h"
#include "platform/core/stream.h"

inline constexpr const char* kDatabaseFileName = "ZONEBOOK.DTA";
// The largest file this system writes: a full list of 16380 records.
inline constexpr std::size_t kMaxDatabaseFileSize = 9 + 156 * std::size_t{MaxCollectionSize};

// What a load is for: a list the user may edit and save over the file, or one only
// read (a save after it keeps the file as the backup first, as for a file never read).
enum class DatabaseUse { Editing, Reading };

// Reads the file (opened for reading only, so a read-only file is read too). True
// when it held a list this system writes; LocationList is then that list. False for
// a missing, unreadable or rejected file (also anything but a regular file, and one
// larger than kMaxDatabaseFileSize); LocationList is then left as it was and
// the caller builds the built-in list. No message is shown. Bytes after the list are
// never read. `status`, when given, gets why a file was rejected: stInitError when
// it could not be opened (missing, no regular file, too large), the stream's
// status when its bytes were not a list (stGetError for an object of another
// kind), else stOk.
[[nodiscard]] bool LoadLocations(const std::string& path = kDatabaseFileName,
                                 DatabaseUse use = DatabaseUse::Editing, int* status = nullptr);
// The same without touching LocationList: the list read, or nullptr. What a later
// save knows of the file is recorded as LoadLocations records it.
[[nodiscard]] std::unique_ptr<TLocationCollection>
ReadLocations(const std::string& path, DatabaseUse use = DatabaseUse::Editing,
              int* status = nullptr);

// The text for a load that ended with `status` (not 0): "Stream init error",
// "Stream read error", "Stream get error" or "Stream error".
const char* LoadErrorText(int status);

// The text shown for a save that ended with `status` (not 0).
const char* SaveErrorText(int status);

// What a save ended with. The data layer shows nothing: on a failure the caller
// shows ErrorString() in a box (empty caption, OK button).
class [[nodiscard]] DatabaseSaveStatus {
  public:
    DatabaseSaveStatus() = default;
    explicit DatabaseSaveStatus(int status) : status_(status) {}

    bool HasError() const { return status_ != stOk; }
    int Status() const { return status_; } // the stream status, stOk when saved
    // "Stream error", "Stream init error", "Data stream write error" or "Data
    // stream put error"; empty without an error.
    const char* ErrorString() const { return HasError() ? SaveErrorText(status_) : ""; }

  private:
    int status_ = stOk;
};

// Writes LocationList to the file without ever destroying the previous one: the list
// goes to a new file beside it (CreateFileBeside, with the old file's mode), which is
// flushed to disk and renamed over the old file only when every byte was written. An
// existing file that the user may not write is left alone. A regular file there whose
// bytes are not those the last LoadLocations of this path read (changed since, or not
// read at all) is first kept as the backup (ZONEBOOK.BAK, no wider mode than its
// own). On failure the old file is untouched, the new file removed, and the status
// tells why. With no list in memory nothing is written (and that is no error).
DatabaseSaveStatus SaveLocations(const std::string& path = kDatabaseFileName);

// The list held in a stream positioned at a database's first byte, or nullptr (and
// the stream's status tells why, when it is not 0) for anything LoadLocations would
// reject. Registers the stream types itself.
std::unique_ptr<TLocationCollection> ReadLocationDatabase(TStream& s);

// Where SaveLocations keeps the backup, beside `path`: ZONEBOOK.DTA gives
// ZONEBOOK.BAK.
std::string DatabaseBackupPath(const std::string& path);
