/*
 * Keeps a list of texts with a number each, in sorted or given order. The texts lie in one arena,
 * each followed by its folded copy, and small slots point to them by offset; the slots are held in
 * order in blocks, so that an insertion moves part of one block and not the whole list. Position
 * and Locate translate between list positions and places in blocks, sharing a cache of one block's
 * first position. Searches compare folded copies, by binary search when sorted. Removed texts stay
 * in the arena until Remove compacts it.
 */
#include "platform/core/entry_list.h"

#include <algorithm>

#include "platform/core/search_fold.h"

namespace {

constexpr std::size_t kBlockMax = 512; // a full block splits into two halves

bool StartsWith(std::string_view folded, std::string_view prefix) {
    return folded.size() >= prefix.size() && folded.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

// With 10 bytes in the arena, "Abc" is stored at 10..12, its folded copy at 13..15, and the slot
// holds offset 10, length 3. Offsets are kept because growing may move the arena; for the same
// reason `text` must not be a view into it.
EntryList::Slot EntryList::Store(std::string_view text) {
    const std::size_t at = arena_.size();
    Slot slot{static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(text.size()), 0};
    arena_.resize(at + 2 * text.size());
    char* out = arena_.data() + at;
    std::copy(text.begin(), text.end(), out);
    SearchFoldInto(text, out + text.size());
    return slot;
}

// Adds up the sizes of the blocks before this one: with blocks of 256, 256 and 100, index 5 of the
// third is position 517.
int EntryList::Position(int block, int index) const {
    int start = 0;
    if (block == cacheBlock_) {
        start = cacheStart_;
    } else {
        for (int b = 0; b < block; ++b)
            start += static_cast<int>(blocks_[b].size());
    }
    cacheBlock_ = block;
    cacheStart_ = start;
    return start + index;
}

void EntryList::Locate(int position, int& block, int& index) const {
    if (cacheBlock_ >= 0 && cacheBlock_ < static_cast<int>(blocks_.size()) &&
        position >= cacheStart_ &&
        position < cacheStart_ + static_cast<int>(blocks_[cacheBlock_].size())) {
        block = cacheBlock_;
        index = position - cacheStart_;
        return;
    }
    int start = 0;
    for (int b = 0; b < static_cast<int>(blocks_.size()); ++b) {
        int size = static_cast<int>(blocks_[b].size());
        if (position < start + size) {
            block = b;
            index = position - start;
            cacheBlock_ = b;
            cacheStart_ = start;
            return;
        }
        start += size;
    }
    // A position equal to the count ends here, just past the last entry. There must be at least
    // one block.
    block = static_cast<int>(blocks_.size()) - 1;
    index = static_cast<int>(blocks_.back().size());
}

const EntryList::Slot* EntryList::SlotAt(int position) const {
    if (position < 0 || position >= count_)
        return nullptr;
    int block, index;
    Locate(position, block, index);
    return &blocks_[block][index];
}

void EntryList::InsertAt(int block, int index, const Slot& slot) {
    if (blocks_.empty()) {
        blocks_.emplace_back();
        block = 0;
        index = 0;
    }
    // The reference is good only until a new block goes into the list of blocks, which may move
    // them all; the split is therefore the last step.
    Block& target = blocks_[block];
    target.insert(target.begin() + index, slot);
    ++count_;
    // Blocks up to this one keep their first positions, so the cache may stay.
    if (cacheBlock_ > block)
        cacheBlock_ = -1;
    // At 512 entries the upper 256 move to a new block behind this one. A cached start of this
    // block stays right, as its first entry does not move.
    if (target.size() >= kBlockMax) {
        Block upper(target.begin() + static_cast<long>(target.size() / 2), target.end());
        target.resize(target.size() / 2);
        blocks_.insert(blocks_.begin() + block + 1, std::move(upper));
    }
}

// Gives the first position whose text is not below `folded`, or with `upper` the first above it:
// in a, b, b, c the bounds of b are 1 and 3. Needs a sorted list and no empty block, since each
// block is judged by its last entry.
int EntryList::Bound(std::string_view folded, bool upper) const {
    // The first block whose last entry lies beyond the text, then within it.
    auto beyond = [&](const Slot& s) {
        int c = Folded(s).compare(folded);
        return upper ? c > 0 : c >= 0;
    };
    int lo = 0, hi = static_cast<int>(blocks_.size());
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (beyond(blocks_[mid].back()))
            hi = mid;
        else
            lo = mid + 1;
    }
    if (lo == static_cast<int>(blocks_.size()))
        return count_;
    const Block& b = blocks_[lo];
    auto it = std::partition_point(b.begin(), b.end(), [&](const Slot& s) { return !beyond(s); });
    return Position(lo, static_cast<int>(it - b.begin()));
}

int EntryList::Add(std::string_view text) {
    if (!sorted_)
        return Insert(-1, text);
    Slot slot = Store(text);
    // This view into the arena holds as long as nothing more is stored, so the search below must
    // come before any other Store.
    std::string_view folded(arena_.data() + slot.offset + slot.length, slot.length);
    int lo = 0, hi = static_cast<int>(blocks_.size());
    while (lo < hi) {
        int mid = (lo + hi) / 2;
        if (Folded(blocks_[mid].back()).compare(folded) > 0)
            hi = mid;
        else
            lo = mid + 1;
    }
    // After every equal entry: into the block found, or at the end of the last.
    int block = lo < static_cast<int>(blocks_.size()) ? lo : static_cast<int>(blocks_.size()) - 1;
    int index = 0;
    if (block >= 0) {
        const Block& b = blocks_[block];
        auto it = std::partition_point(
            b.begin(), b.end(), [&](const Slot& s) { return Folded(s).compare(folded) <= 0; });
        index = static_cast<int>(it - b.begin());
    } else {
        block = 0;
    }
    // Taken before the insertion, because a split may move the new entry to another block. It also
    // leaves the cache on this block, where InsertAt keeps it.
    int position = blocks_.empty() ? 0 : Position(block, index);
    InsertAt(block, index, slot);
    return position;
}

// Sorts keys by their heads, equal heads kept in their order: a radix sort, least
// significant byte first, at a cost that grows only with the count.
void EntryList::RadixSort(std::vector<SortKey>& keys, std::vector<SortKey>& spare) {
    // One walk counts all eight byte places, since moving keys about does not change how often a
    // byte occurs.
    std::size_t counts[8][256] = {};
    for (const SortKey& k : keys)
        for (int pass = 0; pass < 8; ++pass)
            ++counts[pass][(k.head >> (8 * pass)) & 0xFF];
    for (int pass = 0; pass < 8; ++pass) {
        std::size_t* count = counts[pass];
        if (std::count(count, count + 256, keys.size()) == 1)
            continue; // every key has the same byte here
        // Turns counts into first places: 2, 0, 3 become 0, 2, 2.
        std::size_t at = 0;
        for (int v = 0; v < 256; ++v) {
            std::size_t c = count[v];
            count[v] = at;
            at += c;
        }
        spare.resize(keys.size());
        // Reading forward and filling each byte's places upward keeps equal keys in order, on
        // which the later passes depend.
        for (const SortKey& k : keys)
            spare[count[(k.head >> (8 * pass)) & 0xFF]++] = k;
        keys.swap(spare);
    }
}

// Only small keys are moved while sorting; the slots stay put, because each key's place is an
// index into them. They are then gathered in a second list, as writing in place would overwrite
// slots still to be read.
void EntryList::SortStable(std::vector<Slot>::iterator first,
                           std::vector<Slot>::iterator last) const {
    const std::size_t n = static_cast<std::size_t>(last - first);
    std::vector<SortKey> keys(n);
    for (std::size_t i = 0; i < n; ++i)
        keys[i] = {0, static_cast<std::uint32_t>(i)};
    SortKeys(first, keys, 0);
    std::vector<Slot> sorted;
    sorted.reserve(n);
    for (const SortKey& k : keys)
        sorted.push_back(first[k.place]);
    std::copy(sorted.begin(), sorted.end(), first);
}

void EntryList::SortKeys(std::vector<Slot>::iterator first, std::vector<SortKey>& keys,
                         std::size_t depth) const {
    // Keys come in their places' order. Few of them: compared as texts. Many: by
    // eight bytes of text from `depth` on, then each run of equal bytes by the
    // bytes after them.
    if (keys.size() < 64) {
        // The cut at the text's own size keeps substr from throwing when a text ends before
        // `depth`. Texts compare as unsigned bytes, the same order the heads give.
        std::stable_sort(keys.begin(), keys.end(), [&](const SortKey& a, const SortKey& b) {
            std::string_view x = Folded(first[a.place]), y = Folded(first[b.place]);
            return x.substr(std::min(depth, x.size())) < y.substr(std::min(depth, y.size()));
        });
        return;
    }
    bool longer = false; // some text goes on after these eight bytes
    for (SortKey& k : keys) {
        std::string_view folded = Folded(first[k.place]);
        std::uint64_t head = 0;
        // The first byte goes highest, so that comparing numbers compares texts: "ab" gives
        // 6162000000000000 hex. A text that has ended is filled up with zeros.
        for (std::size_t b = depth; b < depth + 8; ++b)
            head = (head << 8) | (b < folded.size() ? static_cast<unsigned char>(folded[b]) : 0u);
        k.head = head;
        longer = longer || folded.size() > depth + 8;
    }
    std::vector<SortKey> spare;
    RadixSort(keys, spare);
    if (!longer)
        return;
    std::vector<SortKey> run;
    for (std::size_t i = 0; i < keys.size();) {
        std::size_t end = i + 1;
        while (end < keys.size() && keys[end].head == keys[i].head)
            ++end;
        if (end - i > 1) {
            run.assign(keys.begin() + static_cast<long>(i), keys.begin() + static_cast<long>(end));
            // The run is still in the order of its places, as the radix sort is stable, so the
            // call may rely on that again. Each level goes eight bytes deeper and the calls end
            // once no text reaches further.
            SortKeys(first, run, depth + 8);
            std::copy(run.begin(), run.end(), keys.begin() + static_cast<long>(i));
        }
        i = end;
    }
}

// `follow` carries the position of an old entry in and its new position out, or -1 when it names
// none. A call with nothing to add leaves it untouched.
void EntryList::AddAll(const ListEntry* entries, int count, int* follow) {
    if (count <= 0 || !entries)
        return;
    // The old entries in their order, then the new ones as stored: an entry's
    // place in this run is its order among equals.
    std::vector<Slot> all;
    all.reserve(static_cast<std::size_t>(count_) + static_cast<std::size_t>(count));
    for (const Block& b : blocks_)
        all.insert(all.end(), b.begin(), b.end());
    const std::size_t old = all.size();
    std::size_t bytes = 0;
    for (int i = 0; i < count; ++i)
        bytes += 2 * entries[i].text.size();
    // Room for each text and its folded copy is taken at once, so the arena does not grow step by
    // step in the loop.
    arena_.reserve(arena_.size() + bytes);
    for (int i = 0; i < count; ++i) {
        Slot slot = Store(entries[i].text);
        slot.data = entries[i].data;
        all.push_back(slot);
    }
    int followed = follow && *follow >= 0 && *follow < count_ ? *follow : -1;
    if (sorted_) {
        auto less = [this](const Slot& a, const Slot& b) { return Folded(a) < Folded(b); };
        auto middle = all.begin() + static_cast<long>(old);
        // Only the new part needs sorting; the old part is already in order, and the merge below
        // relies on both.
        SortStable(middle, all.end());
        // An old entry moves down by the new ones that sort before it; the equal
        // ones come after it.
        if (followed >= 0)
            followed += static_cast<int>(
                std::lower_bound(middle, all.end(), all[static_cast<std::size_t>(followed)], less) -
                middle);
        // Merging takes the old entry first of two equal ones, as Add places a new
        // entry after the equal ones there.
        std::inplace_merge(all.begin(), middle, all.end(), less);
    }
    if (follow)
        *follow = followed;
    blocks_.clear();
    // Half-full blocks, so that single additions afterwards split none at once.
    const std::size_t chunk = kBlockMax / 2;
    // 600 entries become blocks of 256, 256 and 88.
    for (std::size_t at = 0; at < all.size(); at += chunk) {
        std::size_t end = std::min(all.size(), at + chunk);
        blocks_.emplace_back(all.begin() + static_cast<long>(at),
                             all.begin() + static_cast<long>(end));
    }
    count_ = static_cast<int>(all.size());
    cacheBlock_ = -1;
}

// The upper bound is the place Add would choose, after all equal entries.
int EntryList::PlaceFor(std::string_view text) const {
    return sorted_ ? Bound(SearchFolded(text), true) : count_;
}

// The position is taken as given even in a sorted list, so there the caller must keep the order
// that the searches need. A position out of range is refused before anything is stored.
int EntryList::Insert(int position, std::string_view text) {
    if (position == -1)
        position = count_;
    if (position < 0 || position > count_)
        return -1;
    Slot slot = Store(text);
    int block, index;
    if (blocks_.empty()) {
        block = 0;
        index = 0;
    } else if (position == count_) {
        // Appending goes straight to the last block and spares the walk through the others.
        block = static_cast<int>(blocks_.size()) - 1;
        index = static_cast<int>(blocks_[block].size());
    } else {
        Locate(position, block, index);
    }
    InsertAt(block, index, slot);
    return position;
}

bool EntryList::Remove(int position) {
    if (position < 0 || position >= count_)
        return false;
    int block, index;
    Locate(position, block, index);
    Block& b = blocks_[block];
    // Counted before the slot goes, since its length is lost with it; the factor 2 covers the
    // folded copy.
    garbage_ += 2 * static_cast<std::size_t>(b[index].length);
    b.erase(b.begin() + index);
    // An empty block must not stay, because Bound and Add read the last entry of each block they
    // test.
    if (b.empty())
        blocks_.erase(blocks_.begin() + block);
    --count_;
    cacheBlock_ = -1;
    if (count_ == 0) {
        // An arena of 10000 bytes with 5002 dead is copied down to 4998. Below the 4096 mark the
        // dead text is left, so short lists are not copied again and again.
        Clear();
    } else if (garbage_ > arena_.size() / 2 && garbage_ > 4096) {
        // Most of the arena is dead text: copy the live texts into a fresh one.
        std::string fresh;
        fresh.reserve(arena_.size() - garbage_);
        for (Block& each : blocks_) {
            for (Slot& s : each) {
                std::uint32_t offset = static_cast<std::uint32_t>(fresh.size());
                fresh.append(arena_, s.offset, 2 * static_cast<std::size_t>(s.length));
                // Text and folded copy moved together, so a new offset is all the slot needs.
                s.offset = offset;
            }
        }
        arena_.swap(fresh);
        garbage_ = 0;
    }
    return true;
}

void EntryList::Clear() {
    blocks_.clear();
    arena_.clear();
    garbage_ = 0;
    count_ = 0;
    cacheBlock_ = -1;
}

// The view points into the arena and holds only until the list next changes. A position out of
// range gives an empty view, just as an empty entry does.
std::string_view EntryList::Text(int position) const {
    const Slot* s = SlotAt(position);
    return s ? std::string_view(arena_.data() + s->offset, s->length) : std::string_view();
}

// -1 also stands for a position out of range, so it tells nothing apart if it is stored as data.
std::int32_t EntryList::Data(int position) const {
    const Slot* s = SlotAt(position);
    return s ? s->data : -1;
}

bool EntryList::SetData(int position, std::int32_t data) {
    Slot* s = const_cast<Slot*>(SlotAt(position));
    if (!s)
        return false;
    s->data = data;
    return true;
}

// The search includes `from` itself and wraps round; a start out of range counts as 0. In a sorted
// list with matches at 5..8, a start of 7 gives 7, while 2 and 12 both give 5.
int EntryList::FindPrefix(std::string_view prefix, int from) const {
    if (count_ == 0)
        return -1;
    if (from < 0 || from >= count_)
        from = 0;
    std::string folded = SearchFolded(prefix);
    if (sorted_) {
        // Entries beginning with the prefix form one run starting at the bound.
        int first = Bound(folded, false);
        if (first >= count_ || !StartsWith(Folded(*SlotAt(first)), folded))
            return -1;
        if (from <= first)
            return first;
        if (StartsWith(Folded(*SlotAt(from)), folded))
            return from;
        return first; // the run lies before `from`: wrap round to it
    }
    // Looks at each entry once: from 3 in a list of five, the order is 3, 4, 0, 1, 2.
    for (int i = 0; i < count_; ++i) {
        int p = (from + i) % count_;
        if (StartsWith(Folded(*SlotAt(p)), folded))
            return p;
    }
    return -1;
}

int EntryList::FindExact(std::string_view text, int from) const {
    if (count_ == 0)
        return -1;
    if (from < 0 || from >= count_)
        from = 0;
    std::string folded = SearchFolded(text);
    if (sorted_) {
        // The two bounds enclose the equal entries, `end` lying just past them; if they meet,
        // there is none. A start inside the run is itself a match, and any other start gives the
        // first.
        int first = Bound(folded, false);
        int end = Bound(folded, true);
        if (first >= end)
            return -1;
        return (from > first && from < end) ? from : first;
    }
    for (int i = 0; i < count_; ++i) {
        int p = (from + i) % count_;
        if (Folded(*SlotAt(p)) == folded)
            return p;
    }
    return -1;
}
