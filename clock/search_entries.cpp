/*
 * Tests, builds and recognises the search entries of a location. The prefix test walks the entry's
 * pieces and folds case and accents, while SearchEntryFormOf builds whole texts and compares them
 * exactly.
 */
#include "clock/search_entries.h"

#include "locations/location.h"
#include "platform/core/search_fold.h"

bool SearchEntryBeginsWith(const TLocation& location, SearchEntryForm form,
                           std::string_view prefix) {
    // Nearly every entry differs from the prefix in its first character, which is
    // that of the first field unless the field is empty: decided before the rest.
    const char* first = form == kNameFirstEntry     ? location.Name
                        : form == kRegionFirstEntry ? location.Region
                                                    : location.Code;
    if (!prefix.empty() && first[0] != '\0' &&
        SearchFoldByte(first[0]) != SearchFoldByte(prefix[0]))
        return false;
    SearchEntryPieces pieces;
    if (!SearchEntryPiecesOf(location.Name, location.Region, location.Code, form, pieces))
        return prefix.empty();
    // Runs on across the pieces, so a prefix may span them: "518 Al" against "518 Albany, NY, New
    // York" reaches 6 and returns true at the "b".
    std::size_t matched = 0;
    for (const char* piece : pieces)
        for (const char* c = piece; *c; ++c) {
            if (matched == prefix.size())
                return true;
            if (SearchFoldByte(*c) != SearchFoldByte(prefix[matched]))
                return false;
            ++matched;
        }
    // The entry ran out first: true only when the prefix ended with it, false when the prefix is
    // longer.
    return matched == prefix.size();
}

std::string SearchEntryText(const TLocation& location, SearchEntryForm form) {
    return SearchEntryText(location.Name, location.Region, location.Code, form);
}

std::optional<SearchEntryForm> SearchEntryFormOf(const TLocation& location,
                                                 const std::string& text) {
    for (SearchEntryForm form : kSearchEntryForms)
        if (SearchEntryText(location, form) == text)
            return form;
    return std::nullopt;
}
