#pragma once
// Comparing what the display shows for each location that follows a system zone
// with the zone's own time, minute by minute over a year and the next.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "locations/location_book.h"
#include "locations/location_collection.h"
#include "locations/zone_mapping.h"
#include "locations/zone_rule.h"
#include "locations/zone_update.h"
#include "platform/zones/system_zones.h"
#include "timecalc/remote_time.h"

struct ExactnessResult {
    int locations = 0; // locations checked
    int skipped = 0;   // following a zone the record cannot hold
    long long minutesChecked = 0;
    long long mismatches = 0;
    std::string firstMismatch;
};

// The time of day the display shows for `l` at `utc` (seconds since 1970), with
// the PC clock on Greenwich time.
inline TimeOfDay ShownTime(const TLocation& l, std::int64_t utc) {
    namespace chr = std::chrono;
    const chr::sys_seconds at{chr::seconds{utc}};
    const auto day = chr::floor<chr::days>(at);
    const chr::year_month_day date{day};
    const chr::hh_mm_ss<chr::seconds> time{at - day};
    PcClockReading now;
    now.year = static_cast<int>(date.year());
    now.month = static_cast<int>(static_cast<unsigned>(date.month()));
    now.day = static_cast<int>(static_cast<unsigned>(date.day()));
    now.hours = static_cast<int>(time.hours().count());
    now.minutes = static_cast<int>(time.minutes().count());
    now.seconds = static_cast<int>(time.seconds().count());
    const RemoteLocation where{
        l.Name, l.ZoneOffset,
        DaylightRule{l.BeginOrder, l.BeginDay, l.BeginMonth, l.EndOrder, l.EndDay, l.EndMonth},
        l.DSTShift};
    return ComputeRemoteClock(now, LocalSettings{0, 0, false}, where).time;
}

// Checks every `stepMinutes`-th minute of `year` and `year` + 1, and every minute
// within twelve hours of each change, for the locations whose name contains
// `only` (all when empty) that follow a zone by the mapping, by the book, as
// the cities of `plan` (an update applied) or as world cities of an earlier
// update.
inline ExactnessResult CheckExactness(const LocationBook& book, const ZoneSource& zones, int year,
                                      int stepMinutes, const std::string& only = "",
                                      const ZoneUpdatePlan* plan = nullptr) {
    ExactnessResult result;
    std::set<std::string> checked;
    std::map<std::string, std::string> cityZones, planned;
    for (const ZoneEntry& z : zones.Zones())
        cityZones[WorldCityName(z.id, "")] = z.id;
    if (plan)
        for (const WorldCity& c : plan->cities)
            planned[c.name] = c.zone;
    for (int i = 0; i < book.Count(); ++i) {
        const TLocation& l = *book.At(i);
        if (!only.empty() && std::string(l.Name).find(only) == std::string::npos)
            continue;
        std::string zone;
        if (const char* z = BuiltinZoneFor(l.Name)) {
            zone = z;
        } else if (!book.FactsAt(i).zone.empty()) {
            zone = book.FactsAt(i).zone;
        } else if (const auto city = planned.find(l.Name); city != planned.end()) {
            zone = city->second;
        } else {
            const std::string name = l.Name;
            const std::size_t comma = name.find(',');
            const auto found = cityZones.find(name.substr(0, comma) + ", ");
            if (found == cityZones.end() || comma == std::string::npos)
                continue;
            zone = found->second;
        }
        ZoneYear years[3];
        bool known = true;
        for (int k = 0; k < 3; ++k)
            known = zones.ReadYear(zone, year + k, &years[k]) && known;
        if (!known || !DeriveZoneRule(years[0], &years[1]).representable ||
            !DeriveZoneRule(years[1], &years[2]).representable) {
            ++result.skipped;
            continue;
        }
        ++result.locations;
        // Locations of one zone with the same record show the same: check one.
        const std::string key =
            zone + " " + std::to_string(l.ZoneOffset) + " " +
            DescribeRule(l.BeginOrder, l.BeginDay, l.BeginMonth, l.EndOrder, l.EndDay, l.EndMonth) +
            " " + std::to_string(l.DSTShift);
        if (!checked.insert(key).second)
            continue;
        // The changes of both years, each with the window up to its chosen midnight.
        struct Window {
            std::int64_t from, to;
        };
        std::vector<ZoneOffsetChange> changes;
        std::vector<Window> windows;
        for (int k = 0; k < 2; ++k) {
            for (const ZoneOffsetChange& c : years[k].changes) {
                changes.push_back(c);
                const int standard = std::min(c.offsetBefore, c.offsetAfter);
                const std::int64_t local = c.atUtc + standard;
                std::int64_t day = local / 86400 - (local % 86400 < 0);
                if (local - day * 86400 >= 43200)
                    ++day;
                const std::int64_t midnight = day * 86400 - standard;
                windows.push_back({std::min(midnight, c.atUtc), std::max(midnight, c.atUtc)});
            }
        }
        const auto offsetAt = [&](std::int64_t utc) {
            int offset = years[0].offsetAtStart;
            for (const ZoneOffsetChange& c : changes)
                if (c.atUtc <= utc)
                    offset = c.offsetAfter;
            return offset;
        };
        const auto check = [&](std::int64_t utc) {
            for (const Window& w : windows)
                if (utc >= w.from && utc < w.to)
                    return;
            ++result.minutesChecked;
            const std::int64_t want = ((utc + offsetAt(utc)) % 86400 + 86400) % 86400;
            const TimeOfDay shown = ShownTime(l, utc);
            if (shown != want) {
                if (result.mismatches++ == 0)
                    result.firstMismatch = std::string(l.Name) + " (" + zone + ") at " +
                                           std::to_string(utc) + ": shows " +
                                           std::to_string(shown) + ", zone " + std::to_string(want);
            }
        };
        const std::int64_t start =
            std::chrono::sys_days{std::chrono::year{year} / 1 / 1}.time_since_epoch().count() *
            86400;
        const std::int64_t end =
            std::chrono::sys_days{std::chrono::year{year + 2} / 1 / 1}.time_since_epoch().count() *
            86400;
        for (std::int64_t utc = start; utc < end; utc += 60LL * stepMinutes)
            check(utc);
        if (stepMinutes > 1)
            for (const ZoneOffsetChange& c : changes)
                for (std::int64_t utc = c.atUtc - 12 * 3600; utc < c.atUtc + 12 * 3600; utc += 60)
                    check(utc);
    }
    return result;
}
