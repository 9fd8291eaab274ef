// The clock window as it comes up: data loaded or built, settings applied, the
// system menu extended, the saved selection and place restored.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "clock_fixture.h"
#include "locations/database_file.h"
#include "locations/location.h"
#include "platform/core/file.h"
#include "platform/zones/gazetteer.h"
#include "tests/support/fixture_gazetteer.h"

namespace {

using StartupTest = ClockWindowTest;

RECT OuterRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// A first start follows the system's rules: the built-in rows and the world's
// principal places, which the rows' own places keep from coming twice.
TEST_F(StartupTest, FirstStartWithoutFilesUsesBuiltInListPrincipalPlacesAndDefaults) {
    Start();
    ASSERT_NE(data_.book.List(), nullptr);
    EXPECT_GT(data_.book.Count(), 340);
    EXPECT_EQ(EntryCount(), 3 * data_.book.Count());
    int at = 0;
    for (const char* name : {"Albany, NY", "London", "Tokyo", "Buenos Aires", "Harare", "Troll"})
        EXPECT_TRUE(data_.book.List()->Search(name, at)) << name;
    for (const char* twice : {"St. John's", "Nuuk", "Albany"})
        EXPECT_FALSE(data_.book.List()->Search(twice, at)) << twice;
    RECT r = OuterRect(Window());
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 100);
    EXPECT_GT(r.right - r.left, 200); // the template's size, not the saved 200,100 corner
    EXPECT_GT(r.bottom - r.top, 100);
    EXPECT_FALSE(TestSupport::IsTopmost(Window()));
    EXPECT_FALSE(MenuChecked(cm_AlwaysOnTop));
    EXPECT_EQ(Caption(), "Horalux");
    // A first start follows the system's zone (here U.S. Pacific standard time).
    EXPECT_TRUE(SystemZone);
    EXPECT_TRUE(MenuChecked(cm_FollowSystemZone));
    EXPECT_EQ(GMTAdjust, 8);
    EXPECT_FALSE(DSTActive);
    // Entry 0 is selected and, with no focus notification, the line is filled at
    // the end of set-up.
    ASSERT_EQ(Selection(), 0);
    const TLocation& first = *data_.book.At(EntryData(0));
    EXPECT_EQ(Line().rfind(std::string("The time in ") + first.Name + " is ", 0), 0u) << Line();
}

TEST_F(StartupTest, SystemMenuCarriesTheCommandsInOrderAfterThePlatformItems) {
    Start();
    HMENU menu = GetSystemMenu(Window(), false);
    int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 9);
    struct Item {
        int id;
        const char* text;
    };
    const std::vector<Item> tail = {{-1, nullptr},
                                    {150, "S&elect Time Zone..."},
                                    {155, "&Follow System Time Zone"},
                                    {156, "Follow S&ystem Rules"},
                                    {170, "A&dd/Edit Database..."},
                                    {175, "&Update From System Zones..."},
                                    {185, "Find C&ity...\tF3"},
                                    {180, "A&lways On Top"},
                                    {-1, nullptr},
                                    {195, "&World View...\tF4"},
                                    {196, "&Pin to World View"},
                                    {197, "World &Map...\tF5"},
                                    {-1, nullptr},
                                    {190, "&Help\tF1"},
                                    {-1, nullptr},
                                    {160, "&About"}};
    int start = count - static_cast<int>(tail.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        int position = start + static_cast<int>(i);
        EXPECT_EQ(GetMenuItemID(menu, position), tail[i].id) << position;
        if (tail[i].text) {
            char text[64] = {};
            GetMenuString(menu, position, text, sizeof text, MF_BYPOSITION);
            EXPECT_STREQ(text, tail[i].text);
        }
    }
    // The platform's own items come first.
    EXPECT_EQ(GetMenuItemID(menu, start - 1), static_cast<int>(SC_CLOSE));
}

bool GazetteerMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    bool mapped = false;
    while (std::getline(maps, line))
        mapped = mapped || line.find("libgeonames") != std::string::npos;
    return mapped;
}

// The city list is loaded when a search first needs it: a start that lists no
// principal places does not pay for it. A test before this one may have typed
// a text that begins no entry, which loads it and leaves the library mapped;
// the list is let go first.
TEST_F(StartupTest, StartingLoadsNoCityList) {
    const bool mapped = GazetteerMapped();
    SetGazetteerLibrary(FixtureGazetteerLibrary().c_str());
    dir_.Write("ORBIS.INI", "[ORBIS]\nSystemRules=0\n");
    Start();
    EXPECT_EQ(LoadedGazetteerFacts().cities, 0);
    if (!mapped) {
        EXPECT_FALSE(GazetteerMapped());
    }
}

