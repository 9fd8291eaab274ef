// Collections: binary search and sorted insert with and without duplicates,
// growth by Delta, the capacity bound and SetLimit.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/collection.h"

namespace {

// Tests the plain and the sorted collection through small integer entries, comparing order,
// capacity and refusals after each step. The sorted tests use a subclass that orders entries by
// key, while a second number shows which of several equal entries stands where. Entries go in as
// unique pointers and belong to the list from then on; the tests keep raw pointers just to ask for
// positions. The plain tests follow the capacity as it grows by the list's step, up to a fixed
// bound of 16380.
struct Entry {
    int key;
    int tag; // tells equal keys apart
};

class SortedEntries : public TSortedCollection<Entry, int> {
  public:
    // The base constructor takes the limit and the step; whether equal keys are allowed is a
    // member set afterwards, before the first insert.
    SortedEntries(int limit = 10, int delta = 5, bool duplicates = false)
        : TSortedCollection(limit, delta) {
        Duplicates = duplicates;
    }
    int KeyOf(const Entry& e) const override { return e.key; }
    // Compares instead of subtracting, as a - b can overflow for keys far apart.
    int Compare(int a, int b) const override { return a < b ? -1 : a > b ? 1 : 0; }

    // Returns the entry's address, or null when the list refused it. The address is taken before
    // the move, since `item` is empty afterwards; the list owns the entry, so the pointer is good
    // while the entry stays in it.
    Entry* Add(int key, int tag = 0) {
        auto item = std::make_unique<Entry>(Entry{key, tag});
        Entry* raw = item.get();
        return Insert(std::move(item)) ? raw : nullptr;
    }
    std::vector<int> Keys() const {
        std::vector<int> keys;
        ForEach([&](const Entry& e) { keys.push_back(e.key); });
        return keys;
    }
    std::vector<int> Tags() const {
        std::vector<int> tags;
        ForEach([&](const Entry& e) { tags.push_back(e.tag); });
        return tags;
    }
};

TEST(SortedCollection, SearchGivesTheFoundPlaceOrWhereTheKeyBelongs) {
    struct Case {
        std::vector<int> keys;
        int key;
        bool found;
        int index;
    } cases[] = {
        {{}, 5, false, 0},
        {{10}, 10, true, 0},
        {{10}, 5, false, 0},
        {{10}, 15, false, 1},
        {{10, 20, 30}, 5, false, 0},
        {{10, 20, 30}, 10, true, 0},
        {{10, 20, 30}, 15, false, 1},
        {{10, 20, 30}, 20, true, 1},
        {{10, 20, 30}, 30, true, 2},
        {{10, 20, 30}, 35, false, 3},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 8, true, 7},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 1, true, 0},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 5, true, 4},
    };
    for (const auto& c : cases) {
        SortedEntries list;
        for (int k : c.keys)
            ASSERT_NE(list.Add(k), nullptr);
        // Starts at a value no search can give, so a Search that leaves the index unset is
        // noticed, also where the key is not found: 15 in {10, 20, 30} has to give 1.
        int index = -99;
        EXPECT_EQ(list.Search(c.key, index), c.found) << "key " << c.key;
        EXPECT_EQ(index, c.index) << "key " << c.key;
    }
}

TEST(SortedCollection, InsertKeepsOrderAndRefusesEqualKeys) {
    SortedEntries list;
    // Each key doubles as its tag, so had the refused 20 with tag 99 replaced the first one, the
    // tags below would show it.
    for (int k : {30, 10, 20, 40, 0})
        ASSERT_NE(list.Add(k, k), nullptr);
    EXPECT_EQ(list.Keys(), (std::vector<int>{0, 10, 20, 30, 40}));

    EXPECT_EQ(list.Add(20, 99), nullptr); // refused: the first one stays
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Tags(), (std::vector<int>{0, 10, 20, 30, 40}));
    EXPECT_FALSE(list.Insert(nullptr));
}

