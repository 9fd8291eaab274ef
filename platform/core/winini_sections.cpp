/*
 * Turns profile text into sections with sorted, unique keys, so that two parses can be compared
 * entry list against entry list. Moving a key within its section or editing a comment therefore
 * counts as no change. Both steps match section names through the same case-blind search.
 */
#include "platform/core/winini_sections.h"

#include <algorithm>

#include "platform/core/ascii_case.h"
#include "platform/core/text_trim.h"

namespace {

template <typename Sections> auto Find(Sections& sections, std::string_view name) {
    for (auto& s : sections)
        if (EqualIgnoringCase(s.name, name))
            return &s;
    return static_cast<decltype(&sections.front())>(nullptr);
}

} // namespace

std::vector<ProfileSection> ParseProfileSections(std::string_view text) {
    std::vector<ProfileSection> sections;
    bool reading = false; // inside the first section of its name
    while (!text.empty()) {
        std::size_t end = text.find_first_of("\r\n"); // LF, CR LF or a lone CR
        std::string_view line = TrimLine(text.substr(0, end));
        // A CR LF ending leaves an empty line after the CR, which is skipped below.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // Without a ']' the count stays huge, so the name runs to the end of the line.
            std::string_view name = TrimLine(line.substr(1, line.find(']') - 1));
            // A repeated name stops reading, or its lines would be added to the section pushed
            // last.
            reading = !Find(sections, name);
            if (reading)
                sections.push_back({std::string(name), {}});
            continue;
        }
        std::size_t eq = line.find('=');
        if (!reading || eq == std::string_view::npos)
            continue;
        std::string key = AsciiFolded(TrimLine(line.substr(0, eq)));
        auto& entries = sections.back().entries;
        auto at = std::lower_bound(
            entries.begin(), entries.end(), key,
            [](const auto& entry, const std::string& k) { return entry.first < k; });
        // A key already present keeps its value; inserting at the lower bound preserves the order
        // the search needs.
        if (at == entries.end() || at->first != key)
            entries.emplace(at, std::move(key), std::string(TrimLine(line.substr(eq + 1))));
    }
    return sections;
}

std::vector<std::string> ChangedProfileSections(const std::vector<ProfileSection>& before,
                                                const std::vector<ProfileSection>& after) {
    std::vector<std::string> changed;
    for (const ProfileSection& s : after) {
        const ProfileSection* old = Find(before, s.name);
        if (!old || old->entries != s.entries)
            changed.push_back(s.name);
    }
    for (const ProfileSection& s : before)
        if (!Find(after, s.name))
            changed.push_back(s.name);
    return changed;
}
