// Every built-in row against the zone it follows, in the machine's zone data:
// the row's standard offset and whether it keeps daylight saving (and in which
// half of the year) against the zone's in 1995, the rows' year, and in 2027. A
// row whose zone disagrees with it in both years is listed with the zones of the
// same country that agree with the row in both; such a row should follow one of
// them unless its place keeps one zone for certain (then the row's own figures
// are a slip of the 1995 data, and the place's zone stays). Exits non-zero when a
// row other than those is left on a disagreeing zone while an agreeing one exists.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "locations/builtin_rows.h"
#include "locations/zone_mapping.h"
#include "platform/zones/system_zones.h"
#include "sample_figures.h"

namespace {

// Rows whose place lies in one zone for certain, though the row's figures say
// otherwise: Frobisher Bay (Iqaluit) keeps Eastern time, Greeley Mountain time,
// Pensacola Central time; Saskatchewan, a whole province, the standard time
// without daylight saving of most of its people.
const std::set<std::string> kPlacesOfOneZone = {"Frobisher Bay, NT", "Greely, CO", "Pensacola, FL",
                                                "Saskatchewan, Canada"};

struct YearFacts {
    bool known = false;
    int standard = 0; // seconds east: the lower of the year's offsets
    bool daylight = false;
    bool southern = false; // daylight saving at the year's start
};

YearFacts FactsOf(const ZoneSource& zones, const char* zone, int year) {
    ZoneYear y;
    if (!zones.ReadYear(zone, year, &y))
        return {};
    YearFacts f;
    f.known = true;
    int low = y.offsetAtStart, high = y.offsetAtStart;
    for (const ZoneOffsetChange& c : y.changes) {
        low = std::min(low, c.offsetAfter);
        high = std::max(high, c.offsetAfter);
    }
    const int atEnd = y.changes.empty() ? y.offsetAtStart : y.changes.back().offsetAfter;
    f.standard = low;
    // Daylight saving that comes and goes within the year; an offset that changes
    // for good is no daylight saving.
    f.daylight = low != high && atEnd == y.offsetAtStart;
    f.southern = f.daylight && y.offsetAtStart == high;
    return f;
}

bool Agrees(const BuiltinRow& row, const YearFacts& f) {
    if (!f.known || std::lround(row.zoneOffset * 3600) != f.standard)
        return false;
    const BuiltinRule& rule = BuiltinRuleFor(row.rule);
    const bool daylight = rule.beginMonth != 0 && row.dstShift != 0;
    if (daylight != f.daylight)
        return false;
    return !daylight || (rule.endMonth < rule.beginMonth) == f.southern;
}

bool AgreesBothYears(const ZoneSource& zones, const BuiltinRow& row, const char* zone) {
    return Agrees(row, FactsOf(zones, zone, 1995)) && Agrees(row, FactsOf(zones, zone, 2027));
}

} // namespace

int main() {
    const auto zones = OpenSystemZones();
    if (!zones) {
        std::printf("no zone data on this system\n");
        return 1;
    }
    std::map<std::string, std::vector<std::string>> byCountry;
    std::map<std::string, std::string> countryOf;
    for (const ZoneEntry& z : zones->Zones()) {
        byCountry[z.country].push_back(z.id);
        countryOf[z.id] = z.country;
    }
    int disagreeing = 0, movable = 0, left = 0;
    for (int i = 0; i < kBuiltinRowCount; ++i) {
        const BuiltinRow& row = kBuiltinRows[i];
        const char* zone = kBuiltinLocationZones[i].zone;
        if (!zone)
            continue;
        // A row right for its zone in one of the years is right, or the place has
        // changed since: its zone stays.
        const YearFacts then = FactsOf(*zones, zone, 1995), now = FactsOf(*zones, zone, 2027);
        if (Agrees(row, then) || Agrees(row, now))
            continue;
        ++disagreeing;
        std::string agreeing;
        for (const std::string& other : byCountry[countryOf[zone]])
            if (AgreesBothYears(*zones, row, other.c_str()))
                agreeing += (agreeing.empty() ? "" : ", ") + other;
        std::printf("%s (%+g h, rule %c) -> %s: 1995 %+g h%s, 2027 %+g h%s; agreeing in %s: %s\n",
                    row.name, row.zoneOffset, row.rule, zone, then.standard / 3600.0,
                    then.daylight ? " with DST" : "", now.standard / 3600.0,
                    now.daylight ? " with DST" : "", countryOf[zone].c_str(),
                    agreeing.empty() ? "none" : agreeing.c_str());
        if (!agreeing.empty()) {
            ++movable;
            left += kPlacesOfOneZone.count(row.name) ? 0 : 1;
        }
    }
    std::printf("%d of %d rows disagree with their zone in both 1995 and 2027; %d have an "
                "agreeing zone in their country, %d of them left on their own zone\n",
                disagreeing, kBuiltinRowCount, movable, movable - left);
    ReportGoal("rows on a disagreeing zone while one of their country agrees", left, 0);
    return left == 0 ? 0 : 1;
}
