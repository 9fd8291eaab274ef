#pragma once
// The index that finding a city runs on. Every city of the gazetteer is found
// by its English name and by its names in every language of the catalogs
// (catalog_names.h); the zones' own places that the gazetteer lacks are cities
// too (zone_cities.h), and every city follows its zone as the system's data
// names it. A typed text finds the cities that one of whose names begins with
// it at a word ("Janeiro"), keyed as city_names.h keys names; the whole name
// first ("Bern" before "São Bernardo do Campo"), then the most populous, then
// in the library's order. After a comma, each part narrows by state or country
// ("London, Canada", "Springfield, IL", "Saint-Denis, Réunion"): by a name of
// either in any language, by the state's code or the country's.
//
// Built once: cities, then Finish. The word starts of the index's own names
// and of the catalogs' (catalog_names.h) are grouped by their first byte, so a
// lookup reads only the names that can match.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/zones/catalog_names.h"
#include "platform/zones/city_names.h"
#include "platform/zones/gazetteer.h"
#include "platform/zones/zone_aliases.h"
#include "platform/zones/zone_source.h"

// One city of the library's list as its reading gives it: English texts, or,
// where its record could not be read, the library's own (then without id and
// admin code, and found by that name alone).
struct CityFacts {
    std::uint32_t id = 0; // GeoNames id; 0 where unknown
    std::string_view name, countryCode, adminCode, state, country, zone;
    std::uint32_t population = 0;
    double latitude = 0, longitude = 0;
};

struct IndexedCity {
    std::int32_t record = -1; // its place in the library's list; -1 for a zone's own place
    std::uint32_t population = 0;
    std::uint32_t country = 0;               // region
    std::uint32_t state = 0;                 // region; kNoRegion where there is none
    std::uint32_t zone = 0;                  // in the index's zones, after the corrections
    std::uint32_t zonePlaceName = 0;         // for a zone's own place: its name (ZonePlaceName)
    std::uint32_t nameKey = NameKeys::kNone; // its English name's key
    double latitude = 0, longitude = 0;
};

class CityIndex {
  public:
    static constexpr std::uint32_t kNoRegion = 0xFFFFFFFF;
    // A word start's entry holds its city in 24 bits.
    static constexpr std::size_t kMostCities = (std::size_t{1} << 24) - 1;

    // Room for this many cities of the library.
    void Reserve(std::size_t cities);
    // Adds the library's city `record` (in the list's order); beyond
    // kMostCities none.
    void AddCity(int record, const CityFacts& facts);
    // Adds another name of the city just added.
    void AddName(std::string_view name);
    // Completes the index: the catalogs' names of cities, those of states and
    // countries as `regionNames` gives them (at the first text with a comma),
    // the zones' corrections and own places by `zones` (none without zone
    // data), `aliases` and `zoneExists`.
    void Finish(CatalogNames catalogs, std::function<CatalogNames()> regionNames,
                const ZoneSource* zones, const ZoneAliases& aliases,
                const std::function<bool(std::string_view)>& zoneExists);

    struct Match {
        std::size_t city;
        bool whole; // the typed name is a whole name of the city
    };
    // The cities `typed` (UTF-8 without control characters) finds, in order, at
    // most `limit`.
    std::vector<Match> Find(std::string_view typed, std::size_t limit);

    // The library's city (no zone's place) of `minimumPopulation` people or more
    // nearest the point (degrees) along the Earth's surface, the first in the
    // library's order of two as near; nothing when none is that populous.
    std::optional<std::size_t> Nearest(double latitude, double longitude,
                                       std::uint32_t minimumPopulation);

