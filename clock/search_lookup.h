#pragma once
// The search list's answers without the list control: which entry typed text
// selects, and which entries begin with it. The list keeps its entries sorted
// without regard to case and accents (search_fold.h), equal texts in the order they were added
// (ForEachSearchEntry), and typing selects the first entry that begins with the
// text, or the entry of a location whose whole name it is; these functions give
// the same answers for the same locations.

#include <string>
#include <string_view>
#include <vector>

#include "locations/location_collection.h"

struct SearchMatch {
    std::string entry; // the entry's text, e.g. "518 Albany, NY, New York"
    int location = -1; // its location's index in the list
};

// What the search field holds after the UTF-8 text `typed` was typed into it,
// in the program's character set (code page 1252): the characters the code page
// cannot hold are refused, and the field keeps at most kSearchEditLimit.
std::string SearchFieldText(std::string_view typed);

// The location that `text` (code page 1252) names whole: whose name is the
// text without regard to case and accents ("london" names London, not London,
// ON); of two, the one whose name-first entry comes first. -1 for none.
int LocationNamedWhole(const TLocationCollection& list, std::string_view text);

// The entry the search list selects when the field holds `text` (code page
// 1252): the first in list order that begins with it, unless that entry is
// longer than the text and a location's whole name is the text: then that
// location's name-first entry (LocationNamedWhole). location -1 when none does or `text` is empty.
// One pass over the entries, without sorting them.
SearchMatch FirstSearchMatch(const TLocationCollection& list, std::string_view text);

// Every entry that begins with `text`, in list order; all entries for "".
std::vector<SearchMatch> SearchMatches(const TLocationCollection& list, std::string_view text);
