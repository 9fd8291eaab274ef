// The three entry texts of a location.
#include <gtest/gtest.h>

#include <string>

#include "clock/search_entries.h"
#include "locations/location.h"

namespace {

// The numbers are the same in every case, so two entries can differ only through the three texts
// passed in.
TLocation Make(const char* name, const char* region, const char* code) {
    return TLocation(name, -8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, region, code);
}

// The first three fields build the location; the last three are its expected entries, checked in
// both directions.
struct EntryCase {
    const char* name;
    const char* region;
    const char* code;
    const char* nameFirst;
    const char* regionFirst;
    const char* codeFirst;
};

class SearchEntryForms : public ::testing::TestWithParam<EntryCase> {};

TEST_P(SearchEntryForms, BuildsEachForm) {
    const EntryCase& c = GetParam();
    TLocation l = Make(c.name, c.region, c.code);
    EXPECT_EQ(SearchEntryText(l, kNameFirstEntry), c.nameFirst);
    EXPECT_EQ(SearchEntryText(l, kRegionFirstEntry), c.regionFirst);
    EXPECT_EQ(SearchEntryText(l, kCodeFirstEntry), c.codeFirst);
    // The way back starts from the expected literal, not from the text just built, so an error in
    // building cannot hide one in recognising.
    EXPECT_EQ(SearchEntryFormOf(l, c.nameFirst), kNameFirstEntry);
    EXPECT_EQ(SearchEntryFormOf(l, c.regionFirst), kRegionFirstEntry);
    EXPECT_EQ(SearchEntryFormOf(l, c.codeFirst), kCodeFirstEntry);
}

INSTANTIATE_TEST_SUITE_P(
    Locations, SearchEntryForms,
    ::testing::Values(
        EntryCase{"Palo Alto, CA", "California", "415", "Palo Alto, CA, California (415)",
                  "California, Palo Alto, CA (415)", "415 Palo Alto, CA, California"},
        // An empty code leaves empty parentheses and a leading blank.
        EntryCase{"Nowhere", "Sea", "", "Nowhere, Sea ()", "Sea, Nowhere ()", " Nowhere, Sea"},
        // Fields are taken as they are: the trailing blank of "Canada " stays.
        EntryCase{"Toronto, ONT", "Canada ", "416", "Toronto, ONT, Canada  (416)",
                  "Canada , Toronto, ONT (416)", "416 Toronto, ONT, Canada "}));

// With all three fields full, a name-first or region-first entry is 50 + 2 + 40 + 2 + 10 + 1 = 105
// characters, counting ", ", " (" and ")". The code-first one needs only a blank and ", " between
// its fields: 10 + 1 + 50 + 2 + 40 = 103.
TEST(SearchEntryText, FullWidthFieldsAreNeverCut) {
    std::string name(50, 'N'), region(40, 'R'), code(10, 'C');
    TLocation l = Make(name.c_str(), region.c_str(), code.c_str());
    std::string nameFirst = SearchEntryText(l, kNameFirstEntry);
    std::string codeFirst = SearchEntryText(l, kCodeFirstEntry);
    EXPECT_EQ(nameFirst.size(), 105u);
    EXPECT_EQ(SearchEntryText(l, kRegionFirstEntry).size(), 105u);
    EXPECT_EQ(codeFirst.size(), 103u);
    EXPECT_EQ(nameFirst, name + ", " + region + " (" + code + ")");
    EXPECT_EQ(codeFirst, code + " " + name + ", " + region);
}

TEST(SearchEntryText, UnknownFormAndForeignTextGiveNothing) {
    TLocation l = Make("Oslo, Nor.", "Norway", "47");
    // 3 and -1 name no form, so the result is an empty text rather than one of the three.
    EXPECT_EQ(SearchEntryText(l, static_cast<SearchEntryForm>(3)), "");
    EXPECT_EQ(SearchEntryText(l, static_cast<SearchEntryForm>(-1)), "");
    // Only the code differs, 48 for 47: a near match must give no form at all.
    EXPECT_EQ(SearchEntryFormOf(l, "Oslo, Nor., Norway (48)"), std::nullopt);
}

} // namespace
