#include "platform/zones/gazetteer.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstring>
#include <dlfcn.h>
#include <libintl.h>
#include <memory>
#include <optional>

#include <geonames.h>

#include "platform/core/cp1252.h"
#include "platform/core/search_fold.h"

namespace {

constexpr const char* kSystemLibrary = "libgeonames.so.0";
// The libraries' message catalogs for the names.
constexpr const char* kTextDomain = "geonames";
// The record layout of a city: id, name, admin code, state, country code,
// country, zone, population, latitude, longitude.
constexpr const char* kCityType = "(sssssssudd)";
// Longer than any name of the list: such a query can begin none of them.
constexpr std::size_t kLongestQuery = 200;

// The library's entry points, looked up by name in the library and the GLib it
// brings along.
struct Library {
    decltype(&geonames_get_n_cities) countCities = nullptr;
    decltype(&geonames_get_city) getCity = nullptr;
    decltype(&geonames_city_free) freeCity = nullptr;
    decltype(&geonames_city_get_name) name = nullptr;
    decltype(&geonames_city_get_state) state = nullptr;
    decltype(&geonames_city_get_country) country = nullptr;
    decltype(&geonames_city_get_country_code) countryCode = nullptr;
    decltype(&geonames_city_get_timezone) zone = nullptr;
    decltype(&geonames_city_get_latitude) latitude = nullptr;
    decltype(&geonames_city_get_longitude) longitude = nullptr;
    decltype(&geonames_city_get_population) population = nullptr;
    decltype(&g_variant_get_type_string) typeString = nullptr;
    decltype(&g_variant_get_child) getChild = nullptr;
    decltype(&g_variant_get_data) data = nullptr;
    decltype(&g_variant_get_size) size = nullptr;
};

template <typename F> bool Resolve(void* handle, const char* symbol, F& f) {
    f = reinterpret_cast<F>(dlsym(handle, symbol));
    return f != nullptr;
}

std::optional<Library> Load(const char* file) {
    // Kept loaded to the end: GLib cannot be unloaded.
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return std::nullopt;
    Library l;
    const bool all = Resolve(handle, "geonames_get_n_cities", l.countCities) &&
                     Resolve(handle, "geonames_get_city", l.getCity) &&
                     Resolve(handle, "geonames_city_free", l.freeCity) &&
                     Resolve(handle, "geonames_city_get_name", l.name) &&
                     Resolve(handle, "geonames_city_get_state", l.state) &&
                     Resolve(handle, "geonames_city_get_country", l.country) &&
                     Resolve(handle, "geonames_city_get_country_code", l.countryCode) &&
                     Resolve(handle, "geonames_city_get_timezone", l.zone) &&
                     Resolve(handle, "geonames_city_get_latitude", l.latitude) &&
                     Resolve(handle, "geonames_city_get_longitude", l.longitude) &&
                     Resolve(handle, "geonames_city_get_population", l.population) &&
                     Resolve(handle, "g_variant_get_type_string", l.typeString) &&
                     Resolve(handle, "g_variant_get_child", l.getChild) &&
                     Resolve(handle, "g_variant_get_data", l.data) &&
                     Resolve(handle, "g_variant_get_size", l.size);
    if (!all)
        return std::nullopt;
    return l;
}

const char* Text(const char* text) {
    return text ? text : "";
}

// What one city is found by: its folded names, English then the locale's, each
// ended by a NUL, in one arena.
struct Entry {
    std::uint32_t key;
    std::uint32_t population;
    std::int32_t index;
};

class Gazetteer {
  public:
    explicit Gazetteer(const Library& l) : lib_(l) {}

