#pragma once
// The lines that show a city of the gazetteer that is not (yet) a location: its
// names and its time now, from its zone, written through TimePicture as the
// display line writes a location's time.

#include <string>

#include "platform/core/clock.h"
#include "platform/zones/gazetteer.h"

// "Mumbai, Maharashtra, India": the city, its state where it has one, its
// country. `storable`: in code page 1252, each name as the record takes it
// (StorableCityText); otherwise UTF-8 in the locale's language.
std::string CityListName(const GazetteerCity& city, bool storable);

// "6:42PM": the city's time at the PC clock reading `now` under the local
// settings; empty when the zone data does not know its zone.
std::string CityTimeText(const PcClockReading& now, const GazetteerCity& city);

// "The time in Mumbai, India is 6:42PM" (UTF-8, the locale's names): the line a
// location made from the city would show; with `caption` "Mumbai, India 6:42PM".
std::string CityTimeLine(const PcClockReading& now, const GazetteerCity& city, bool caption);
