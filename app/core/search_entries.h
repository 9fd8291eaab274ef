#pragma once
// The texts of the search list: every location appears three times, beginning with
// its name, its region and its telephone code, so that typing the start of any of
// them finds it.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/search_entry_form.h"
#include "locations/location_collection.h"

// The search field's text length (its buffer, with the terminator) and the most
// characters the user can type into it.
inline constexpr int kSearchTextLength = 40;
inline constexpr int kSearchEditLimit = kSearchTextLength - 1;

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
std::string SearchEntryText(const TLocation& location, SearchEntryForm form);
// The same into `out` (replacing what it held), so that a fill can reuse one buffer.
void SearchEntryTextInto(std::string& out, const char* name, const char* region, const char* code,
                         SearchEntryForm form);

// The form whose text for `location` equals `text`, or nothing. When two forms give
// the same text the first of them is named.
std::optional<SearchEntryForm> SearchEntryFormOf(const TLocation& location,
                                                 const std::string& text);

// Whether the entry text of `form` for `location` begins with `prefix` without
// regard to case and accents (search_fold.h), without building the text.
bool SearchEntryBeginsWith(const TLocation& location, SearchEntryForm form,
                           std::string_view prefix);

// Every entry of the search list in the order a whole fill adds them: all
// name-first entries in list order, then all region-first, then all code-first.
// `visit(location, form, index)` gets each entry's location, its form and the
// location's index in `list`. Entries with equal texts (without regard to case)
// keep this order in the sorted list, so it is part of what the list shows.
template <typename VisitEntry>
void ForEachSearchEntryOf(const TLocationCollection& list, VisitEntry&& visit) {
    const int count = list.Count();
    for (SearchEntryForm form : kSearchEntryForms)
        for (int index = 0; index < count; ++index)
            visit(*list.At(index), form, index);
}

// The same with each entry's text: `add(text, index)`.
template <typename AddEntry>
void ForEachSearchEntry(const TLocationCollection& list, AddEntry&& add) {
    // One buffer for every entry: whoever keeps a text copies it.
    std::string text;
    ForEachSearchEntryOf(list, [&](const TLocation& l, SearchEntryForm form, int index) {
        SearchEntryTextInto(text, l.Name, l.Region, l.Code, form);
        add(std::as_const(text), index);
    });
}
