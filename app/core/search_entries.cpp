/*
 * Joins three fields in the order a form gives, and recovers the form of a text by building each
 * candidate and comparing.
 */
#include "app/core/search_entries.h"

#include "locations/location.h"

void SearchEntryTextInto(std::string& out, const char* name, const char* region, const char* code,
                         int form) {
    const char* first;
    const char* second;
    const char* third;
    const char* sep1;
    const char* sep2;
    const char* tail;
    // Cleared before the switch, so an unknown form leaves empty text instead of the buffer's
    // previous entry.
    out.clear();
    switch (form) {
    case kNameFirstEntry:
        first = name, sep1 = ", ", second = region, sep2 = " (", third = code, tail = ")";
        break;
    case kRegionFirstEntry:
        first = region, sep1 = ", ", second = name, sep2 = " (", third = code, tail = ")";
        break;
    case kCodeFirstEntry:
        // Albany, NY and 518 give "518 Albany, NY"; the empty tail lets this form share the append
        // chain below.
        first = code, sep1 = " ", second = name, sep2 = ", ", third = region, tail = "";
        break;
    default:
        return;
    }
    out.append(first).append(sep1).append(second).append(sep2).append(third).append(tail);
}

std::string SearchEntryText(const char* name, const char* region, const char* code, int form) {
    std::string text;
    SearchEntryTextInto(text, name, region, code, form);
    return text;
}

std::string SearchEntryText(const TLocation& location, int form) {
    return SearchEntryText(location.Name, location.Region, location.Code, form);
}

int SearchEntryFormOf(const TLocation& location, const std::string& text) {
    // A form is tried only if its value lies between these two; the comparison is exact, case
    // included.
    for (int form = kNameFirstEntry; form <= kCodeFirstEntry; ++form)
        if (SearchEntryText(location, form) == text)
            return form;
    return -1;
}
