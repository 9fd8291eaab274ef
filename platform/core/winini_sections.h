#pragma once
// The sections of a profile file's text as a whole, for telling which of them a
// rewrite of the file changed.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ProfileSection {
    std::string name; // as spelled in the file
    // What look-ups see: each key (ASCII letters lowered) with the value of its
    // first line, blanks trimmed, sorted by key. Comments and lines without '='
    // are left out.
    std::vector<std::pair<std::string, std::string>> entries;
};

// Sections in file order. A later section of a name already seen (ASCII case
// ignored) is left out, as look-ups only ever read the first. Lines before the
// first section belong to none and are left out.
std::vector<ProfileSection> ParseProfileSections(std::string_view text);

// Names of the sections whose entries differ between `before` and `after`,
// including sections only one of them has: those of `after` in its order, then
// those gone from `before`.
std::vector<std::string> ChangedProfileSections(const std::vector<ProfileSection>& before,
                                                const std::vector<ProfileSection>& after);
