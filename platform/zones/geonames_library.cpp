/*
 * Opens the library with dlopen, fills a table of function pointers by symbol name, and has the
 * city helpers work through that table. A city's data is reached by two routes, its raw bytes
 * given to the record parser and the library's own calls, and RecordAgrees holds one against the
 * other. The catalog helpers depend on process-wide state, the locale and the gettext domain, so
 * PrepareGeonamesCatalogs has to run before texts are looked up.
 */
#include "platform/zones/geonames_library.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <libintl.h>
#include <span>
#include <unistd.h>

namespace {

constexpr const char* kTextDomain = kGeonamesTextDomain;

template <typename F> bool Resolve(void* handle, const char* symbol, F& f) {
    f = reinterpret_cast<F>(dlsym(handle, symbol));
    return f != nullptr;
}

const char* Text(const char* text) {
    return text ? text : "";
}

std::string Shown(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}
std::string Shown(std::uint32_t n) {
    return std::to_string(n);
}
std::string Shown(double degrees) {
    char text[32];
    // Seventeen significant digits tell any two doubles apart, so a difference in the last bit
    // shows: 0.1 prints as 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", degrees);
    return text;
}

// Degrees agree to the bit.
bool Equal(double a, double b) {
    // Comparing bytes makes 0.0 and -0.0 differ, and a NaN equal to one with the same bits.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
// Doubles take the overload above, as a plain function wins over an equally good template.
template <typename T> bool Equal(const T& a, const T& b) {
    return a == b;
}

// Whether the two are the same; where not, `difference` says "<field> <ours>,
// the library <theirs>".
template <typename T>
bool Same(const char* field, const T& ours, const T& theirs, std::string* difference) {
    if (Equal(ours, theirs))
        return true;
    if (difference)
        *difference = std::string(field) + " " + Shown(ours) + ", the library " + Shown(theirs);
    return false;
}

} // namespace

ResultOf<GeonamesLibrary> LoadGeonamesLibrary(const char* file) {
    const std::string name = file;
    // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL
    // keeps the library's symbols from libraries loaded later.
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        std::string message = why ? why : "cannot be loaded";
        // The loader's message may already start with the file's name, which is then not put in
        // twice.
        if (message.rfind(name, 0) != 0)
            message = name + ": " + message;
        // errno is read only after access has failed, so it belongs to that call; a bare name,
        // which the loader searches for, gives 0.
        const int error =
            name.find('/') != std::string::npos && access(file, R_OK) != 0 ? errno : 0;
        return Result::Failed(error, "Cannot load " + message);
    }
    GeonamesLibrary l;
    const char* missing = nullptr;
    // Once a symbol is missing the later lookups are skipped, so the message names the first one.
    const auto need = [&](const char* symbol, auto& f) {
        if (!missing && !Resolve(handle, symbol, f))
            missing = symbol;
    };
    need("geonames_get_n_cities", l.countCities);
    need("geonames_get_city", l.getCity);
    need("geonames_city_free", l.freeCity);
    need("geonames_city_get_name", l.name);
    need("geonames_city_get_state", l.state);
    need("geonames_city_get_country", l.country);
    need("geonames_city_get_country_code", l.countryCode);
    need("geonames_city_get_timezone", l.zone);
    need("geonames_city_get_latitude", l.latitude);
    need("geonames_city_get_longitude", l.longitude);
    need("geonames_city_get_population", l.population);
    // dlsym on a handle also searches the library's dependencies, which is how GLib's functions
    // are found.
    need("g_variant_get_type_string", l.typeString);
    need("g_variant_get_child", l.getChild);
    need("g_variant_get_data", l.data);
    need("g_variant_get_size", l.size);
    if (missing)
        return Result::Failed(0, "Cannot load " + name + ": it has no " + missing);
    return l;
}

bool IsCityRecord(const GeonamesLibrary& lib, GeonamesCity* city) {
    return std::strcmp(lib.typeString(city), kGeonamesRecordType) == 0;
}

