#pragma once
// The text of a profile file: finding a key's value and changing one key, on the
// bytes alone (no file access), so that every byte not involved stays as it was.
//
// Lines end in LF, CR LF or a CR alone. A line whose first non-blank character is '[' opens a
// section (name up to ']', blanks trimmed); ';' starts a comment line; a line with
// '=' is key=value (blanks around both trimmed). Section and key names match
// without regard to the case of ASCII letters; the first matching section counts,
// and in it the first matching key.

#include <map>
#include <optional>
#include <string>
#include <string_view>

// The value of `key` in `section`, or nothing when either is missing.
std::optional<std::string> ProfileLookup(std::string_view text, std::string_view section,
                                         std::string_view key);

// Every value of a text at once, each as ProfileLookup finds it: for a text read
// once and asked for many keys.
class ProfileIndex {
  public:
    explicit ProfileIndex(std::string_view text);
    std::optional<std::string> Lookup(std::string_view section, std::string_view key) const;

  private:
    // Folded section name, a line break, folded key name: the value.
    std::map<std::string, std::string, std::less<>> values_;
};

// Whether a section name, key and value can be written without changing the
// meaning of other lines (no line breaks; no ']' in a section name; a key not
// empty, without '=', not starting with '[' or ';').
bool ProfileWritable(std::string_view section, std::string_view key, std::string_view value);

// `text` with `key` set to `value` in `section`: the value on the key's line is
// replaced, or a line is added after the section's last key line, or the section
// is added at the end. New lines end like the file's first line (LF when none).
// Callers check ProfileWritable first.
std::string ProfileUpdate(std::string_view text, std::string_view section, std::string_view key,
                          std::string_view value);

// `text` without the line of `key` in `section` (unchanged when it is missing).
std::string ProfileRemoveKey(std::string_view text, std::string_view section, std::string_view key);
