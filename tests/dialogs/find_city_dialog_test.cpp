// Find City as the clock window opens it (menu command, F3, Enter on a text that
// begins no entry), on the small test list, the clock of 4 July 1995 12:00 at
// GMT-8 (20:00 Greenwich time), the suite's zone data and its own cities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/clock_commands.h"
#include "clock/world_view.h"
#include "dialog_fixture.h"
#include "dialogs/find_city_dialog.h"
#include "dialogs/location_checks.h"
#include "tests/support/fixture_gazetteer.h"
#include "tests/support/fixture_zones.h"
#include "tests/support/language_env.h"

namespace {

// Each test opens the dialog by command or key and drives it from a callback while it is up. The
// callback copies captions and lines into locals, and most expectations run after the dialog has
// closed, when its controls can no longer be read.
class FindCityTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The base set-up runs first because Book() is used straight after it. A test that calls
        // Restart() has to empty the links again itself.
        Book().SetLinks({}); // the small list's locations follow their stored rules
    }

    // Copies the result list's lines in the order shown. An empty list gives an empty vector, and
    // so does a failed count: LB_ERR is -1, so the loop does not run.
    static std::vector<std::string> Lines(HWND dialog) {
        HWND list = GetDlgItem(dialog, kFindCityListId);
        std::vector<std::string> lines;
        const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            lines.push_back(TestSupport::ItemText(list, i));
        return lines;
    }
    // The tests read the list straight after this returns, without processing events in between,
    // so they rely on the list following the text at once.
    static void Type(HWND dialog, const char* text) {
        TestSupport::TypeText(GetDlgItem(dialog, kFindCityTextId), text);
    }
    // Null when the search fails. Otherwise the pointer is to the list's own record, not a copy.
    const TLocation* Find(const char* name) const {
        int at = 0;
        return List().Search(name, at) ? List().At(at) : nullptr;
    }
    // Types `text` and presses Enter (Add is the default button).
    void AddCity(const char* text, std::vector<std::string>* lines = nullptr) {
        // No Escape follows the Enter, so this suits texts that add or select a city, where the
        // dialog closes by itself. The lines are read before Enter for the same reason.
        RunCommand(cm_FindCity, [&](HWND dialog) {
            Type(dialog, text);
            if (lines)
                *lines = Lines(dialog);
            PressKey(GetDlgItem(dialog, kFindCityTextId), VK_RETURN);
        });
    }

    // Built before SetUp runs and destroyed after TearDown, so the zone data stays in place for
    // the whole test.
    FixtureZones zones_;
};

TEST_F(FindCityTest, ListsTheMatchesWithTheirTimesAndAddMakesTheFirstALocation) {
    std::string caption, credit;
    std::vector<std::string> lines;
    RunCommand(cm_FindCity, [&](HWND dialog) {
        caption = TestSupport::WindowText(dialog);
        credit = TestSupport::WindowText(GetDlgItem(dialog, kFindCityCreditId));
        Type(dialog, "mum");
        lines = Lines(dialog);
        PressKey(GetDlgItem(dialog, kFindCityTextId), VK_RETURN);
    });
    EXPECT_EQ(caption, "Find City");
    EXPECT_EQ(credit, "City data: GeoNames (geonames.org), CC BY 4.0");
    // Mumbai, the more populous, before Mumbra.
    EXPECT_EQ(lines, std::vector<std::string>({"Mumbai, Maharashtra, India  1:30AM",
                                               "Mumbra, Maharashtra, India  1:30AM"}));

    // The record holds less than the line in the dialog shows: the region is the country alone,
    // without Maharashtra.
    const TLocation* mumbai = Find("Mumbai");
    ASSERT_NE(mumbai, nullptr);
    EXPECT_STREQ(mumbai->Region, "India");
    EXPECT_STREQ(mumbai->Code, "91");
    // 20:00 Greenwich time plus 5.5 hours is 25:30, which is the 1:30AM of the lines above and of
    // the display line below.
    EXPECT_DOUBLE_EQ(mumbai->ZoneOffset, 5.5);
    ASSERT_NE(Book().FollowedZone(*mumbai), nullptr);
    EXPECT_STREQ(Book().FollowedZone(*mumbai), "Asia/Kolkata");
    // The test calls no Select, so it is the add that made Mumbai the current location, on the
    // display line and in the search list.
    EXPECT_EQ(Parent().DisplayLine(), "The time in Mumbai is 1:30AM");
    EXPECT_EQ(TestSupport::ItemText(
                  Parent().SearchList(),
                  static_cast<int>(SendMessage(Parent().SearchList(), CB_GETCURSEL, 0, 0))),
              "Mumbai, India (91)");
    // The new record moves the ones sorted after it, so the whole search list is compared with the
    // book, not just the new entry.
    ExpectSearchListMatchesLocations(Parent().SearchList(), Book());
}

