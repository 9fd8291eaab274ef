#include "platform/zones/zone_aliases.h"

#include <vector>

#include "platform/zones/zone_files.h"

namespace {

// The system's tzdata.zi is about 110 KB.
constexpr std::size_t kSourceLimit = 4 * 1024 * 1024;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// The blank-separated fields of `line` before any comment, four at most: a
// link's line has three.
std::vector<std::string_view> Fields(std::string_view line) {
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (fields.size() < 4) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        if (at == line.size())
            break;
        const std::size_t start = at;
        while (at < line.size() && !IsBlank(line[at]))
            ++at;
        fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

// "L" or "Link", in any case: zic takes any leading part of a keyword, and "L"
// is short for no other in the data's own files.
bool IsLinkKeyword(std::string_view word) {
    constexpr std::string_view kLink = "link";
    if (word.empty() || word.size() > kLink.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((word[i] | 0x20) != kLink[i])
            return false;
    return true;
}

} // namespace

ZoneAliases ZoneAliases::Parse(std::string_view text) {
    ZoneAliases aliases;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Only a link's line is split into its fields: most lines are rules'.
        const std::size_t first = line.find_first_not_of(" \t\f\v\r");
        if (first == std::string_view::npos || (line[first] | 0x20) != 'l')
            continue;
        const std::vector<std::string_view> f = Fields(line);
        if (f.size() == 3 && IsLinkKeyword(f[0]) && IsZoneName(f[1]) && IsZoneName(f[2]) &&
            f[1] != f[2])
            aliases.links_.insert_or_assign(std::string(f[2]), std::string(f[1]));
    }
    return aliases;
}

std::string ZoneAliases::Resolve(std::string_view name) const {
    std::string zone(name);
    // A chain is at most as long as there are links.
    for (std::size_t steps = 0; steps <= links_.size(); ++steps) {
        const auto found = links_.find(zone);
        if (found == links_.end())
            return zone;
        zone = found->second;
    }
    return std::string(name); // a loop
}

ZoneAliases ReadZoneAliases(const std::string& directory) {
    const ResultOf<std::string> text = ReadZoneDataFile(directory + "/tzdata.zi", kSourceLimit);
    return text.HasError() ? ZoneAliases() : ZoneAliases::Parse(text.value());
}
