#include "platform/zones/gazetteer.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/core/cp1252.h"
#include "platform/zones/cache_file.h"
#include "platform/zones/catalog_cache.h"
#include "platform/zones/catalog_names.h"
#include "platform/zones/city_index.h"
#include "platform/zones/city_list_cache.h"
#include "platform/zones/city_names.h"
#include "platform/zones/city_table.h"
#include "platform/zones/geonames_child.h"
#include "platform/zones/geonames_library.h"
#include "platform/zones/system_zones.h"
#include "platform/zones/zone_aliases.h"
#include "platform/zones/zone_files.h"

namespace {

constexpr const char* kSystemLibrary = "libgeonames.so.0";
// Some hundred times what the reading of the system's list takes: a reading
// that runs longer has stopped.
constexpr std::chrono::milliseconds kTimeLimit{5000};
// Longer than any name of the list: such a query can begin none of them.
constexpr std::size_t kLongestQuery = 200;

// The catalogs, where nothing kept their names, are read on this many threads
// at most, beside the one that takes in the library's list: some 200 files,
// 30 ms of work on one.
constexpr unsigned kCatalogThreads = 4;

// What the index takes from beyond the library's list: every catalog's names,
// and the zone data.
struct OtherSources {
    std::string catalogDirectory;
    CatalogNames names;
    std::string zoneDirectory;
    std::unique_ptr<ZoneSource> zones;
    ZoneAliases aliases;
};

int CatalogThreads() {
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kCatalogThreads));
}

// The catalogs' names `of` cities or regions, as a run before kept them, else
// read, merged and kept.
CatalogNames KeptCatalogNames(const std::string& catalogs, CatalogNamesOf of) {
    const std::uint64_t signature = CatalogSignature(catalogs, kGeonamesTextDomain);
    const std::string cache =
        UserCachePath(of == CatalogNamesOf::Cities ? "city-names" : "region-names");
    if (std::optional<CatalogNames> kept = ReadCatalogCache(cache, signature))
        return std::move(*kept);
    CatalogNames names =
        MergedCatalogNames(ReadCatalogNames(catalogs, kGeonamesTextDomain, of, CatalogThreads()));
    WriteCatalogCache(cache, signature, names);
    return names;
}

OtherSources ReadOtherSources(const std::string& catalogs, const std::string& zoneDirectory) {
    OtherSources s;
    s.catalogDirectory = catalogs;
    s.names = KeptCatalogNames(catalogs, CatalogNamesOf::Cities);
    s.zoneDirectory = zoneDirectory;
    s.zones = OpenSystemZones();
    s.aliases = ReadZoneAliases(zoneDirectory);
    return s;
}

class Gazetteer {
  public:
    CityTable& Cities() { return cities_; }

    // Indexes the cities from `first` on, of the `listed` there will be.
    void Index(std::size_t first, std::size_t listed) {
        if (first == 0)
            index_.Reserve(listed);
        for (std::size_t i = first; i < cities_.size(); ++i) {
            const CityTexts t = cities_.TextsOf(i);
            const CityTable::Names n = cities_.NamesOf(i);
            // A city of another layout may have no English texts: then the
            // ones it has.
            const auto english = [](std::string_view e, std::string_view shown) {
                return e.empty() ? shown : e;
            };
            CityFacts f;
            f.id = GeonamesIdOf(t.id);
            f.name = english(t.englishName, t.name);
            f.countryCode = t.countryCode;
            f.adminCode = t.adminCode;
            f.state = english(t.englishState, t.state);
            f.country = english(t.englishCountry, t.country);
            f.zone = t.zone;
            f.population = n.population;
            f.latitude = n.latitude;
            f.longitude = n.longitude;
            index_.AddCity(static_cast<int>(i), f);
            // The locale's name, in case no catalog could be read here.
            if (t.name != f.name)
                index_.AddName(t.name);
            // The library lists a country's cities together.
            if (t.countryCode != lastCountryCode_) {
                lastCountryCode_.assign(t.countryCode);
                shownCountries_.try_emplace(lastCountryCode_, t.country);
            }
        }
    }

    void Finish(OtherSources sources) {
        index_.Finish(
            std::move(sources.names),
            [directory = sources.catalogDirectory] {
                return KeptCatalogNames(directory, CatalogNamesOf::Regions);
            },
            sources.zones.get(), sources.aliases,
            [&](std::string_view zone) {
                return !CheckedZoneFile(sources.zoneDirectory, zone).empty();
            });
    }

    void Find(std::string_view query, std::size_t limit, std::vector<GazetteerCity>* out) {
        for (const CityIndex::Match& m : index_.Find(query, limit)) {
            out->push_back(CityAt(index_.City(m.city)));
            out->back().exact = m.whole;
        }
    }

    // The library's city of `minimumPopulation` people or more nearest `where`;
    // false when no city is that populous.
    bool Nearest(EarthPosition where, std::uint32_t minimumPopulation, GazetteerCity* out) {
        const std::optional<std::size_t> city =
            index_.Nearest(where.latitude, where.longitude, minimumPopulation);
        if (!city)
            return false;
        *out = CityAt(index_.City(*city));
        return true;
    }

