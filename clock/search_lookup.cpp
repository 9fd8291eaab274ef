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

int LocationNamedWhole(const TLocationCollection& list, std::string_view text) {
    int best = -1;
    std::string bestEntry, entry;
    if (text.empty())
        return best;
    for (int index = 0; index < list.Count(); ++index) {
        const TLocation& l = *list.At(index);
        // Folding keeps a text's length: a name of another length is not it.
        const std::string_view name = l.Name;
        if (name.size() != text.size() || !StartsWithFolded(name, text))
            continue;
        SearchEntryTextInto(entry, l.Name, l.Region, l.Code, kNameFirstEntry);
        if (best < 0 || SearchFolded(entry) < SearchFolded(bestEntry)) {
            best = index;
            bestEntry = entry;
        }
    }
    return best;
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
    // An entry that is the text whole stays; else a location's whole name wins.
    if (best.location >= 0 && best.entry.size() != text.size())
        if (const int whole = LocationNamedWhole(list, text); whole >= 0) {
            const TLocation& l = *list.At(whole);
            SearchEntryTextInto(best.entry, l.Name, l.Region, l.Code, kNameFirstEntry);
            best.location = whole;
        }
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
