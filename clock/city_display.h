#pragma once
// The lines that show a city of the gazetteer that is not (yet) a location: its
// names and its time now, from its zone, written through TimePicture as the
// display line writes a location's time.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/clock.h"
#include "platform/zones/gazetteer.h"

// "Mumbai, Maharashtra, India": the city, its state where it has one, its
// country. `storable`: in code page 1252, each name as the record takes it
// (StorableCityText); otherwise UTF-8 in the locale's language.
std::string CityListName(const GazetteerCity& city, bool storable);

// "Tokyo, Japan": the city and its country, as CityListName writes them.
std::string CityAndCountry(const GazetteerCity& city, bool storable);

// "6:42PM": the city's time at the PC clock reading `now` under the local
// settings; empty when the zone data does not know its zone.
std::string CityTimeText(const PcClockReading& now, const GazetteerCity& city);

// "The time in Mumbai, India is 6:42PM" (UTF-8, the locale's names): the line a
// location made from the city would show; with `caption` "Mumbai, India 6:42PM".
std::string CityTimeLine(const PcClockReading& now, const GazetteerCity& city, bool caption);

// The city that Enter in the search field finds when no entry begins with the
// field's text `typed` (UTF-8): the first that Find City lists for it, which
// --time answers for it too; nothing where no city begins with it or the city
// list is not installed.
std::optional<GazetteerCity> CityEnterFinds(std::string_view typed);

// The display line while no entry of the search list begins with `typed`
// (code page 1252), which says what Enter will do: "No entry begins with
// "tok": Enter finds Tokyo, Japan", or "No entry begins with "xqz"" where it
// finds no city. A long text is quoted cut ("Saint-Jean-sur-..."); the line is
// code page 1252.
std::string NoEntryLine(std::string_view typed);
