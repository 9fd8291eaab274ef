#include "locations/zone_links_file.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "locations/builtin_rows.h"
#include "locations/real6.h"
#include "locations/zone_mapping.h"
#include "locations/zone_rule.h"
#include "platform/core/file.h"
#include "platform/zones/system_zones.h"
#include "platform/zones/zone_clock.h"
#include "platform/zones/zone_files.h"

namespace {

double StoredReal(double value) {
    double stored = 0;
    return RoundToReal6(value, stored) ? stored : 0;
}

bool IsShipped(const TLocation& l, const BuiltinRow& row) {
    const BuiltinRule& rule = BuiltinRuleFor(row.rule);
    return std::strcmp(l.Name, row.name) == 0 && std::strcmp(l.Region, row.region) == 0 &&
           l.ZoneOffset == StoredReal(row.zoneOffset) && l.DSTShift == StoredReal(row.dstShift) &&
           l.BeginOrder == rule.beginOrder && l.BeginDay == rule.beginDay &&
           l.BeginMonth == rule.beginMonth && l.EndOrder == rule.endOrder &&
           l.EndDay == rule.endDay && l.EndMonth == rule.endMonth;
}

bool HasLocation(const TLocationCollection& list, const std::string& name,
                 const std::string& region) {
    int at = 0;
    if (!list.Search(name.c_str(), at))
        return false;
    // Names may repeat with other regions: look along the equal names.
    for (int i = at; i < list.Count() && CompareLocationNames(list.At(i)->Name, name.c_str()) == 0;
         ++i)
        if (region == list.At(i)->Region)
            return true;
    for (int i = at - 1; i >= 0 && CompareLocationNames(list.At(i)->Name, name.c_str()) == 0; --i)
        if (region == list.At(i)->Region)
            return true;
    return false;
}

// One link a location, the file's last for it, in the list's order (so the
// book meets them as it walks its list). A file this system wrote is in that
// order already.
void KeepLastOfEach(std::vector<ZoneLink>& links) {
    const auto before = [](const ZoneLink& a, const ZoneLink& b) {
        if (const int c = CompareLocationNames(a.name.c_str(), b.name.c_str()); c != 0)
            return c < 0;
        if (a.name != b.name)
            return a.name < b.name;
        return a.region < b.region;
    };
    if (!std::is_sorted(links.begin(), links.end(), before))
        std::stable_sort(links.begin(), links.end(), before);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const bool last = i + 1 == links.size() || links[i + 1].name != links[i].name ||
                          links[i + 1].region != links[i].region;
        if (last && kept++ != i)
            links[kept - 1] = std::move(links[i]);
    }
    links.resize(kept);
}

bool HasControlBytes(const std::string& text) {
    for (const unsigned char c : text)
        if (c < 0x20 || c == 0x7F)
            return true;
    return false;
}

} // namespace

std::string ZoneLinksPath(const std::string& databasePath) {
    const std::size_t slash = databasePath.rfind('/');
    const std::size_t dot = databasePath.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return databasePath + ".TZ";
    return databasePath.substr(0, dot) + ".TZ";
}

std::vector<ZoneLink> ShippedRowLinks(const TLocationCollection& list) {
    std::vector<ZoneLink> links;
    links.reserve(static_cast<std::size_t>(std::min(list.Count(), kBuiltinRowCount)));
    // The list and the built-in rows are both in name order, each name once: one
    // walk along both finds each location's row, with no search per location.
    int next = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const TLocation& l = *list.At(i);
        int c = -1;
        while (next < kBuiltinRowCount &&
               (c = CompareLocationNames(kBuiltinRows[next].name, l.Name)) < 0)
            ++next;
        const BuiltinRow* row = next < kBuiltinRowCount && c == 0 ? &kBuiltinRows[next] : nullptr;
        // The zone table has one entry per row, in the rows' order.
        const char* zone = row ? kBuiltinLocationZones[next].zone : nullptr;
        if (zone && IsShipped(l, *row))
            links.push_back({l.Name, l.Region, zone});
    }
    return links;
}

