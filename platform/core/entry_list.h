#pragma once
// The entries of a list box or a combo box's list: texts with a 32-bit item value,
// kept in order without regard to case and accents (sorted lists, search_fold.h)
// or in the order placed.
//
// Built for lists of tens of thousands of entries filled one by one: entries
// live in blocks of a few hundred, so an insertion at its sorted place moves
// one block's worth of small records, and finding a place or a prefix is a
// bisection. Texts are stored once, with their folded form beside them. A whole
// fill can also come in one call (AddAll): one sort, no block moves.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One entry handed over with others in one call: its text and item value.
struct ListEntry {
    std::string_view text;
    std::int32_t data = 0;
};

class EntryList {
  public:
    explicit EntryList(bool sorted) : sorted_(sorted) {}

    bool Sorted() const { return sorted_; }
    int Count() const { return count_; }

    // A sorted list places the text after the entries that compare equal to it;
    // an unsorted one at the end. Returns the position.
    int Add(std::string_view text);
    // The position Add would give `text` now.
    int PlaceFor(std::string_view text) const;
    // At `position` (-1 or Count(): the end), also in a sorted list. -1 when the
    // position is out of range.
    int Insert(int position, std::string_view text);
    // The same as adding each entry in turn with Add and setting its value, in one
    // sort: a sorted list places every entry after the entries that compare equal
    // to it, the ones already there and those earlier in `entries`. `follow`, the
    // position of an entry before, becomes its position after (-1 stays -1).
    void AddAll(const ListEntry* entries, int count, int* follow = nullptr);
    bool Remove(int position);
    void Clear();

    // nullptr-free views; empty for a bad position.
    std::string_view Text(int position) const;
    std::int32_t Data(int position) const; // -1 for a bad position
    bool SetData(int position, std::int32_t data);

    // The first entry at or after `from` (wrapping round to the start) whose text
    // begins with `prefix` without regard to case; -1 when none.
    int FindPrefix(std::string_view prefix, int from = 0) const;
    // The same for a text equal to `text` without regard to case.
    int FindExact(std::string_view text, int from = 0) const;

  private:
    struct Slot {
        std::uint32_t offset; // text at offset, its folded form right after it
        std::uint32_t length;
        std::int32_t data;
    };
    using Block = std::vector<Slot>;

    std::string_view Folded(const Slot& s) const {
        return std::string_view(arena_.data() + s.offset + s.length, s.length);
    }
    Slot Store(std::string_view text);
    // Sorts the slots by folded text, equal ones kept in their order.
    void SortStable(std::vector<Slot>::iterator first, std::vector<Slot>::iterator last) const;
    // A slot's place in the range being sorted, with eight bytes of its folded
    // text from some depth on.
    struct SortKey {
        std::uint64_t head;
        std::uint32_t place;
    };
    void SortKeys(std::vector<Slot>::iterator first, std::vector<SortKey>& keys,
                  std::size_t depth) const;
    static void RadixSort(std::vector<SortKey>& keys, std::vector<SortKey>& spare);
    // Block and index within it of `position` (0 <= position < Count()).
    void Locate(int position, int& block, int& index) const;
    void InsertAt(int block, int index, const Slot& slot);
    int Position(int block, int index) const;
    // First position whose folded text is not less than `folded` (upper: greater).
    int Bound(std::string_view folded, bool upper) const;
    const Slot* SlotAt(int position) const;

    bool sorted_;
    int count_ = 0;
    std::vector<Block> blocks_;
    std::string arena_;
    std::size_t garbage_ = 0; // bytes of the arena that removed entries left behind
    // The block and its first position found last (valid until the next change of
    // the block layout): a look-up right after an insertion finds it at once.
    mutable int cacheBlock_ = -1;
    mutable int cacheStart_ = 0;
};
