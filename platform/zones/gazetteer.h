#pragma once
// The world's cities of 15,000 people or more: the gazetteer of the system's
// libgeonames (Debian: libgeonames0), with each city's state, country, zone,
// position and population, and names in the language of the locale's messages
// (LANGUAGE, LC_MESSAGES, LANG) where its catalogs have them. Every name of its
// catalogs finds a city, whatever the language ("Peking", "Wien", "Bombay");
// the zones' own places that it lacks are among its cities (Singapore,
// Gibraltar: zone.tab's place, no population, no state), and every city
// follows its zone as the system's zone data names it (city_index.h).
//
// The library is read when a city is first asked for, so that a program that
// never searches pays nothing for it, and in a process of its own
// (geonames_child.h), so that a damaged library or catalog cannot end this one;
// the catalogs' names in every language are read by a reader of the program's
// own (compiled_catalog.h), which refuses a damaged catalog. A system without
// the library answers that the city list is not installed, one whose library
// or catalogs are damaged that the list is damaged; everything else works
// without it.
//
// Called from one thread: the window's, or the terminal program's only one. The
// first use reads the catalogs on a few threads of its own, ended before it
// returns, and keeps their names in the user's cache directory
// (catalog_cache.h), and the library's list beside them (city_list_cache.h),
// from which a later run takes it without reading the library.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/result.h"
#include "platform/core/translation.h"
#include "platform/zones/earth_position.h"

// The credit the data's licence asks for wherever its cities are shown (English,
// marked for translation: shown in the user's language).
inline constexpr const char* kCityDataCredit =
    TranslatableText("City data: GeoNames (geonames.org), CC BY 4.0");

// One city, its texts in UTF-8.
struct GazetteerCity {
    std::uint32_t id = 0; // GeoNames id (2867714 for Munich); 0 where the library gives none
    std::string name;     // in the locale's language where known ("München"), else English
    std::string state;    // state or province the same way; empty where there is none
    std::string country;  // the same way ("Deutschland")
    std::string englishName, englishState, englishCountry; // "Munich", "Bavaria", "Germany"
    std::string countryCode;                               // ISO 3166 alpha-2: "DE"
    std::string zone;                                      // "Europe/Berlin"
    double latitude = 0, longitude = 0;                    // degrees, north and east positive
    std::uint32_t population = 0;
    bool exact = false; // the query is a whole name of the city (FindCities)
};

// The Code() of a load failure where the library or its catalogs are damaged:
// their reading faulted, aborted or never ended. Every other failure means that
// the list is not installed.
inline constexpr int kCityListDamaged = 1;

// Loads the city list at the first call; later calls answer at once. Done, or
// why there is no city list: the library's load failure, which names the file
// (geonames_library.h), "Cannot load libgeonames.so.0: it holds no cities", or
// a damaged library or catalog (kCityListDamaged, geonames_child.h).
Result LoadGazetteer();

// The cities one of whose names, in any language, or a word of it begins with
// `query` (UTF-8) as city_names.h reads names ("st johns" begins "St. John's"),
// those it names whole first ("Bern" before "Bernal"), then the most populous,
// then in the library's order; each part after a comma narrows them by state or
// country ("London, Canada"). At most `limit`. An empty query finds nothing; a
// query longer than any name, or holding control characters or bytes that are
// not UTF-8, finds nothing either. The load's failure when the city list is not
// installed or is damaged.
ResultOf<std::vector<GazetteerCity>> FindCities(std::string_view query, std::size_t limit);

// The smallest city the gazetteer's own list holds.
inline constexpr std::uint32_t kGazetteerCitySize = 15000;

// The city of the gazetteer's own list of `minimumPopulation` people or more
// nearest `where` (along the Earth's surface); nothing when no city is that
// populous. The load's failure when the city list is not installed or is
// damaged.
ResultOf<std::optional<GazetteerCity>>
NearestCity(EarthPosition where, std::uint32_t minimumPopulation = kGazetteerCitySize);

// What the loaded city list holds, and what the zone data changed of it; all
// 0 before a load or without the list.
struct GazetteerFacts {
    int cities = 0;     // of the library
    int zoneCities = 0; // zones' own places that it lacks, added
    int names = 0;      // names that find a city, every language
    int catalogs = 0, refusedCatalogs = 0;
    // Cities that follow another zone than the library's: the zone named after
    // them, the target of the library's zone (a link), the nearest of their
    // country's zones (the library's is not in the zone data).
    int namedAfter = 0, linked = 0, nearest = 0;
    double loadMs = 0; // the first use: the library's list, the catalogs, the index
};
GazetteerFacts LoadedGazetteerFacts();

// The cities of the gazetteer's own list whose whole name, in English or in
// the locale's language, is `name` as city_names.h reads names ("sao paulo"
// finds São Paulo, "St Johns" St. John's), most populous first and in the
// library's order where as populous.
ResultOf<std::vector<GazetteerCity>> FindCitiesNamed(std::string_view name);

// The cities of the gazetteer's own list within `km` kilometres of the point
// (degrees north and east), most populous first.
ResultOf<std::vector<GazetteerCity>> FindCitiesNear(double latitude, double longitude, double km);

// The cities of the gazetteer's own list of at least `population` people, most
// populous first.
ResultOf<std::vector<GazetteerCity>> FindCitiesOfAtLeast(std::uint32_t population);

// Test seam: load the gazetteer from `library` (a file name or path, as dlopen
// takes it) at the next use; nullptr goes back to the system's libgeonames.
void SetGazetteerLibrary(const char* library);
// Test seam: how long a load waits for the library's reading before it counts
// the library as damaged (5 s unless set); from the next load on.
void SetGazetteerTimeLimit(std::chrono::milliseconds limit);
