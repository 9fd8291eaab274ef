#pragma once
// The international dialling codes of the countries (ITU-T E.164 country codes),
// by ISO 3166 alpha-2 code, as a record's Code text.

#include <string_view>

// The code where none applies (Antarctica, uninhabited islands, unknown countries),
// as in the built-in rows.
inline constexpr const char* kNoDiallingCode = "OPR";

// "44" for "GB", "1" for "US" and "JM", kNoDiallingCode for "AQ" or an unknown code.
const char* DiallingCodeFor(std::string_view country);

// How many countries the table lists (with or without a code).
int DiallingCodeTableSize();