std::optional<GeonamesRecord> ReadLibraryRecord(const GeonamesLibrary& lib, GeonamesCity* city) {
    if (!IsCityRecord(lib, city))
        return std::nullopt;
    return ReadRecordBytes(lib, city);
}

std::optional<GeonamesRecord> ReadRecordBytes(const GeonamesLibrary& lib, GeonamesCity* city) {
    const auto* data = static_cast<const unsigned char*>(lib.data(city));
    const std::size_t size = lib.size(city);
    if (!data && size > 0)
        return std::nullopt;
    // The record's texts point into the city's bytes, so the city must outlive them. Null data of
    // size 0 gets this far and is refused as too short.
    return ReadGeonamesRecord(std::span<const unsigned char>(data, size));
}

const char* RecordText(const GeonamesLibrary& lib, GeonamesCity* city, int index) {
    if (!IsCityRecord(lib, city))
        return "";
    const char* text = nullptr;
    // "&s" borrows the text from the variant without a copy: nothing is to be freed, and `index`
    // must be that of a string field.
    lib.getChild(city, static_cast<gsize>(index), "&s", &text);
    return Text(text);
}

void PrepareGeonamesCatalogs() {
    const char* messages = std::setlocale(LC_MESSAGES, nullptr);
    if (!messages || std::strcmp(messages, "C") == 0)
        std::setlocale(LC_MESSAGES, "");
    bind_textdomain_codeset(kTextDomain, "UTF-8");
}

std::string GeonamesCatalogDirectory() {
    const char* directory = bindtextdomain(kTextDomain, nullptr);
    return directory ? directory : "";
}

bool GeonamesCatalogsTranslate() {
    const char* header = dgettext(kTextDomain, "");
    return header && *header;
}

const char* CatalogText(const char* key) {
    const char* local = dgettext(kTextDomain, key);
    // dgettext returns the key's own pointer when it finds no translation; a translation equal to
    // its key counts as none too.
    return local == key || std::strcmp(local, key) == 0 ? nullptr : local;
}

std::string GeonamesStateKey(std::string_view countryCode, std::string_view adminCode) {
    std::string key(countryCode);
    key += '.';
    key += adminCode;
    return key;
}

bool RecordAgrees(const GeonamesLibrary& lib, GeonamesCity* city, const GeonamesRecord& r,
                  bool translating, std::string* difference) {
    using std::string_view;
    // Passing data() as a C string relies on the NUL that follows each text in the record.
    const char* local = translating ? CatalogCityName(r.id.data()) : nullptr;
    const char* localState =
        translating ? CatalogText(GeonamesStateKey(r.countryCode, r.adminCode).c_str()) : nullptr;
    const char* localCountry = translating ? CatalogText(r.countryCode.data()) : nullptr;
    // The chain stops at the first difference. With a catalog, "München" is held against the
    // library's name and "Munich" against field 1.
    return Same("population", r.population, lib.population(city), difference) &&
           Same("latitude", r.latitude, lib.latitude(city), difference) &&
           Same("longitude", r.longitude, lib.longitude(city), difference) &&
           Same("zone", r.zone, string_view(Text(lib.zone(city))), difference) &&
           Same("country code", r.countryCode, string_view(Text(lib.countryCode(city))),
                difference) &&
           Same("name", local ? string_view(local) : r.name, string_view(Text(lib.name(city))),
                difference) &&
           Same("state", localState ? string_view(localState) : r.state,
                string_view(Text(lib.state(city))), difference) &&
           Same("country", localCountry ? string_view(localCountry) : r.country,
                string_view(Text(lib.country(city))), difference) &&
           Same("id", r.id, string_view(RecordText(lib, city, 0)), difference) &&
           Same("English name", r.name, string_view(RecordText(lib, city, 1)), difference) &&
           Same("admin code", r.adminCode, string_view(RecordText(lib, city, 2)), difference) &&
           Same("English state", r.state, string_view(RecordText(lib, city, 3)), difference) &&
           Same("English country", r.country, string_view(RecordText(lib, city, 5)), difference);
}
