// Zone years through QTimeZone, which reads the compiled tzdata itself: this
// program parses no zone file of its own. The tables beside it are plain text.
#include "platform/zones/system_zones.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/zones/zone_tables.h"

namespace {

std::string& DirectoryOverride() {
    static std::string directory;
    return directory;
}

bool ReadTextFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *text = buffer.str();
    return true;
}

class SystemZones : public ZoneSource {
  public:
    SystemZones(std::vector<ZoneEntry> zones,
                std::map<std::string, std::string, std::less<>> countries)
        : zones_(std::move(zones)), countries_(std::move(countries)) {}

    const std::vector<ZoneEntry>& Zones() const override { return zones_; }

    std::string CountryName(std::string_view code) const override {
        const auto found = countries_.find(code);
        return found == countries_.end() ? std::string() : found->second;
    }

    bool ReadYear(std::string_view zoneId, int year, ZoneYear* out) const override {
        const QTimeZone zone(QByteArray(zoneId.data(), static_cast<qsizetype>(zoneId.size())));
        if (!zone.isValid())
            return false;
        const QDateTime from(QDate(year, 1, 1), QTime(0, 0), Qt::UTC);
        const QDateTime to(QDate(year + 1, 1, 1), QTime(0, 0), Qt::UTC);
        out->year = year;
        out->offsetAtStart = zone.offsetFromUtc(from);
        out->changes.clear();
        int offset = out->offsetAtStart;
        if (zone.hasTransitions()) {
            // transitions() includes both ends; the next year's first second is not ours.
            for (const QTimeZone::OffsetData& t : zone.transitions(from, to.addSecs(-1))) {
                const std::int64_t at = t.atUtc.toSecsSinceEpoch();
                if (at <= from.toSecsSinceEpoch() || t.offsetFromUtc == offset)
                    continue;
                out->changes.push_back({at, offset, t.offsetFromUtc});
                offset = t.offsetFromUtc;
            }
        }
        return true;
    }

  private:
    std::vector<ZoneEntry> zones_;
    std::map<std::string, std::string, std::less<>> countries_;
};

} // namespace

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

std::unique_ptr<ZoneSource> OpenSystemZones() {
    const std::string dir = ZoneDataDirectory();
    std::string text;
    if (!ReadTextFile(dir + "/zone.tab", &text) && !ReadTextFile(dir + "/zone1970.tab", &text))
        return nullptr;
    std::vector<ZoneEntry> zones = ParseZoneTab(text);
    if (zones.empty())
        return nullptr;
    std::string countries;
    ReadTextFile(dir + "/iso3166.tab", &countries);
    return std::make_unique<SystemZones>(std::move(zones), ParseCountryTab(countries));
}
