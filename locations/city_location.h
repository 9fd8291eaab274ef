#pragma once
// A city of the gazetteer as a location of the list: the record it becomes and
// its addition, which selects the location already standing for it instead of
// adding it twice (place_index.h). An added city follows its zone and knows its
// place (its facts in the book); it is named by the one rule (place_naming.h).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "locations/location_book.h"
#include "locations/location_collection.h"
#include "locations/place_index.h"
#include "locations/place_naming.h"
#include "locations/zone_rule.h"
#include "platform/zones/gazetteer.h"
#include "platform/zones/zone_source.h"

struct CityRecord {
    std::string name;   // "Mumbai": the naming rule's, at most 50 characters, code page 1252
    std::string region; // "India": the country, the state in the US, Canada, Australia; at most 40
    std::string code;   // the country's international dialling code ("91"), else kNoDiallingCode
    std::string zone;   // "Asia/Kolkata"
    ZoneRule rule;      // the stored fallback: the zone's rule for 12 months (ComingZoneRule)
    double posX = 0, posY = 0; // the map position (MapPosition)
};

// The locale's text (UTF-8) in code page 1252 where the code page holds it whole,
// else the English one, transliterated where even that needs it.
std::string StorableCityText(const std::string& local, const std::string& english);

// The record `city` becomes under the rule's first name. Without zone data
// (`zones` null) the record takes the offset of `fromUtc` and no rule.
CityRecord CityRecordOf(const GazetteerCity& city, const ZoneSource* zones, std::int64_t fromUtc);

// The rule a place of `zone` stores: the zone's for 12 months from `fromUtc`,
// else (without zone data, or a zone it lacks) the offset of that moment and no
// rule; `known` says whether the zone gave one or the other.
ZoneRule StoredRuleOfZone(const ZoneSource* zones, const std::string& zone, std::int64_t fromUtc,
                          bool* known = nullptr);

// What the gazetteer knows of the city's place.
PlaceFacts PlaceFactsOf(const GazetteerCity& city);

enum class CityAddResult {
    Added,    // inserted, following its zone
    Existing, // a location stands for its place already (place_index.h)
    Full,     // the list holds MaxCollectionSize locations
    Taken     // the name belongs to another location, under every name tried
};

struct CityAdd {
    CityAddResult result = CityAddResult::Taken;
    int index = -1; // the location's index (Added, Existing)
    std::string name;
};

// Adds `city` to `book`, or finds the location that stands for its place. The
// name is the first of NamesOfCity that no other location has. A book without a
// list takes nothing (Taken).
CityAdd AddCity(LocationBook& book, const GazetteerCity& city, const ZoneSource* zones,
                std::int64_t fromUtc);

// The door every place comes in by: the location of `index` that stands for
// `facts`' place (Existing), else a new record under the first of `names` that
// no other location has, with `rule` stored and `facts` in the book (Added),
// which joins `index`.
CityAdd AddPlace(LocationBook& book, PlaceIndex& index, const std::vector<PlaceName>& names,
                 const PlaceFacts& facts, const ZoneRule& rule);
