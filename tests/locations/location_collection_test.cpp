/*
 * Pins down how location names are ordered and how a list built on that order behaves. The
 * comparison is checked first by itself, because inserting and searching both depend on it: a
 * name's position, and whether it is refused as a duplicate, follow from the folded byte order.
 * The list tests then use small lists of name-only records, and at the end the shared built-in
 * list, which has to be built before it is searched and is released afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "locations/builtin_locations.h"
#include "locations/location_collection.h"

namespace {

// Reduces a comparison result to -1, 0 or 1, so that the swapped call can be checked for direction
// without fixing its size.
int Sign(int v) {
    return (v > 0) - (v < 0);
}

TEST(CompareLocationNames, OrdersBytesWithOnlyAsciiLettersFolded) {
    const struct {
        const char* a;
        const char* b;
        int expected; // exact difference of the first differing folded bytes
    } cases[] = {
        {"Kansas City, MO", "Kansas, (Mtn.)", ' ' - ','},
        {"Jersey City, NJ", "Jersey, U.K.", ' ' - ','},
        {"oslo, nor.", "Oslo, Nor.", 0},
        {"abc", "ABC", 0},
        {"", "", 0},
        {"a", "c", 'A' - 'C'},
        {"Albany", "Albany, GA", -','}, // the shorter one ends first
        {"Albany, GA", "Albany", ','},
        // Only a..z fold: "[" (after "Z") stays above a folded "a", and "{" is not
        // taken for "[".
        {"[", "a", '[' - 'A'},
        {"{", "[", '{' - '['},
        {"`", "@", '`' - '@'},
        // Accented letters keep their codes, compared unsigned.
        {"\xE9", "\xC9", 0xE9 - 0xC9},
        {"\xE9", "z", 0xE9 - 'Z'},
        {"Z\x80", "z~", 0x80 - '~'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareLocationNames(c.a, c.b), c.expected) << c.a << " / " << c.b;
        // Swapping the arguments must flip the sign, or a binary search could go the wrong way
        // depending on which side the key stands.
        EXPECT_EQ(Sign(CompareLocationNames(c.b, c.a)), -Sign(c.expected)) << c.b << " / " << c.a;
    }
}

TEST(CompareLocationNames, StopsAtTheNul) {
    // Bytes after the NUL never take part.
    const char a[] = "Oslo\0AAAA";
    // Both arrays fold to "OSLO" before the embedded NUL. A comparison running on to the array
    // ends would meet 'A' against 'Z' and give a non-zero result.
    const char b[] = "OSLO\0ZZZZ";
    EXPECT_EQ(CompareLocationNames(a, b), 0);
}

// Zeros and empty texts everywhere else leave the name as the one thing that tells these records
// apart.
std::unique_ptr<TLocation> Named(const char* name) {
    return std::make_unique<TLocation>(name, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", "");
}

TEST(LocationCollection, InsertKeepsNameOrderAndRefusesEqualNames) {
    TLocationCollection list(2, 1);
    const char* names[] = {"Kansas, (Mtn.)", "jersey, u.k.", "Kansas City, MO",
                           "\xC9vora",       "\xE9vora",     "Jersey City, NJ"};
    for (const char* n : names)
        EXPECT_TRUE(list.Insert(Named(n))) << n;
    // Differs from a stored name in letter case alone, so it compares equal and is refused. The
    // count of 6 below confirms that nothing was added.
    EXPECT_FALSE(list.Insert(Named("KANSAS CITY, mo")));
    EXPECT_FALSE(list.Insert(Named("Jersey, U.K.")));
    const char* expected[] = {"Jersey City, NJ", "jersey, u.k.", "Kansas City, MO",
                              "Kansas, (Mtn.)",  "\xC9vora",     "\xE9vora"};
    ASSERT_EQ(list.Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(list.At(i)->Name, expected[i]) << i;
    EXPECT_EQ(list.Limit(), 6); // grown one step at a time from 2
}

TEST(LocationCollection, IndexOfAndSearch) {
    TLocationCollection one(1, 1);
    ASSERT_TRUE(one.Insert(Named("Qatar")));
    EXPECT_EQ(one.IndexOf(one.At(0)), 0);
    auto stranger = Named("Zambia");
    EXPECT_EQ(one.IndexOf(stranger.get()), -1);

    TLocationCollection empty(0, 1);
    // The odd starting value shows that a failed search still writes the index: 0 is the insertion
    // point in an empty list.
    int index = 99;
    EXPECT_FALSE(empty.Search("Qatar", index));
    EXPECT_EQ(index, 0);

    int at = -1;
    EXPECT_TRUE(one.Search("qatar", at));
    EXPECT_EQ(at, 0);
    EXPECT_FALSE(one.Search("Zambia", at));
    EXPECT_EQ(at, 1); // where it belongs
    EXPECT_FALSE(one.Search("Oman", at));
    EXPECT_EQ(at, 0);
}

TEST(LocationCollection, SearchInTheBuiltInList) {
    BuildBuiltinLocations();
    const struct {
        const char* key;
        bool found;
        int index;
    } cases[] = {
        {"oslo, nor.", true, 228},
        {"Kansas City, MO", true, 156},
        {"Kansas, (Mtn.)", true, 157},
        {"Kansas", false, 156}, // before "Kansas City, MO": the NUL sorts first
        {"Adelaide, Austl.", true, 0},
        {"Zimbabwe", true, 339},
        {"Zzz", false, 340},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        // No case expects -1, so a search that left the index unwritten would fail here.
        int index = -1;
        EXPECT_EQ(LocationList->Search(c.key, index), c.found) << c.key;
        EXPECT_EQ(index, c.index) << c.key;
    }
    // The refused record leaves the list as it was.
    EXPECT_FALSE(LocationList->Insert(Named("oslo, nor.")));
    EXPECT_EQ(LocationList->Count(), 340);
    EXPECT_STREQ(LocationList->At(228)->Name, "Oslo, Nor.");
    // The list is a global, so it is released here to keep its 340 records from reaching later
    // tests.
    LocationList.reset();
}

} // namespace