TEST(SortedCollection, ItemsGivenInOrderAppendAndAnEqualLastKeyIsStillRefused) {
    SortedEntries list(2, 1); // grown one entry at a time, as the built-in list is
    for (int k = 0; k < 300; ++k)
        ASSERT_NE(list.Add(k * 2, k), nullptr);
    EXPECT_EQ(list.Count(), 300);
    // From a limit of 2 in steps of 1, 300 entries need exactly 300 places; growth in larger steps
    // would show here.
    EXPECT_EQ(list.Limit(), 300);
    // The last key is 299 * 2 = 598. 597 then has to go in before it, and tag 299 at index 300
    // shows that the old last entry was moved up, not replaced.
    EXPECT_EQ(list.Add(598, 99), nullptr); // equal to the last
    EXPECT_NE(list.Add(597, 98), nullptr); // before the last
    const std::vector<int> keys = list.Keys();
    EXPECT_EQ(keys[298], 596);
    EXPECT_EQ(keys[299], 597);
    EXPECT_EQ(keys[300], 598);
    EXPECT_EQ(list.Tags()[300], 299);

    // Each 7 equals the last key and still goes to the front of its equals. Appending without a
    // search is therefore right just for a key greater than the last.
    SortedEntries duplicates(10, 5, true);
    for (int tag : {1, 2, 3})
        ASSERT_NE(duplicates.Add(7, tag), nullptr);
    EXPECT_EQ(duplicates.Tags(), (std::vector<int>{3, 2, 1})); // each before its equals
}

TEST(SortedCollection, DuplicatesGoBeforeTheirEqualsAndSearchFindsTheFirst) {
    SortedEntries list(10, 5, true);
    list.Add(10, 1);
    list.Add(20, 2);
    list.Add(20, 3);
    list.Add(30, 4);
    list.Add(20, 5);
    EXPECT_EQ(list.Keys(), (std::vector<int>{10, 20, 20, 20, 30}));
    // Step by step the tags are 1 2, then 1 3 2, then 1 3 2 4, then 1 5 3 2 4.
    EXPECT_EQ(list.Tags(), (std::vector<int>{1, 5, 3, 2, 4}));
    int index = -1;
    EXPECT_TRUE(list.Search(20, index));
    EXPECT_EQ(index, 1);
}

TEST(SortedCollection, IndexOfFindsThisVeryEntry) {
    SortedEntries unique;
    Entry* only = unique.Add(7);
    EXPECT_EQ(unique.IndexOf(only), 0);
    Entry stranger{8, 0};
    EXPECT_EQ(unique.IndexOf(&stranger), -1); // key not in the list
    Entry twin{7, 0};
    // Without duplicates the key decides: an equal key gives its place.
    EXPECT_EQ(unique.IndexOf(&twin), 0);

    SortedEntries dups(10, 5, true);
    dups.Add(1);
    Entry* a = dups.Add(5, 1);
    Entry* b = dups.Add(5, 2);
    Entry* c = dups.Add(5, 3);
    dups.Add(9);
    // The order is now 1, c, b, a, 9: each later equal goes in front.
    EXPECT_EQ(dups.IndexOf(c), 1);
    EXPECT_EQ(dups.IndexOf(b), 2);
    EXPECT_EQ(dups.IndexOf(a), 3);
    Entry twin5{5, 0};
    // With duplicates allowed, an equal key leads to the run of equals, and the address decides
    // within it.
    EXPECT_EQ(dups.IndexOf(&twin5), -1); // equal key, but not this very entry
    EXPECT_EQ(dups.IndexOf(nullptr), -1);
}

TEST(Collection, GrowsByDeltaWhenFull) {
    TCollection<int> list(2, 3);
    std::vector<int> limits;
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(list.Insert(std::make_unique<int>(i)));
        limits.push_back(list.Limit());
    }
    // The third insert finds 2 places full and makes 2 + 3 = 5, the sixth makes 8 and the ninth
    // 11; the limit does not change in between.
    EXPECT_EQ(limits, (std::vector<int>{2, 2, 5, 5, 5, 8, 8, 8, 11}));
    EXPECT_EQ(*list.At(0), 0);
    EXPECT_EQ(*list.At(8), 8);
}

