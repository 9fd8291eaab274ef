#pragma once
// The names that the gazetteer's message catalogs give in every language at
// once: every <directory>/<language>/LC_MESSAGES/<domain>.mo, read through
// MessageCatalog, each name keyed as the city index keys names (city_names.h).
// The catalogs key a city by its GeoNames id ("2867714"), a country by its
// code ("DE") and a state by the country and the state's admin code ("DE.02");
// other texts are left out.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/zones/city_names.h"

// A country's or a state's name: its code ("DE.02", at most 11 characters)
// and its key.
struct CatalogRegionName {
    char code[12] = {};
    std::uint32_t key = 0;
    std::string_view Code() const { return code; }
};

// A word start of a city's name: the key's offset in its part, shifted left
// by 8, with the start's offset in the key's text in the low byte; and the
// city's GeoNames id.
struct CatalogStart {
    std::uint32_t keyAndStart = 0;
    std::uint32_t id = 0;
    std::uint32_t Key() const { return keyAndStart >> 8; }
    std::size_t Start() const { return keyAndStart & 0xFF; }
};

// One catalog's names, their keys in its own arena, made ready for lookups
// on the thread that read it: the word starts of its city names grouped by
// their first byte, those of byte b at starts[byFirstByte[b]] up to
// starts[byFirstByte[b + 1]].
struct CatalogPart {
    NameKeys keys;
    std::vector<CatalogStart> starts;
    std::vector<std::uint32_t> byFirstByte; // 257 bounds
    std::vector<CatalogRegionName> regions;
    int cityNames = 0;
};

struct CatalogNames {
    std::vector<CatalogPart> parts; // the catalogs read, in the order of the languages' names
    int refused = 0;                // there, but unreadable, too large or not a catalog
};

// Which names a reading takes: the cities' (with their starts), or the
// countries' and states'.
enum class CatalogNamesOf { Cities, Regions };

// The names `of` every catalog of `domain` under `directory`, read on
// `threads` threads (one at least) that have ended when it returns; none where
// the directory cannot be listed.
CatalogNames ReadCatalogNames(const std::string& directory, const char* domain, CatalogNamesOf of,
                              int threads);
