#pragma once
// A city of the gazetteer as a location of the list: the record it becomes and
// its addition, which selects the location already standing for it instead of
// adding it twice. An added city follows its zone (its place facts in the book).

#include <cstdint>
#include <string>
#include <string_view>

#include "locations/location_book.h"
#include "locations/location_collection.h"
#include "locations/zone_rule.h"
#include "platform/zones/gazetteer.h"
#include "platform/zones/zone_source.h"

struct CityRecord {
    std::string name;   // "Mumbai, India": city and country, at most 50 characters, code page 1252
    std::string region; // "Maharashtra": the state or province, else the country; at most 40
    std::string code;   // the country's international dialling code ("91"), else kNoDiallingCode
    std::string zone;   // "Asia/Kolkata"
    ZoneRule rule;      // the stored fallback: the zone's rule for 12 months (ComingZoneRule)
    double posX = 0, posY = 0; // the map position (MapPosition)
};

// The locale's text (UTF-8) in code page 1252 where the code page holds it whole,
// else the English one, transliterated where even that needs it.
std::string StorableCityText(const std::string& local, const std::string& english);

// The record `city` becomes. Each text is the locale's name where code page 1252
// holds it, else the English one, transliterated where even that needs it.
// `alternative` names it "City, State, Country" instead, for a city whose
// name is taken by another location of the same name and country.
// Without zone data (`zones` null) the record takes the offset of `fromUtc` and no rule.
CityRecord CityRecordOf(const GazetteerCity& city, const ZoneSource* zones, std::int64_t fromUtc,
                        bool alternative = false);

enum class CityAddResult {
    Added,    // inserted, following its zone
    Existing, // a location of that name and region stands for it already
    Full,     // the list holds MaxCollectionSize locations
    Taken     // the name belongs to another location, under both names tried
};

struct CityAdd {
    CityAddResult result = CityAddResult::Taken;
    int index = -1; // the location's index (Added, Existing)
    std::string name;
};

// Adds `city` to `book` as CityRecordOf says, or finds the location that stands
// for it (same name and region, compared as list keys compare). A book without a
// list takes nothing (Taken).
CityAdd AddCity(LocationBook& book, const GazetteerCity& city, const ZoneSource* zones,
                std::int64_t fromUtc);
