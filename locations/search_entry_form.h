#pragma once
// The three entries every location has in the search list, one per form.

#include <optional>

enum class SearchEntryForm : int {
    NameFirst = 0,   // "Name, Region (Code)"
    RegionFirst = 1, // "Region, Name (Code)"
    CodeFirst = 2    // "Code Name, Region"
};

inline constexpr SearchEntryForm kNameFirstEntry = SearchEntryForm::NameFirst;
inline constexpr SearchEntryForm kRegionFirstEntry = SearchEntryForm::RegionFirst;
inline constexpr SearchEntryForm kCodeFirstEntry = SearchEntryForm::CodeFirst;

// The forms in the order a whole fill adds them.
inline constexpr SearchEntryForm kSearchEntryForms[] = {kNameFirstEntry, kRegionFirstEntry,
                                                        kCodeFirstEntry};
