#pragma once
// The texts of the search list: every location appears three times, beginning with
// its name, its region and its telephone code, so that typing the start of any of
// them finds it.

#include <string>

#include "dialogs/clock_window_link.h"

class TLocation;

// The entry text of one form, built from the fields as they are (nothing trimmed,
// nothing cut: full-width fields give the whole text):
//   name-first    Name ", " Region " (" Code ")"
//   region-first  Region ", " Name " (" Code ")"
//   code-first    Code " " Name ", " Region
// An unknown form gives the empty text.
std::string SearchEntryText(const char* name, const char* region, const char* code, int form);
std::string SearchEntryText(const TLocation& location, int form);
// The same into `out` (replacing what it held), so that a fill can reuse one buffer.
void SearchEntryTextInto(std::string& out, const char* name, const char* region, const char* code,
                         int form);

// The form whose text for `location` equals `text`, or -1. When two forms give the
// same text the first of them is named.
int SearchEntryFormOf(const TLocation& location, const std::string& text);