    // The library's cities whose whole name, English or the locale's, is
    // `name` as names are keyed (city_names.h).
    void FindNamed(std::string_view name, std::vector<GazetteerCity>* out) {
        const std::string key = NameKeyOf(name).text;
        if (key.empty())
            return;
        if (byName_.empty())
            IndexWholeNames();
        const std::size_t hash = std::hash<std::string_view>()(key);
        std::vector<std::size_t> found;
        for (auto at = std::lower_bound(byName_.begin(), byName_.end(),
                                        std::pair<std::size_t, std::size_t>{hash, 0});
             at != byName_.end() && at->first == hash; ++at) {
            const CityTable::Names n = cities_.NamesOf(RecordOf(at->second));
            if ((NameKeyOf(n.englishName).text == key || NameKeyOf(n.name).text == key) &&
                (found.empty() || found.back() != at->second))
                found.push_back(at->second);
        }
        Deliver(found, out);
    }

    // The library's cities within `km` of the point.
    void FindNear(EarthPosition where, double km, std::vector<GazetteerCity>* out) {
        if (byLatitude_.empty()) {
            for (std::size_t i = 0; i < index_.Count(); ++i)
                if (index_.City(i).record >= 0)
                    byLatitude_.push_back(static_cast<std::uint32_t>(i));
            std::stable_sort(byLatitude_.begin(), byLatitude_.end(), [this](auto a, auto b) {
                return index_.City(a).latitude < index_.City(b).latitude;
            });
        }
        // A degree of latitude is some 111 km everywhere: only that band can hold them.
        const double south = where.latitude - km / 111.0 - 0.01;
        const double north = where.latitude + km / 111.0 + 0.01;
        auto at = std::lower_bound(
            byLatitude_.begin(), byLatitude_.end(), south,
            [this](std::uint32_t i, double value) { return index_.City(i).latitude < value; });
        std::vector<std::size_t> found;
        for (; at != byLatitude_.end() && index_.City(*at).latitude <= north; ++at) {
            const IndexedCity& c = index_.City(*at);
            if (DistanceKm(where, {c.latitude, c.longitude}) <= km)
                found.push_back(*at);
        }
        Deliver(found, out);
    }

    // The library's cities of `population` people or more.
    void FindOfAtLeast(std::uint32_t population, std::vector<GazetteerCity>* out) const {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < index_.Count(); ++i)
            if (index_.City(i).record >= 0 && index_.City(i).population >= population)
                found.push_back(i);
        Deliver(found, out);
    }

    const GazetteerFacts& Facts() const { return index_.Facts(); }

  private:
    std::size_t RecordOf(std::size_t city) const {
        return static_cast<std::size_t>(index_.City(city).record);
    }

    // The index's cities `found`, most populous first and in the library's
    // order where as populous.
    void Deliver(std::vector<std::size_t>& found, std::vector<GazetteerCity>* out) const {
        std::sort(found.begin(), found.end(), [this](std::size_t a, std::size_t b) {
            const std::uint32_t x = index_.City(a).population, y = index_.City(b).population;
            return x != y ? x > y : a < b;
        });
        for (const std::size_t city : found)
            out->push_back(CityAt(index_.City(city)));
    }

    // Each library city under the hashes of its names' keys, English and the
    // locale's, made at the first lookup by whole name.
    void IndexWholeNames() {
        byName_.reserve(index_.Count() + index_.Count() / 4);
        const auto add = [&](std::string_view name, std::size_t city) {
            const std::string key = NameKeyOf(name).text;
            if (!key.empty())
                byName_.emplace_back(std::hash<std::string_view>()(key), city);
        };
        for (std::size_t i = 0; i < index_.Count(); ++i) {
            if (index_.City(i).record < 0)
                continue;
            const CityTable::Names n = cities_.NamesOf(RecordOf(i));
            add(n.englishName, i);
            if (n.name != n.englishName)
                add(n.name, i);
        }
        std::sort(byName_.begin(), byName_.end());
    }

    // The city as the library's reading gave it, under the zone the zone data
    // names for it; a zone's own place with its country as the list's cities
    // show it.
    GazetteerCity CityAt(const IndexedCity& indexed) const {
        if (indexed.record >= 0) {
            GazetteerCity c = cities_.City(static_cast<std::size_t>(indexed.record));
            c.zone = index_.Zone(indexed.zone);
            return c;
        }
        GazetteerCity c;
        c.zone = index_.Zone(indexed.zone);
        c.name = c.englishName = index_.ZonePlaceName(indexed);
        c.countryCode = index_.RegionCode(indexed.country);
        c.englishCountry = index_.RegionName(indexed.country);
        const auto shown = shownCountries_.find(c.countryCode);
        c.country = shown != shownCountries_.end() ? shown->second : c.englishCountry;
        c.latitude = indexed.latitude;
        c.longitude = indexed.longitude;
        return c;
    }

    CityTable cities_;
    CityIndex index_;
    // (key hash, city) of the library's cities' names, made at the first FindNamed.
    std::vector<std::pair<std::size_t, std::size_t>> byName_;
    // The library's cities by latitude, made at the first FindNear.
    std::vector<std::uint32_t> byLatitude_;
    // Each country's name as the list's first city of it shows it.
    std::unordered_map<std::string, std::string> shownCountries_;
    std::string lastCountryCode_;
};