TEST_F(StartupTest, SavedPlaceTopmostAndSelectionAreRestored) {
    dir_.Write("ORBIS.INI", "[ORBIS]\nWinOnTop=1\nLeft=260\nTop=140\nRight=999\nBottom=999\n"
                            "LastSelection=5\n");
    Start();
    RECT r = OuterRect(Window());
    EXPECT_EQ(r.left, 260);
    EXPECT_EQ(r.top, 140);
    EXPECT_NE(r.right, 999); // the saved right and bottom edges do not size it
    EXPECT_TRUE(TestSupport::IsTopmost(Window()));
    EXPECT_TRUE(MenuChecked(cm_AlwaysOnTop));
    EXPECT_EQ(Selection(), 5);
}

TEST_F(StartupTest, SavedPlaceOnNoScreenFallsBackToTheDefaultCorner) {
    dir_.Write("ORBIS.INI", "[ORBIS]\nLeft=20000\nTop=15000\nRight=20300\nBottom=15200\n");
    Start();
    RECT r = OuterRect(Window());
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 100);
}

struct SelectionCase {
    const char* name;
    const char* value;
};
// Test names and failure messages show the case by its name, not its bytes.
void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.name;
}

class StartupSelection : public ClockWindowTest,
                         public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(StartupSelection, IndexOutsideTheListSelectsNothingAndLeavesTheLineEmpty) {
    // The built-in list alone: 1,020 entries.
    dir_.Write("ORBIS.INI",
               std::string("[ORBIS]\nSystemRules=0\nLastSelection=") + GetParam().value + "\n");
    Start();
    EXPECT_EQ(Selection(), -1);
    EXPECT_EQ(Line(), "");
}

INSTANTIATE_TEST_SUITE_P(Values, StartupSelection,
                         ::testing::Values(SelectionCase{"none", "-1"},
                                           SelectionCase{"below_none", "-2"},
                                           SelectionCase{"just_past_the_end", "1020"},
                                           SelectionCase{"far_past_the_end", "30000"},
                                           SelectionCase{"past_the_largest_list", "49140"},
                                           SelectionCase{"past_any_integer", "99999999999"}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

struct MinimisedStartCase {
    const char* name;
    int show;
    bool staysMinimised;
};
// Test names and failure messages show the case by its name, not its bytes.
void PrintTo(const MinimisedStartCase& c, std::ostream* os) {
    *os << c.name;
}

class MinimisedStart : public ClockWindowTest,
                       public ::testing::WithParamInterface<MinimisedStartCase> {};

// An all-zero rectangle was saved minimised: set-up minimises the window, then the
// start-up show command is applied.
TEST_P(MinimisedStart, ShowCommandDecidesAfterSetUp) {
    dir_.Write("ORBIS.INI", "[ORBIS]\nLeft=0\nTop=0\nRight=0\nBottom=0\nWinOnTop=1\n");
    Start(GetParam().show);
    EXPECT_EQ(IsIconic(Window()), GetParam().staysMinimised);
    if (GetParam().staysMinimised)
        EXPECT_NE(Caption().find("\r\n"), std::string::npos) << Caption();
    else
        EXPECT_EQ(Caption(), "Horalux");
    // Topmost and its check mark agree with WinOnTop after a minimised save too.
    EXPECT_TRUE(MenuChecked(cm_AlwaysOnTop));
    EXPECT_TRUE(TestSupport::IsTopmost(Window()));
}

INSTANTIATE_TEST_SUITE_P(ShowCommands, MinimisedStart,
                         ::testing::Values(MinimisedStartCase{"normal", SW_SHOWNORMAL, false},
                                           MinimisedStartCase{"minimised", SW_SHOWMINIMIZED, true}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

TEST_F(StartupTest, DatabaseFileIsReadWhenPresent) {
    RegisterLocationStreamTypes();
    TLocationCollection list(10, 5);
    list.Insert(std::make_unique<TLocation>("Palo Alto, CA", -8, 0, 0, 0.4, 0.4, 1, 1, 4, 5, 1, 10,
                                            1, "California", "415"));
    list.Insert(std::make_unique<TLocation>("Bombay, India", 5.5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                            "India", "91"));
    EXPECT_FALSE(SaveLocationList(list).HasError());
    ASSERT_TRUE(dir_.Exists("ZONEBOOK.DTA"));

    Start();
    ASSERT_EQ(EntryCount(), 6);
    const std::vector<std::string> want = {
        "415 Palo Alto, CA, California", "91 Bombay, India, India",
        "Bombay, India, India (91)",     "California, Palo Alto, CA (415)",
        "India, Bombay, India (91)",     "Palo Alto, CA, California (415)"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Entry(i), want[static_cast<std::size_t>(i)]);
    // All three entries of Palo Alto carry its index.
    EXPECT_EQ(EntryData(0), 1);
    EXPECT_EQ(EntryData(3), 1);
    EXPECT_EQ(EntryData(5), 1);
    EXPECT_EQ(EntryData(2), 0);
}

TEST_F(StartupTest, UnreadableDatabaseFallsBackToTheBuiltInList) {
    dir_.Write("ZONEBOOK.DTA", "this is no database");
    Start();
    EXPECT_EQ(data_.book.Count(), 340);
    EXPECT_EQ(EntryCount(), 1020);
    EXPECT_TRUE(MessageBoxResponder::Shown().empty());
}

} // namespace
