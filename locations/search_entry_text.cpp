/*
 * The entry text is put together in two steps: the form picks six pointers, to the caller's
 * strings and to literals, and the pieces are then appended in order.
 */
#include "locations/search_entry_text.h"

bool SearchEntryPiecesOf(const char* name, const char* region, const char* code,
                         SearchEntryForm form, SearchEntryPieces& pieces) {
    switch (form) {
    case kNameFirstEntry:
        // Only pointers are stored, so the pieces are good as long as the three fields are.
        pieces = {name, ", ", region, " (", code, ")"};
        return true;
    case kRegionFirstEntry:
        pieces = {region, ", ", name, " (", code, ")"};
        return true;
    case kCodeFirstEntry:
        pieces = {code, " ", name, ", ", region, ""};
        return true;
    default:
        return false;
    }
}

void SearchEntryTextInto(std::string& out, const char* name, const char* region, const char* code,
                         SearchEntryForm form) {
    // Cleared before the fields are read, so none of them may point into `out`.
    out.clear();
    SearchEntryPieces pieces;
    if (!SearchEntryPiecesOf(name, region, code, form, pieces))
        return;
    for (const char* piece : pieces)
        out.append(piece);
}

std::string SearchEntryText(const char* name, const char* region, const char* code,
                            SearchEntryForm form) {
    std::string text;
    SearchEntryTextInto(text, name, region, code, form);
    return text;
}
