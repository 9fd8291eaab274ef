#pragma once
// The catalogs' names (catalog_names.h) kept between runs (cache_file.h).
// Reading some 200 catalogs of the system's geonames is tens of milliseconds
// of work, more than a terminal answer may take, and what they give changes
// only when the package does: so the names, keyed and merged
// (MergedCatalogNames), are kept in the cache files "city-names" and
// "region-names" and read from them while the catalogs are as they were
// (CatalogSignature). A file whose keys and names do not hold together is
// refused whole; the starts are grouped again as it is read.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/zones/catalog_names.h"

// What the names of the catalogs of `domain` under `directory` are read from,
// as a number that changes when a catalog comes, goes or changes: the
// directory, and each catalog's path, size, times, inode and mode.
std::uint64_t CatalogSignature(const std::string& directory, const char* domain);

// The names in the cache file at `path` when it was written for `signature`.
std::optional<CatalogNames> ReadCatalogCache(const std::string& path, std::uint64_t signature);

// Writes `names` to `path` for `signature`; false when it could not be written.
bool WriteCatalogCache(const std::string& path, std::uint64_t signature, const CatalogNames& names);
