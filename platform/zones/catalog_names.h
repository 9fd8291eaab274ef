#pragma once
// The names that the gazetteer's message catalogs give in every language at
// once: every <directory>/<language>/LC_MESSAGES/<domain>.mo, read through
// CompiledCatalog, each name keyed as the city index keys names (city_names.h).
// The catalogs key a city by its GeoNames id ("2867714"), a country by its
// code ("DE") and a state by the country and the state's admin code ("DE.02");
// other texts are left out.

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zones/city_names.h"

// A city's name: its key, and the city's GeoNames id.
struct CatalogCity {
    std::uint32_t key = 0;
    std::uint32_t id = 0;
};

// A country's or a state's name: its code ("DE.02", at most 11 characters)
// and its key.
struct CatalogRegionName {
    char code[12] = {};
    std::uint32_t key = 0;
    std::string_view Code() const { return code; }
};

// Names, their keys in an arena of their own. The word starts of the cities'
// names are grouped by their first byte for lookups, each group at its first
// lookup (a search asks for one or two: the first byte of what is typed).
struct CatalogPart {
    NameKeys keys;
    std::vector<CatalogCity> cities; // in the order of their keys
    std::vector<CatalogRegionName> regions;

    // The GeoNames id of the city whose name's key is at `key`; 0 for none.
    std::uint32_t IdOf(std::uint32_t key) const;
    // The word starts of the cities' names whose byte there is `first`, each
    // the key's offset shifted left by 8 with the start's offset in its text
    // in the low byte, in the order of the keys.
    std::span<const std::uint32_t> StartsOf(unsigned char first) const;

  private:
    mutable std::array<std::vector<std::uint32_t>, 256> starts_;
    mutable std::bitset<256> grouped_;
};

struct CatalogNames {
    std::vector<CatalogPart> parts; // the catalogs read, in the order of the languages' names
    int catalogs = 0;               // read
    int refused = 0;                // there, but unreadable, too large or not a catalog
};

// Which names a reading takes: the cities' (with their starts), the
// countries' and states', or both.
enum class CatalogNamesOf { Cities, Regions, Both };

// The names `of` every catalog of `domain` under `directory`, a part for each
// catalog, read on `threads` threads (one at least) that have ended when it
// returns; none where the directory cannot be listed.
CatalogNames ReadCatalogNames(const std::string& directory, const char* domain, CatalogNamesOf of,
                              int threads);

// The names of every part in one, each city's and each region's name once
// (the same key for the same id or code), in the parts' order.
CatalogNames MergedCatalogNames(const CatalogNames& names);

// Where the catalogs of `domain` under `directory` would be, a path for each
// of its entries (<directory>/<language>/LC_MESSAGES/<domain>.mo), in the
// order of the languages' names.
std::vector<std::string> CatalogPaths(const std::string& directory, const char* domain);
