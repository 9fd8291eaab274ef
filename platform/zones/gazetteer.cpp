#include "platform/zones/gazetteer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/core/cp1252.h"
#include "platform/core/search_fold.h"
#include "platform/zones/geonames_library.h"
#include "platform/zones/geonames_record.h"

namespace {

constexpr const char* kSystemLibrary = "libgeonames.so.0";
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

constexpr double kRadian = 3.14159265358979323846 / 180;

Spot SpotOf(double latitude, double longitude) {
    return {static_cast<float>(std::sin(latitude * kRadian)),
            static_cast<float>(std::cos(latitude * kRadian)),
            static_cast<float>(longitude * kRadian)};
}

class Gazetteer {
  public:
    Gazetteer(const GeonamesLibrary& l, bool translating) : lib_(l), translating_(translating) {}

    Result Build(const char* file) {
        const int count = lib_.countCities();
        if (count <= 0)
            return Result::Failed(0, std::string("Cannot load ") + file + ": it holds no cities");
        entries_.reserve(static_cast<std::size_t>(count));
        spots_.reserve(static_cast<std::size_t>(count));
        keys_.reserve(static_cast<std::size_t>(count) * 24);
        const bool records = RecordsAgree(count);
        for (int i = 0; i < count; ++i) {
            GeonamesCity* city = lib_.getCity(i);
            if (!city)
                continue;
            const std::optional<GeonamesRecord> r =
                records ? ReadLibraryRecord(lib_, city) : std::nullopt;
            if (r) {
                Add(i, r->population, r->name, LocalName(r->id.data()));
                spots_.push_back(SpotOf(r->latitude, r->longitude));
            } else {
                Add(i, lib_.population(city), EnglishName(city),
                    translating_ ? Text(lib_.name(city)) : nullptr);
                spots_.push_back(SpotOf(lib_.latitude(city), lib_.longitude(city)));
            }
            lib_.freeCity(city);
        }
        if (entries_.empty())
            return Result::Failed(0, std::string("Cannot load ") + file + ": it holds no cities");
        return Result::Done();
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

  private:
    static const char* Text(const char* text) { return text ? text : ""; }

    void Add(int index, std::uint32_t population, std::string_view english, const char* local) {
        entries_.push_back({static_cast<std::uint32_t>(keys_.size()), population, index});
        AppendSearchFoldedUtf8(english, keys_);
        keys_.push_back('\0');
        if (local && english != local)
            AppendSearchFoldedUtf8(local, keys_);
        keys_.push_back('\0');
    }

    // The locale's name of the city with this id, or nullptr without one.
    const char* LocalName(const char* id) const {
        return translating_ ? CatalogCityName(id) : nullptr;
    }

    // Whether the records read say what the library's accessors say, tried on
    // the first, middle and last city: a library whose records mean something
    // else under the same type is indexed through its accessors, at some ten
    // times the cost. The suite compares every record (gazetteer_check.h).
    bool RecordsAgree(int count) const {
        for (int i : {0, count / 2, count - 1}) {
            GeonamesCity* city = lib_.getCity(i);
            if (!city)
                return false;
            const std::optional<GeonamesRecord> r = ReadLibraryRecord(lib_, city);
            const bool agrees = !r || RecordAgrees(lib_, city, *r, translating_);
            lib_.freeCity(city);
            if (!agrees)
                return false;
        }
        return true;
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

    // The English name; a city of another layout has only the names the library
    // gives.
    const char* EnglishName(GeonamesCity* city) const {
        const char* name = RecordText(lib_, city, 1);
        return *name ? name : Text(lib_.name(city));
    }

    GazetteerCity CityAt(int index) const {
        GazetteerCity c;
        GeonamesCity* city = lib_.getCity(index);
        if (!city)
            return c;
        c.name = Text(lib_.name(city));
        c.state = Text(lib_.state(city));
        c.country = Text(lib_.country(city));
        c.countryCode = Text(lib_.countryCode(city));
        c.zone = Text(lib_.zone(city));
        c.latitude = lib_.latitude(city);
        c.longitude = lib_.longitude(city);
        c.population = lib_.population(city);
        c.englishName = c.name;
        c.englishState = c.state;
        c.englishCountry = c.country;
        if (IsCityRecord(lib_, city)) {
            c.englishName = RecordText(lib_, city, 1);
            c.englishState = RecordText(lib_, city, 3);
            c.englishCountry = RecordText(lib_, city, 5);
        }
        lib_.freeCity(city);
        return c;
    }

    GeonamesLibrary lib_;
    // Whether the catalogs give names in another language than English.
    bool translating_;
    std::vector<Entry> entries_;
    std::vector<Spot> spots_; // one per entry
    std::string keys_;
};

std::string libraryFile = kSystemLibrary;
bool tried = false;
Result loaded;
std::unique_ptr<Gazetteer> gazetteer;

Gazetteer* Open() {
    if (tried)
        return gazetteer.get();
    tried = true;
    PrepareGeonamesCatalogs();
    ResultOf<GeonamesLibrary> lib = LoadGeonamesLibrary(libraryFile.c_str());
    if (lib.HasError()) {
        loaded = lib.result();
        return nullptr;
    }
    // Without a catalog for the locale's language every name is the English one
    // and none need be looked up twice.
    auto g = std::make_unique<Gazetteer>(lib.value(), GeonamesCatalogsTranslate());
    loaded = g->Build(libraryFile.c_str());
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

void SetGazetteerLibrary(const char* library) {
    libraryFile = library ? library : kSystemLibrary;
    tried = false;
    loaded = Result::Done();
    gazetteer.reset();
}
