#pragma once
// The one rule by which every door that adds a place names it (the zone update,
// Find City, the first start's places):
//
// - the name is the city's own name when it is the most populous place of that
//   name in the gazetteer ("London", "Moscow"), else the name and what tells it
//   apart, as the built-in rows do: the state for the United States and
//   Canada, as the rows abbreviate them ("Springfield, IL", "London, ON"), for
//   Australia the state's abbreviation ("Perth, WA"), for the United Kingdom
//   its country ("Perth, Scotland"), elsewhere the country ("Valencia,
//   Venezuela");
// - the region is the country in its common name ("United Kingdom", "North
//   Korea"); for the United States, Canada and Australia the state or province
//   ("New York", "Ontario"); never a comment of the zone tables;
// - the code is the country's dialling code (dialling_codes.h).
//
// Texts are the locale's where code page 1252 holds them, else the English
// ones transliterated ("Chisinau", "Hue"); never a '?'. Name and region are cut
// to their areas, and the region so far that name and region fit the search
// field together where the place allows.

#include <string>
#include <string_view>
#include <vector>

#include "platform/zones/gazetteer.h"
#include "platform/zones/zone_source.h"

// The characters of the search field (the clock window's edit limit).
inline constexpr std::size_t kSearchFieldCharacters = 39;

struct PlaceName {
    std::string name;            // code page 1252, at most 50 characters
    std::string region;          // code page 1252, at most 40
    std::string code;            // the dialling code, kNoDiallingCode where none applies
    bool transliterated = false; // a character had to be replaced to fit code page 1252
    bool shortened = false;      // a text had to be cut
};

// The names `city` may take, the rule's first: its own name or its name with
// what tells it apart, then the longer forms for a list where another place
// has that name already ("Springfield, IL" -> "Springfield, Illinois, United
// States"). `sameName` are the gazetteer's cities of its name, most populous
// first (FindCitiesNamed); the one-argument form looks them up.
std::vector<PlaceName> NamesOfCity(const GazetteerCity& city,
                                   const std::vector<GazetteerCity>& sameName);
std::vector<PlaceName> NamesOfCity(const GazetteerCity& city);

// The names of a zone's place that the gazetteer lacks (an Antarctic station, an
// island's town): the zone's city ("Lord Howe", "Dumont d'Urville") in its
// country, the first; then with its country where the gazetteer has a more
// populous place of that name.
std::vector<PlaceName> NamesOfZonePlace(const ZoneEntry& zone, const ZoneSource& zones);

// The country's common name in English (UTF-8): the gazetteer's way ("United
// Kingdom", "North Korea", "Ivory Coast") where the zone data's differs, else
// the zone data's; the code itself when neither knows it.
std::string CountryCommonName(std::string_view code, const ZoneSource* zones);

// How the built-in rows abbreviate a state or province of the United States,
// Canada or Australia (its gazetteer's English name): "NY", "ON", "DC", "WA";
// nullptr for another.
const char* StateAbbreviation(std::string_view country, std::string_view englishState);
