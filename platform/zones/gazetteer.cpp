#include "platform/zones/gazetteer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/core/cp1252.h"
#include "platform/core/search_fold.h"
#include "platform/zones/city_table.h"
#include "platform/zones/geonames_child.h"

namespace {

constexpr const char* kSystemLibrary = "libgeonames.so.0";
// Some hundred times what the reading of the system's list takes: a reading
// that runs longer has stopped.
constexpr std::chrono::milliseconds kTimeLimit{5000};
// Longer than any name of the list: such a query can begin none of them.
constexpr std::size_t kLongestQuery = 200;

// What one city is found by: its folded names, English then the locale's, each
// ended by a NUL, in one arena.
struct Entry {
    std::uint32_t key;
    std::uint32_t population;
    std::int32_t index;
};

// Where one city is, for the nearest city to a point: the sine and cosine of its
// latitude and its longitude in radians, kept beside its entry.
struct Spot {
    float sinLatitude, cosLatitude, longitude;
};

// A folded name's hash, for finding whole names without a table of strings.
std::uint32_t NameHash(std::string_view folded) {
    std::uint32_t h = 2166136261u; // FNV-1a
    for (const char c : folded)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

constexpr double kRadian = 3.14159265358979323846 / 180;

Spot SpotOf(double latitude, double longitude) {
    return {static_cast<float>(std::sin(latitude * kRadian)),
            static_cast<float>(std::cos(latitude * kRadian)),
            static_cast<float>(longitude * kRadian)};
}

class Gazetteer {
  public:
    CityTable& Cities() { return cities_; }

    // Indexes the cities from `first` on, of the `listed` there will be.
    void Index(std::size_t first, std::size_t listed) {
        if (first == 0) {
            entries_.reserve(listed);
            spots_.reserve(listed);
            keys_.reserve(listed * 24);
        }
        for (std::size_t i = first; i < cities_.size(); ++i) {
            // A city of another layout may have no English name: then the name
            // it has.
            const CityTable::Names n = cities_.NamesOf(i);
            Add(static_cast<std::int32_t>(i), n.population,
                n.englishName.empty() ? n.name : n.englishName, n.name);
            spots_.push_back(SpotOf(n.latitude, n.longitude));
        }
    }

    void Find(const std::string& folded, std::size_t limit, std::vector<GazetteerCity>* out) const {
        std::vector<const Entry*> found;
        for (const Entry& e : entries_) {
            const char* english = keys_.data() + e.key;
            const std::size_t englishLength = std::strlen(english);
            const char* local = english + englishLength + 1;
            if (Begins(std::string_view(english, englishLength), folded) ||
                (*local && Begins(local, folded)))
                found.push_back(&e);
        }
        std::stable_sort(found.begin(), found.end(), [](const Entry* a, const Entry* b) {
            return a->population > b->population;
        });
        if (found.size() > limit)
            found.resize(limit);
        for (const Entry* e : found)
            out->push_back(CityAt(e->index));
    }

    // The city of `minimumPopulation` people or more nearest `where` along the
    // Earth's surface, the first in the library's order of two as near; false
    // when no city is that populous.
    bool Nearest(EarthPosition where, std::uint32_t minimumPopulation, GazetteerCity* out) const {
        const Spot from = SpotOf(where.latitude, where.longitude);
        int best = -1;
        double bestCosine = -2;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].population < minimumPopulation)
                continue;
            const Spot& s = spots_[i];
            // The cosine of the angle between the two points: the larger, the nearer.
            const double cosine =
                from.sinLatitude * s.sinLatitude +
                from.cosLatitude * s.cosLatitude * std::cos(s.longitude - from.longitude);
            if (cosine > bestCosine) {
                bestCosine = cosine;
                best = static_cast<int>(i);
            }
        }
        if (best < 0)
            return false;
        *out = CityAt(entries_[static_cast<std::size_t>(best)].index);
        return true;
    }

    void FindNamed(const std::string& folded, std::vector<GazetteerCity>* out) {
        if (byName_.empty())
            IndexNames();
        const std::uint32_t hash = NameHash(folded);
        std::vector<std::size_t> found;
        for (auto at = std::lower_bound(byName_.begin(), byName_.end(), NameKey{hash, 0});
             at != byName_.end() && at->hash == hash; ++at) {
            const char* english = keys_.data() + entries_[at->entry].key;
            const char* local = english + std::strlen(english) + 1;
            if ((folded == english || folded == local) &&
                (found.empty() || found.back() != at->entry))
                found.push_back(at->entry);
        }
        Deliver(found, out);
    }

    void FindNear(double latitude, double longitude, double km, std::vector<GazetteerCity>* out) {
        // Entries by latitude, made at the first look: the sine of a latitude
        // grows with it.
        if (byLatitude_.empty()) {
            byLatitude_.resize(entries_.size());
            for (std::size_t i = 0; i < entries_.size(); ++i)
                byLatitude_[i] = static_cast<std::uint32_t>(i);
            std::sort(byLatitude_.begin(), byLatitude_.end(), [this](auto a, auto b) {
                return spots_[a].sinLatitude < spots_[b].sinLatitude;
            });
        }
        // A degree of latitude is some 111 km everywhere: only that band can hold them.
        const double band = km / 111.0 + 0.01;
        const double south = std::sin(std::max(-90.0, latitude - band) * kRadian);
        const double north = std::sin(std::min(90.0, latitude + band) * kRadian);
        auto at = std::lower_bound(
            byLatitude_.begin(), byLatitude_.end(), south,
            [this](std::uint32_t i, double value) { return spots_[i].sinLatitude < value; });
        std::vector<std::size_t> found;
        for (; at != byLatitude_.end() && spots_[*at].sinLatitude <= north; ++at) {
            const Spot& s = spots_[*at];
            const EarthPosition p{std::atan2(s.sinLatitude, s.cosLatitude) / kRadian,
                                  s.longitude / kRadian};
            if (DistanceKm({latitude, longitude}, p) <= km)
                found.push_back(*at);
        }
        Deliver(found, out);
    }

    void FindOfAtLeast(std::uint32_t population, std::vector<GazetteerCity>* out) const {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].population >= population)
                found.push_back(i);
        Deliver(found, out);
    }

  private:
    struct NameKey {
        std::uint32_t hash;
        std::size_t entry;
        bool operator<(const NameKey& o) const {
            return hash != o.hash ? hash < o.hash : entry < o.entry;
        }
    };

    // The cities of the entries `found`, most populous first and in the
    // library's order where as populous.
    void Deliver(std::vector<std::size_t>& found, std::vector<GazetteerCity>* out) const {
        std::sort(found.begin(), found.end(), [this](std::size_t a, std::size_t b) {
            const Entry &x = entries_[a], &y = entries_[b];
            return x.population != y.population ? x.population > y.population : x.index < y.index;
        });
        for (const std::size_t e : found)
            out->push_back(CityAt(entries_[e].index));
    }

    // Each city under the hash of each of its names, made at the first lookup
    // by whole name.
    void IndexNames() {
        byName_.reserve(entries_.size() + entries_.size() / 8);
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const char* english = keys_.data() + entries_[i].key;
            const std::size_t length = std::strlen(english);
            byName_.push_back({NameHash(std::string_view(english, length)), i});
            if (const char* local = english + length + 1; *local)
                byName_.push_back({NameHash(local), i});
        }
        std::sort(byName_.begin(), byName_.end());
    }

    void Add(std::int32_t index, std::uint32_t population, std::string_view english,
             std::string_view local) {
        entries_.push_back({static_cast<std::uint32_t>(keys_.size()), population, index});
        AppendSearchFoldedUtf8(english, keys_);
        keys_.push_back('\0');
        if (english != local)
            AppendSearchFoldedUtf8(local, keys_);
        keys_.push_back('\0');
    }

    // Whether `name` or one of its words begins with `prefix`.
    static bool Begins(std::string_view name, std::string_view prefix) {
        if (name.size() < prefix.size())
            return false;
        // Only where the prefix's first byte stands can it begin: most names have
        // it nowhere.
        const char first = prefix.front();
        for (std::size_t at = name.find(first);
             at != std::string_view::npos && at + prefix.size() <= name.size();
             at = name.find(first, at + 1)) {
            if ((at == 0 || IsWordStart(name, at)) && name.compare(at, prefix.size(), prefix) == 0)
                return true;
        }
        return false;
    }

    static bool IsWordStart(std::string_view name, std::size_t at) {
        const unsigned char before = static_cast<unsigned char>(name[at - 1]);
        const unsigned char here = static_cast<unsigned char>(name[at]);
        if ((here & 0xC0) == 0x80)
            return false; // inside a character
        return before < 0x80 && !std::isalnum(before);
    }

    GazetteerCity CityAt(std::int32_t index) const {
        return cities_.City(static_cast<std::size_t>(index));
    }

    CityTable cities_;
    std::vector<Entry> entries_;
    std::vector<Spot> spots_; // one per entry
    std::string keys_;
    std::vector<NameKey> byName_;           // by hash, made at the first FindNamed
    std::vector<std::uint32_t> byLatitude_; // entries by latitude, made at the first FindNear
};

