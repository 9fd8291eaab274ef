#pragma once
// Owning collections: a growable list and a sorted list with binary search.
// Header: Count (entries in use), Limit (capacity), Delta (growth step); a list
// never holds more than MaxCollectionSize entries and its capacity never exceeds it.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

inline constexpr int MaxCollectionSize = 16380;

template <class T> class TCollection {
  public:
    TCollection(int limit, int delta) : delta_(delta) { SetLimit(limit); }
    virtual ~TCollection() = default;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    int Limit() const { return limit_; }
    int Delta() const { return delta_; }
    void SetDelta(int delta) { delta_ = delta; }

    // Capacity: cut to MaxCollectionSize, a negative value counts as 0, never below Count.
    void SetLimit(int limit) {
        if (limit > MaxCollectionSize)
            limit = MaxCollectionSize;
        if (limit < Count())
            limit = Count();
        if (limit < 0)
            limit = 0;
        limit_ = limit;
        // The storage grows at least twofold (never past the bound), so that a list
        // grown by a small Delta, step by step, moves each entry a few times only.
        const std::size_t want = static_cast<std::size_t>(limit_);
        if (items_.capacity() < want)
            items_.reserve(
                std::max(want, std::min<std::size_t>(2 * items_.capacity(), MaxCollectionSize)));
    }

    // The entry at 0..Count()-1 (caller's error otherwise).
    T* At(int index) const { return items_[static_cast<std::size_t>(index)].get(); }

    // Inserts at `index`, moving later entries up; grows by Delta when full.
    // Refused (item released, false) when the list already holds MaxCollectionSize
    // entries or cannot grow, for no item, and for an index outside 0..Count().
    bool AtInsert(int index, std::unique_ptr<T> item) {
        if (!item || index < 0 || index > Count() || Count() >= MaxCollectionSize)
            return false;
        if (Count() >= limit_) {
            if (delta_ <= 0)
                return false;
            SetLimit(delta_ > MaxCollectionSize - limit_ ? MaxCollectionSize : limit_ + delta_);
        }
        items_.insert(items_.begin() + index, std::move(item));
        return true;
    }

    // A plain list appends; a sorted list inserts at the sorted place.
    virtual bool Insert(std::unique_ptr<T> item) { return AtInsert(Count(), std::move(item)); }

    // Index of this very entry, or -1.
    virtual int IndexOf(const T* item) const {
        for (int i = 0; i < Count(); ++i)
            if (At(i) == item)
                return i;
        return -1;
    }

    // Removes the entry at `index` and hands it to the caller (nullptr for an
    // index outside 0..Count()-1).
    std::unique_ptr<T> AtRemove(int index) {
        if (index < 0 || index >= Count())
            return nullptr;
        auto item = std::move(items_[static_cast<std::size_t>(index)]);
        items_.erase(items_.begin() + index);
        return item;
    }
    void AtFree(int index) { AtRemove(index); }
    void FreeAll() { items_.clear(); }

    template <class Action> void ForEach(Action&& action) const {
        for (const auto& item : items_)
            action(*item);
    }

  private:
    std::vector<std::unique_ptr<T>> items_;
    int limit_ = 0;
    int delta_ = 0;
};

// A list kept sorted by KeyOf under Compare.
template <class T, class Key> class TSortedCollection : public TCollection<T> {
  public:
    using TCollection<T>::TCollection;

    bool Duplicates = false; // whether equal keys are allowed

    virtual Key KeyOf(const T& item) const = 0;
    virtual int Compare(Key a, Key b) const = 0;

    // Binary search: true when found; `index` is the found place, or the place
    // where the key belongs. With Duplicates true it is the first of the equal
    // entries.
    bool Search(Key key, int& index) const {
        int low = 0;
        int high = this->Count() - 1;
        bool found = false;
        while (low <= high) {
            int middle =
                static_cast<int>((static_cast<unsigned>(low) + static_cast<unsigned>(high)) >> 1);
            int c = Compare(KeyOf(*this->At(middle)), key);
            if (c < 0) {
                low = middle + 1;
            } else {
                high = middle - 1;
                if (c == 0) {
                    found = true;
                    if (!Duplicates)
                        low = middle;
                }
            }
        }
        index = low;
        return found;
    }

    // Inserts at the sorted place; an equal key is refused (item released, false)
    // unless Duplicates is true.
    bool Insert(std::unique_ptr<T> item) override {
        if (!item)
            return false;
        // An item past the last one (rows given in order) goes to the end at the
        // cost of one comparison.
        const int count = this->Count();
        if (count > 0 && Compare(KeyOf(*this->At(count - 1)), KeyOf(*item)) < 0)
            return this->AtInsert(count, std::move(item));
        int index = 0;
        if (Search(KeyOf(*item), index) && !Duplicates)
            return false;
        return this->AtInsert(index, std::move(item));
    }

    int IndexOf(const T* item) const override {
        if (!item)
            return -1;
        int index = 0;
        if (!Search(KeyOf(*item), index))
            return -1;
        if (!Duplicates)
            return index;
        for (int i = index; i < this->Count(); ++i)
            if (this->At(i) == item)
                return i;
        return -1;
    }
};