    bool Build() {
        const int count = lib_.countCities();
        if (count <= 0)
            return false;
        entries_.reserve(static_cast<std::size_t>(count));
        keys_.reserve(static_cast<std::size_t>(count) * 24);
        if (!BuildFromRecords(count)) {
            entries_.clear();
            keys_.clear();
            BuildThroughAccessors(count);
        }
        return !entries_.empty();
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

    // Whether the catalogs give names in another language than English.
    bool translating_ = false;

  private:
    void Add(int index, std::uint32_t population, const char* english, const char* local) {
        entries_.push_back({static_cast<std::uint32_t>(keys_.size()), population, index});
        AppendSearchFoldedUtf8(english, keys_);
        keys_.push_back('\0');
        if (local && std::strcmp(local, english) != 0)
            AppendSearchFoldedUtf8(local, keys_);
        keys_.push_back('\0');
    }

    // The locale's name of the city with this id, or nullptr without a catalog.
    const char* LocalName(const char* id) const {
        if (!translating_)
            return nullptr;
        const char* local = dgettext(kTextDomain, id);
        return local == id || std::strcmp(local, id) == 0 ? nullptr : local;
    }

    // Every city through the library's accessors: some 24,000 values made and
    // freed for each field read.
    void BuildThroughAccessors(int count) {
        for (int i = 0; i < count; ++i) {
            GeonamesCity* city = lib_.getCity(i);
            if (!city)
                continue;
            const char* english = EnglishName(city);
            Add(i, lib_.population(city), english, translating_ ? Text(lib_.name(city)) : nullptr);
            lib_.freeCity(city);
        }
    }

    // Every city read straight from the records of the library's city array, in
    // GVariant's serialised form (an array of (sssssssudd) records, each record's
    // framing offsets at its end, the array's after its last record): a tenth of
    // the time of the accessors. False, and nothing to be trusted, when the
    // records are not laid out so; the cities read are checked against the
    // accessors.
    bool BuildFromRecords(int count) {
        GeonamesCity* first = lib_.getCity(0);
        GeonamesCity* last = lib_.getCity(count - 1);
        bool ok = first && last && std::strcmp(lib_.typeString(first), kCityType) == 0;
        const auto* start = ok ? static_cast<const unsigned char*>(lib_.data(first)) : nullptr;
        const auto* lastData = ok ? static_cast<const unsigned char*>(lib_.data(last)) : nullptr;
        const std::size_t firstSize = ok ? lib_.size(first) : 0;
        const std::size_t lastSize = ok ? lib_.size(last) : 0;
        if (first)
            lib_.freeCity(first);
        if (last)
            lib_.freeCity(last);
        // The records stay where they are: the library keeps its array to the end.
        if (!ok || !start || !lastData || lastData < start)
            return false;
        const std::size_t body = static_cast<std::size_t>(lastData - start) + lastSize;
        const std::size_t n = static_cast<std::size_t>(count);
        std::size_t width = 0;
        for (std::size_t w : {1u, 2u, 4u, 8u})
            if (!width && OffsetWidth(body + w * n) == w)
                width = w;
        if (!width)
            return false;
        const unsigned char* table = start + body;
        if (Offset(table, width) != firstSize || Offset(table + (n - 1) * width, width) != body)
            return false;
        std::size_t begin = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t end = Offset(table + i * width, width);
            Record r;
            if (end < begin || end > body || !ReadRecord(start + begin, end - begin, &r))
                return false;
            Add(static_cast<int>(i), r.population, r.name, LocalName(r.id));
            begin = (end + 7) & ~std::size_t{7}; // records of doubles align to 8
        }
        return Agrees(0) && Agrees(count / 2) && Agrees(count - 1);
    }

    struct Record {
        const char* id;
        const char* name;
        std::uint32_t population;
    };

    // The width of the framing offsets of a container of `size` bytes.
    static std::size_t OffsetWidth(std::size_t size) {
        return size <= 0xFF ? 1 : size <= 0xFFFF ? 2 : size <= 0xFFFFFFFF ? 4 : 8;
    }

    static std::size_t Offset(const unsigned char* at, std::size_t width) {
        std::size_t value = 0;
        for (std::size_t b = 0; b < width; ++b)
            value |= static_cast<std::size_t>(at[b]) << (8 * b);
        return value;
    }

