#include "platform/zones/zone_clock.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>

#include "platform/zones/system_zones.h"

namespace {

// A zone's year: the first instant asked for is looked up alone, and asked again
// gives the same (the first line, painted more than once at a start, and the
// terminal's answer need no more); other instants within a few days of it (a
// place's day and its sunrise and sunset) are read from those days' changes, and
// the year's changes at the first instant beyond them.
struct KeptYear {
    bool known = false;
    bool read = false; // `year` holds the year's changes
    std::int64_t aloneAt = 0;
    int aloneOffset = 0;
    bool nearRead = false; // `near` holds the changes within kNear of aloneAt
    ZoneYear near;
    ZoneYear year;
};

constexpr std::int64_t kNear = 3 * 86400;

int OffsetIn(const ZoneYear& span, std::int64_t utc) {
    int offset = span.offsetAtStart;
    for (const ZoneOffsetChange& change : span.changes) {
        if (change.atUtc > utc)
            break;
        offset = change.offsetAfter;
    }
    return offset;
}

struct Kept {
    std::string directory;
    std::map<std::string, std::map<int, KeptYear>, std::less<>> zones;
};

Kept& Store() {
    static Kept kept;
    const std::string directory = ZoneDataDirectory();
    if (kept.directory != directory) {
        kept.zones.clear();
        kept.directory = directory;
    }
    return kept;
}

int YearOf(std::int64_t utc) {
    namespace chr = std::chrono;
    // Rounding down rather than toward zero matters before 1970: utc -1 falls on 31 December 1969,
    // not on 1 January 1970.
    const chr::sys_days day = chr::floor<chr::days>(chr::sys_seconds{chr::seconds{utc}});
    return static_cast<int>(chr::year_month_day{day}.year());
}

} // namespace

bool ZoneOffsetAt(std::string_view zoneId, std::int64_t utc, int* offsetSeconds) {
    Kept& kept = Store();
    auto zone = kept.zones.find(zoneId);
    if (zone == kept.zones.end())
        zone = kept.zones.emplace(std::string(zoneId), std::map<int, KeptYear>()).first;
    const int year = YearOf(utc);
    auto found = zone->second.find(year);
    if (found == zone->second.end()) {
        KeptYear first;
        first.known = ReadZoneOffset(kept.directory, zoneId, utc, &first.aloneOffset);
        first.aloneAt = utc;
        zone->second.emplace(year, first);
        if (first.known)
            *offsetSeconds = first.aloneOffset;
        return first.known;
    }
    if (!found->second.known)
        return false;
    if (!found->second.read && utc == found->second.aloneAt) {
        *offsetSeconds = found->second.aloneOffset;
        return true;
    }
    KeptYear& y = found->second;
    if (!y.read && utc >= y.aloneAt - kNear && utc < y.aloneAt + kNear) {
        if (!y.nearRead) {
            y.known =
                ReadZoneSpan(kept.directory, zoneId, y.aloneAt - kNear, y.aloneAt + kNear, &y.near);
            y.nearRead = true;
            if (!y.known)
                return false;
        }
        *offsetSeconds = OffsetIn(y.near, utc);
        return true;
    }
    if (!y.read) {
        y.known = ReadZoneYear(kept.directory, zoneId, year, &y.year);
        y.read = true;
        if (!y.known)
            return false;
    }
    *offsetSeconds = OffsetIn(y.year, utc);
    return true;
}

void KeepZoneOffsetsAt(const std::vector<std::string_view>& zoneIds, std::int64_t utc) {
    Kept& kept = Store();
    const int year = YearOf(utc);
    std::vector<std::string_view> wanted;
    for (const std::string_view zoneId : zoneIds) {
        const auto zone = kept.zones.find(zoneId);
        if ((zone == kept.zones.end() || !zone->second.count(year)) &&
            std::find(wanted.begin(), wanted.end(), zoneId) == wanted.end())
            wanted.push_back(zoneId);
    }
    const std::vector<std::optional<int>> offsets = ReadZoneOffsets(kept.directory, wanted, utc);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        KeptYear first;
        first.known = offsets[i].has_value();
        first.aloneOffset = offsets[i].value_or(0);
        first.aloneAt = utc;
        kept.zones[std::string(wanted[i])].emplace(year, first);
    }
}

bool ZoneDataAvailable() {
    const std::string directory = ZoneDataDirectory();
    struct stat st {};
    for (const char* table : {"/zone.tab", "/zone1970.tab", "/UTC", "/Etc/UTC"})
        if (stat((directory + table).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            return true;
    return false;
}

void ForgetZoneOffsets() {
    Store().zones.clear();
}
