#pragma once
// The facts of a time zone database as plain values, and the interface through
// which the program asks for them: the system's implementation (system_zones.h)
// reads the compiled zone files through the C library, tests hand in their own.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One change of a zone's offset from Greenwich time. Offsets are total offsets
// (standard time plus any daylight saving), in seconds, positive east.
struct ZoneOffsetChange {
    std::int64_t atUtc = 0; // seconds since 1970-01-01 00:00 UTC
    int offsetBefore = 0;
    int offsetAfter = 0;
};

// What a zone does in one calendar year of Greenwich time: the offset at the
// first second of the year and every change before the next year begins.
struct ZoneYear {
    int year = 0;
    int offsetAtStart = 0;
    std::vector<ZoneOffsetChange> changes; // in time order
};

// One line of zone.tab (or zone1970.tab): a zone, the country it is listed
// under (ISO 3166 alpha-2), the coordinates of its principal place and the
// line's comment on the part of the country it serves.
struct ZoneEntry {
    std::string id;       // "Europe/London", "America/Argentina/Buenos_Aires"
    std::string country;  // "GB"
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive
    std::string comment;  // "Eastern (most areas)" (UTF-8); empty where the line has none
};

class ZoneSource {
  public:
    virtual ~ZoneSource() = default;
    // Every zone the database lists, in its order.
    virtual const std::vector<ZoneEntry>& Zones() const = 0;
    // The country's name in UTF-8 ("Britain (UK)", "Côte d'Ivoire"); empty when unknown.
    virtual std::string CountryName(std::string_view code) const = 0;
    // The zone's year; false when the database does not know the zone.
    virtual bool ReadYear(std::string_view zoneId, int year, ZoneYear* out) const = 0;
};
