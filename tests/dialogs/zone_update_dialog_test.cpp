// Update From System Zones: the dialog as the menu command opens it on the small
// test list, on the clock of 2027, with the suite's zone data.
#include <gtest/gtest.h>

#include <string>

#include "app/clock_commands.h"
#include "dialog_fixture.h"
#include "dialogs/zone_update_dialog.h"
#include "platform/zones/system_zones.h"
#include "tests/support/rects.h"

namespace {

class ZoneUpdateDialogTest : public DialogTest {
  protected:
    // The base comes first, as it prepares what the rest changes. The zone data is checked here
    // because a failed ASSERT in SetUp keeps the test body from running, so missing data gives
    // this one message instead of many odd ones.
    void SetUp() override {
        DialogTest::SetUp();
        PcClockReading summer = Noon();
        summer.year = 2027;
        SetTestClock(summer);
        ASSERT_NE(OpenSystemZones(), nullptr) << "no tzdata in " << ZoneDataDirectory();
    }
    // One test below points the zone data at an empty directory. Clearing that here, and not in
    // the test, also covers a test that stops early at an ASSERT.
    void TearDown() override {
        SetZoneDataDirectory(nullptr);
        DialogTest::TearDown();
    }

    // Returns nullptr for a name that is not in the list. Look a location up again after an update
    // instead of keeping the pointer or index, since new cities change the list.
    const TLocation* Find(const char* name) const {
        int at = 0;
        return List().Search(name, at) ? List().At(at) : nullptr;
    }
    int IndexOf(const char* name) const {
        int at = 0;
        return List().Search(name, at) ? at : -1;
    }
    // Copies the texts, so the result can be checked after the dialog has closed.
    static std::vector<std::string> Lines(HWND dialog) {
        HWND list = GetDlgItem(dialog, kZoneUpdateChangesId);
        std::vector<std::string> lines;
        const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            lines.push_back(TestSupport::ItemText(list, i));
        return lines;
    }
    static bool Checked(HWND dialog, int id) {
        return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
    }
};

// The old rule stands before the arrow and the new one after it. In the stored months this is
// April, 4, to March, 3, and October, 10, to November, 11, which the tests below check as
// BeginMonth and EndMonth.
constexpr const char* kAlbanyLine = "Albany, NY: First Sunday April - Last Sunday October -> "
                                    "Second Sunday March - First Sunday November";

TEST_F(ZoneUpdateDialogTest, ShowsTheChangesAndEnterAppliesBothPartsKeepingTheShownLocation) {
    // The region form is chosen here so that the end of the test can tell whether the update keeps
    // the form as well as the place.
    Parent().Select(IndexOf("Palo Alto, CA"), kRegionFirstEntry);
    std::string caption, summary;
    std::vector<std::string> lines;
    bool rules = false, cities = false;
    RunCommand(cm_UpdateFromSystemZones, [&](HWND dialog) {
        caption = TestSupport::WindowText(dialog);
        summary = TestSupport::WindowText(GetDlgItem(dialog, kZoneUpdateSummaryId));
        lines = Lines(dialog);
        rules = Checked(dialog, kZoneUpdateRulesBoxId);
        cities = Checked(dialog, kZoneUpdateCitiesBoxId);
        PressKey(GetDlgItem(dialog, kZoneUpdateChangesId), VK_RETURN); // OK is the default
    });
    EXPECT_EQ(caption, "Update From System Zones");
    // rfind from position 0 tests for a beginning. What follows the comma is left open, as is the
    // exact number of lines and cities further down.
    EXPECT_EQ(summary.rfind("5 locations follow a system zone, 0 do not; 3 to update, ", 0), 0u)
        << summary;
    EXPECT_TRUE(rules);
    EXPECT_TRUE(cities);
    // An ASSERT, because the next check reads lines[1].
    ASSERT_GE(lines.size(), 20u);
    EXPECT_EQ(lines[1], kAlbanyLine); // after Adelaide's, in list order
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Tokyo: new, GMT+9"), lines.end());

    // Albany and Palo Alto show that the rules were applied, Tokyo that the cities were added.
    EXPECT_EQ(Find("Albany, NY")->BeginMonth, 3);
    EXPECT_EQ(Find("Palo Alto, CA")->EndMonth, 11);
    ASSERT_NE(Find("Tokyo"), nullptr);
    EXPECT_EQ(Book().FactsAt(IndexOf("Tokyo")).gazetteerId, 900019u); // it knows its place
    EXPECT_GT(List().Count(), 20);
    // Both parts are applied, yet the search list is refilled just once.
    EXPECT_EQ(Parent().refills, 1);
    EXPECT_GE(Parent().updates, 1);
    ExpectSearchListMatchesLocations(Parent().SearchList(), Book());
    // Still Palo Alto, in the form it was chosen in, at its new index.
    EXPECT_EQ(Parent().SelectedLocation(), IndexOf("Palo Alto, CA"));
    // The index alone would not show this: the same location can be chosen through entries of
    // different forms.
    EXPECT_EQ(Parent().SelectedEntryForm(), kRegionFirstEntry);
    EXPECT_TRUE(Parent().Shows("Palo Alto, CA"));
}

TEST_F(ZoneUpdateDialogTest, CancelEscapeAndCloseChangeNothing) {
    // The three ways share one list without a restart, so a change left by one would also show in
    // those after it.
    for (int way = 0; way < 3; ++way) {
        RunCommand(cm_UpdateFromSystemZones, [&](HWND dialog) {
            if (way == 0)
                TestSupport::Click(GetDlgItem(dialog, IDCANCEL));
            else if (way == 1)
                PressKey(GetDlgItem(dialog, kZoneUpdateChangesId), VK_ESCAPE);
            else
                PostMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        });
        EXPECT_EQ(List().Count(), 5) << way;
        EXPECT_EQ(Find("Albany, NY")->BeginMonth, 4) << way;
        EXPECT_EQ(Parent().refills, 0) << way;
    }
}

TEST_F(ZoneUpdateDialogTest, EachCheckBoxAloneAppliesOnlyItsPart) {
    // Both boxes start ticked, so one press of Alt and the letter clears the box: O leaves the
    // rules to be applied, R leaves the cities.
    struct {
        int untick; // the box the user clears, by its mnemonic
        char letter;
        bool rules, cities;
    } cases[] = {{kZoneUpdateCitiesBoxId, 'O', true, false},
                 {kZoneUpdateRulesBoxId, 'R', false, true}};
    for (const auto& c : cases) {
        // Without this the second case would find Albany already at March from the first, although
        // it expects the rules to stay as they were.
        Restart();
        bool cleared = false;
        RunCommand(cm_UpdateFromSystemZones, [&](HWND dialog) {
            PressKey(GetDlgItem(dialog, kZoneUpdateChangesId), c.letter, TestSupport::kAlt);
            TestSupport::ProcessEvents();
            // Read before OK, while the box still exists. It tells a mnemonic that did not work
            // from an update that ignored the box.
            cleared = !Checked(dialog, c.untick);
            TestSupport::Click(GetDlgItem(dialog, IDOK));
        });
        EXPECT_TRUE(cleared) << c.letter;
        // Each case checks both parts: with the rules alone Albany moves to 3 and the count stays
        // 5; with the cities alone Tokyo appears and Albany stays at 4.
        EXPECT_EQ(Find("Albany, NY")->BeginMonth == 3, c.rules) << c.letter;
        EXPECT_EQ(Find("Tokyo") != nullptr, c.cities) << c.letter;
        EXPECT_EQ(List().Count() > 5, c.cities) << c.letter;
        ExpectSearchListMatchesLocations(Parent().SearchList(), Book());
    }
}

TEST_F(ZoneUpdateDialogTest, ControlsLieInsideTheDialogAndMeetNoOther) {
    std::vector<std::pair<int, RECT>> rects;
    RECT client{};
    RunCommand(cm_UpdateFromSystemZones, [&](HWND dialog) {
        GetClientRect(dialog, &client);
        // The rectangles are taken in the dialog's client coordinates, so they can be compared
        // with the client area and with each other.
        for (int id : {kZoneUpdateSummaryId, 402, kZoneUpdateChangesId, kZoneUpdateRulesBoxId,
                       kZoneUpdateCitiesBoxId, IDOK, IDCANCEL})
            rects.push_back({id, WindowRectInClient(dialog, GetDlgItem(dialog, id))});
        PressKey(GetDlgItem(dialog, kZoneUpdateChangesId), VK_ESCAPE);
    });
    // Shows that the callback ran; with an empty vector the loops below would pass without
    // checking anything.
    ASSERT_EQ(rects.size(), 7u);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const RECT& r = rects[i].second;
        EXPECT_GE(r.left, client.left) << rects[i].first << " " << Describe(r);
        EXPECT_GE(r.top, client.top) << rects[i].first << " " << Describe(r);
        EXPECT_LE(r.right, client.right) << rects[i].first << " " << Describe(r);
        EXPECT_LE(r.bottom, client.bottom) << rects[i].first << " " << Describe(r);
        // Starting at i + 1 compares each pair once, 21 pairs for the 7 controls, and no control
        // with itself.
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(Overlap(r, rects[j].second))
                << rects[i].first << " " << Describe(r) << " meets " << rects[j].first << " "
                << Describe(rects[j].second);
    }
}