TEST_F(FindCityTest, ASecondAddSelectsTheCityInsteadOfAddingItTwice) {
    AddCity("Mumbai");
    const int count = List().Count();
    // Clears the selection the first add made. Without this the last expectation would hold even
    // if the second add selected nothing.
    Parent().Select(-1, std::nullopt);
    AddCity("Mumbai");
    EXPECT_EQ(List().Count(), count);
    EXPECT_EQ(Parent().DisplayLine(), "The time in Mumbai is 1:30AM");
}

// Add and Pin adds the city and pins it; at 24 pins it is added and the box says
// why it was not pinned.
TEST_F(FindCityTest, AddAndPinPinsTheAddedCityUpToTheLimit) {
    // The two ends of the range: no pin yet, where the pin is taken, and a full set, where it is
    // refused but the city is still added.
    const struct {
        int pinnedBefore;
        bool pinned;
    } cases[] = {{0, true}, {kMaxWorldPins, false}};
    for (const auto& c : cases) {
        // The first case leaves Mumbai both added and pinned, so the next one needs a fresh
        // program, with its links emptied as in SetUp.
        Restart();
        Book().SetLinks({});
        WorldView& pins = data_.worldView;
        ASSERT_TRUE(pins.Pins().empty());
        // The fillers have distinct names, so that none can pass for a pin already there, and none
        // is called Mumbai, which the test looks for below.
        for (int i = 0; i < c.pinnedBefore; ++i)
            ASSERT_EQ(pins.Add("Place " + std::to_string(i), "Nowhere"), PinResult::Pinned);
        MessageBoxResponder::Clear();
        // Queued before the command, because the message box is modal and comes up while the
        // dialog is still being driven.
        MessageBoxResponder::Answer({IDOK});
        RunCommand(cm_FindCity, [&](HWND dialog) {
            Type(dialog, "Mumbai");
            TestSupport::Click(GetDlgItem(dialog, kFindCityAddAndPinId));
        });
        const TLocation* mumbai = Find("Mumbai");
        ASSERT_NE(mumbai, nullptr) << c.pinnedBefore;
        // Find gives an index, so 0 is a hit and a negative result means not pinned.
        EXPECT_EQ(pins.Find(mumbai->Name, mumbai->Region) >= 0, c.pinned) << c.pinnedBefore;
        EXPECT_EQ(static_cast<int>(pins.Pins().size()),
                  c.pinned ? c.pinnedBefore + 1 : kMaxWorldPins);
        // An assertion rather than an expectation, because the first box is read next and must
        // exist.
        ASSERT_EQ(MessageBoxResponder::Shown().size(), c.pinned ? 0u : 1u) << c.pinnedBefore;
        if (!c.pinned) {
            EXPECT_EQ(MessageBoxResponder::Shown()[0].text, kWorldPinsFullText);
        }
        // When the pin was taken, the queued answer was not used. Clearing keeps it from answering
        // a box in a later case.
        MessageBoxResponder::Clear();
    }
}