    std::size_t Count() const { return cities_.size(); }
    const IndexedCity& City(std::size_t i) const { return cities_[i]; }
    const std::string& Zone(std::uint32_t zone) const { return zones_[zone]; }
    const std::string& ZonePlaceName(const IndexedCity& c) const {
        return zonePlaceNames_[c.zonePlaceName];
    }
    // A region's code ("GB", "GB.ENG") and English name.
    const std::string& RegionCode(std::uint32_t region) const { return regions_[region].code; }
    const std::string& RegionName(std::uint32_t region) const { return regions_[region].name; }
    const GazetteerFacts& Facts() const { return facts_; }

  private:
    struct Region {
        std::string code, name;
    };
    // A word start of one of the index's own names: the key's offset, and the
    // city with the start's offset in the key's low byte.
    struct Entry {
        std::uint32_t key;
        std::uint32_t cityAndStart;
    };
    // A region's name: in the index's arena, or in a catalog part's.
    struct RegionKey {
        std::uint32_t key;
        std::uint32_t region;
        std::int32_t part = -1;
    };
    // Regions by a code packed in a number (never 0): open addressing.
    class PackedRegions {
      public:
        void Insert(std::uint64_t key, std::uint32_t region);
        std::uint32_t Find(std::uint64_t key) const; // kNoRegion where none

      private:
        std::size_t Slot(std::uint64_t key) const;
        std::vector<std::pair<std::uint64_t, std::uint32_t>> slots_;
        std::size_t count_ = 0;
    };
    class IdMap {
      public:
        void Build(const std::vector<std::uint32_t>& ids);
        std::uint32_t Find(std::uint32_t id) const;

      private:
        std::vector<std::pair<std::uint32_t, std::uint32_t>> slots_;
    };

    // The region of `code`, made with its English `name` at its first use.
    std::uint32_t RegionOf(std::string_view code, std::string_view name);
    std::uint32_t ZoneOf(std::string_view zone);
    void AddZoneCities(const ZoneSource& zones, const std::vector<std::size_t>& lacking);
    void FixZones(const ZoneSource& zones, const ZoneAliases& aliases,
                  const std::function<bool(std::string_view)>& zoneExists);
    void BuildEntries();
    // Grades in `grade` the cities whose names `name` begins at a word.
    void Grade(const std::string& name, std::vector<std::uint8_t>& grade,
               std::vector<std::uint32_t>& found) const;
    // The regions that a typed qualifier names.
    std::vector<bool> RegionsNamed(const std::vector<std::string>& typed);
    void IndexRegionNames();
    const NameKeys& Arena(const RegionKey& name) const {
        return name.part < 0 ? keys_
                             : regionCatalogs_.parts[static_cast<std::size_t>(name.part)].keys;
    }

    std::vector<IndexedCity> cities_;
    std::vector<std::uint32_t> ids_; // GeoNames id of each city of the library
    NameKeys keys_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ownNames_; // (key, city) in keys_
    CatalogNames catalogs_;
    std::function<CatalogNames()> readRegionNames_;
    CatalogNames regionCatalogs_;
    // Names to indices, looked up by any string view.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>()(s);
        }
    };
    using IndexByName = std::unordered_map<std::string, std::uint32_t, NameHash, std::equal_to<>>;
    std::vector<Region> regions_;
    IndexByName regionByCode_;
    PackedRegions states_;
    std::vector<RegionKey> regionNames_;
    bool regionNamesIndexed_ = false;
    std::vector<std::string> zones_;
    IndexByName zoneByName_;
    std::vector<std::string> zonePlaceNames_;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> buckets_; // 257 bounds into entries_, by first byte
    // Where each city is, for Nearest: the sine and cosine of its latitude and
    // its longitude in radians; made at its first use.
    struct Spot {
        float sinLatitude, cosLatitude, longitude;
    };
    std::vector<Spot> spots_;
    IdMap idMap_;
    GazetteerFacts facts_;
    // The last country and zone looked up: the library lists a country's cities
    // together.
    std::string lastCountryCode_, lastZone_, code_;
    std::uint32_t lastCountry_ = kNoRegion, lastZoneIndex_ = 0;
};