int FollowShippedRows(LocationBook& book) {
    return book.List() ? book.SetLinks(ShippedRowLinks(*book.List())) : book.SetLinks({});
}

ZoneLinksLoad LoadZoneLinks(const std::string& databasePath, const TLocationCollection& list) {
    ZoneLinksLoad load;
    const std::string path = ZoneLinksPath(databasePath);
    ResultOf<std::string> read = ReadZoneDataFile(path, kZoneLinksFileLimit);
    if (read.HasError()) {
        if (FileExists(path))
            load.read = read.result(); // else a database without links, or none
        load.links = ShippedRowLinks(list);
        load.followed = static_cast<int>(load.links.size());
        return load;
    }
    const std::string text = read.release();
    load.present = true;
    const bool zoneData = ZoneDataAvailable();
    const std::string directory = ZoneDataDirectory();
    std::map<std::string, bool> known;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
        if (tab2 == std::string::npos || line.find('\t', tab2 + 1) != std::string::npos) {
            ++load.skipped;
            continue;
        }
        const std::string name = line.substr(0, tab1);
        const std::string region = line.substr(tab1 + 1, tab2 - tab1 - 1);
        const std::string zone = line.substr(tab2 + 1);
        if (name.empty() || name.size() >= kLocationNameSize ||
            region.size() >= kLocationRegionSize || HasControlBytes(name) ||
            HasControlBytes(region) || !IsZoneName(zone)) {
            ++load.skipped;
            continue;
        }
        if (zoneData) {
            auto found = known.find(zone);
            if (found == known.end())
                found = known.emplace(zone, !CheckedZoneFile(directory, zone).empty()).first;
            if (!found->second) {
                ++load.skipped;
                continue;
            }
        }
        if (!HasLocation(list, name, region)) {
            ++load.skipped;
            continue;
        }
        load.links.push_back({name, region, zone});
    }
    KeepLastOfEach(load.links);
    load.followed = static_cast<int>(load.links.size());
    return load;
}

Result SaveZoneLinks(const std::string& databasePath, const LocationBook& book) {
    std::string text;
    for (const ZoneLink& link : book.Links()) {
        text += link.name;
        text += '\t';
        text += link.region;
        text += '\t';
        text += link.zone;
        text += '\n';
    }
    // Owner-only, as every file made beside its target starts.
    return ReplaceFileWith(ZoneLinksPath(databasePath), text, 0600);
}

int RefreshFollowedRules(LocationBook& book, std::int64_t fromUtc) {
    const std::unique_ptr<ZoneSource> zones = OpenSystemZones();
    if (!zones)
        return 0;
    std::map<std::string, ZoneRule> rules;
    int changed = 0;
    for (int i = 0; i < book.Count(); ++i) {
        TLocation l = *book.At(i);
        const char* zone = book.FollowedZone(*book.At(i));
        if (!zone)
            continue;
        auto found = rules.find(zone);
        if (found == rules.end())
            found = rules.emplace(zone, ComingZoneRule(*zones, zone, fromUtc)).first;
        const ZoneRule& rule = found->second;
        if (!rule.representable && !rule.nearest)
            continue;
        const bool same = l.ZoneOffset == rule.zoneOffset && l.DSTShift == rule.dstShift &&
                          l.BeginOrder == rule.beginOrder && l.BeginDay == rule.beginDay &&
                          l.BeginMonth == rule.beginMonth && l.EndOrder == rule.endOrder &&
                          l.EndDay == rule.endDay && l.EndMonth == rule.endMonth;
        if (same)
            continue;
        l.ZoneOffset = rule.zoneOffset;
        l.DSTShift = rule.dstShift;
        l.BeginOrder = rule.beginOrder;
        l.BeginDay = rule.beginDay;
        l.BeginMonth = rule.beginMonth;
        l.EndOrder = rule.endOrder;
        l.EndDay = rule.endDay;
        l.EndMonth = rule.endMonth;
        book.Change(i, l); // the same name and region: it keeps its place
        ++changed;
    }
    return changed;
}