TEST_F(FindCityTest, AccentsAndCaseFoldAndTheChosenLineIsAdded) {
    std::vector<std::string> lines;
    RunCommand(cm_FindCity, [&](HWND dialog) {
        Type(dialog, "sao paulo");
        lines = Lines(dialog);
        PressKey(GetDlgItem(dialog, kFindCityTextId), VK_RETURN);
    });
    // The bytes are code page 1252, where E3 is the a with tilde; the hex escape ends at the "o",
    // which is no hex digit. The time is 20:00 less 3 hours.
    EXPECT_EQ(lines, std::vector<std::string>{"S\xe3o Paulo, S\xe3o Paulo, Brazil  5:00PM"});
    EXPECT_NE(Find("S\xe3o Paulo"), nullptr);
}

TEST_F(FindCityTest, ANoMatchSaysSoAndAddsNothing) {
    std::vector<std::string> lines, empty;
    const int count = List().Count();
    RunCommand(cm_FindCity, [&](HWND dialog) {
        Type(dialog, "xqzwv");
        lines = Lines(dialog);
        PressKey(GetDlgItem(dialog, kFindCityTextId), VK_RETURN); // nothing to add: stays
        // Five Backspaces for the five letters typed. An empty field must give an empty list, not
        // the no-match line with empty quotes.
        for (int i = 0; i < 5; ++i)                               // erased, the field finds nothing
            PressKey(GetDlgItem(dialog, kFindCityTextId), VK_BACK);
        empty = Lines(dialog);
        PressKey(dialog, VK_ESCAPE);
    });
    EXPECT_EQ(lines, std::vector<std::string>{"No city begins with \"xqzwv\""});
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(List().Count(), count);
    // A lower bound, which leaves open how many of the keys pressed here beep.
    EXPECT_GE(MessageBoxResponder::Beeps(), 1);
}

TEST_F(FindCityTest, WithoutTheGazetteerItSaysTheCityListIsNotInstalled) {
    // Has to be a named object: it must still be in force while the dialog runs and looks for the
    // library.
    ScopedGazetteer absent("libgeonames-absent.so.0");
    std::vector<std::string> lines;
    RunCommand(cm_FindCity, [&](HWND dialog) {
        Type(dialog, "Mum");
        lines = Lines(dialog);
        PressKey(dialog, VK_ESCAPE);
    });
    EXPECT_EQ(lines, std::vector<std::string>{"The city list is not installed"});
    // The rest of the program works without it.
    Parent().Select(0, kNameFirstEntry);
    // Adelaide is at 9.5 hours without daylight saving in July: 20:00 plus 9:30 is 29:30, so
    // 5:30AM.
    EXPECT_EQ(Parent().DisplayLine(), "The time in Adelaide, Austl. is 5:30AM");
}

