// The location editor driven as a user would: opening, choosing and typing
// names, adding, changing and deleting locations, every check, OK, Cancel and
// help, and the clock window's search list after each change.

#include <cstring>

#include "app/clock_commands.h"
#include "dialog_fixture.h"
#include "dialogs/location_editor.h"
#include "dialogs/rule_names.h"
#include "locations/real6.h"
#include "locations/zone_mapping.h"
#include "platform/core/collection.h"
#include "tests/support/language_env.h"

namespace {

// For a combo box this reads what its edit field shows, which may be typed text that matches no
// entry of the list.
std::string Text(HWND dialog, int id) {
    return TestSupport::WindowText(GetDlgItem(dialog, id));
}

// Asks the control itself each time, so a test sees entries the editor added or removed since the
// last call. CB_GETCOUNT answers with an LRESULT, narrowed here so that it compares with the int
// constants.
int Count(HWND dialog, int id) {
    return static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0));
}

// Chooses the entry with text `text` in a combo box of the editor, as a click would.
void Choose(HWND dialog, int id, const std::string& text) {
    HWND box = GetDlgItem(dialog, id);
    // The match is exact, trailing blanks included: "GMT-7 U.S. Mountain " is found only with its
    // last space. The first match is clicked and ends the search. A text that is nowhere in the
    // list is a non-fatal failure, so the remaining steps still run and can close the dialog.
    for (int i = 0; i < Count(dialog, id); ++i)
        if (TestSupport::ItemText(box, i) == text) {
            TestSupport::ClickItem(box, i);
            TestSupport::ProcessEvents();
            // Offscreen there is no window manager to hand the dialog back its
            // activation when the dropped list closes; do what it would.
            SetFocus(dialog);
            // The focus change sends messages of its own. Handling them here lets the next step
            // start from a settled dialog.
            TestSupport::ProcessEvents();
            return;
        }
    ADD_FAILURE() << "no entry \"" << text << "\" in box " << id;
}

// Replaces the text of an edit field (or a combo box's edit field) by typing.
void Type(HWND dialog, int id, const std::string& text) {
    // Emptying the field first makes the typing replace the old text instead of adding to it. The
    // new text then arrives key by key, so the editor passes through every prefix: "Qatar North"
    // is "Qatar", a listed name, on its way.
    SetDlgItemText(dialog, id, "");
    TestSupport::TypeText(GetDlgItem(dialog, id), text.c_str());
    TestSupport::ProcessEvents();
}

void Press(HWND dialog, int id) {
    // The click goes to the control itself and the queue is emptied afterwards, so the caller can
    // check the effect in its next line.
    TestSupport::Click(GetDlgItem(dialog, id));
    TestSupport::ProcessEvents();
}

// In a combo box with an edit field it is that inner child window that holds the focus, not the
// box. The focus therefore counts when it is on the control or on a direct child of it. No focus
// at all gives false.
bool FocusIsOn(HWND dialog, int id) {
    TestSupport::ProcessEvents();
    HWND control = GetDlgItem(dialog, id);
    HWND focus = GetFocus();
    return focus != nullptr && (focus == control || GetParent(focus) == control);
}

// What one half of the rule shows: order, day, month.
struct HalfView {
    // The three texts are compared as the user reads them, so a half without daylight saving is
    // {"No DST", "", ""}. The defaulted comparison needs all three to agree.
    std::string order, day, month;
    bool operator==(const HalfView&) const = default;
};
// Found by GoogleTest when a comparison of two halves fails, which then prints both as {order,
// day, month} instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const HalfView& h) {
    return out << "{" << h.order << ", " << h.day << ", " << h.month << "}";
}
HalfView Begin(HWND d) {
    return {Text(d, kEditorBeginOrderId), Text(d, kEditorBeginDayId), Text(d, kEditorBeginMonthId)};
}
HalfView End(HWND d) {
    return {Text(d, kEditorEndOrderId), Text(d, kEditorEndDayId), Text(d, kEditorEndMonthId)};
}

// Fixture for the editor run over the clock window's own list of five locations. Tests act on the
// dialog through the helpers above, then read the list, the links and the parent window's counters
// to see what was really applied.
class LocationEditorTest : public DialogTest {
  protected:
    // The system's rules not followed: every location shows the rule its record
    // stores, which the boxes show and the user may change (with the rules
    // followed, a following location's boxes show its zone's rule, greyed:
    // FollowedZoneRule below).
    void SetUp() override {
        // The base has to set up first. The flag is set after it so that this value is the one the
        // tests see, and FollowedZoneRule reverses it in the same way, after calling this method.
        DialogTest::SetUp();
        SystemRules = false;
    }

    // Runs the dialog modally with `steps` working on its window, and returns the value it closed
    // with, IDOK or IDCANCEL. Every set of steps has to end by closing the dialog with OK, Cancel
    // or Escape. An ASSERT in the steps leaves only the lambda, not the test that called.
    int RunEditor(std::function<void(HWND)> steps) {
        return Run(new TLocationEditor(&Parent(), Parent()), std::move(steps));
    }

    // An index holds only until a location is added or deleted, since the list is kept sorted:
    // with "Aachen, Ger." added, Qatar moves from 4 to 5. Tests therefore look the name up again
    // after each change. A missing name gives -1, which must not be passed to At().
    int IndexOfName(const char* name) const {
        int index = 0;
        return List().Search(name, index) ? index : -1;
    }

    // The stored bytes of every record, to show that nothing changed.
    std::vector<std::string> Snapshot() const {
        // Each record becomes one string with an explicit length, so zero bytes inside it do not
        // cut it short. Comparing two snapshots checks the number of records and their order as
        // well as their contents.
        std::vector<std::string> records;
        for (int i = 0; i < List().Count(); ++i) {
            std::uint8_t body[kLocationBodySize];
            List().At(i)->EncodeBody(body);
            records.emplace_back(reinterpret_cast<const char*>(body), sizeof body);
        }
        return records;
    }

    // The zone the location named `name` in `region` follows ("" none, or no such location).
    std::string Followed(const char* name, const char* region) const {
        const int at = IndexOfName(name);
        // Name and region are compared exactly after the search, because a link belongs to both
        // together. A location found under another spelling or with another region gives "", just
        // as one that follows nothing does, so tests of a kept link ask for the new texts and the
        // old ones.
        if (at < 0 || std::string(List().At(at)->Name) != name ||
            std::string(List().At(at)->Region) != region)
            return "";
        return data_.book.FactsAt(at).zone;
    }
};

// ---------------------------------------------------------------- opening

TEST_F(LocationEditorTest, OpeningFillsEveryBoxAndLimitsTheTexts) {
    RunEditor([](HWND d) {
        EXPECT_EQ(TestSupport::WindowText(d), "Add/Edit Database");
        // Fatal, because the loop below reads entries 0 to 4 and would only repeat the failure if
        // the count were wrong. The same holds for the counts of the zone box and of the rule
        // boxes.
        ASSERT_EQ(Count(d, kEditorNameBoxId), 5);
        const char* names[] = {"Adelaide, Austl.", "Albany, NY", "Palo Alto, CA", "Phoenix, AZ",
                               "Qatar"};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(TestSupport::ItemText(GetDlgItem(d, kEditorNameBoxId), i), names[i]);
        ASSERT_EQ(Count(d, kEditorZoneBoxId), kZoneCount);
        for (int i = 0; i < kZoneCount; ++i)
            EXPECT_EQ(TestSupport::ItemText(GetDlgItem(d, kEditorZoneBoxId), i),
                      ZoneList->At(i)->Name);
        // The name tables are arrays of fixed-size char rows, so one pointer type serves orders,
        // days and months, and the loop can check six boxes with the same lines.
        struct Table {
            int id;
            int count;
            const char (*names)[kRuleNameSize];
        };
        for (Table t : {Table{kEditorBeginOrderId, kOrderNameCount, OrderNames},
                        Table{kEditorEndOrderId, kOrderNameCount, OrderNames},
                        Table{kEditorBeginDayId, kDayNameCount, DayNames},
                        Table{kEditorEndDayId, kDayNameCount, DayNames},
                        Table{kEditorBeginMonthId, kMonthNameCount, MonthNames},
                        Table{kEditorEndMonthId, kMonthNameCount, MonthNames}}) {
            ASSERT_EQ(Count(d, t.id), t.count) << t.id;
            for (int i = 0; i < t.count; ++i)
                EXPECT_EQ(TestSupport::ItemText(GetDlgItem(d, t.id), i), t.names[i]);
        }
        struct Limit {
            int id;
            std::size_t chars;
        };
        for (Limit l :
             {Limit{kEditorNameBoxId, 50}, Limit{kEditorRegionId, 40}, Limit{kEditorCodeId, 10}}) {
            // 60 characters are more than the largest limit, so each field has to cut the text: 50
            // stay in the name, 40 in the region and 10 in the code.
            Type(d, l.id, std::string(60, 'x'));
            EXPECT_EQ(Text(d, l.id).size(), l.chars) << l.id;
        }
        PressKey(d, VK_ESCAPE);
    });
    // Leaving with Escape must not turn the typed rows of x into a sixth location.
    EXPECT_EQ(List().Count(), 5);
}

