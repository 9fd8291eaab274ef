#pragma once
// The library's city list (city_table.h) kept between runs (cache_file.h), so
// that a later first search takes it from the file "city-list" instead of
// reading the library again in a process of its own: that reading is most of
// a terminal search's work. The list is kept under the signature of what its
// reading depends on (CityListSignature); a file of another signature, or one
// whose parts the table refuses, is not used, and the library is read again.

#include <cstdint>
#include <string>

#include "platform/zones/city_table.h"

// What the reading of the library `library` (a file name or path, as dlopen
// takes it) with the catalogs under `catalogs` depends on, as a number: the
// library's files where the loader looks for it (and its cache, which the
// system writes anew as libraries come and go), the catalogs, and the
// language of the locale's messages.
std::uint64_t CityListSignature(const std::string& library, const std::string& catalogs);

// Takes into `cities` (empty) the list kept in `path` for `signature`; false,
// and `cities` left empty, where there is none that holds together.
bool ReadCityListCache(const std::string& path, std::uint64_t signature, CityTable& cities);

// Keeps the list of `cities` in `path` for `signature`; false where it could
// not be written.
bool WriteCityListCache(const std::string& path, std::uint64_t signature, const CityTable& cities);
