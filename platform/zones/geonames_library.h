#pragma once
// libgeonames as the gazetteer uses it: loaded with dlopen at first use, its
// entry points and the GLib functions that read its records, found by name in
// the library and the GLib it brings along; its message catalogs, which give a
// city's name in other languages by the city's id; and what the library says of
// one city beside what its record says. Private to platform/zones: the library's
// headers are on no other folder's include path.

#include <optional>
#include <string>
#include <string_view>

#include <geonames.h>

#include "platform/core/result.h"
#include "platform/zones/geonames_record.h"

struct GeonamesLibrary {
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

// The library in `file` (a name or a path, as dlopen takes it), kept loaded to
// the end of the process (GLib cannot be unloaded). A failure names the file and
// says why: "Cannot load libgeonames.so.0: cannot open shared object file: No
// such file or directory", "Cannot load libc.so.6: it has no geonames_get_city".
// The error number is the file's where a path cannot be opened (ENOENT,
// EACCES); the dynamic loader keeps its own to itself, so other failures have 0.
ResultOf<GeonamesLibrary> LoadGeonamesLibrary(const char* file);

// Whether `city` is of the record type the reader knows.
bool IsCityRecord(const GeonamesLibrary& lib, GeonamesCity* city);

// The record of `city`, read from the bytes GLib holds for it; nothing when the
// city is not of the record type or its record is damaged.
std::optional<GeonamesRecord> ReadLibraryRecord(const GeonamesLibrary& lib, GeonamesCity* city);
// The same for a city known to be of the record type (the cities of one list
// are of the list's one type), without asking GLib its type again.
std::optional<GeonamesRecord> ReadRecordBytes(const GeonamesLibrary& lib, GeonamesCity* city);

// Text field `index` of `city`'s record as GLib reads it (1 the English name, 3
// the state, 5 the country); "" where the city is not of the record type.
const char* RecordText(const GeonamesLibrary& lib, GeonamesCity* city, int index);

// The libraries' message catalogs of the names, their domain.
inline constexpr const char* kGeonamesTextDomain = "geonames";
// The directory the C library finds the catalogs under (<language>/LC_MESSAGES/
// geonames.mo): the one bound for the domain, else the system's.
std::string GeonamesCatalogDirectory();

// The catalogs follow the language of the locale's messages. The C library reads
// LC_MESSAGES, which a program that never set its locale leaves at "C" (a window
// toolkit has set it already): this sets it from the environment then, and asks
// for the texts in UTF-8 whatever the locale's character type.
void PrepareGeonamesCatalogs();
// Whether the catalogs give names in a language other than English: a catalog
// for the locale's language has a header.
bool GeonamesCatalogsTranslate();
// The catalogs' text for `key` (a C string), or nullptr where they have none:
// the library's keys are a city's id, a country's code, and a state's country
// and admin codes (GeonamesStateKey).
const char* CatalogText(const char* key);
// The locale's name of the city with this id, or nullptr where the catalogs
// have none.
inline const char* CatalogCityName(const char* id) {
    return CatalogText(id);
}
// The catalogs' key of a state: "DE.02".
std::string GeonamesStateKey(std::string_view countryCode, std::string_view adminCode);

// Whether `record`, read from `city`'s bytes, says what the library says of the
// city: its accessors for the population, position, zone and country code, and
// for the name, state and country as the gazetteer gives them (the catalogs'
// text where `translating` and they have one, else the English one); GLib's
// reading of the record for the
// id, admin code, English state and country, which no accessor gives. Where
// not, `difference` (when given) names the first field that differs and both
// values.
bool RecordAgrees(const GeonamesLibrary& lib, GeonamesCity* city, const GeonamesRecord& record,
                  bool translating, std::string* difference = nullptr);
