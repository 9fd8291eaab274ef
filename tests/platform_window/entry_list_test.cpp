// The entries of sorted and unsorted lists, across the block boundaries of their
// storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/core/ascii_case.h"
#include "platform/core/entry_list.h"

namespace {

std::string Lower(const std::string& s) {
    return AsciiFolded(s);
}

TEST(EntryList, MatchesAStableSortWithoutRegardToCase) {
    // Many entries, repeated texts in different cases, in random order: the list
    // equals a stable sort of the same additions, and each Add returned the place
    // the entry had then.
    std::mt19937 random(7);
    EntryList list(true);
    std::vector<std::pair<std::string, int>> model;
    for (int i = 0; i < 5000; ++i) {
        std::string text = "k" + std::to_string(random() % 1500);
        if (random() % 2)
            text[0] = 'K';
        int p = list.Add(text);
        auto at = std::upper_bound(
            model.begin(), model.end(), Lower(text),
            [](const std::string& t, const auto& e) { return t < Lower(e.first); });
        ASSERT_EQ(p, at - model.begin()) << i;
        model.insert(at, {text, i});
        ASSERT_TRUE(list.SetData(p, i));
    }
    ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
    for (int i = 0; i < list.Count(); ++i) {
        ASSERT_EQ(list.Text(i), model[i].first) << i;
        ASSERT_EQ(list.Data(i), model[i].second) << i;
    }
}

TEST(EntryList, RemoveAndInsertKeepPositions) {
    EntryList list(false);
    for (int i = 0; i < 1200; ++i)
        list.Add(std::to_string(i));
    EXPECT_TRUE(list.Remove(0));
    EXPECT_TRUE(list.Remove(599));
    EXPECT_FALSE(list.Remove(list.Count()));
    EXPECT_EQ(list.Text(0), "1");
    EXPECT_EQ(list.Text(598), "599");
    EXPECT_EQ(list.Text(599), "601");
    EXPECT_EQ(list.Insert(1198, "end"), 1198);
    EXPECT_EQ(list.Text(1198), "end");
    EXPECT_EQ(list.Insert(-1, "last"), 1199);
    EXPECT_EQ(list.Insert(5000, "x"), -1);
    // Removing most entries compacts the stored texts without losing any.
    while (list.Count() > 3)
        list.Remove(1);
    EXPECT_EQ(list.Text(0), "1");
    EXPECT_EQ(list.Text(1), "end");
    EXPECT_EQ(list.Text(2), "last");
}

TEST(EntryList, PrefixAndExactSearch) {
    EntryList sorted(true);
    for (const char* s : {"Albany, GA", "albany, NY", "Alberta", "Boston", "415 Palo Alto", ""})
        sorted.Add(s);
    // "", "415 Palo Alto", "Albany, GA", "albany, NY", "Alberta", "Boston"
    EXPECT_EQ(sorted.FindPrefix("ALBANY"), 2);
    EXPECT_EQ(sorted.FindPrefix("albany", 3), 3);
    EXPECT_EQ(sorted.FindPrefix("albany", 4), 2); // wraps round
    EXPECT_EQ(sorted.FindPrefix("Alb, "), -1);
    EXPECT_EQ(sorted.FindPrefix("4"), 1);
    EXPECT_EQ(sorted.FindPrefix("Bostonian"), -1);
    EXPECT_EQ(sorted.FindExact("ALBERTA"), 4);
    EXPECT_EQ(sorted.FindExact("Alber"), -1);
    EntryList unsorted(false);
    for (const char* s : {"Tokyo", "tok", "Berlin"})
        unsorted.Add(s);
    EXPECT_EQ(unsorted.FindPrefix("TOK"), 0);
    EXPECT_EQ(unsorted.FindPrefix("tok", 1), 1);
    EXPECT_EQ(unsorted.FindExact("TOK"), 1);
    EXPECT_EQ(unsorted.Data(7), -1);
    EXPECT_EQ(unsorted.Text(-1), "");
}

} // namespace
