#pragma once
// The world's cities of 15,000 people or more: the gazetteer of the system's
// libgeonames (Debian: libgeonames0), with each city's state, country, zone,
// position and population, and names in the language of the locale's messages
// (LANGUAGE, LC_MESSAGES, LANG) where its catalogs have them.
//
// The library is loaded when a city is first asked for, so that a program that
// never searches pays nothing for it; a system without it answers that the city
// list is not installed, and everything else works without it.
//
// Single-threaded: the window's thread, or the terminal program's only one.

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
    std::string name;    // in the locale's language where known ("München"), else English
    std::string state;   // state or province the same way; empty where there is none
    std::string country; // the same way ("Deutschland")
    std::string englishName, englishState, englishCountry; // "Munich", "Bavaria", "Germany"
    std::string countryCode;                               // ISO 3166 alpha-2: "DE"
    std::string zone;                                      // "Europe/Berlin"
    double latitude = 0, longitude = 0;                    // degrees, north and east positive
    std::uint32_t population = 0;
};

// Loads the city list at the first call; later calls answer at once. Done, or
// why there is no city list: the library's load failure, which names the file
// (geonames_library.h), or "Cannot load libgeonames.so.0: it holds no cities".
Result LoadGazetteer();

// The cities whose name, in English or in the locale's language, or a word of it
// begins with `query` (UTF-8), folded as typed searches fold (search_fold.h),
// most populous first and in the library's order where as populous, at most
// `limit`. An empty query finds nothing; a query longer than any name, or holding
// control characters or bytes that are not UTF-8, finds nothing either. The
// load's failure when the city list is not installed.
ResultOf<std::vector<GazetteerCity>> FindCities(std::string_view query, std::size_t limit);

// The smallest city the gazetteer's own list holds.
inline constexpr std::uint32_t kGazetteerCitySize = 15000;

// The city of `minimumPopulation` people or more nearest `where` (along the
// Earth's surface); nothing when no city is that populous. The load's failure
// when the city list is not installed.
ResultOf<std::optional<GazetteerCity>>
NearestCity(EarthPosition where, std::uint32_t minimumPopulation = kGazetteerCitySize);

// Test seam: load the gazetteer from `library` (a file name or path, as dlopen
// takes it) at the next use; nullptr goes back to the system's libgeonames.
void SetGazetteerLibrary(const char* library);
