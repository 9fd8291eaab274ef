/*
 * Keeps the links in one sorted map from a joined name and region to a zone name, shared by all
 * the functions here. The overloads taking a TLocation only pass its two texts on.
 */
#include "locations/zone_links.h"

#include <map>

namespace {

// Name and region joined by a tab, which neither text holds.
std::string KeyOf(std::string_view name, std::string_view region) {
    std::string key(name);
    key += '\t';
    key += region;
    return key;
}

std::map<std::string, std::string, std::less<>>& Links() {
    static std::map<std::string, std::string, std::less<>> links;
    return links;
}

} // namespace

const char* FollowedZone(std::string_view name, std::string_view region) {
    if (Links().empty())
        return nullptr;
    const auto found = Links().find(KeyOf(name, region));
    // The pointer is into the map's own string: it holds until this link is set again, erased or
    // cleared.
    return found == Links().end() ? nullptr : found->second.c_str();
}

const char* FollowedZone(const TLocation& location) {
    return FollowedZone(location.Name, location.Region);
}

void SetFollowedZone(std::string_view name, std::string_view region, std::string_view zone) {
    if (zone.empty())
        Links().erase(KeyOf(name, region));
    else
        Links()[KeyOf(name, region)] = std::string(zone);
}

void SetFollowedZone(const TLocation& location, std::string_view zone) {
    SetFollowedZone(location.Name, location.Region, zone);
}

int ZoneLinkCount() {
    return static_cast<int>(Links().size());
}

void ClearZoneLinks() {
    Links().clear();
}

std::vector<ZoneLink> AllZoneLinks() {
    std::vector<ZoneLink> all;
    all.reserve(Links().size());
    for (const auto& [key, zone] : Links()) {
        // The first tab is the joint, so the key splits back into the same two texts.
        const std::size_t tab = key.find('\t');
        all.push_back({key.substr(0, tab), key.substr(tab + 1), zone});
    }
    return all;
}
