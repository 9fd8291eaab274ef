// The search list in the window: three entries per location with their index,
// sorted without regard to case, filled whole or one location at a time, the edit
// limit, and the refill the location editor asks for.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "clock/search_entries.h"
#include "clock_fixture.h"
#include "locations/database_file.h"
#include "locations/location.h"
#include "platform/core/search_fold.h"

namespace {

using SearchListTest = ClockWindowTest;

// The list's order: without regard to case and accents ("São Paulo" beside
// "Sao Tome").
bool FoldedLessOrEqual(const std::string& a, const std::string& b) {
    return SearchFolded(a) <= SearchFolded(b);
}

TEST_F(SearchListTest, EveryEntryLeadsBackToALocationWhoseTextItIs) {
    Start();
    const int n = data_.book.Count();
    ASSERT_EQ(EntryCount(), 3 * n);
    std::vector<int> entriesOf(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < EntryCount(); ++i) {
        int index = EntryData(i);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, n);
        const std::optional<SearchEntryForm> form =
            SearchEntryFormOf(*data_.book.At(index), Entry(i));
        ASSERT_TRUE(form.has_value()) << Entry(i) << " carries " << data_.book.At(index)->Name;
        ++entriesOf[static_cast<std::size_t>(index)];
        if (i > 0) {
            EXPECT_TRUE(FoldedLessOrEqual(Entry(i - 1), Entry(i)))
                << Entry(i - 1) << " before " << Entry(i);
        }
    }
    for (int index = 0; index < n; ++index)
        EXPECT_EQ(entriesOf[static_cast<std::size_t>(index)], 3) << data_.book.At(index)->Name;
    // The example location of the three forms.
    int palo = EntryPosition("Palo Alto, CA, California (415)");
    ASSERT_GE(palo, 0);
    EXPECT_EQ(EntryData(EntryPosition("California, Palo Alto, CA (415)")), EntryData(palo));
    EXPECT_EQ(EntryData(EntryPosition("415 Palo Alto, CA, California")), EntryData(palo));
}

TEST_F(SearchListTest, FillingTwiceGivesTheSameListAndOneLocationAddsThree) {
    Start();
    std::vector<std::string> before;
    for (int i = 0; i < EntryCount(); ++i)
        before.push_back(Entry(i));
    window_->FillSearchList(nullptr);
    ASSERT_EQ(EntryCount(), static_cast<int>(before.size()));
    for (int i = 0; i < EntryCount(); ++i)
        EXPECT_EQ(Entry(i), before[static_cast<std::size_t>(i)]);

    window_->FillSearchList(data_.book.At(7));
    EXPECT_EQ(EntryCount(), static_cast<int>(before.size()) + 3);
    int added = 0;
    for (SearchEntryForm form : kSearchEntryForms) {
        std::string text = SearchEntryText(*data_.book.At(7), form);
        for (int i = 0; i < EntryCount(); ++i)
            if (Entry(i) == text) {
                ++added;
                EXPECT_EQ(EntryData(i), 7);
            }
    }
    EXPECT_EQ(added, 6); // each text twice now
}

// The whole fill hands every entry to the list in one call; what the list holds
// is what adding each entry in turn with its value gives, equal texts (in other
// cases, from other locations) in the same order.
TEST_F(SearchListTest, WholeFillEqualsAddingEachEntryInTurn) {
    Start();
    // Names that differ from others only in case: their entries tie with those.
    for (const char* name : {"ALBANY, NY", "albany, ny", "paris"})
        data_.book.Add(std::make_unique<TLocation>(name, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                   "New York", "518"));
    window_->FillSearchList(nullptr);
    EXPECT_EQ(Selection(), -1); // the fill selects nothing
    std::vector<std::pair<std::string, int>> bulk;
    for (int i = 0; i < EntryCount(); ++i)
        bulk.push_back({Entry(i), EntryData(i)});

    window_->ComboBox->ClearList();
    ForEachSearchEntry(*data_.book.List(), [&](const std::string& text, int index) {
        int position = window_->ComboBox->AddString(text.c_str());
        window_->ComboBox->SetItemData(position, index);
    });
    ASSERT_EQ(EntryCount(), static_cast<int>(bulk.size()));
    ASSERT_EQ(EntryCount(), 3 * data_.book.Count());
    for (int i = 0; i < EntryCount(); ++i) {
        ASSERT_EQ(Entry(i), bulk[static_cast<std::size_t>(i)].first) << i;
        ASSERT_EQ(EntryData(i), bulk[static_cast<std::size_t>(i)].second) << i;
    }
}

