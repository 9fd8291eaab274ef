// Zone years through the C library, which reads the compiled zone files itself:
// this program parses no zone file of its own. TZ names the zone's file by its
// path (":/usr/share/zoneinfo/Asia/Tokyo"), so any zone data directory works,
// the system's or a test's. The tables beside the zone files are plain text.
#include "platform/zones/system_zones.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <utility>

#include "platform/core/zone_switch.h"
#include "platform/zones/zone_files.h"
#include "platform/zones/zone_tables.h"

namespace {

std::string& DirectoryOverride() {
    static std::string directory;
    return directory;
}

// The step of the scan for changes. A change inside a step is found to the
// second, and the scan goes on from it, so two changes within one step are both
// found unless the second one returns to the offset before the first: no zone
// does that within three days (the closest changes of the zone data since 1980
// lie a week apart). Each look-up counts: the C library's cost of a conversion
// grows with every zone it has read, and a whole update reads several hundred
// zones' years.
constexpr std::int64_t kScanStep = 3 * 24 * 3600;

long OffsetAt(std::int64_t instant) {
    const std::time_t t = static_cast<std::time_t>(instant);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return 0;
    return local.tm_gmtoff;
}

// The whole minute at or before `t`.
std::int64_t MinuteAtOrBefore(std::int64_t t) {
    const std::int64_t rest = t % 60;
    return t - (rest < 0 ? rest + 60 : rest);
}

// The first second in (inside, outside] whose offset is not `same`. The zone
// data's changes fall on whole minutes: the search narrows to one minute on the
// minutes alone, and looks at the seconds only for a change that is not on one.
std::int64_t ChangeBetween(std::int64_t inside, std::int64_t outside, long same) {
    for (;;) {
        std::int64_t middle = MinuteAtOrBefore(inside + (outside - inside) / 2);
        if (middle <= inside)
            middle += 60;
        if (middle >= outside)
            break; // no whole minute left between them
        if (OffsetAt(middle) == same)
            inside = middle;
        else
            outside = middle;
    }
    // On a whole minute with the second before it unchanged: found.
    if (outside - inside > 1 && MinuteAtOrBefore(outside) == outside &&
        OffsetAt(outside - 1) == same)
        return outside;
    while (outside - inside > 1) {
        const std::int64_t middle = inside + (outside - inside) / 2;
        if (OffsetAt(middle) == same)
            inside = middle;
        else
            outside = middle;
    }
    return outside;
}

std::int64_t YearStart(int year) {
    namespace chr = std::chrono;
    const chr::sys_days day{chr::year{year} / chr::January / 1};
    return static_cast<std::int64_t>(day.time_since_epoch().count()) * 86400;
}

class SystemZones : public ZoneSource {
  public:
    SystemZones(std::string directory, std::vector<ZoneEntry> zones,
                std::map<std::string, std::string, std::less<>> countries)
        : directory_(std::move(directory)), zones_(std::move(zones)),
          countries_(std::move(countries)) {}

    const std::vector<ZoneEntry>& Zones() const override { return zones_; }

    std::string CountryName(std::string_view code) const override {
        const auto found = countries_.find(code);
        return found == countries_.end() ? std::string() : found->second;
    }

    bool ReadYear(std::string_view zoneId, int year, ZoneYear* out) const override {
        return ReadZoneYear(directory_, zoneId, year, out);
    }

  private:
    std::string directory_;
    std::vector<ZoneEntry> zones_;
    std::map<std::string, std::string, std::less<>> countries_;
};

ResultOf<std::string> ReadTable(const std::string& path) {
    return ReadZoneDataFile(path, kZoneTableLimit);
}

} // namespace

bool ReadZoneSpan(const std::string& directory, std::string_view zoneId, std::int64_t from,
                  std::int64_t to, ZoneYear* out) {
    const std::string file = CheckedZoneFile(directory, zoneId);
    if (file.empty())
        return false;
    const ZoneSwitch zone(":" + file);
    out->offsetAtStart = static_cast<int>(OffsetAt(from));
    out->changes.clear();
    long offset = out->offsetAtStart;
    for (std::int64_t at = from; at < to;) {
        const std::int64_t next = at + kScanStep < to ? at + kScanStep : to - 1;
        const long there = OffsetAt(next);
        if (there != offset) {
            const std::int64_t change = ChangeBetween(at, next, offset);
            const long after = OffsetAt(change);
            out->changes.push_back({change, static_cast<int>(offset), static_cast<int>(after)});
            offset = after;
            at = change;
            continue;
        }
        if (next == to - 1)
            break;
        at = next;
    }
    return true;
}

bool ReadZoneYear(const std::string& directory, std::string_view zoneId, int year, ZoneYear* out) {
    out->year = year;
    return ReadZoneSpan(directory, zoneId, YearStart(year), YearStart(year + 1), out);
}

bool ReadZoneOffset(const std::string& directory, std::string_view zoneId, std::int64_t utc,
                    int* offsetSeconds) {
    const std::string file = CheckedZoneFile(directory, zoneId);
    if (file.empty())
        return false;
    const ZoneSwitch zone(":" + file);
    *offsetSeconds = static_cast<int>(OffsetAt(utc));
    return true;
}

std::vector<std::optional<int>> ReadZoneOffsets(const std::string& directory,
                                                const std::vector<std::string_view>& zoneIds,
                                                std::int64_t utc) {
    std::vector<std::optional<int>> offsets(zoneIds.size());
    std::optional<ZoneSwitch> zone;
    for (std::size_t i = 0; i < zoneIds.size(); ++i) {
        const std::string file = CheckedZoneFile(directory, zoneIds[i]);
        if (file.empty())
            continue;
        if (zone)
            zone->To(":" + file);
        else
            zone.emplace(":" + file);
        offsets[i] = static_cast<int>(OffsetAt(utc));
    }
    return offsets;
}

std::string ZoneDataDirectory() {
    if (!DirectoryOverride().empty())
        return DirectoryOverride();
    const char* tzdir = std::getenv("TZDIR");
    if (tzdir && *tzdir)
        return tzdir;
    return "/usr/share/zoneinfo";
}

void SetZoneDataDirectory(const char* directory) {
    DirectoryOverride() = directory ? directory : "";
}

std::unique_ptr<ZoneSource> OpenSystemZones(std::string* problem) {
    const std::string dir = ZoneDataDirectory();
    std::string table = dir + "/zone.tab";
    // zone.tab lists every zone by the country it serves; zone1970.tab, which
    // some systems carry alone, the zones that differ since 1970.
    ResultOf<std::string> text = ReadTable(table);
    if (text.HasError()) {
        ResultOf<std::string> other = ReadTable(dir + "/zone1970.tab");
        if (other.HasError()) {
            if (problem)
                *problem = table + ": " + text.result().Cause();
            return nullptr;
        }
        text = std::move(other);
        table = dir + "/zone1970.tab";
    }
    std::vector<ZoneEntry> zones = ParseZoneTab(text.value());
    if (zones.empty()) {
        if (problem)
            *problem = table + ": no zones listed";
        return nullptr;
    }
    // Without the country table the zones still serve; their countries go unnamed.
    const ResultOf<std::string> countries = ReadTable(dir + "/iso3166.tab");
    return std::make_unique<SystemZones>(dir, std::move(zones), ParseCountryTab(countries.value()));
}
