#include "platform/zones/local_zone_place.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <unistd.h>

#include "platform/zones/zone_files.h"

namespace {

// Zones whose id runs a place's words together.
constexpr struct {
    const char* zone;
    const char* city;
} kZoneCitySpellings[] = {
    {"Antarctica/DumontDUrville", "Dumont d'Urville"},
    {"America/Lower_Princes", "Lower Prince's Quarter"},
};

// The zone name inside a path to a compiled zone file: what follows "zoneinfo/"
// (and its "posix/" or "right/" variants).
std::string ZoneOfPath(const std::string& path) {
    const std::string marker = "zoneinfo/";
    const std::size_t at = path.rfind(marker);
    if (at == std::string::npos)
        return "";
    std::string zone = path.substr(at + marker.size());
    for (const char* variant : {"posix/", "right/"})
        if (zone.rfind(variant, 0) == 0)
            zone.erase(0, std::string(variant).size());
    return zone;
}

} // namespace

std::string LocalZoneId() {
    if (const char* tz = std::getenv("TZ")) {
        std::string zone = tz;
        if (!zone.empty() && zone.front() == ':')
            zone.erase(0, 1);
        if (!zone.empty() && zone.front() == '/')
            zone = ZoneOfPath(zone);
        // A zone's name has a region before its city ("Europe/Berlin"); "UTC" and
        // rules of their own ("EST5") name no place.
        return IsZoneName(zone) && zone.find('/') != std::string::npos ? zone : "";
    }
    char target[PATH_MAX];
    const ssize_t n = ::readlink("/etc/localtime", target, sizeof target - 1);
    if (n > 0) {
        target[n] = '\0';
        const std::string zone = ZoneOfPath(target);
        if (IsZoneName(zone) && zone.find('/') != std::string::npos)
            return zone;
    }
    ResultOf<std::string> named = ReadZoneDataFile("/etc/timezone", 256);
    if (named.HasError())
        return "";
    std::string line = named.value().substr(0, named.value().find('\n'));
    return IsZoneName(line) && line.find('/') != std::string::npos ? line : "";
}

std::optional<ZoneEntry> LocalZoneCity(const ZoneSource& zones) {
    const std::string id = LocalZoneId();
    if (id.empty())
        return std::nullopt;
    for (const ZoneEntry& e : zones.Zones())
        if (e.id == id)
            return e;
    return std::nullopt;
}

std::string ZoneCityName(std::string_view zoneId) {
    for (const auto& s : kZoneCitySpellings)
        if (zoneId == s.zone)
            return s.city;
    std::string city(zoneId.substr(zoneId.rfind('/') + 1));
    std::replace(city.begin(), city.end(), '_', ' ');
    return city;
}
