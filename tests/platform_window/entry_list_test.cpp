// The entries of sorted and unsorted lists, across the block boundaries of their
// storage.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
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

// Many entries added at once equal the same entries added one by one with their
// values, also into a list that holds entries already, with repeated texts in
// different cases and empty texts (equal texts keep the order of their
// arrival); the followed entry is found where it went.
struct AddAllCase {
    const char* name;
    bool sorted;
    int before; // entries there already
    int added;
    int follow; // position before, -1 none
};
// Failure messages show the case by its name, not its bytes.
void PrintTo(const AddAllCase& c, std::ostream* os) {
    *os << c.name;
}

class EntryListAddAll : public ::testing::TestWithParam<AddAllCase> {};

TEST_P(EntryListAddAll, EqualsAddingOneByOne) {
    const AddAllCase& c = GetParam();
    std::mt19937 random(11);
    auto text = [&] {
        std::string t = random() % 50 == 0 ? "" : "k" + std::to_string(random() % 700);
        if (!t.empty() && random() % 2)
            t[0] = 'K';
        return t;
    };
    EntryList single(c.sorted), bulk(c.sorted);
    for (int i = 0; i < c.before; ++i) {
        std::string t = text();
        single.SetData(single.Add(t), -i);
        bulk.SetData(bulk.Add(t), -i);
    }
    std::string followed = c.follow >= 0 ? std::string(single.Text(c.follow)) : "";
    std::int32_t followedData = c.follow >= 0 ? single.Data(c.follow) : 0;
    std::vector<std::string> texts;
    for (int i = 0; i < c.added; ++i)
        texts.push_back(text());
    std::vector<ListEntry> entries;
    for (int i = 0; i < c.added; ++i) {
        single.SetData(single.Add(texts[i]), i);
        entries.push_back({texts[i], i});
    }
    int follow = c.follow;
    bulk.AddAll(entries.data(), c.added, &follow);
    ASSERT_EQ(bulk.Count(), single.Count());
    for (int i = 0; i < single.Count(); ++i) {
        ASSERT_EQ(bulk.Text(i), single.Text(i)) << i;
        ASSERT_EQ(bulk.Data(i), single.Data(i)) << i;
    }
    if (c.follow < 0) {
        EXPECT_EQ(follow, -1);
    } else {
        ASSERT_GE(follow, 0);
        EXPECT_EQ(bulk.Text(follow), followed);
        EXPECT_EQ(bulk.Data(follow), followedData);
    }
    // Single additions and searches go on working on the bulk-filled blocks.
    for (int i = 0; i < 600; ++i) {
        std::string t = text();
        ASSERT_EQ(bulk.Add(t), single.Add(t)) << i;
    }
    for (int i = 0; i < single.Count(); i += 97)
        ASSERT_EQ(bulk.Text(i), single.Text(i)) << i;
    EXPECT_EQ(bulk.FindPrefix("K12"), single.FindPrefix("K12"));
    EXPECT_EQ(bulk.FindExact("k5", 3), single.FindExact("k5", 3));
}

const AddAllCase kAddAllCases[] = {
    {"IntoAnEmptySortedList", true, 0, 3000, -1},
    {"IntoASortedListFollowingAnEntry", true, 900, 3000, 450},
    {"FollowingTheLastEntry", true, 40, 200, 39},
    {"IntoAnUnsortedList", false, 300, 2000, 17},
    {"NoneAdded", true, 50, 0, 10},
};

INSTANTIATE_TEST_SUITE_P(Cases, EntryListAddAll, ::testing::ValuesIn(kAddAllCases),
                         [](const auto& each) { return std::string(each.param.name); });

} // namespace
