#pragma once
// The sections of a profile file's text as a whole, for telling which of them a
// rewrite of the file changed.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ProfileSection {
    std::string name; // as first spelled in the file
    // key (ASCII letters lowered) and value, blanks trimmed, in file order; lines
    // without '=' and comments are left out, as lookups never see them
    std::vector<std::pair<std::string, std::string>> entries;
};

// Sections in order of first appearance; sections of the same name (ASCII case
// ignored) are one section with the entries of all of them. Lines before the first
// section belong to none and are left out.
std::vector<ProfileSection> ParseProfileSections(std::string_view text);

// Names of the sections whose entries differ between `before` and `after`,
// including sections only one of them has: those of `after` in its order, then
// those gone from `before`.
std::vector<std::string> ChangedProfileSections(const std::vector<ProfileSection>& before,
                                                const std::vector<ProfileSection>& after);