TEST(Collection, WithoutDeltaAFullListRefuses) {
    // A step of 0 fixes the capacity at its first value.
    TCollection<int> list(1, 0);
    EXPECT_TRUE(list.Insert(std::make_unique<int>(1)));
    EXPECT_FALSE(list.Insert(std::make_unique<int>(2)));
    EXPECT_EQ(list.Count(), 1);
}

TEST(Collection, AtInsertAndRemoveMoveTheOthers) {
    TCollection<int> list(4, 1);
    for (int v : {1, 3})
        list.Insert(std::make_unique<int>(v));
    // Valid places run from 0 to Count: 2 goes between 1 and 3, then 0 in front of all. A place
    // outside that range is refused and moves nothing.
    EXPECT_TRUE(list.AtInsert(1, std::make_unique<int>(2)));
    EXPECT_TRUE(list.AtInsert(0, std::make_unique<int>(0)));
    EXPECT_FALSE(list.AtInsert(9, std::make_unique<int>(9)));
    EXPECT_FALSE(list.AtInsert(-1, std::make_unique<int>(9)));
    std::vector<int> values;
    list.ForEach([&](int v) { values.push_back(v); });
    EXPECT_EQ(values, (std::vector<int>{0, 1, 2, 3}));

    // The removed entry is handed back to the caller, who owns it now. Three entries remain, 0, 2
    // and 3, so index 3 is past the end and gives null.
    auto removed = list.AtRemove(1);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(*removed, 1);
    EXPECT_EQ(*list.At(1), 2);
    EXPECT_EQ(list.AtRemove(3), nullptr);
    EXPECT_EQ(list.IndexOf(list.At(2)), 2);
    list.FreeAll();
    EXPECT_EQ(list.Count(), 0);
}

TEST(Collection, SetLimitClampsTheCapacity) {
    struct Case {
        int count;
        int requested;
        int expected;
    } cases[] = {
        {0, 400, 400}, {0, 16380, 16380}, {0, 16381, 16380}, {0, 40000, 16380}, {0, -5, 0},
        {0, 0, 0},     {3, 1, 3},         {3, -1, 3},        {3, 3, 3},         {3, 16380, 16380},
    };
    for (const auto& c : cases) {
        TCollection<int> list(c.count, 0);
        for (int i = 0; i < c.count; ++i)
            list.Insert(std::make_unique<int>(i));
        // The request is held between the entries present and the bound: with 3 entries a request
        // of 1 gives 3, so none is lost, and 16381 gives 16380. The constructor's limit is bounded
        // the same way.
        list.SetLimit(c.requested);
        EXPECT_EQ(list.Limit(), c.expected) << "count " << c.count << " limit " << c.requested;
    }
    EXPECT_EQ(TCollection<int>(99999, 1).Limit(), 16380);
    EXPECT_EQ(TCollection<int>(-3, 1).Limit(), 0);
}

TEST(Collection, NeverHoldsMoreThanTheBound) {
    // The first growth would give 16370 + 100 = 16470 and has to be cut to the bound. The list
    // must still fill up to it before it refuses.
    TCollection<int> list(16370, 100); // growth would overshoot the bound
    for (int i = 0; i < MaxCollectionSize; ++i)
        ASSERT_TRUE(list.Insert(std::make_unique<int>(i))) << i;
    EXPECT_EQ(list.Limit(), MaxCollectionSize);
    EXPECT_FALSE(list.Insert(std::make_unique<int>(-1)));
    EXPECT_FALSE(list.AtInsert(0, std::make_unique<int>(-1)));
    EXPECT_EQ(list.Count(), MaxCollectionSize);
    EXPECT_EQ(*list.At(0), 0);

    // 1 + 2147483647 does not fit in an int, so the bound has to hold without relying on that sum.
    TCollection<int> huge(1, 2147483647); // a growth step that would overflow
    huge.Insert(std::make_unique<int>(1));
    EXPECT_TRUE(huge.Insert(std::make_unique<int>(2)));
    EXPECT_EQ(huge.Limit(), MaxCollectionSize);
}

} // namespace