TEST_F(LocationEditorTest, OpensOnTheShownLocationOrBlank) {
    // A null `shown` stands for a clock window with nothing selected. The three cases cover a
    // location with a rule, one without daylight saving, whose day and month boxes stay blank, and
    // the blank editor, which has no zone either but already reads "No DST".
    struct Case {
        const char* shown; // nullptr: nothing shown
        std::optional<SearchEntryForm> form;
        const char* region;
        const char* code;
        const char* zone;
        HalfView begin, end;
    };
    const Case cases[] = {
        {"Adelaide, Austl.",
         kRegionFirstEntry,
         "Australia",
         "61",
         "GMT +9:30 South Australia",
         {"Last", "Sunday", "October"},
         {"First", "Sunday", "March"}},
        {"Phoenix, AZ",
         kCodeFirstEntry,
         "Arizona",
         "602",
         "GMT-7 U.S. Mountain ",
         {"No DST", "", ""},
         {"No DST", "", ""}},
        {nullptr, std::nullopt, "", "", "", {"No DST", "", ""}, {"No DST", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown ? c.shown : "nothing shown");
        // The selection has to be made before the editor opens, since the editor takes its first
        // location from the parent. Index -1 clears whatever the case before had selected.
        Parent().Select(c.shown ? IndexOfName(c.shown) : -1, c.form);
        RunEditor([&](HWND d) {
            EXPECT_EQ(Text(d, kEditorNameBoxId), c.shown ? c.shown : "");
            EXPECT_EQ(Text(d, kEditorRegionId), c.region);
            EXPECT_EQ(Text(d, kEditorCodeId), c.code);
            EXPECT_EQ(Text(d, kEditorZoneBoxId), c.zone);
            EXPECT_EQ(Begin(d), c.begin);
            EXPECT_EQ(End(d), c.end);
            PressKey(d, VK_ESCAPE);
        });
    }
}

TEST_F(LocationEditorTest, ChoosingANameLoadsItsRecord) {
    // Offsets are hours with a fraction: -5.25 is 5 hours and 0.25 * 60 = 15 minutes behind, which
    // the editor has to show as "GMT-5:15".
    List().At(IndexOfName("Albany, NY"))->ZoneOffset = -5.25; // no zone has it
    // Order 0 changes the meaning of the day: 15 is then the 15th of the month and not a weekday.
    List().At(IndexOfName("Qatar"))->BeginOrder = 0;          // an actual date...
    List().At(IndexOfName("Qatar"))->BeginDay = 15;
    List().At(IndexOfName("Qatar"))->BeginMonth = 4; // ...15 April
    // With any weekday order the day counts from Sunday as 1, and order 5 is the last one in the
    // month. So 5, 7, 9 has to read "Last", "Saturday", "September".
    List().At(IndexOfName("Qatar"))->EndOrder = 5;
    List().At(IndexOfName("Qatar"))->EndDay = 7;
    List().At(IndexOfName("Qatar"))->EndMonth = 9;
    RunEditor([](HWND d) {
        Choose(d, kEditorNameBoxId, "Qatar");
        EXPECT_EQ(Text(d, kEditorNameBoxId), "Qatar");
        EXPECT_EQ(Text(d, kEditorRegionId), "Qatar");
        EXPECT_EQ(Text(d, kEditorCodeId), "974");
        EXPECT_EQ(Text(d, kEditorZoneBoxId), "GMT+3 E. Europe/Moscow/Saudi Arabia");
        EXPECT_EQ(Begin(d), (HalfView{"Actual Date", "15", "April"}));
        EXPECT_EQ(End(d), (HalfView{"Last", "Saturday", "September"}));

        // Qatar's offset is in the table, so the box holds the table's zones and nothing more.
        // This is the count that the extra entry below is measured against.
        EXPECT_EQ(Count(d, kEditorZoneBoxId), kZoneCount);

        Choose(d, kEditorNameBoxId, "Albany, NY");
        EXPECT_EQ(Text(d, kEditorRegionId), "New York");
        // No zone of the table has -5.25: the location's own offset is an entry.
        EXPECT_EQ(Text(d, kEditorZoneBoxId), "GMT-5:15");
        EXPECT_EQ(Count(d, kEditorZoneBoxId), kZoneCount + 1);
        EXPECT_EQ(Begin(d), (HalfView{"First", "Sunday", "April"}));
        EXPECT_EQ(End(d), (HalfView{"Last", "Sunday", "October"}));
        Choose(d, kEditorNameBoxId, "Qatar"); // the entry goes with its location
        EXPECT_EQ(Count(d, kEditorZoneBoxId), kZoneCount);
        EXPECT_EQ(Text(d, kEditorZoneBoxId), "GMT+3 E. Europe/Moscow/Saudi Arabia");
        PressKey(d, VK_ESCAPE);
    });
}

TEST_F(LocationEditorTest, TypingANameShowsThatLocationAndANewNameKeepsTheBoxes) {
    RunEditor([](HWND d) {
        // The lower-case text still finds the record "Qatar": region and code fill from it, while
        // the name box keeps what was typed.
        Type(d, kEditorNameBoxId, "qatar");
        EXPECT_EQ(Text(d, kEditorNameBoxId), "qatar") << "the typed spelling stays";
        EXPECT_EQ(Text(d, kEditorRegionId), "Qatar");
        EXPECT_EQ(Text(d, kEditorCodeId), "974");
        Type(d, kEditorNameBoxId, "Qatar North"); // a new location: the boxes stay
        EXPECT_EQ(Text(d, kEditorRegionId), "Qatar");
        EXPECT_EQ(Text(d, kEditorZoneBoxId), "GMT+3 E. Europe/Moscow/Saudi Arabia");
        PressKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(List().Count(), 5);
}

// ---------------------------------------------------------------- changes

TEST_F(LocationEditorTest, UpdateAddsANewLocationAndTheSearchListFollows) {
    LinkedParent& parent = Parent();
    // Qatar is the last of the five, at index 4, so a name sorting before it has to move it.
    // Selecting it by its code-first entry also lets the test see that the form of the entry
    // outlasts the refill.
    parent.Select(IndexOfName("Qatar"), kCodeFirstEntry);
    RunEditor([&](HWND d) {
        // The name is typed before the other boxes, because a name that matches a location loads
        // that location's record over them.
        Type(d, kEditorNameBoxId, "Aachen, Ger."); // sorts first: every index moves
        Type(d, kEditorRegionId, "Germany");
        Type(d, kEditorCodeId, "49");
        Choose(d, kEditorZoneBoxId, "GMT+1 Western/Central Europe");
        Choose(d, kEditorBeginOrderId, "Last");
        Choose(d, kEditorBeginDayId, "Sunday");
        Choose(d, kEditorBeginMonthId, "March");
        Choose(d, kEditorEndOrderId, "Last");
        Choose(d, kEditorEndDayId, "Sunday");
        Choose(d, kEditorEndMonthId, "October");
        Press(d, kEditorUpdateButtonId);

        EXPECT_TRUE(MessageBoxResponder::Shown().empty());
        EXPECT_EQ(Count(d, kEditorNameBoxId), 6);
        EXPECT_EQ(Text(d, kEditorNameBoxId), "Aachen, Ger.");
        // One applied change refills the search list exactly once. The display updates are only
        // given a lower bound, as their exact number is not part of what is tested.
        EXPECT_EQ(parent.refills, 1);
        EXPECT_GE(parent.updates, 2);
        PressKey(d, VK_ESCAPE); // the update stays
    });
    ASSERT_EQ(List().Count(), 6);
    const TLocation& added = *List().At(0);
    EXPECT_STREQ(added.Name, "Aachen, Ger.");
    EXPECT_STREQ(added.Region, "Germany");
    EXPECT_STREQ(added.Code, "49");
    EXPECT_EQ(added.ZoneOffset, 1);
    // "Last", "Sunday", "March" become 5, 1, 3, and the end in October becomes 5, 1, 10. With a
    // rule present the shift is 1 hour; a location added without one gets 0, as the saving test
    // shows.
    EXPECT_EQ(added.BeginOrder, 5);
    EXPECT_EQ(added.BeginDay, 1);
    EXPECT_EQ(added.BeginMonth, 3);
    EXPECT_EQ(added.EndOrder, 5);
    EXPECT_EQ(added.EndDay, 1);
    EXPECT_EQ(added.EndMonth, 10);
    EXPECT_EQ(added.DSTShift, 1);
    // Joined with a bitwise or, the two flags are zero only if both are. A new location starts
    // without flags and at position 0, 0, as the editor has no boxes for these.
    EXPECT_EQ(added.Flag1 | added.Flag2, 0);
    EXPECT_EQ(added.PosX, 0);
    EXPECT_EQ(added.PosY, 0);

    ExpectSearchListMatchesLocations(parent.SearchList(), Book());
    // The selection follows the location and not its number. The search by name and the plain 5
    // are both checked, so a lookup going wrong in the same way as the selection would still be
    // noticed.
    EXPECT_EQ(parent.SelectedLocation(), IndexOfName("Qatar"));
    EXPECT_EQ(parent.SelectedLocation(), 5);
    EXPECT_EQ(parent.SelectedEntryForm(), kCodeFirstEntry);
    EXPECT_TRUE(parent.Shows("Qatar")) << parent.DisplayLine();
}

// Typed accented letters are the record's single bytes of code page 1252, and
// the boxes' limits of 50, 40 and 10 count those characters.
TEST_F(LocationEditorTest, AccentedTextsAreStoredAsTheirBytesAndLimitsCountCharacters) {
    std::string fullName, fullRegion, fullCode;
    // 55 characters exceed each of the three limits. They take two or three bytes in UTF-8, so a
    // limit counted in those bytes would keep only 25 of the two-byte letters in the name instead
    // of 50.
    for (int i = 0; i < 55; ++i) {
        fullName += "\u00E9";
        fullRegion += "\u00FC";
        fullCode += "\u20AC";
    }
    RunEditor([&](HWND d) {
        TestSupport::TypeUtf8(GetDlgItem(d, kEditorNameBoxId), "Z\u00FCrich, Switz.");
        TestSupport::TypeUtf8(GetDlgItem(d, kEditorRegionId), "Z\u00FCrich");
        TestSupport::TypeUtf8(GetDlgItem(d, kEditorCodeId), "41\u00B7");
        Choose(d, kEditorZoneBoxId, "GMT+1 Western/Central Europe");
        Press(d, kEditorUpdateButtonId);
        EXPECT_TRUE(MessageBoxResponder::Shown().empty());

        // TypeUtf8 adds to what the field holds, so the fields are emptied first. The zone chosen
        // for the first location stays in its box, which is why the second needs no choice of its
        // own.
        SetDlgItemText(d, kEditorNameBoxId, "");
        SetDlgItemText(d, kEditorRegionId, "");
        SetDlgItemText(d, kEditorCodeId, "");
        TestSupport::TypeUtf8(GetDlgItem(d, kEditorNameBoxId), fullName.c_str());
        TestSupport::TypeUtf8(GetDlgItem(d, kEditorRegionId), fullRegion.c_str());
        TestSupport::TypeUtf8(GetDlgItem(d, kEditorCodeId), fullCode.c_str());
        Press(d, kEditorUpdateButtonId);
        EXPECT_TRUE(MessageBoxResponder::Shown().empty());
        PressKey(d, VK_ESCAPE);
    });
    ASSERT_EQ(List().Count(), 7);
    // Bytes above "Q" sort after every ASCII letter of the list.
    const TLocation& zurich = *List().At(5);
    // The escape \xFC ends at the "r", which is no hexadecimal digit. The stored name has one byte
    // for the letter where the typed UTF-8 text had two.
    EXPECT_STREQ(zurich.Name, "Z\xFCrich, Switz.");
    EXPECT_STREQ(zurich.Region, "Z\xFCrich");
    EXPECT_STREQ(zurich.Code, "41\xB7");
    const TLocation& full = *List().At(6);
    EXPECT_EQ(std::string(full.Name), std::string(50, '\xE9'));
    EXPECT_EQ(std::string(full.Region), std::string(40, '\xFC'));
    // The euro sign is U+20AC, but code page 1252 has it at 0x80. Ten typed signs therefore have
    // to come out as ten bytes of that value.
    EXPECT_EQ(std::string(full.Code), std::string(10, '\x80'));
    ExpectSearchListMatchesLocations(Parent().SearchList(), Book());
}

// A location whose offset the table lacks (Kathmandu, +5:45): the editor shows
// and keeps that offset, for the location, for a new name made from it, until
// the user picks a zone of the table.
TEST_F(LocationEditorTest, AnOffsetOutsideTheTableIsShownAndKept) {
    const int albany = IndexOfName("Albany, NY");
    double kathmandu = 0;
    // The offset is taken through the rounding of the record's number format before it is planted,
    // so the exact comparisons below start from a value that format can hold. 5.75 hours are 5
    // hours 45 minutes.
    ASSERT_TRUE(RoundToReal6(5.75, kathmandu));
    List().At(albany)->ZoneOffset = kathmandu;
    Parent().Select(albany, kNameFirstEntry);
    RunEditor([&](HWND d) {
        EXPECT_EQ(Text(d, kEditorZoneBoxId), "GMT+5:45");
        Type(d, kEditorCodeId, "977");
        Press(d, kEditorUpdateButtonId);
        EXPECT_TRUE(MessageBoxResponder::Shown().empty());
        // Compared exactly, with no tolerance: an update that only changes the code has to hand
        // back the same offset it loaded.
        EXPECT_EQ(List().At(IndexOfName("Albany, NY"))->ZoneOffset, kathmandu);
        EXPECT_EQ(Text(d, kEditorZoneBoxId), "GMT+5:45") << "still shown after the update";

        Type(d, kEditorNameBoxId, "Albany North"); // a new location, the boxes stay
        Press(d, kEditorUpdateButtonId);
        EXPECT_TRUE(MessageBoxResponder::Shown().empty()) << "no zone needs choosing";
        // Guards the next line, which would otherwise call At(-1) if the location had not been
        // added.
        ASSERT_GE(IndexOfName("Albany North"), 0);
        EXPECT_EQ(List().At(IndexOfName("Albany North"))->ZoneOffset, kathmandu);

        Choose(d, kEditorNameBoxId, "Albany, NY");
        // Picking an entry of the table replaces the location's own offset for good: 5:30 is
        // stored as 5.5, and 5.75 is gone from the record.
        Choose(d, kEditorZoneBoxId, "GMT+5:30 India/Sri Lanka");
        Press(d, kEditorUpdateButtonId);
        EXPECT_EQ(List().At(IndexOfName("Albany, NY"))->ZoneOffset, 5.5);
        // Going to another location and back makes the editor load Albany from its record again,
        // rather than show what the boxes still held from the choice.
        Choose(d, kEditorNameBoxId, "Qatar");
        Choose(d, kEditorNameBoxId, "Albany, NY"); // loaded again: a zone of the table
        EXPECT_EQ(Text(d, kEditorZoneBoxId), "GMT+5:30 India/Sri Lanka");
        EXPECT_EQ(Count(d, kEditorZoneBoxId), kZoneCount) << "no entry of its own now";
        PressKey(d, VK_ESCAPE);
    });
}

TEST_F(LocationEditorTest, UpdateChangesTheRecordInPlace) {
    LinkedParent& parent = Parent();
    const int albany = IndexOfName("Albany, NY");
    parent.Select(albany, kRegionFirstEntry);
    TLocation* record = List().At(albany);
    // A copy, because `record` points at the live object that the update changes. The copy gives
    // the old flags, position and shift to compare with afterwards.
    const TLocation before = *record;
    RunEditor([&](HWND d) {
        // The name is left alone, so the update finds the existing location and changes it. Of the
        // rule only order and month are chosen: "First Sunday April" becomes "Second Sunday
        // March", 2 and 3 in the record.
        Type(d, kEditorRegionId, "New York State");
        Type(d, kEditorCodeId, "838");
        Choose(d, kEditorBeginOrderId, "Second");
        Choose(d, kEditorBeginMonthId, "March");
        Press(d, kEditorUpdateButtonId);
        EXPECT_EQ(parent.refills, 1);
        EXPECT_EQ(Count(d, kEditorNameBoxId), 5);
        PressKey(d, VK_ESCAPE);
    });
    ASSERT_EQ(List().Count(), 5);
    // The same pointer at the same index shows that the record was changed where it stands, and
    // not deleted and added again. Other holders of the pointer would depend on that.
    ASSERT_EQ(List().At(albany), record);
    EXPECT_STREQ(record->Region, "New York State");
    EXPECT_STREQ(record->Code, "838");
    EXPECT_EQ(record->BeginOrder, 2);
    EXPECT_EQ(record->BeginMonth, 3);
    EXPECT_EQ(record->ZoneOffset, -5);
    EXPECT_EQ(record->Flag1, before.Flag1);
    EXPECT_EQ(record->Flag2, before.Flag2);
    EXPECT_EQ(record->PosX, before.PosX);
    EXPECT_EQ(record->PosY, before.PosY);
    EXPECT_EQ(record->DSTShift, before.DSTShift);
    ExpectSearchListMatchesLocations(parent.SearchList(), Book());
    EXPECT_EQ(parent.SelectedLocation(), albany);
    EXPECT_EQ(parent.SelectedEntryForm(), kRegionFirstEntry);
    // The region-first form puts the region before the name, with the code in brackets, so the new
    // region and the new code both show in the selected entry.
    EXPECT_EQ(TestSupport::WindowText(parent.SearchList()), "New York State, Albany, NY (838)");
    EXPECT_TRUE(parent.Shows("Albany, NY")) << parent.DisplayLine();
}

// ---------------------------------------------------------------- following a zone

bool Checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

bool Enabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id));
}

