#pragma once
// The texts of the search list: every location appears three times, beginning with
// its name, its region and its telephone code, so that typing the start of any of
// them finds it.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "locations/location_collection.h"
#include "locations/search_entry_form.h"
#include "locations/search_entry_text.h"

// The search field's text length (its buffer, with the terminator) and the most
// characters the user can type into it.
inline constexpr int kSearchTextLength = 40;
inline constexpr int kSearchEditLimit = kSearchTextLength - 1;

// The entry text of one form for `location` (search_entry_text.h).
std::string SearchEntryText(const TLocation& location, SearchEntryForm form);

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