TEST_F(ZoneUpdateDialogTest, WithoutZoneDataAMessageBoxSaysSoAndNothingChanges) {
    ScratchDir empty;
    SetZoneDataDirectory(empty.Path().c_str());
    // The answer must be ready before the command is sent, since the message box opens while
    // SendMessage is still at work.
    MessageBoxResponder::Answer({IDOK});
    SendMessage(Parent().HWindow, WM_SYSCOMMAND, cm_UpdateFromSystemZones, 0);
    TestSupport::ProcessEvents();
    ASSERT_EQ(MessageBoxResponder::Shown().size(), 1u);
    const ShownMessageBox& box = MessageBoxResponder::Shown()[0];
    EXPECT_EQ(box.owner, Parent().HWindow);
    EXPECT_EQ(box.caption, kZoneUpdateCaption);
    EXPECT_EQ(box.text, kNoZoneDataText);
    EXPECT_EQ(box.type, MB_OK);
    // After the box is answered, the update dialog must not open behind it.
    EXPECT_EQ(TestSupport::CurrentModalWindow(), nullptr);
    EXPECT_EQ(List().Count(), 5);
    EXPECT_EQ(Find("Albany, NY")->BeginMonth, 4);
    EXPECT_EQ(Parent().refills, 0);
}

} // namespace