std::string libraryFile = kSystemLibrary;
std::chrono::milliseconds timeLimit = kTimeLimit;
bool tried = false;
Result loaded;
std::unique_ptr<Gazetteer> gazetteer;
GazetteerFacts facts;

Gazetteer* Open() {
    if (tried)
        return gazetteer.get();
    tried = true;
    const auto started = std::chrono::steady_clock::now();
    // The library's list is read apart and each part indexed as it comes; the
    // catalogs' names of every language and the zone data are read here
    // meanwhile, on a thread started once the reading's process is made (so
    // that no lock of that thread's work is held in the copy). A list kept by
    // an earlier run is taken from the cache instead.
    OtherSources sources;
    std::thread others;
    const std::string catalogs = GeonamesCatalogDirectory(), zones = ZoneDataDirectory();
    auto g = std::make_unique<Gazetteer>();
    const auto readOthers = [&] {
        others = std::thread([&] { sources = ReadOtherSources(catalogs, zones); });
    };
    // The list as a run before kept it, else read from the library and kept.
    const std::string kept = UserCachePath("city-list");
    const std::uint64_t signature = CityListSignature(libraryFile, catalogs);
    const bool fromCache = !kept.empty() && ReadCityListCache(kept, signature, g->Cities());
    if (fromCache) {
        readOthers();
        g->Index(0, g->Cities().size());
        loaded = Result::Done();
    } else {
        loaded = ReadGeonamesCitiesApart(
            libraryFile.c_str(), timeLimit, g->Cities(),
            [&](std::size_t first, std::size_t listed) { g->Index(first, listed); }, readOthers);
    }
    if (others.joinable())
        others.join();
    if (loaded.HasError())
        return nullptr;
    if (!fromCache && !kept.empty())
        WriteCityListCache(kept, signature, g->Cities());
    g->Finish(std::move(sources));
    gazetteer = std::move(g);
    facts = gazetteer->Facts();
    facts.loadMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    return gazetteer.get();
}

// Whether `query` can begin a name: not empty, not longer than any, no control
// character, UTF-8 throughout.
bool Searchable(std::string_view query) {
    if (query.empty() || query.size() > kLongestQuery)
        return false;
    std::size_t position = 0;
    while (position < query.size()) {
        const char32_t c = NextUtf8Character(query, position);
        if (c == 0xFFFD || c < 0x20 || (c >= 0x7F && c < 0xA0))
            return false;
    }
    return true;
}

} // namespace

Result LoadGazetteer() {
    Open();
    return loaded;
}

ResultOf<std::vector<GazetteerCity>> FindCities(std::string_view query, std::size_t limit) {
    Gazetteer* g = Open();
    if (!g)
        return loaded;
    std::vector<GazetteerCity> cities;
    if (Searchable(query) && limit > 0)
        g->Find(query, limit, &cities);
    return cities;
}

ResultOf<std::optional<GazetteerCity>> NearestCity(EarthPosition where,
                                                   std::uint32_t minimumPopulation) {
    Gazetteer* g = Open();
    if (!g)
        return loaded;
    GazetteerCity city;
    if (!g->Nearest(where, minimumPopulation, &city))
        return std::optional<GazetteerCity>();
    return std::optional<GazetteerCity>(std::move(city));
}

GazetteerFacts LoadedGazetteerFacts() {
    return gazetteer ? facts : GazetteerFacts{};
}

void SetGazetteerTimeLimit(std::chrono::milliseconds limit) {
    timeLimit = limit;
}

void SetGazetteerLibrary(const char* library) {
    libraryFile = library ? library : kSystemLibrary;
    tried = false;
    loaded = Result::Done();
    gazetteer.reset();
    facts = {};
}

ResultOf<std::vector<GazetteerCity>> FindCitiesNamed(std::string_view name) {
    Gazetteer* g = Open();
    if (!g)
        return loaded;
    std::vector<GazetteerCity> cities;
    if (Searchable(name))
        g->FindNamed(name, &cities);
    return cities;
}

ResultOf<std::vector<GazetteerCity>> FindCitiesNear(double latitude, double longitude, double km) {
    Gazetteer* g = Open();
    if (!g)
        return loaded;
    std::vector<GazetteerCity> cities;
    g->FindNear({latitude, longitude}, km, &cities);
    return cities;
}

ResultOf<std::vector<GazetteerCity>> FindCitiesOfAtLeast(std::uint32_t population) {
    Gazetteer* g = Open();
    if (!g)
        return loaded;
    std::vector<GazetteerCity> cities;
    g->FindOfAtLeast(population, &cities);
    return cities;
}
