#include "clock/search_list_entries.h"

#include <cstdint>
#include <utility>

#include "clock/search_entries.h"

std::vector<ListEntry> SearchListEntries(const TLocationCollection& list, std::string& texts) {
    // Walking the list in its order, a record's position is what IndexOf finds
    // for it (names are unique), without a bisection per entry. All texts go into
    // one buffer first: views taken while it grows would not stay valid.
    texts.clear();
    std::vector<std::pair<std::size_t, std::int32_t>> ends; // text's end, item value
    ends.reserve(3 * static_cast<std::size_t>(list.Count()));
    texts.reserve(ends.capacity() * 32);
    ForEachSearchEntry(list, [&](const std::string& text, int index) {
        texts += text;
        ends.emplace_back(texts.size(), index);
    });
    std::vector<ListEntry> entries(ends.size());
    std::size_t from = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        entries[i] = {std::string_view(texts).substr(from, ends[i].first - from), ends[i].second};
        from = ends[i].first;
    }
    return entries;
}
