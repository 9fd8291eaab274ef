#pragma once
// Profile files (WIN.INI and private .INI files) with the classic semantics:
// section and key names match without regard to case; a missing file, section or
// key gives the default; a write replaces or adds one key and leaves every other
// line of the file alone.
//
// A file name without a directory lives in the profile directory (ProfileDirectory()).
// WIN.INI is the file "WIN.INI" there.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/result.h"

// Profile files are read up to this many bytes; a larger one is read only that
// far and never written (a write would lose the rest).
inline constexpr std::size_t kMaxProfileFileSize = 16 * 1024 * 1024;

// The text of a profile file at `path`, up to kMaxProfileFileSize bytes; a
// failure when it is missing, not a regular file, or cannot be read.
ResultOf<std::string> ReadProfileFile(const std::string& path);

// $HORALUX_WINDIR, else $XDG_CONFIG_HOME/horalux, else ~/.config/horalux.
// Created on first write.
std::string ProfileDirectory();

// Full path of a profile file name as the functions below resolve it.
std::string ProfilePath(const std::string& fileName);

// The value of `key` as a decimal integer. A value that is not a decimal integer
// (optional sign, digits, surrounding blanks allowed) in the signed 16-bit range
// gives `defaultValue`, as does a missing file, section or key.
int GetProfileInt(const char* section, const char* key, int defaultValue);
int GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                         const char* fileName);

// Copies the value (or `defaultValue` when missing) into buffer, cut to size - 1
// characters and NUL-terminated. Returns the number of characters copied.
// A key that is present with an empty value gives the empty text, not the default.
int GetProfileString(const char* section, const char* key, const char* defaultValue, char* buffer,
                     int size);
int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* fileName);

// Replaces or adds `key=value` in `section` (adding the section at the end when it
// is missing), as WritePrivateProfileKeys writes one key; a null value removes the
// key.
Result WritePrivateProfileString(const char* section, const char* key, const char* value,
                                 const char* fileName);
Result WriteProfileString(const char* section, const char* key, const char* value);

// One key of a batch write: `key=value` in `section`, or, without a value, the
// key's line removed.
struct ProfileKeyWrite {
    std::string section;
    std::string key;
    std::optional<std::string> value;
};

// Applies `writes` in their order to the file's text, each as
// WritePrivateProfileString would, and replaces the file once: one new file
// beside it, flushed, renamed over it. A kill at any moment leaves the old file
// or the new one. When any write is refused or the file cannot be replaced, the
// file is as it was and the failure names it, with a one-line Cause() ("Read-only
// file system", "Not a regular file").
Result WritePrivateProfileKeys(const std::vector<ProfileKeyWrite>& writes, const char* fileName);
