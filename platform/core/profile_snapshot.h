#pragma once
// One reading of each profile file for a run of reads. While a ProfileSnapshot
// lives on a thread, the profile reads there (GetProfileInt,
// GetPrivateProfileString, ...) take each file's text from the first time it was
// read under the snapshot, instead of opening the file again for every key: the
// settings of a start or of a terminal answer are read once. A write through the
// profile functions drops the texts kept, so a read after it sees the write.
// Snapshots nest; the outermost one keeps the texts until it ends.

#include <optional>
#include <string>
#include <string_view>

class ProfileSnapshot {
  public:
    ProfileSnapshot();
    ~ProfileSnapshot();
    ProfileSnapshot(const ProfileSnapshot&) = delete;
    ProfileSnapshot& operator=(const ProfileSnapshot&) = delete;
};

// For the profile reader: the value of `key` in `section` of the file at `path`,
// from the snapshot's text of it while one lives on this thread, else from the
// file read now; nothing when the file, section or key is missing.
std::optional<std::string> ProfileValue(const std::string& path, std::string_view section,
                                        std::string_view key);

// For the profile writer: drops the texts the snapshot on this thread keeps.
void ForgetProfileTexts();
