#pragma once
// The text of each of a location's three entries in the search list, from its
// name, region and telephone code. The list fills with these texts, and the zone
// update compares a new city's entries with them.

#include <array>
#include <string>

#include "locations/search_entry_form.h"

// The six pieces an entry's text is made of, in order: first field, separator,
// second field, separator, third field, closing text.
using SearchEntryPieces = std::array<const char*, 6>;
// The pieces of `form` for these fields; false for an unknown form.
bool SearchEntryPiecesOf(const char* name, const char* region, const char* code,
                         SearchEntryForm form, SearchEntryPieces& pieces);

// The entry text of one form, built from the fields as they are (nothing trimmed,
// nothing cut: full-width fields give the whole text):
//   name-first    Name ", " Region " (" Code ")"
//   region-first  Region ", " Name " (" Code ")"
//   code-first    Code " " Name ", " Region
// An unknown form gives the empty text.
std::string SearchEntryText(const char* name, const char* region, const char* code,
                            SearchEntryForm form);
// The same into `out` (replacing what it held), so that a fill can reuse one buffer.
void SearchEntryTextInto(std::string& out, const char* name, const char* region, const char* code,
                         SearchEntryForm form);