std::string libraryFile = kSystemLibrary;
std::chrono::milliseconds timeLimit = kTimeLimit;
bool tried = false;
Result loaded;
std::unique_ptr<Gazetteer> gazetteer;

Gazetteer* Open() {
    if (tried)
        return gazetteer.get();
    tried = true;
    // Each part is indexed while the reading goes on.
    auto g = std::make_unique<Gazetteer>();
    loaded = ReadGeonamesCitiesApart(
        libraryFile.c_str(), timeLimit, g->Cities(),
        [&g](std::size_t first, std::size_t listed) { g->Index(first, listed); });
    if (!loaded.HasError())
        gazetteer = std::move(g);
    return gazetteer.get();
}

// `query` folded, or nullopt when no name can begin with it.
std::optional<std::string> FoldedQuery(std::string_view query) {
    if (query.empty() || query.size() > kLongestQuery)
        return std::nullopt;
    std::size_t position = 0;
    while (position < query.size()) {
        const char32_t c = NextUtf8Character(query, position);
        if (c == 0xFFFD || c < 0x20 || (c >= 0x7F && c < 0xA0))
            return std::nullopt;
    }
    std::string folded;
    SearchFoldUtf8(query, folded);
    return folded;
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
    if (std::optional<std::string> folded = FoldedQuery(query); folded && limit > 0)
        g->Find(*folded, limit, &cities);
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

ResultOf<std::vector<GazetteerCity>> FindCitiesNamed(std::string_view name) {
    Gazetteer* g = Open();
    if (!g)
        return loaded;
    std::vector<GazetteerCity> cities;
    if (std::optional<std::string> folded = FoldedQuery(name))
        g->FindNamed(*folded, &cities);
    return cities;
}

ResultOf<std::vector<GazetteerCity>> FindCitiesNear(double latitude, double longitude, double km) {
    Gazetteer* g = Open();
    if (!g)
        return loaded;
    std::vector<GazetteerCity> cities;
    g->FindNear(latitude, longitude, km, &cities);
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

void SetGazetteerTimeLimit(std::chrono::milliseconds limit) {
    timeLimit = limit;
}

void SetGazetteerLibrary(const char* library) {
    libraryFile = library ? library : kSystemLibrary;
    tried = false;
    loaded = Result::Done();
    gazetteer.reset();
}
