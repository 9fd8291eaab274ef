#pragma once
// Every city of a libgeonames read in this process: the library loaded, then
// its list, each city's record read by the gazetteer's reader (the library's
// accessors where the reader refuses it), with the names, states and countries
// of the catalogs in the language of the locale's messages where they have
// them, as the library's accessors give them. A damaged library or catalog can
// end the process that does this (geonames_child.h reads them apart).

#include <cstddef>
#include <functional>

#include "platform/core/result.h"
#include "platform/zones/city_table.h"

// The cities of the library in `file` (a name or a path, as dlopen takes it),
// handed to `take` as they are read, in the library's order, in parts of
// `partSize` cities (the last one fewer), each with the number of cities the
// library lists; a city with a text longer than kLongestCityText is left out.
// Done when every city was taken. The load's failure (geonames_library.h),
// "Cannot load <file>: it holds no cities", or, where `take` refuses a part
// (false), "Cannot hand over the cities of <file>".
Result
ReadGeonamesCities(const char* file, std::size_t partSize,
                   const std::function<bool(const CityPartBuilder&, std::size_t listed)>& take);
