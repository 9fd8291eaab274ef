// Entries handed to a combo box in one call (CB_ADDENTRIES) against the same
// entries added one by one with their item values, for every kind of combo box:
// the same texts in the same order, the same values, the same selection and edit
// text, and nothing reported.
#include <ostream>
#include <random>
#include <string>

#include "window_fixture.h"

using namespace fixture;

namespace {

constexpr std::uint32_t kSimple = kChild | CBS_SIMPLE | CBS_SORT | CBS_AUTOHSCROLL |
                                  CBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP;
constexpr std::uint32_t kDropSorted = kChild | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
constexpr std::uint32_t kDropList = kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// Each kind twice: 1x filled one by one, 2x at once.
const ControlTemplate kPairControls[] = {
    {11, "COMBOBOX", "", 4, 4, 90, 60, kSimple},
    {21, "COMBOBOX", "", 100, 4, 90, 60, kSimple},
    {12, "COMBOBOX", "", 4, 70, 90, 40, kDropSorted},
    {22, "COMBOBOX", "", 100, 70, 90, 40, kDropSorted},
    {13, "COMBOBOX", "", 4, 120, 90, 40, kDropList},
    {23, "COMBOBOX", "", 100, 120, 90, 40, kDropList},
};
const DialogTemplate kPairs{"PAIRS", 0, "Pairs",       0, 0, 200, 170, WS_POPUP | WS_CAPTION, "",
                            "",      0, kPairControls, 6};

struct BulkCase {
    const char* name;
    int kind;   // 1 simple, 2 drop-down sorted, 3 drop-down list
    int before; // entries added one by one into both first
    int added;
    int select; // selected before the addition, -1 none
};
// Failure messages show the case by its name, not its bytes.
void PrintTo(const BulkCase& c, std::ostream* os) {
    *os << c.name;
}

class BulkFill : public WindowTest, public ::testing::WithParamInterface<BulkCase> {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        TestSupport::RegisterDialogTemplate(&kPairs);
        window = Open(new RecordingWindow(nullptr, "PAIRS", &log));
    }
    void TearDown() override {
        WindowTest::TearDown();
        TestSupport::UnregisterDialogTemplate(&kPairs);
    }
    static void AddOne(HWND box, const std::string& text, std::int32_t data) {
        int p = SendMessage(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SendMessage(box, CB_SETITEMDATA, static_cast<WPARAM>(p), data);
    }
    RecordingWindow* window = nullptr;
};

TEST_P(BulkFill, EqualsAddingOneByOne) {
    const BulkCase& c = GetParam();
    HWND single = GetDlgItem(window->HWindow, 10 + c.kind);
    HWND bulk = GetDlgItem(window->HWindow, 20 + c.kind);
    std::mt19937 random(5);
    // Texts that repeat in other cases, so that the order among equals shows.
    auto text = [&] {
        std::string t = "Place " + std::to_string(random() % 400);
        if (random() % 2)
            t[0] = 'p';
        return t;
    };
    for (int i = 0; i < c.before; ++i) {
        std::string t = text();
        AddOne(single, t, 1000 + i);
        AddOne(bulk, t, 1000 + i);
    }
    if (c.select >= 0) {
        SendMessage(single, CB_SETCURSEL, static_cast<WPARAM>(c.select), 0);
        SendMessage(bulk, CB_SETCURSEL, static_cast<WPARAM>(c.select), 0);
    }
    log.clear();
    std::vector<std::string> texts;
    for (int i = 0; i < c.added; ++i)
        texts.push_back(text());
    std::vector<ListEntry> entries;
    for (int i = 0; i < c.added; ++i) {
        AddOne(single, texts[i], i);
        entries.push_back({texts[i], i});
    }
    EXPECT_EQ(
        SendMessage(bulk, CB_ADDENTRIES, entries.size(), reinterpret_cast<LPARAM>(entries.data())),
        c.before + c.added);
    TestSupport::ProcessEvents();

    const int count = SendMessage(single, CB_GETCOUNT, 0, 0);
    ASSERT_EQ(SendMessage(bulk, CB_GETCOUNT, 0, 0), count);
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(TestSupport::ItemText(bulk, i), TestSupport::ItemText(single, i)) << i;
        ASSERT_EQ(SendMessage(bulk, CB_GETITEMDATA, static_cast<WPARAM>(i), 0),
                  SendMessage(single, CB_GETITEMDATA, static_cast<WPARAM>(i), 0))
            << i;
    }
    EXPECT_EQ(SendMessage(bulk, CB_GETCURSEL, 0, 0), SendMessage(single, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(TestSupport::WindowText(bulk), TestSupport::WindowText(single));
    if (c.select >= 0) {
        EXPECT_NE(SendMessage(bulk, CB_GETCURSEL, 0, 0), CB_ERR);
    }
    EXPECT_TRUE(Only(log, WM_COMMAND).empty()); // the program's own changes are not reported

    // Typing finds the same entry in both afterwards.
    if (c.kind == 1) {
        TestSupport::TypeText(single, "place 12");
        TestSupport::TypeText(bulk, "place 12");
        EXPECT_EQ(SendMessage(bulk, CB_GETCURSEL, 0, 0), SendMessage(single, CB_GETCURSEL, 0, 0));
    }
}

const BulkCase kBulkCases[] = {
    {"SimpleIntoEmpty", 1, 0, 1500, -1},
    {"SimpleKeepsItsSelection", 1, 300, 1500, 120},
    {"DropDownSortedKeepsItsSelection", 2, 50, 600, 30},
    {"DropDownSortedWithoutSelection", 2, 0, 600, -1},
    {"DropDownListInTheOrderGiven", 3, 20, 100, 5},
};

INSTANTIATE_TEST_SUITE_P(Kinds, BulkFill, ::testing::ValuesIn(kBulkCases),
                         [](const auto& each) { return std::string(each.param.name); });

// A list sorted beforehand (CB_ADOPTENTRIES) is taken whole by an empty box of the
// edit-and-list kind, as the same entries added one by one; any other box, or one
// that holds entries, refuses it and keeps what it had.
TEST_F(BulkFill, AnEmptySimpleBoxAdoptsASortedList) {
    HWND single = GetDlgItem(window->HWindow, 11);
    HWND adopting = GetDlgItem(window->HWindow, 21);
    EntryList sorted(true);
    for (int i = 0; i < 800; ++i) {
        std::string t = (i % 3 ? "Place " : "place ") + std::to_string((i * 37) % 300);
        AddOne(single, t, i);
        sorted.SetData(sorted.Add(t), i);
    }
    log.clear();
    EXPECT_EQ(SendMessage(adopting, CB_ADOPTENTRIES, 0, reinterpret_cast<LPARAM>(&sorted)), 800);
    EXPECT_EQ(sorted.Count(), 0);
    TestSupport::ProcessEvents();
    ASSERT_EQ(SendMessage(adopting, CB_GETCOUNT, 0, 0), 800);
    for (int i = 0; i < 800; ++i) {
        ASSERT_EQ(TestSupport::ItemText(adopting, i), TestSupport::ItemText(single, i)) << i;
        ASSERT_EQ(SendMessage(adopting, CB_GETITEMDATA, static_cast<WPARAM>(i), 0),
                  SendMessage(single, CB_GETITEMDATA, static_cast<WPARAM>(i), 0))
            << i;
    }
    EXPECT_EQ(SendMessage(adopting, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_TRUE(Only(log, WM_COMMAND).empty());
    TestSupport::TypeText(single, "place 12");
    TestSupport::TypeText(adopting, "place 12");
    EXPECT_EQ(SendMessage(adopting, CB_GETCURSEL, 0, 0), SendMessage(single, CB_GETCURSEL, 0, 0));

    // Refused: a box with entries, a list sorted otherwise, a drop-down box.
    EntryList more(true);
    more.Add("Another");
    EntryList unsorted(false);
    unsorted.Add("Another");
    const struct {
        const char* what;
        HWND box;
        EntryList* list;
    } refusals[] = {{"not empty", adopting, &more},
                    {"sorted otherwise", single, &unsorted},
                    {"drop-down", GetDlgItem(window->HWindow, 12), &more}};
    for (const auto& r : refusals) {
        if (r.box == single)
            SendMessage(single, CB_RESETCONTENT, 0, 0);
        EXPECT_EQ(SendMessage(r.box, CB_ADOPTENTRIES, 0, reinterpret_cast<LPARAM>(r.list)), CB_ERR)
            << r.what;
        EXPECT_EQ(r.list->Count(), 1) << r.what;
    }
    EXPECT_EQ(SendMessage(adopting, CB_GETCOUNT, 0, 0), 800);
}

} // namespace