    // One (sssssssudd) record: the end offsets of its seven strings, last first,
    // close it; the population follows the seventh string at a 4-byte boundary.
    static bool ReadRecord(const unsigned char* record, std::size_t size, Record* out) {
        const std::size_t width = OffsetWidth(size);
        if (size < 7 * width)
            return false;
        const std::size_t idEnd = Offset(record + size - width, width);
        const std::size_t nameEnd = Offset(record + size - 2 * width, width);
        const std::size_t stringsEnd = Offset(record + size - 7 * width, width);
        const std::size_t population = (stringsEnd + 3) & ~std::size_t{3};
        if (idEnd == 0 || nameEnd <= idEnd || population + 4 > size - 7 * width ||
            record[idEnd - 1] != '\0' || record[nameEnd - 1] != '\0')
            return false;
        out->id = reinterpret_cast<const char*>(record);
        out->name = reinterpret_cast<const char*>(record + idEnd);
        std::memcpy(&out->population, record + population, sizeof out->population);
        return true;
    }

    // Whether the index's entry `i` says what the accessors say of its city.
    bool Agrees(int i) const {
        const Entry& e = entries_[static_cast<std::size_t>(i)];
        GeonamesCity* city = lib_.getCity(e.index);
        if (!city)
            return false;
        std::string folded;
        SearchFoldUtf8(EnglishName(city), folded);
        const bool same = lib_.population(city) == e.population && folded == keys_.data() + e.key;
        lib_.freeCity(city);
        return same;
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

    const char* EnglishName(GeonamesCity* city) const {
        if (std::strcmp(lib_.typeString(city), kCityType) != 0)
            return Text(lib_.name(city)); // another layout: the names the library gives
        const char* name = nullptr;
        lib_.getChild(city, 1, "&s", &name);
        return Text(name);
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
        if (std::strcmp(lib_.typeString(city), kCityType) == 0) {
            const char* name = nullptr;
            const char* state = nullptr;
            const char* country = nullptr;
            lib_.getChild(city, 1, "&s", &name);
            lib_.getChild(city, 3, "&s", &state);
            lib_.getChild(city, 5, "&s", &country);
            c.englishName = Text(name);
            c.englishState = Text(state);
            c.englishCountry = Text(country);
        }
        lib_.freeCity(city);
        return c;
    }

    Library lib_;
    std::vector<Entry> entries_;
    std::string keys_;
};

const char* libraryFile = kSystemLibrary;
bool tried = false;
std::unique_ptr<Gazetteer> gazetteer;

// The names follow the language of the locale's messages. The C library's
// catalogs read LC_MESSAGES, which a program that never set its locale leaves at
// "C" (the window's toolkit has set it already); their texts come as UTF-8
// whatever the character type of the locale.
void PrepareCatalogs() {
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (!messages || std::strcmp(messages, "C") == 0)
        std::setlocale(LC_MESSAGES, "");
    bind_textdomain_codeset(kTextDomain, "UTF-8");
}

Gazetteer* Open() {
    if (tried)
        return gazetteer.get();
    tried = true;
    PrepareCatalogs();
    std::optional<Library> lib = Load(libraryFile);
    if (!lib)
        return nullptr;
    auto g = std::make_unique<Gazetteer>(*lib);
    // A catalog for the locale's language has a header; without one every name
    // is the English one and none need be looked up twice.
    const char* header = dgettext(kTextDomain, "");
    g->translating_ = header && *header;
    if (g->Build())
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

bool GazetteerInstalled() {
    return Open() != nullptr;
}

bool FindCities(std::string_view query, std::size_t limit, std::vector<GazetteerCity>* out) {
    out->clear();
    Gazetteer* g = Open();
    if (!g)
        return false;
    if (std::optional<std::string> folded = FoldedQuery(query); folded && limit > 0)
        g->Find(*folded, limit, out);
    return true;
}

void SetGazetteerLibrary(const char* library) {
    libraryFile = library ? library : kSystemLibrary;
    tried = false;
    gazetteer.reset();
}