// A library or catalog that ends the process reading it: F3 and Enter on a text
// that begins no entry open Find City, which says the list is damaged, adds
// nothing, and the clock window goes on.
TEST_F(FindCityTest, WithADamagedGazetteerItSaysTheCityListIsDamagedAndTheWindowGoesOn) {
    // Three ways to the same message. The language is null where the library itself is at fault;
    // the last case pairs the good library with a damaged catalog.
    const struct {
        const char* what;
        std::string library;
        const char* language;
    } cases[] = {
        {"the library aborts", DamagedGazetteerLibrary("missing-data"), nullptr},
        {"its list is cut short", DamagedGazetteerLibrary("cut-data"), nullptr},
        {"the catalog of the language faults", FixtureGazetteerLibrary(), kDamagedCatalogLanguage},
    };
    const std::vector<std::string> damaged = {"The city list is damaged (package libgeonames0)"};
    for (const auto& c : cases) {
        // The gazetteer's catalogs follow LANGUAGE (LC_MESSAGES is C.UTF-8).
        ScopedLanguage language({c.language, "C.UTF-8", nullptr, nullptr});
        ScopedGazetteer gazetteer(c.library);
        // Taken before both openings of the dialog, so the one comparison at the end of the round
        // covers the two of them.
        const int count = Book().Count();
        std::vector<std::string> lines;
        RunCommand(cm_FindCity, [&](HWND dialog) {
            Type(dialog, "Mum");
            lines = Lines(dialog);
            PressKey(GetDlgItem(dialog, kFindCityTextId), VK_RETURN); // nothing to add: stays
            PressKey(dialog, VK_ESCAPE);
        });
        EXPECT_EQ(lines, damaged) << c.what;

        std::string field;
        // Emptied so that the lines of the first opening cannot pass for those of the second if
        // the dialog fails to open.
        lines.clear();
        // The round before ends with a selected entry, and letters typed after leftover text would
        // not make "Mumb".
        SendMessage(Parent().SearchList(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        TestSupport::TypeText(Parent().SearchList(), "Mumb");
        // Scheduled before the Enter that opens the dialog, since the modal dialog needs someone
        // to close it. The assertion inside leaves just the lambda; the field then stays empty and
        // the check for "Mumb" fails.
        TestSupport::RunLater(30, [&] {
            HWND dialog = TestSupport::CurrentModalWindow();
            ASSERT_NE(dialog, nullptr);
            field = TestSupport::WindowText(GetDlgItem(dialog, kFindCityTextId));
            lines = Lines(dialog);
            PressKey(dialog, VK_ESCAPE);
        });
        PressKey(Parent().SearchList(), VK_RETURN);
        TestSupport::ProcessEvents();
        EXPECT_EQ(field, "Mumb") << c.what;
        EXPECT_EQ(lines, damaged) << c.what;

        EXPECT_EQ(Book().Count(), count) << c.what;
        Parent().Select(0, kNameFirstEntry);
        EXPECT_EQ(Parent().DisplayLine(), "The time in Adelaide, Austl. is 5:30AM") << c.what;
    }
}

TEST_F(FindCityTest, AFullDatabaseGetsTheEditorsMessageAndLosesNothing) {
    for (int i = Book().Count(); i < MaxCollectionSize; ++i) {
        // Adding 100000 gives the numbers six digits throughout, so the names are distinct and
        // their text order is their numeric order.
        const std::string name = "Place " + std::to_string(100000 + i);
        Book().Add(std::make_unique<TLocation>(name.c_str(), 0.0, 0, 0, 0.0, 0.0, 0, 0, 0, 0, 0, 0,
                                               0.0, "Region", "1"));
    }
    ASSERT_EQ(List().Count(), MaxCollectionSize);
    MessageBoxResponder::Answer({IDOK});
    RunCommand(cm_FindCity, [&](HWND dialog) {
        Type(dialog, "Mumbai");
        PressKey(GetDlgItem(dialog, kFindCityTextId), VK_RETURN);
        // The refused add leaves the dialog open, so Escape has to close it.
        PressKey(dialog, VK_ESCAPE);
    });
    ASSERT_EQ(MessageBoxResponder::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxResponder::Shown()[0].text, FullDatabaseMessage());
    EXPECT_EQ(List().Count(), MaxCollectionSize);
    // The filler made for i = 5. It exists as long as the small list starts with at most five
    // locations.
    EXPECT_NE(Find("Place 100005"), nullptr);
}

// Enter in the clock window: a text that begins no entry opens Find City with it;
// one that begins an entry asks the close question.
TEST_F(FindCityTest, EnterOnAnUnmatchedSearchTextOpensFindCityWithIt) {
    TestSupport::TypeText(Parent().SearchList(), "Mumb");
    std::string field, caption;
    std::vector<std::string> lines;
    TestSupport::RunLater(30, [&] {
        HWND dialog = TestSupport::CurrentModalWindow();
        ASSERT_NE(dialog, nullptr);
        caption = TestSupport::WindowText(dialog);
        field = TestSupport::WindowText(GetDlgItem(dialog, kFindCityTextId));
        lines = Lines(dialog);
        PressKey(dialog, VK_ESCAPE);
    });
    PressKey(Parent().SearchList(), VK_RETURN);
    TestSupport::ProcessEvents();
    EXPECT_EQ(caption, "Find City");
    EXPECT_EQ(field, "Mumb");
    ASSERT_FALSE(lines.empty());
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    // It leaves the time out.
    EXPECT_EQ(lines.front().rfind("Mumbai, Maharashtra, India  ", 0), 0u);
    EXPECT_TRUE(MessageBoxResponder::Shown().empty()) << "the close question was asked";

    // The Escape left "Mumb" in the search field; without clearing it, "Alb" would be typed after
    // it.
    SendMessage(Parent().SearchList(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    TestSupport::TypeText(Parent().SearchList(), "Alb");
    MessageBoxResponder::Answer({IDCANCEL});
    PressKey(Parent().SearchList(), VK_RETURN);
    TestSupport::ProcessEvents();
    ASSERT_EQ(MessageBoxResponder::Shown().size(), 1u);
    EXPECT_EQ(MessageBoxResponder::Shown()[0].text, "Save edits and settings?");
}

// The line under a text that begins no entry names the city Enter finds: the
// first that Find City then lists, and the one Enter there adds.
TEST_F(FindCityTest, TheLineNamesTheCityEnterFindsAndAdds) {
    // The same city is spelled differently in each place: "London, Canada" on the line, "London,
    // Ontario, Canada" in the dialog, "London, ON" in the list.
    const struct {
        const char* typed;
        const char* named;     // on the line
        const char* firstLine; // Find City's first, without its time
        const char* added;
    } cases[] = {
        {"tok", "Tokyo, Japan", "Tokyo, Tokyo, Japan", "Tokyo"},
        {"Calcutta", "Kolkata, India", "Kolkata, West Bengal, India", "Kolkata"},
        {"London, Canada", "London, Canada", "London, Ontario, Canada", "London, ON"},
        // A zone's own place, which the suite's cities lack.
        {"Kiritimati", "Kiritimati, Kiribati", "Kiritimati, Kiribati", "Kiritimati"},
    };
    // The cities added stay in the list from round to round, so a text typed later must not begin
    // an entry added earlier.
    for (const auto& c : cases) {
        SendMessage(Parent().SearchList(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        TestSupport::TypeText(Parent().SearchList(), c.typed);
        TestSupport::ProcessEvents();
        EXPECT_EQ(Parent().DisplayLine(),
                  std::string("No entry begins with \"") + c.typed + "\": Enter finds " + c.named);
        std::vector<std::string> lines;
        TestSupport::RunLater(30, [&] {
            HWND dialog = TestSupport::CurrentModalWindow();
            ASSERT_NE(dialog, nullptr);
            lines = Lines(dialog);
            PressKey(GetDlgItem(dialog, kFindCityTextId), VK_RETURN);
        });
        PressKey(Parent().SearchList(), VK_RETURN);
        TestSupport::ProcessEvents();
        ASSERT_FALSE(lines.empty()) << c.typed;
        // The two blanks before the time belong to the prefix, so a longer place name that merely
        // starts alike does not pass.
        EXPECT_EQ(lines.front().rfind(std::string(c.firstLine) + "  ", 0), 0u) << lines.front();
        EXPECT_NE(Find(c.added), nullptr) << c.added;
    }
}

TEST_F(FindCityTest, F3InTheClockWindowOpensFindCity) {
    std::string caption;
    TestSupport::RunLater(30, [&] {
        HWND dialog = TestSupport::CurrentModalWindow();
        ASSERT_NE(dialog, nullptr);
        caption = TestSupport::WindowText(dialog);
        PressKey(dialog, VK_ESCAPE);
    });
    // F3 needs no text: the search field is left as it is. If no dialog opens, the caption stays
    // empty and the check below fails.
    PressKey(Parent().SearchList(), VK_F3);
    TestSupport::ProcessEvents();
    EXPECT_EQ(caption, "Find City");
}

} // namespace
