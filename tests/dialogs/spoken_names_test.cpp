// What a screen reader calls the controls whose label is no good name: the
// search field (short, with the instruction on request), Find City's matches
// under the field's label, World View's two step buttons; and the time line,
// whose text it reads by character, word and line.
#include <gtest/gtest.h>

#include <string>

#include "app/clock_commands.h"
#include "dialog_fixture.h"
#include "dialogs/find_city_dialog.h"
#include "dialogs/world_view_window.h"
#include "platform/window/test_accessible.h"
#include "tests/support/fixture_zones.h"

namespace {

using TestSupport::AccessibleObject;

// All three parts of the search box are expected to give this text as their description. The
// comparison is exact, so the two literals must join with the single space after "then".
constexpr const char* kInstruction =
    "Type a City, State, Province, Country, Area Code, or International Telephone Code, then "
    "Click on the location for the current time-of-day.";

// The object is held by value, so a test can fill it while a dialog is open and check it after the
// dialog has gone.
struct Expected {
    const char* what;
    AccessibleObject seen;
    std::string role;
    std::string name;
    std::string description; // "-": not looked at
};

// Everything here is an EXPECT, so a wrong role does not hide a wrong name, and the label in front
// tells which control differed.
void Check(const Expected& e) {
    EXPECT_TRUE(e.seen.exists) << e.what;
    EXPECT_EQ(e.seen.role, e.role) << e.what;
    EXPECT_EQ(e.seen.name, e.name) << e.what;
    if (e.description != "-") {
        EXPECT_EQ(e.seen.description, e.description) << e.what;
    }
}

class SpokenNames : public DialogTest {
  protected:
    FixtureZones zones_;
};

TEST_F(SpokenNames, TheSearchFieldIsSearchWithTheInstructionOnRequest) {
    HWND search = Parent().SearchList();
    for (const Expected& e :
         {Expected{"the box", TestSupport::Accessible(search), "combo box", "Search", kInstruction},
          Expected{"its field", TestSupport::AccessibleInput(search), "editable text", "Search",
                   kInstruction},
          Expected{"its list", TestSupport::AccessibleList(search), "list", "Search",
                   kInstruction}})
        Check(e);
}

TEST_F(SpokenNames, TheTimeLineOffersItsText) {
    // Noon at GMT-8 is 20:00 GMT, which is 15:00 at GMT-5; the 4:00PM expected below has one hour
    // of daylight saving on top.
    Parent().Select(1, kNameFirstEntry); // Albany, NY, at noon on the PC (GMT-8)
    const AccessibleObject line = TestSupport::Accessible(GetDlgItem(Parent().HWindow, 103));
    EXPECT_EQ(line.role, "status bar");
    EXPECT_EQ(line.name, "The time in Albany, NY is 4:00PM");
    EXPECT_TRUE(line.hasText);
    // The text read piece by piece must be the same sentence as the name, or the two ways of
    // reading would disagree.
    EXPECT_EQ(line.text, line.name);
}

TEST_F(SpokenNames, FindCityCallsItsMatchesCities) {
    AccessibleObject field, list, credit;
    // The controls are looked up while the dialog is open and compared after EndDialog.
    RunCommand(cm_FindCity, [&](HWND dialog) {
        field = TestSupport::AccessibleInput(GetDlgItem(dialog, kFindCityTextId));
        list = TestSupport::Accessible(GetDlgItem(dialog, kFindCityListId));
        credit = TestSupport::Accessible(GetDlgItem(dialog, kFindCityCreditId));
        EndDialog(dialog, IDCANCEL);
    });
    Check({"the field", field, "editable text", "City:", "-"});
    Check({"the matches", list, "list", "Cities", "-"});
    EXPECT_TRUE(credit.hasText);
    EXPECT_EQ(credit.text, "City data: GeoNames (geonames.org), CC BY 4.0");
}

TEST_F(SpokenNames, WorldViewsStepButtonsAreEarlierAndLater) {
    // World View does not block as a dialog does, so the test lets the events run before it asks
    // for the window, and again after posting the close at the end.
    SendMessage(Parent().HWindow, WM_SYSCOMMAND, cm_WorldView, 0);
    TestSupport::ProcessEvents();
    ASSERT_NE(Parent().WorldViewWindow().Opened(), nullptr);
    HWND view = Parent().WorldViewWindow().Opened()->HWindow;
    // The name stays a single word; the size of the step belongs in the description.
    Check({"later", TestSupport::AccessibleInput(GetDlgItem(view, kWorldLaterId)), "push button",
           "Later", "15 minutes later"});
    Check({"earlier", TestSupport::AccessibleInput(GetDlgItem(view, kWorldEarlierId)),
           "push button", "Earlier", "15 minutes earlier"});
    PostMessage(view, WM_CLOSE, 0, 0);
    TestSupport::ProcessEvents();
}

} // namespace
