#pragma once
// Reading the files of the zone data directory as every other file is read: a
// regular file only (a FIFO, a device or a directory is refused before anything
// waits on it), opened without blocking, and no larger than a bound.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/result.h"

// The largest zone table read (zone.tab, zone1970.tab, iso3166.tab); the
// system's are about 20 KB.
inline constexpr std::size_t kZoneTableLimit = 4 * 1024 * 1024;
// The largest compiled zone file opened; the system's are under 4 KB.
inline constexpr std::size_t kZoneFileLimit = 256 * 1024;

// Reads `path` whole. A failure names the file, with a Cause() of "not a regular
// file", "larger than 4 MB" or the system's error text.
ResultOf<std::string> ReadZoneDataFile(const std::string& path, std::size_t limit);
// The same into `text` (replacing what it held), so that a reader of many files
// can keep one buffer.
Result ReadZoneDataFileInto(const std::string& path, std::size_t limit, std::string& text);

// Whether `id` has the grammar of a zone name: components of letters, digits,
// '_', '-' and '+', separated by single '/'; no component "." or "..", not
// absolute, at most 255 characters. Only such names are opened as files.
bool IsZoneName(std::string_view id);

// The compiled zone file of `id` under `directory`, checked: a zone name, a
// regular file inside the directory once links are resolved, within the bound,
// beginning with the compiled format's magic "TZif". Gives its resolved path, or
// an empty string when any check fails.
std::string CheckedZoneFile(const std::string& directory, std::string_view id);