TEST_F(SearchListTest, EditFieldTakesAtMost39Characters) {
    Start();
    Type("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(EditText(), "abcdefghijklmnopqrstuvwxyzabcdefghijklm");
}

TEST_F(SearchListTest, FullWidthLocationAndEmptyCodeGiveWholeEntries) {
    std::string name(50, 'N'), region(40, 'R'), code(10, '9');
    RegisterLocationStreamTypes();
    TLocationCollection list(10, 5);
    list.Insert(std::make_unique<TLocation>(name.c_str(), 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            region.c_str(), code.c_str()));
    list.Insert(
        std::make_unique<TLocation>("Atoll", 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Sea", ""));
    EXPECT_FALSE(SaveLocationList(list).HasError());
    Start();
    EXPECT_GE(EntryPosition(name + ", " + region + " (" + code + ")"), 0);
    EXPECT_GE(EntryPosition(region + ", " + name + " (" + code + ")"), 0);
    EXPECT_GE(EntryPosition(code + " " + name + ", " + region), 0);
    EXPECT_GE(EntryPosition("Atoll, Sea ()"), 0);
    EXPECT_GE(EntryPosition("Sea, Atoll ()"), 0);
    EXPECT_EQ(Entry(0), " Atoll, Sea"); // the blank sorts first
}

TEST_F(SearchListTest, EmptyListSelectsNothingAndShowsNoLine) {
    Start();
    data_.book.Replace(std::make_unique<TLocationCollection>(10, 5));
    window_->FillSearchList(nullptr);
    EXPECT_EQ(EntryCount(), 0);
    EXPECT_EQ(Selection(), -1);
    window_->UpdateDisplay();
    EXPECT_EQ(Line(), "");
    EXPECT_EQ(window_->SelectedLocation(), -1);
    EXPECT_EQ(window_->SelectedEntryForm(), std::nullopt);
}

struct RefillCase {
    const char* name;
    SearchEntryForm form;
};
// Test names and failure messages show the case by its name, not its bytes.
void PrintTo(const RefillCase& c, std::ostream* os) {
    *os << c.name;
}

class SearchListRefill : public ClockWindowTest,
                         public ::testing::WithParamInterface<RefillCase> {};

// After an insertion moves indices, the refill puts the selection back on the same
// location in the same form.
TEST_P(SearchListRefill, KeepsLocationAndFormAcrossAnInsertion) {
    Start();
    int albany = -1;
    data_.book.List()->Search("Albany, NY", albany);
    const SearchEntryForm form = GetParam().form;
    int position = EntryPosition(SearchEntryText(*data_.book.At(albany), form));
    ASSERT_GE(position, 0);
    SendMessage(SearchList(), CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    EXPECT_EQ(window_->SelectedLocation(), albany);
    EXPECT_EQ(window_->SelectedEntryForm(), form);

    // "Aardvark" sorts first: every index moves up by one.
    data_.book.Add(std::make_unique<TLocation>("Aardvark", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                               "Nowhere", "000"));
    window_->RefillSearchList(albany + 1, form);
    EXPECT_EQ(EntryCount(), 3 * data_.book.Count());
    EXPECT_EQ(window_->SelectedLocation(), albany + 1);
    EXPECT_EQ(window_->SelectedEntryForm(), form);
    EXPECT_EQ(EditText(), SearchEntryText(*data_.book.At(albany + 1), form));
    window_->UpdateDisplay();
    EXPECT_EQ(Line(), "The time in Albany, NY is 2:00PM");
}

INSTANTIATE_TEST_SUITE_P(Forms, SearchListRefill,
                         ::testing::Values(RefillCase{"name_first", kNameFirstEntry},
                                           RefillCase{"region_first", kRegionFirstEntry},
                                           RefillCase{"code_first", kCodeFirstEntry}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(SearchListTest, RefillWithoutALocationClearsSelectionAndText) {
    Start();
    Type("Alb");
    ASSERT_GE(Selection(), 0);
    window_->RefillSearchList(-1, kNameFirstEntry);
    EXPECT_EQ(Selection(), -1);
    EXPECT_EQ(EditText(), "");
    window_->RefillSearchList(5, std::nullopt);
    EXPECT_EQ(Selection(), -1);
    window_->RefillSearchList(5, static_cast<SearchEntryForm>(7)); // no such form
    EXPECT_EQ(Selection(), -1);
    window_->UpdateDisplay();
    EXPECT_EQ(Line(), "");
}

} // namespace