TEST_F(LocationEditorTest, FollowingIsShownDroppedAndRestored) {
    // The link names Toronto, although Albany's built-in zone is New York. That lets the test tell
    // a zone read from the link from one looked up by the name.
    Book().SetLinks({{"Albany, NY", "New York", "America/Toronto"}});
    Parent().Select(IndexOfName("Albany, NY"), kNameFirstEntry);
    const std::vector<std::string> before = Snapshot();
    RunEditor([&](HWND d) {
        EXPECT_TRUE(Checked(d, kEditorFollowBoxId));
        EXPECT_TRUE(Enabled(d, kEditorFollowBoxId));
        EXPECT_EQ(Text(d, kEditorFollowBoxId), "&Follow its zone");
        EXPECT_EQ(Text(d, kEditorFollowTextId), "Follows zone America/Toronto");

        // The click changes only the box and the text beside it. The link itself goes with the
        // update that follows.
        Press(d, kEditorFollowBoxId);
        EXPECT_FALSE(Checked(d, kEditorFollowBoxId));
        EXPECT_EQ(Text(d, kEditorFollowTextId), "Follows its own rule");
        Press(d, kEditorUpdateButtonId);
        EXPECT_TRUE(MessageBoxResponder::Shown().empty());
        EXPECT_EQ(Followed("Albany, NY", "New York"), "");
        // Without a link the location still has its name's zone to follow again.
        EXPECT_TRUE(Enabled(d, kEditorFollowBoxId));
        EXPECT_EQ(Text(d, kEditorFollowTextId), "Follows its own rule");

        // With the old link gone, the zone offered is the one the name stands for, so the text now
        // says New York and no longer Toronto.
        Press(d, kEditorFollowBoxId);
        EXPECT_EQ(Text(d, kEditorFollowTextId), "Follows zone America/New_York");
        Press(d, IDOK); // OK applies the box alone
    });
    EXPECT_EQ(Followed("Albany, NY", "New York"), BuiltinZoneFor("Albany, NY"));
    EXPECT_EQ(Snapshot(), before); // the records' bytes never changed
    EXPECT_EQ(Book().LinkCount(), 1);

    // Choosing another location shows its own state: Phoenix has a zone but no link.
    RunEditor([&](HWND d) {
        Choose(d, kEditorNameBoxId, "Phoenix, AZ");
        EXPECT_FALSE(Checked(d, kEditorFollowBoxId));
        // The box can be used only where the name has a built-in zone, so what is expected is
        // asked of the same lookup instead of being fixed here.
        EXPECT_EQ(Enabled(d, kEditorFollowBoxId), BuiltinZoneFor("Phoenix, AZ") != nullptr);
        EXPECT_EQ(Text(d, kEditorFollowTextId), "Follows its own rule");
        Choose(d, kEditorNameBoxId, "Albany, NY");
        EXPECT_TRUE(Checked(d, kEditorFollowBoxId));
        PressKey(d, VK_ESCAPE);
    });
}

