#pragma once
// The terminal's answers from the gazetteer (platform/zones/gazetteer.h): --find,
// and --time for a text that begins no location of the database.

#include <string_view>

#include "front/terminal_answers.h"

// --find: the cities that `text` (UTF-8) finds (FindCities: whole names first,
// then the most populous), one a line with its time: "Mumbai, Maharashtra,
// India  6:42PM". Status 1 when none does or the city list is not installed or
// damaged (`err` then says which).
TerminalAnswer AnswerFind(std::string_view text);

// --time from the city Enter in the window finds for the same text
// (CityEnterFinds): "The time in Mumbai, India is 6:42PM",
// with `caption` "Mumbai, India 6:42PM". Status 1 when no city begins with `text`
// or the city list is not installed or damaged (`err` then says which).
TerminalAnswer AnswerCityTime(std::string_view text, bool caption);

// --sun from the gazetteer's first match, as --time's: "Mumbai, India\t2027-03-09\t..."
// (AnswerSun), on the city's day now or on `date` ("YYYY-MM-DD"). Status 1 as for
// AnswerCityTime.
TerminalAnswer AnswerCitySun(std::string_view text, std::string_view date);

// The answer for a text that no location begins with (`database` says so):
// `city`, the gazetteer's, where a city begins with it, else `database`, with
// the city list's damage said on the line after where it is damaged.
TerminalAnswer AnswerFromCities(TerminalAnswer database, TerminalAnswer city);
