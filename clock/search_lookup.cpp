#include "clock/search_lookup.h"

#include "clock/search_entries.h"
#include "clock/search_list_entries.h"
#include "platform/core/cp1252.h"
#include "platform/core/entry_list.h"
#include "platform/core/search_fold.h"

std::string SearchFieldText(std::string_view typed) {
    std::string field;
    std::size_t position = 0;
    while (position < typed.size() && static_cast<int>(field.size()) < kSearchEditLimit) {
        const int byte = UnicodeToCp1252(NextUtf8Character(typed, position));
        if (byte >= 0) // the field refuses what the code page cannot hold
            field.push_back(static_cast<char>(byte));
    }
    return field;
}

SearchMatch FirstSearchMatch(const TLocationCollection& list, std::string_view text) {
    SearchMatch best;
    if (text.empty())
        return best;
    std::string bestFolded;
    std::string folded;
    std::string entry;
    ForEachSearchEntryOf(list, [&](const TLocation& l, SearchEntryForm form, int index) {
        // Most entries differ from the text in their first characters: only the
        // few that begin with it are built and compared whole.
        if (!SearchEntryBeginsWith(l, form, text))
            return;
        SearchEntryTextInto(entry, l.Name, l.Region, l.Code, form);
        folded = SearchFolded(entry);
        // Strictly smaller only: among equal texts the one added first comes first.
        if (best.location < 0 || folded.compare(bestFolded) < 0) {
            best.entry = entry;
            best.location = index;
            bestFolded.swap(folded);
        }
    });
    return best;
}

std::vector<SearchMatch> SearchMatches(const TLocationCollection& list, std::string_view text) {
    // The list's whole fill, in one sort as the window's list takes it.
    std::string texts;
    const std::vector<ListEntry> all = SearchListEntries(list, texts);
    EntryList entries(true);
    entries.AddAll(all.data(), static_cast<int>(all.size()));
    std::vector<SearchMatch> matches;
    int first = text.empty() ? 0 : entries.FindPrefix(text, 0);
    if (first < 0)
        return matches;
    for (int position = first; position < entries.Count(); ++position) {
        std::string_view entry = entries.Text(position);
        if (!StartsWithFolded(entry, text))
            break;
        matches.push_back({std::string(entry), entries.Data(position)});
    }
    return matches;
}