TEST_F(LocationEditorTest, ChangingTheRegionOrSpellingKeepsTheLink) {
    Book().SetLinks({{"Albany, NY", "New York", "America/New_York"}});
    Parent().Select(IndexOfName("Albany, NY"), kNameFirstEntry);
    RunEditor([&](HWND d) {
        // Capital letters still find the same location, so this update renames it instead of
        // adding one. Name and region both change, and the link has to move to the new pair: the
        // old pair follows nothing, and the number of links stays at one.
        Type(d, kEditorNameBoxId, "ALBANY, NY");
        Type(d, kEditorRegionId, "New York State");
        Type(d, kEditorCodeId, "838");
        Press(d, kEditorUpdateButtonId);
        EXPECT_TRUE(Checked(d, kEditorFollowBoxId));
        PressKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(Followed("ALBANY, NY", "New York State"), "America/New_York");
    EXPECT_EQ(Followed("Albany, NY", "New York"), "");
    EXPECT_EQ(Book().LinkCount(), 1);
}

TEST_F(LocationEditorTest, ChangingTheOffsetOrRuleStopsFollowing) {
    struct Case {
        const char* what;
        std::function<void(HWND)> change;
    };
    // The system's rules are off in this fixture, so the rule boxes are open although the location
    // follows its zone. Each case changes something the zone would otherwise decide; the weekday
    // is typed and not picked, so typing counts as well.
    const Case cases[] = {
        {"another zone", [](HWND d) { Choose(d, kEditorZoneBoxId, "GMT-6 U.S. Central "); }},
        {"another begin order", [](HWND d) { Choose(d, kEditorBeginOrderId, "Second"); }},
        {"another end month", [](HWND d) { Choose(d, kEditorEndMonthId, "November"); }},
        {"another begin day", [](HWND d) { Type(d, kEditorBeginDayId, "Monday"); }},
        {"no daylight saving",
         [](HWND d) {
             // Both halves have to say "No DST". With only one of them the update would be
             // refused, as the checks further down show.
             Choose(d, kEditorBeginOrderId, "No DST");
             Choose(d, kEditorEndOrderId, "No DST");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh clock window and the original locations. Links and
        // selection therefore have to be set after the restart and not once before the loop.
        Restart();
        Book().SetLinks({{"Albany, NY", "New York", "America/New_York"}});
        Parent().Select(IndexOfName("Albany, NY"), kNameFirstEntry);
        RunEditor([&](HWND d) {
            c.change(d);
            EXPECT_TRUE(Checked(d, kEditorFollowBoxId)); // ticked, yet the user's rule wins
            Press(d, kEditorUpdateButtonId);
            EXPECT_TRUE(MessageBoxResponder::Shown().empty());
            EXPECT_FALSE(Checked(d, kEditorFollowBoxId));
            EXPECT_EQ(Text(d, kEditorFollowTextId), "Follows its own rule");
            PressKey(d, VK_ESCAPE);
        });
        EXPECT_EQ(Followed("Albany, NY", "New York"), "");
        EXPECT_EQ(Book().LinkCount(), 0);
    }
}

// With the system's rules followed, a following location shows its zone's
// offset and rule for the coming months, greyed, not the rule its record keeps
// from another year; nothing of the record changes for it. Clearing the box
// leaves that rule for the user, which the location then keeps.
class FollowedZoneRule : public LocationEditorTest {
  protected:
    void SetUp() override {
        // The base turns the system's rules off, so they can only be turned on after it has run.
        // Clock, flag and link are all in place before a test opens the editor, which reads them
        // to choose the rule it shows.
        LocationEditorTest::SetUp();
        PcClockReading summer = Noon();
        // In 2027 New York goes over on the second Sunday in March and back on the first Sunday in
        // November. Albany's record says April and October, so the boxes tell at once which of the
        // two rules is shown.
        summer.year = 2027;
        SetTestClock(summer);
        SystemRules = true;
        // Albany's record keeps the rule of 1995; its zone's is another since 2007.
        Book().SetLinks({{"Albany, NY", "New York", "America/New_York"}});
        Parent().Select(IndexOfName("Albany, NY"), kNameFirstEntry);
    }
    // True as soon as one of the seven boxes is open. A false answer thus proves that all are
    // greyed, while a true one says only that at least one can be used.
    static bool RuleBoxesEnabled(HWND d) {
        for (int id : {kEditorZoneBoxId, kEditorBeginOrderId, kEditorBeginDayId,
                       kEditorBeginMonthId, kEditorEndOrderId, kEditorEndDayId, kEditorEndMonthId})
            if (Enabled(d, id))
                return true;
        return false;
    }
    // The stored rule is also that of Palo Alto, which follows no zone here, so the same constants
    // serve for both locations.
    inline static const HalfView kStoredBegin{"First", "Sunday", "April"};
    inline static const HalfView kStoredEnd{"Last", "Sunday", "October"};
    inline static const HalfView kZoneBegin{"Second", "Sunday", "March"};
    inline static const HalfView kZoneEnd{"First", "Sunday", "November"};
};

TEST_F(FollowedZoneRule, IsShownGreyedAndChangesNothing) {
    RunEditor([&](HWND d) {
        EXPECT_TRUE(Checked(d, kEditorFollowBoxId));
        EXPECT_EQ(Text(d, kEditorZoneBoxId), "GMT-5 U.S. Eastern ");
        EXPECT_EQ(Begin(d), kZoneBegin);
        EXPECT_EQ(End(d), kZoneEnd);
        EXPECT_FALSE(RuleBoxesEnabled(d));
        // The texts stay the user's: a new region is applied, the link kept.
        Type(d, kEditorRegionId, "New York State");
        // The boxes hold the zone's rule, which differs from the record's, but the user did not
        // put it there. The update must not take that difference for an edit, which would end the
        // following and overwrite the record.
        Press(d, kEditorUpdateButtonId);
        EXPECT_TRUE(MessageBoxResponder::Shown().empty());
        EXPECT_TRUE(Checked(d, kEditorFollowBoxId));
        EXPECT_EQ(Begin(d), kZoneBegin);
        EXPECT_FALSE(RuleBoxesEnabled(d));
        // A location that does not follow its zone shows its own rule, open.
        Choose(d, kEditorNameBoxId, "Palo Alto, CA");
        EXPECT_FALSE(Checked(d, kEditorFollowBoxId));
        EXPECT_EQ(Begin(d), kStoredBegin);
        EXPECT_TRUE(RuleBoxesEnabled(d));
        Choose(d, kEditorNameBoxId, "Albany, NY");
        EXPECT_EQ(Begin(d), kZoneBegin);
        EXPECT_FALSE(RuleBoxesEnabled(d));
        Press(d, IDOK);
    });
    EXPECT_EQ(Followed("Albany, NY", "New York State"), "America/New_York");
    // Months 4 and 10 are still the record's own. Had the update stored what the boxes showed,
    // they would be 3 and 11.
    const TLocation& albany = *List().At(IndexOfName("Albany, NY"));
    EXPECT_EQ(albany.BeginMonth, 4); // its record keeps the rule it had
    EXPECT_EQ(albany.EndMonth, 10);
}

TEST_F(FollowedZoneRule, ClearingTheBoxLeavesTheZonesRuleToKeep) {
    RunEditor([&](HWND d) {
        // Clearing the box opens the rule boxes without reloading them, so they start from the
        // zone's rule and not from the older one in the record.
        Press(d, kEditorFollowBoxId);
        EXPECT_FALSE(Checked(d, kEditorFollowBoxId));
        EXPECT_TRUE(RuleBoxesEnabled(d));
        EXPECT_EQ(Begin(d), kZoneBegin);
        EXPECT_EQ(End(d), kZoneEnd);
        // Ticked again: greyed again, whatever the boxes held meanwhile.
        Choose(d, kEditorBeginOrderId, "Third");
        Press(d, kEditorFollowBoxId);
        EXPECT_EQ(Begin(d), kZoneBegin);
        EXPECT_FALSE(RuleBoxesEnabled(d));
        // Cleared a last time, so OK finds a location that no longer follows and has to store the
        // rule in the boxes.
        Press(d, kEditorFollowBoxId);
        Press(d, IDOK);
    });
    EXPECT_EQ(Followed("Albany, NY", "New York"), "");
    const TLocation& albany = *List().At(IndexOfName("Albany, NY"));
    // Second Sunday in March is order 2, month 3, and first Sunday in November is order 1, month
    // 11. An order of 3 would mean that the discarded "Third" had come back.
    EXPECT_EQ(albany.BeginOrder, 2);
    EXPECT_EQ(albany.BeginMonth, 3);
    EXPECT_EQ(albany.EndOrder, 1);
    EXPECT_EQ(albany.EndMonth, 11);
}

// A location that may follow its zone shows its own rule until the box is
// ticked; ticked and applied, it follows with its record as it was.
TEST_F(FollowedZoneRule, TickingTheBoxShowsTheZonesRule) {
    // Takes away the link made in SetUp but leaves Albany selected, so the editor opens on a
    // location that could follow its zone and does not.
    Book().SetLinks({});
    const std::vector<std::string> before = Snapshot();
    RunEditor([&](HWND d) {
        EXPECT_FALSE(Checked(d, kEditorFollowBoxId));
        EXPECT_EQ(Begin(d), kStoredBegin);
        EXPECT_EQ(End(d), kStoredEnd);
        EXPECT_TRUE(RuleBoxesEnabled(d));
        Press(d, kEditorFollowBoxId);
        EXPECT_EQ(Begin(d), kZoneBegin);
        EXPECT_FALSE(RuleBoxesEnabled(d));
        Press(d, IDOK);
    });
    EXPECT_EQ(Followed("Albany, NY", "New York"), "America/New_York");
    // Following is kept as a link beside the records. Ticking the box and pressing OK may add that
    // link, but must leave every stored byte as it was, even though the boxes showed another rule.
    EXPECT_EQ(Snapshot(), before);
}

// With the rules not followed, the location shows the rule its record stores.
TEST_F(FollowedZoneRule, WithoutTheSystemsRulesTheStoredRuleIsShown) {
    // Changed after SetUp and before the editor opens. The link is still there, so the box stays
    // ticked, and only the source of the rule shown is different.
    SystemRules = false;
    RunEditor([&](HWND d) {
        EXPECT_TRUE(Checked(d, kEditorFollowBoxId));
        EXPECT_EQ(Begin(d), kStoredBegin);
        EXPECT_EQ(End(d), kStoredEnd);
        EXPECT_TRUE(RuleBoxesEnabled(d));
        PressKey(d, VK_ESCAPE);
    });
}

TEST_F(LocationEditorTest, AnAddedLocationFollowsNoneAndADeletedOneDropsItsLink) {
    // A link for a name no location has must not reach a new one.
    Book().SetLinks({{"Albany, NY", "New York", "America/New_York"},
                     {"Bangkok, Thai.", "Thailand", "Asia/Bangkok"}});
    // Bangkok has to have a built-in zone, or the test would prove nothing: the new location would
    // follow none simply because there was none to follow.
    ASSERT_NE(BuiltinZoneFor("Bangkok, Thai."), nullptr);
    Parent().Select(IndexOfName("Albany, NY"), kNameFirstEntry);
    // The answer is laid ready for the delete question near the end. Adding Bangkok must not use
    // it up, which the check for an empty list of message boxes confirms.
    MessageBoxResponder::Answer({IDYES});
    RunEditor([&](HWND d) {
        EXPECT_TRUE(Checked(d, kEditorFollowBoxId));
        // A typed new name is a new location: the box is off and out of reach.
        Type(d, kEditorNameBoxId, "Bangkok, Thai.");
        EXPECT_FALSE(Checked(d, kEditorFollowBoxId));
        EXPECT_FALSE(Enabled(d, kEditorFollowBoxId));
        EXPECT_EQ(Text(d, kEditorFollowTextId), "Follows its own rule");
        Type(d, kEditorRegionId, "Thailand");
        Choose(d, kEditorZoneBoxId, "GMT+7 Indonesia/Thailand/Vietnam");
        Press(d, kEditorUpdateButtonId);
        EXPECT_TRUE(MessageBoxResponder::Shown().empty());
        // Added, it may now follow its name's zone.
        EXPECT_FALSE(Checked(d, kEditorFollowBoxId));
        EXPECT_TRUE(Enabled(d, kEditorFollowBoxId));

        Choose(d, kEditorNameBoxId, "Albany, NY");
        Press(d, kEditorDeleteButtonId);
        PressKey(d, VK_ESCAPE);
    });
    ASSERT_GE(IndexOfName("Bangkok, Thai."), 0);
    ASSERT_LT(IndexOfName("Albany, NY"), 0);
    // The link planted under this very name and region has to be gone as well. With Albany's link
    // dropped by the deletion, none is left at all.
    EXPECT_EQ(Followed("Bangkok, Thai.", "Thailand"), "");
    EXPECT_EQ(Followed("Albany, NY", "New York"), "");
    EXPECT_EQ(Book().LinkCount(), 0);
}

// A pinned, following location given another region keeps its pin and its link,
// in World View's open window at once and after a saving close; a deleted one
// takes its pin along.
TEST_F(LocationEditorTest, AnotherRegionKeepsThePinAndTheLinkADeletionDropsThePin) {
    LinkedParent& parent = Parent();
    // The pins are made in this order, so Adelaide is 0, Albany 1 and Phoenix 2. Deleting the last
    // one leaves the numbers of the other two as they were.
    for (const char* name : {"Adelaide, Austl.", "Albany, NY", "Phoenix, AZ"})
        ASSERT_TRUE(parent.PinToWorldView(parent.HWindow, IndexOfName(name)));
    Book().SetLinks({{"Albany, NY", "New York", "America/New_York"}});
    // Opens World View by its command in the window's system menu, before any edit, so the test
    // can see the open window follow the changes.
    SendMessage(parent.HWindow, WM_SYSCOMMAND, cm_WorldView, 0);
    TestSupport::ProcessEvents();
    TWorldView* view = parent.WorldViewWindow().Opened();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Rows().size(), 3u);

    MessageBoxResponder::Answer({IDYES});
    RunEditor([&](HWND d) {
        Choose(d, kEditorNameBoxId, "Albany, NY");
        Type(d, kEditorRegionId, "NY State");
        Press(d, kEditorUpdateButtonId);
        Choose(d, kEditorNameBoxId, "Phoenix, AZ");
        Press(d, kEditorDeleteButtonId);
        PressKey(d, VK_ESCAPE);
    });
    // Read after both changes: Phoenix has lost its pin, and Albany's, still at 1, carries the new
    // region. A pin finds its location by name and region, so one left with "New York" would no
    // longer fit any.
    const std::vector<WorldPin>& pins = data_.worldView.Pins();
    ASSERT_EQ(pins.size(), 2u);
    EXPECT_EQ(pins[1].name, "Albany, NY");
    EXPECT_EQ(pins[1].region, "NY State");
    EXPECT_EQ(Followed("Albany, NY", "NY State"), "America/New_York");
    // The open window shows the two rows, each on its own pin.
    ASSERT_EQ(view->Rows().size(), 2u);
    EXPECT_EQ(view->Rows()[1].pin, 1);
    EXPECT_EQ(view->Rows()[1].name, "Albany, NY");

    // Clears the record of the delete question and lays an answer ready for the question about
    // saving that closing the window asks.
    MessageBoxResponder::Clear();
    MessageBoxResponder::Answer({IDYES});
    // The window object deletes itself on closing, so the fixture's pointer has to let go of it
    // first or it would be deleted twice. The reference `parent` must not be used from here on.
    parent_.release()->CloseWindow(); // saves, then deletes the window object
    TestSupport::ProcessEvents();
    // Empties the book in memory, so that what the new window shows can only have come from the
    // files.
    Book().Replace(nullptr); // the next start reads the files
    StartClockWindow();
    ASSERT_EQ(data_.worldView.Pins().size(), 2u);
    EXPECT_EQ(data_.worldView.Dropped(), 0);
    EXPECT_EQ(data_.worldView.Pins()[1].region, "NY State");
    EXPECT_EQ(Followed("Albany, NY", "NY State"), "America/New_York");
    EXPECT_LT(IndexOfName("Phoenix, AZ"), 0);
}

TEST_F(LocationEditorTest, DeleteAsksAndRemovesTheRecord) {
    // `shown` is the location selected in the clock window, while the one deleted is Albany in
    // every case. That separates deleting what is shown from deleting something else.
    struct Case {
        const char* what;
        int answer;
        const char* shown;
        const char* shownAfter; // "" when nothing is shown afterwards
    };
    const Case cases[] = {
        {"yes, another shown", IDYES, "Palo Alto, CA", "Palo Alto, CA"},
        {"yes, the shown one", IDYES, "Albany, NY", ""},
        {"no", IDNO, "Albany, NY", "Albany, NY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        // Taken after the restart, so that it is the window belonging to this case.
        LinkedParent& parent = Parent();
        parent.Select(IndexOfName(c.shown), kNameFirstEntry);
        MessageBoxResponder::Answer({c.answer});
        RunEditor([&](HWND d) {
            Choose(d, kEditorNameBoxId, "Albany, NY");
            Press(d, kEditorDeleteButtonId);
            ASSERT_EQ(MessageBoxResponder::Shown().size(), 1u);
            const ShownMessageBox& box = MessageBoxResponder::Shown()[0];
            EXPECT_EQ(box.text, "Delete Albany, NY from the database?");
            EXPECT_EQ(box.type, MB_YESNO);
            EXPECT_EQ(box.owner, d);
            // After a deletion the editor goes blank instead of moving to a neighbour. After "No"
            // the boxes still hold Albany.
            if (c.answer == IDYES) {
                EXPECT_EQ(Count(d, kEditorNameBoxId), 4);
                EXPECT_EQ(Text(d, kEditorNameBoxId), "");
                EXPECT_EQ(Text(d, kEditorRegionId), "");
            } else {
                EXPECT_EQ(Text(d, kEditorRegionId), "New York");
            }
            PressKey(d, VK_ESCAPE);
        });
        const bool deleted = c.answer == IDYES;
        EXPECT_EQ(List().Count(), deleted ? 4 : 5);
        EXPECT_EQ(IndexOfName("Albany, NY") < 0, deleted);
        EXPECT_EQ(parent.refills, deleted ? 1 : 0);
        ExpectSearchListMatchesLocations(parent.SearchList(), Book());
        // The selection is compared by name because its number moves: with Albany gone, Palo Alto
        // goes from index 2 to 1. When the shown location itself was deleted nothing may be
        // selected, which is -1.
        const int shown = parent.SelectedLocation();
        if (*c.shownAfter == '\0') {
            EXPECT_EQ(shown, -1);
        } else {
            ASSERT_GE(shown, 0);
            EXPECT_STREQ(List().At(shown)->Name, c.shownAfter);
            EXPECT_EQ(parent.SelectedEntryForm(), kNameFirstEntry);
        }
        EXPECT_TRUE(parent.Shows(c.shownAfter)) << parent.DisplayLine();
    }
}

TEST_F(LocationEditorTest, DeleteOfANameNotInTheListSaysSo) {
    MessageBoxResponder::Answer({IDOK});
    RunEditor([](HWND d) {
        // An unknown name is met with a plain message and not with the delete question, and the
        // focus goes back to the name so that it can be corrected.
        Type(d, kEditorNameBoxId, "Atlantis");
        Press(d, kEditorDeleteButtonId);
        ASSERT_EQ(MessageBoxResponder::Shown().size(), 1u);
        EXPECT_NE(MessageBoxResponder::Shown()[0].text.find("Atlantis"), std::string::npos);
        EXPECT_TRUE(FocusIsOn(d, kEditorNameBoxId));
        PressKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(List().Count(), 5);
}

// ---------------------------------------------------------------- checks

TEST_F(LocationEditorTest, EveryCheckNamesTheFieldPutsTheFocusBackAndChangesNothing) {
    // Each case fills the boxes of a blank editor, then presses "Update Database"
    // (or OK, which must apply and so must check as well).
    auto newPlace = [](HWND d) {
        // Fills in a location that passes every check, so that a case can then spoil a single
        // thing and the message can only be about that.
        Type(d, kEditorNameBoxId, "Newtown");
        Choose(d, kEditorZoneBoxId, "GMT-5 U.S. Eastern ");
        Choose(d, kEditorBeginOrderId, "First");
        Choose(d, kEditorBeginDayId, "Sunday");
        Choose(d, kEditorBeginMonthId, "April");
        Choose(d, kEditorEndOrderId, "Last");
        Choose(d, kEditorEndDayId, "Sunday");
        Choose(d, kEditorEndMonthId, "October");
    };
    struct Case {
        const char* what;
        std::function<void(HWND)> fill;
        int field;
        const char* named;
    };
    const Case cases[] = {
        {"empty name", [](HWND d) { Type(d, kEditorRegionId, "Somewhere"); }, kEditorNameBoxId,
         "City / Country Name"},
        {"a name character outside the code page",
         [&](HWND d) {
             newPlace(d);
             // The valid name is removed so that the text starts with U+0141. The second letter
             // does exist in code page 1252 and the last does not; the message has to name the
             // first character that cannot be stored.
             SetDlgItemText(d, kEditorNameBoxId, "");
             TestSupport::TypeUtf8(GetDlgItem(d, kEditorNameBoxId), "\u0141\u00F3d\u017A");
         },
         kEditorNameBoxId, "City / Country Name: the character U+0141 cannot be stored."},
        {"a region character outside the code page",
         [&](HWND d) {
             newPlace(d);
             TestSupport::TypeUtf8(GetDlgItem(d, kEditorRegionId), "\u0141\u00F3d\u017A");
         },
         kEditorRegionId, "State / Province / Country: the character U+0141 cannot be stored."},
        {"a code character outside the code page",
         [&](HWND d) {
             newPlace(d);
             TestSupport::TypeUtf8(GetDlgItem(d, kEditorCodeId), "4\u2460");
         },
         kEditorCodeId, "Area / Country Code: the character U+2460 cannot be stored."},
        {"no zone for a new location",
         [](HWND d) {
             // A blank editor has no zone selected, and a new name has no record to take an offset
             // from, so the user has to choose one.
             Type(d, kEditorNameBoxId, "Newtown");
             Type(d, kEditorRegionId, "Somewhere");
         },
         kEditorZoneBoxId, "Time Zone"},
        {"only the end says No DST",
         [&](HWND d) {
             // The begin still holds a full rule. The message points at the half that says "No
             // DST", and the next case shows the same the other way round.
             newPlace(d);
             Choose(d, kEditorEndOrderId, "No DST");
         },
         kEditorEndOrderId, "End Order"},
        {"only the begin says No DST",
         [&](HWND d) {
             newPlace(d);
             Choose(d, kEditorBeginOrderId, "No DST");
         },
         kEditorBeginOrderId, "Begin Order"},
        {"weekday order without a weekday",
         [&](HWND d) {
             newPlace(d);
             Type(d, kEditorEndDayId, "");
         },
         kEditorEndDayId, "End Day"},
        {"weekday order with a number",
         [&](HWND d) {
             newPlace(d);
             Type(d, kEditorBeginDayId, "3");
         },
         kEditorBeginDayId, "Begin Day"},
        {"29 February",
         [&](HWND d) {
             // The rule stores a day and a month but no year, so a date found only in leap years
             // is refused like one that does not exist.
             newPlace(d);
             Choose(d, kEditorBeginOrderId, "Actual Date");
             Type(d, kEditorBeginDayId, "29");
             Choose(d, kEditorBeginMonthId, "February");
         },
         kEditorBeginDayId, "Begin Day"},
        {"day 0",
         [&](HWND d) {
             // Under "Actual Date" the day is read as a number. Zero is a number but lies below
             // the first day of a month, and so is refused on its value; the next case fails
             // because the text is no number.
             newPlace(d);
             Choose(d, kEditorEndOrderId, "Actual Date");
             Type(d, kEditorEndDayId, "0");
         },
         kEditorEndDayId, "End Day"},
        {"a day that is no number",
         [&](HWND d) {
             newPlace(d);
             Choose(d, kEditorEndOrderId, "Actual Date");
             Type(d, kEditorEndDayId, "Sunday");
         },
         kEditorEndDayId, "End Day"},
        {"missing month",
         [&](HWND d) {
             // Filled in by hand without newPlace, which would have chosen the begin month.
             // Everything else is valid, so the missing month is all there is to report.
             Type(d, kEditorNameBoxId, "Newtown");
             Choose(d, kEditorZoneBoxId, "GMT-5 U.S. Eastern ");
             Choose(d, kEditorBeginOrderId, "First");
             Choose(d, kEditorBeginDayId, "Sunday");
             Choose(d, kEditorEndOrderId, "Last");
             Choose(d, kEditorEndDayId, "Sunday");
             Choose(d, kEditorEndMonthId, "October");
         },
         kEditorBeginMonthId, "Begin Month"},
    };
    for (int button : {kEditorUpdateButtonId, IDOK}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (button == IDOK ? " (OK)" : ""));
            // No restart between the cases: as none of them may change anything, they can share
            // one clock window. Snapshot and refill count are taken anew each time, so a case is
            // measured only against its own start.
            const std::vector<std::string> before = Snapshot();
            MessageBoxResponder::Clear();
            MessageBoxResponder::Answer({IDOK});
            const int refills = Parent().refills;
            bool stillOpen = false;
            RunEditor([&](HWND d) {
                c.fill(d);
                // Puts the focus on an unrelated button first. If it is on the field afterwards,
                // the failed check has moved it there.
                SetFocus(GetDlgItem(d, kEditorHelpButtonId));
                Press(d, button);
                // Read before Escape closes the dialog, to show that a failed check keeps the
                // editor open. This matters most for OK, which would otherwise have closed it and
                // lost the input.
                stillOpen = TestSupport::CurrentModalWindow() == d;
                ASSERT_EQ(MessageBoxResponder::Shown().size(), 1u);
                const ShownMessageBox& box = MessageBoxResponder::Shown()[0];
                EXPECT_NE(box.text.find(c.named), std::string::npos) << box.text;
                EXPECT_EQ(box.caption, kEditorCaption);
                EXPECT_EQ(box.type, MB_OK);
                EXPECT_EQ(box.owner, d);
                EXPECT_TRUE(FocusIsOn(d, c.field)) << "focus on " << GetDlgCtrlID(GetFocus());
                PressKey(d, VK_ESCAPE);
            });
            EXPECT_TRUE(stillOpen);
            EXPECT_EQ(Snapshot(), before);
            EXPECT_EQ(Parent().refills, refills);
        }
    }
}

TEST_F(LocationEditorTest, AFullListTakesNoNewLocationButStillChanges) {
    // "Town " and five digits take 10 characters and the closing zero, which fits in 16. The
    // leading zeros keep the names in the order of their numbers, as "Town 00002" sorts before
    // "Town 00010".
    char name[16];
    // Counts the book and not the loop, so the locations already there are included and the list
    // ends up exactly full.
    for (int i = 0; Book().Count() < MaxCollectionSize; ++i) {
        std::snprintf(name, sizeof name, "Town %05d", i);
        Book().Add(std::make_unique<TLocation>(name, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "R", "1"));
    }
    MessageBoxResponder::Answer({IDOK});
    RunEditor([](HWND d) {
        Type(d, kEditorNameBoxId, "Newtown");
        Choose(d, kEditorZoneBoxId, "GMT-5 U.S. Eastern ");
        Press(d, kEditorUpdateButtonId);
        ASSERT_EQ(MessageBoxResponder::Shown().size(), 1u);
        // The message has to name the limit itself, 16380, and the focus returns to the name,
        // where the user can pick an existing location instead.
        EXPECT_NE(MessageBoxResponder::Shown()[0].text.find("16380"), std::string::npos);
        EXPECT_TRUE(FocusIsOn(d, kEditorNameBoxId));

        // Changing a location needs no room in the list. The number of message boxes stays at the
        // one from before, so this update went through without a word.
        Choose(d, kEditorNameBoxId, "Qatar");
        Type(d, kEditorCodeId, "975");
        Press(d, kEditorUpdateButtonId);
        EXPECT_EQ(MessageBoxResponder::Shown().size(), 1u);
        PressKey(d, VK_ESCAPE);
    });
    EXPECT_EQ(List().Count(), MaxCollectionSize);
    EXPECT_STREQ(List().At(IndexOfName("Qatar"))->Code, "975");
}

// ---------------------------------------------------------------- OK, Cancel, help

TEST_F(LocationEditorTest, OkAppliesWhatDiffersAndCloses) {
    // `refills` shows whether OK applied anything at all: it stays 0 when nothing differs from the
    // record. `count` shows whether the change made a new location or altered the one selected.
    struct Case {
        const char* what;
        std::function<void(HWND)> edit;
        int refills;
        int count;
    };
    const Case cases[] = {
        {"nothing changed", [](HWND) {}, 0, 5},
        {"code changed", [](HWND d) { Type(d, kEditorCodeId, "212"); }, 1, 5},
        {"new name", [](HWND d) { Type(d, kEditorNameBoxId, "Albany, GA"); }, 1, 6},
        {"name emptied, boxes blank",
         [](HWND d) {
             // Phoenix is chosen first because its rule is "No DST", the same as in a blank
             // editor. With name, region, code and zone emptied, nothing is left that could be
             // applied, so OK has no reason to check the missing name.
             Choose(d, kEditorNameBoxId, "Phoenix, AZ");
             Type(d, kEditorNameBoxId, "");
             Type(d, kEditorRegionId, "");
             Type(d, kEditorCodeId, "");
             // An index of -1 takes the selection away and empties the box. Windows sends the
             // dialog no selection notice for this message, unlike for a click by the user.
             SendDlgItemMessage(d, kEditorZoneBoxId, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
         },
         0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Parent().Select(IndexOfName("Albany, NY"), kNameFirstEntry);
        int result = RunEditor([&](HWND d) {
            c.edit(d);
            Press(d, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(MessageBoxResponder::Shown().empty());
        EXPECT_EQ(Parent().refills, c.refills);
        EXPECT_EQ(List().Count(), c.count);
    }
    // Comes after the loop, so it speaks for the last case: an emptied editor closed with OK left
    // the selected Albany as it was.
    EXPECT_STREQ(List().At(IndexOfName("Albany, NY"))->Code, "518");
}

TEST_F(LocationEditorTest, CancelDropsOnlyWhatWasNotApplied) {
    Parent().Select(IndexOfName("Albany, NY"), kNameFirstEntry);
    int result = RunEditor([](HWND d) {
        // The code is applied by the update and stays. The region is typed only after it, so
        // Cancel has to drop that and must not undo the code.
        Type(d, kEditorCodeId, "212");
        Press(d, kEditorUpdateButtonId);
        Type(d, kEditorRegionId, "Not applied");
        Press(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    const TLocation& albany = *List().At(IndexOfName("Albany, NY"));
    EXPECT_STREQ(albany.Code, "212");
    EXPECT_STREQ(albany.Region, "New York");
}

TEST_F(LocationEditorTest, DstHelpOpensTheDaylightSavingTopic) {
    HelpRecorder::Start();
    HWND editor = nullptr;
    RunEditor([&](HWND d) {
        // Only the value of the handle is kept, to compare it with the owner named in the help
        // request. The window itself is gone by then.
        editor = d;
        Press(d, kEditorHelpButtonId);
        PressKey(d, VK_ESCAPE);
    });
    ASSERT_EQ(HelpRecorder::Requests().size(), 1u);
    const HelpRequest& request = HelpRecorder::Requests()[0];
    EXPECT_EQ(request.owner, editor);
    EXPECT_EQ(request.file, "ZONEBOOK.HLP");
    // HELP_KEY looks a topic up by its keyword, so the request has to carry the word itself as its
    // key.
    EXPECT_EQ(request.command, HELP_KEY);
    EXPECT_EQ(request.key, "daylight-saving");
}

// ---------------------------------------------------------------- saving

TEST_F(LocationEditorTest, ASavingCloseWritesTheEditsAndTheNextStartReadsThem) {
    // The "No" case makes the same edits as "Yes" and must find none of them after the next start.
    struct Case {
        const char* what;
        int answer; // to "Save edits and settings?"
        bool kept;
    };
    for (Case c : {Case{"Yes", IDYES, true}, Case{"No", IDNO, false}}) {
        SCOPED_TRACE(c.what);
        Restart();
        Parent().Select(IndexOfName("Albany, NY"), kNameFirstEntry);
        MessageBoxResponder::Answer({IDYES}); // the delete question
        RunEditor([](HWND d) {
            Type(d, kEditorCodeId, "838");
            Press(d, kEditorUpdateButtonId);
            Choose(d, kEditorNameBoxId, "Phoenix, AZ");
            Press(d, kEditorDeleteButtonId);
            // The deletion has left the boxes blank, with no rule in them. Aachen is therefore
            // added without daylight saving, which is why month and shift are read back as 0.
            Type(d, kEditorNameBoxId, "Aachen, Ger.");
            Type(d, kEditorRegionId, "Germany");
            Type(d, kEditorCodeId, "49");
            Choose(d, kEditorZoneBoxId, "GMT+1 Western/Central Europe");
            Press(d, IDOK); // applies the new location and closes
        });
        // One deleted and one added makes five again, the same as before the edits. The count
        // cannot tell the two outcomes apart after the restart, so the names are looked up below.
        ASSERT_EQ(List().Count(), 5);

        MessageBoxResponder::Clear();
        MessageBoxResponder::Answer({c.answer});
        // The fixture gives up the window before closing it, because closing deletes the object.
        // The plain pointer serves for this one call only.
        LinkedParent* clock = parent_.release();
        clock->CloseWindow(); // asks, saves or not, and deletes the window object
        TestSupport::ProcessEvents();
        ASSERT_EQ(MessageBoxResponder::Shown().size(), 1u);
        EXPECT_EQ(MessageBoxResponder::Shown()[0].text, "Save edits and settings?");

        // Without this the edits still in memory could pass for saved ones, and the "No" case
        // could not show that they were dropped.
        Book().Replace(nullptr); // the next start reads the files
        StartClockWindow();
        ASSERT_NE(Book().List(), nullptr);
        EXPECT_EQ(List().Count(), 5);
        EXPECT_EQ(IndexOfName("Aachen, Ger.") >= 0, c.kept);
        EXPECT_EQ(IndexOfName("Phoenix, AZ") < 0, c.kept);
        EXPECT_STREQ(List().At(IndexOfName("Albany, NY"))->Code, c.kept ? "838" : "518");
        if (c.kept) {
            const TLocation& aachen = *List().At(IndexOfName("Aachen, Ger."));
            EXPECT_STREQ(aachen.Region, "Germany");
            EXPECT_EQ(aachen.ZoneOffset, 1);
            EXPECT_EQ(aachen.BeginMonth, 0);
            EXPECT_EQ(aachen.DSTShift, 0);
            const TLocation& albany = *List().At(IndexOfName("Albany, NY"));
            // Flag and position have no box in the editor, so they show that the update and the
            // file both kept what the user never saw. 0.43 has no exact binary form, hence the
            // tolerance.
            EXPECT_EQ(albany.Flag1, 1);
            EXPECT_NEAR(albany.PosX, 0.43, 1e-9);
        }
        ExpectSearchListMatchesLocations(Parent().SearchList(), Book());
    }
}

// In the tests' German the boxes show the translated names, a typed weekday is
// read in German or in English, the checks speak German, and the record takes the
// same codes as in English.
TEST_F(LocationEditorTest, TheBoxesAndChecksInTheUsersLanguage) {
    // Set before the editor is built, so its captions, lists and messages are all made in German.
    // It lasts until the end of the test.
    ScopedLanguage german(ScopedLanguage::German());
    Parent().Select(IndexOfName("Albany, NY"), kNameFirstEntry);
    MessageBoxResponder::Answer({IDOK});
    RunEditor([](HWND d) {
        EXPECT_EQ(TestSupport::WindowText(d), "Orte bearbeiten");
        EXPECT_EQ(Begin(d), (HalfView{"Erster", "Sonntag", "April"}));
        EXPECT_EQ(End(d), (HalfView{"Letzter", "Sonntag", "Oktober"}));
        EXPECT_EQ(TestSupport::ItemText(GetDlgItem(d, kEditorBeginDayId), 0), "Sonntag");
        // The tests' German translates Sunday but not Monday, so the list mixes both languages and
        // an untranslated name appears in English.
        EXPECT_EQ(TestSupport::ItemText(GetDlgItem(d, kEditorBeginDayId), 1), "Monday");
        // Misspelt with one "n", so it is a weekday in neither language. The order "Erster" needs
        // one, and the update has to be refused.
        Type(d, kEditorBeginDayId, "Sontag");
        Press(d, kEditorUpdateButtonId);
        ASSERT_EQ(MessageBoxResponder::Shown().size(), 1u);
        // The literal is split because the "E" after \x84 is a hexadecimal digit and would be read
        // as part of the escape. The bytes \x84 and \x93 are the German quotation marks in code
        // page 1252.
        EXPECT_EQ(MessageBoxResponder::Shown()[0].text,
                  "Beginn, Tag: bitte den Wochentag f\xFCr \x84"
                  "Erster\x93 w\xE4hlen.");
        EXPECT_EQ(MessageBoxResponder::Shown()[0].caption, "Orte bearbeiten");
        // A German and an English weekday both name their day.
        Type(d, kEditorBeginDayId, "sonntag");
        Choose(d, kEditorEndOrderId, "Erster");
        Type(d, kEditorEndDayId, "Monday");
        Press(d, kEditorUpdateButtonId);
        // Still the one box from the misspelling, so "sonntag" in small letters and the English
        // "Monday" were both accepted.
        EXPECT_EQ(MessageBoxResponder::Shown().size(), 1u);
        PressKey(d, VK_ESCAPE);
    });
    const TLocation& albany = *List().At(IndexOfName("Albany, NY"));
    // The codes do not depend on the language: "Erster" is 1, "sonntag" is 1 and "Monday" is 2.
    // The end month was never touched and is still 10.
    EXPECT_EQ(albany.BeginOrder, 1);
    EXPECT_EQ(albany.BeginDay, 1);
    EXPECT_EQ(albany.EndOrder, 1);
    EXPECT_EQ(albany.EndDay, 2);
    EXPECT_EQ(albany.EndMonth, 10);
}

} // namespace
