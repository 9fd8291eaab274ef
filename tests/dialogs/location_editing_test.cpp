// The location editor's model without windows: loading a record into the boxes,
// the checks, and applying or removing records in a list.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "dialogs/location_checks.h"
#include "dialogs/location_edits.h"
#include "dialogs/location_form.h"
#include "dialogs/rule_names.h"
#include "locations/location_book.h"
#include "locations/location_collection.h"
#include "locations/real6.h"
#include "locations/time_zone.h"
#include "locations/zone_mapping.h"
#include "platform/core/collection.h"

namespace {

// Positions in the zone table, as ZoneForOffset returns them and the form's zone holds them. They
// are not offsets: position 5 is GMT-5, while 24 is GMT+1. Reordering the table means changing
// these and the bare numbers used in the tests below.
constexpr int kZoneEastern = 5;         // "GMT-5 U.S. Eastern ", offset -5
constexpr int kZoneCentralEurope = 24;  // "GMT+1 Western/Central Europe", offset 1
constexpr int kZoneNepal = 33;          // "GMT+5:40 Nepal"
constexpr int kZoneSouthAustralia = 35; // "GMT +9:30 South Australia"

// The six rule words come as order, day, month for the begin and then for the end. In a record,
// order 5 is the last one in the month, order 0 with a month is a plain date, day 1 with a weekday
// order is Sunday, and months count from 1.
std::unique_ptr<TLocation> Record(const char* name, double offset, std::int16_t bo, std::int16_t bd,
                                  std::int16_t bm, std::int16_t eo, std::int16_t ed,
                                  std::int16_t em, double shift, const char* region = "Region",
                                  const char* code = "123") {
    // The 1, 0.25 and 0.75 go to fields the editor does not show. They are not zero, so that an
    // edit which loses them can be noticed.
    return std::make_unique<TLocation>(name, offset, 1, 0, 0.25, 0.75, bo, bd, bm, eo, ed, em,
                                       shift, region, code);
}

// The tests work on four locations in name order: 0 Adelaide, 1 Albany, 2 Phoenix, 3 Tempe. Many
// use these positions directly, so a location added here that sorts before another one would shift
// them.
class LocationEditing : public ::testing::Test {
  protected:
    // One test calls this again in mid-run to start afresh, so it has to work more than once on
    // the same object.
    void SetUp() override {
        BuildZoneList();
        auto made = std::make_unique<TLocationCollection>(10, 5);
        made->Insert(Record("Adelaide, Austl.", 9.5, 5, 1, 10, 1, 1, 3, 1, "Australia", "61"));
        made->Insert(Record("Albany, NY", -5, 1, 1, 4, 5, 1, 10, 1, "New York", "518"));
        made->Insert(Record("Phoenix, AZ", -7, 0, 0, 0, 0, 0, 0, 0, "Arizona", "602"));
        // Like Phoenix it has no rule, but it stores a shift of 1 where Phoenix stores 0. The test
        // of new rules needs both kinds.
        made->Insert(Record("Tempe, AZ", -7, 0, 0, 0, 0, 0, 0, 1, "Arizona", "602"));
        // A byte pattern other than zero, so that the tests can tell kept reserved bytes from
        // cleared ones.
        std::memset(made->At(1)->Reserved, 0xA5, kLocationReservedSize);
        book.Replace(std::move(made));
        // Fetched after Replace, which hands the new collection to the book. A pointer taken
        // earlier would be to the collection that was replaced.
        list = book.List();
    }

    // The boxes showing the location at `index`, with its place.
    LocationForm FormOf(int index) const {
        return FormFromLocation(*list->At(index), book.FactsAt(index));
    }
    // The same for a caller that holds the record itself, such as one that has just changed a
    // field directly.
    LocationForm FormOf(const TLocation* record) const {
        return FormFromLocation(*record, book.FactsOf(*record));
    }
    LocationForm AlbanyForm() const { return FormOf(1); }
    // The zone the location named `name` in `region` follows ("" none, or no such location).
    std::string Followed(const char* name, const char* region) const {
        int at = 0;
        // Search also succeeds on a name that differs in case, so the exact spelling and the
        // region are compared too. This lets the tests see that a link went along with a respelled
        // name.
        if (!list->Search(name, at) || std::strcmp(list->At(at)->Name, name) != 0 ||
            std::strcmp(list->At(at)->Region, region) != 0)
            return "";
        return book.FactsAt(at).zone;
    }

    LocationBook book;
    // Borrowed from the book, which owns it. It has to be fetched again after a Replace.
    const TLocationCollection* list = nullptr;
};

// ---------------------------------------------------------------- loading a record

TEST_F(LocationEditing, FormShowsTheRecordsZoneAndRule) {
    LocationForm adelaide = FormOf(0);
    EXPECT_EQ(adelaide.name, "Adelaide, Austl.");
    EXPECT_EQ(adelaide.region, "Australia");
    EXPECT_EQ(adelaide.code, "61");
    // The form counts months from 0 and the record from 1, so Adelaide's words 5, 1, 10 become
    // last, Sunday, 9, and its words 1, 1, 3 become 1, Sunday, 2. The zone is found from the
    // offset 9.5.
    EXPECT_EQ(adelaide.zone, kZoneSouthAustralia);
    EXPECT_EQ(adelaide.begin, (RuleHalfForm{kOrderLast, "Sunday", 9}));
    EXPECT_EQ(adelaide.end, (RuleHalfForm{1, "Sunday", 2}));

    LocationForm phoenix = FormOf(2);
    // Without a rule both halves are No DST with an empty day and month -1, which is also how the
    // boxes show that nothing is chosen.
    EXPECT_EQ(phoenix.begin, (RuleHalfForm{kOrderNoDst, "", -1}));
    EXPECT_EQ(phoenix.end, (RuleHalfForm{kOrderNoDst, "", -1}));
}

TEST_F(LocationEditing, FormOfRecordWithoutDaylightSavingIgnoresItsOtherRuleWords) {
    // BeginMonth 0 means no daylight saving whatever the other five words hold.
    TLocation odd("Odd", 2, 0, 0, 0, 0, 3, 4, 0, 5, 6, 7, 1, "R", "C");
    LocationForm form = FormFromLocation(odd, PlaceFacts{});
    EXPECT_EQ(form.begin, (RuleHalfForm{kOrderNoDst, "", -1}));
    EXPECT_EQ(form.end, (RuleHalfForm{kOrderNoDst, "", -1}));
}

TEST_F(LocationEditing, ActualDateShowsTheDayOfTheMonth) {
    // Order 0 with a month set means a date: 0, 15, 4 is 15 April, shown as day "15" and month 3.
    // The two halves are read separately, so the end can still be a weekday rule.
    TLocation record("Mixed", 1, 0, 0, 0, 0, 0, 15, 4, 5, 1, 10, 1, "R", "C");
    LocationForm form = FormFromLocation(record, PlaceFacts{});
    EXPECT_EQ(form.begin, (RuleHalfForm{kOrderActualDate, "15", 3}));
    EXPECT_EQ(form.end, (RuleHalfForm{kOrderLast, "Sunday", 9}));
}

TEST_F(LocationEditing, ZoneMatchesTheStoredOffsetOrNone) {
    struct Case {
        double offset;
        int zone;
    };
    // The match is exact, with no nearest zone: 5.5 is position 32, but 5.6 gives -1. West of
    // Greenwich the position of -8 and -12 is the hour, while 12 is at 13.
    const Case cases[] = {
        {0, 0},
        {-8, 8},
        {-12, 12},
        {12, 13},
        {1, kZoneCentralEurope},
        {-3.5, 25},
        {-3.75, 26},
        {5.5, 32},
        {9.5, kZoneSouthAustralia},
        {12.75, 38},
        {13, -1},
        {-5.25, -1},
        {5.6, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoneForOffset(c.offset), c.zone) << c.offset;

    // Nepal's 5 h 40 min is no exact binary number: the record holds the nearest
    // Real6, and that stored value still finds the zone.
    TLocation nepal("Kathmandu", 5.0 + 40.0 / 60.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "", "");
    EXPECT_EQ(ZoneForOffset(nepal.ZoneOffset), kZoneNepal);
    // Comparing doubles for equality works here because both sides went through the same rounding
    // to Real6.
    EXPECT_EQ(OffsetOfZone(kZoneNepal), nepal.ZoneOffset);
}

// ---------------------------------------------------------------- checks

TEST_F(LocationEditing, EachCheckNamesItsFieldAndChangesNothing) {
    // Builds a form that passes, as the last line of the test confirms. The cases built from it
    // then spoil one thing, so a refusal can be traced to that box.
    auto newPlace = [] {
        LocationForm f = BlankLocationForm();
        f.name = "Newtown";
        f.zone = kZoneEastern;
        f.begin = {1, "Sunday", 3};
        f.end = {kOrderLast, "Sunday", 9};
        return f;
    };
    struct Case {
        const char* what;
        LocationForm form;
        FormField field;
        const char* named; // the field's name in the message
    };
    std::vector<Case> cases;
    {
        LocationForm f = newPlace();
        f.name = "";
        cases.push_back({"empty name", f, FormField::Name, "City / Country Name"});
        // A name of blanks alone counts as empty.
        f.name = "   ";
        cases.push_back({"blank name", f, FormField::Name, "City / Country Name"});
    }
    {
        LocationForm f = newPlace();
        // The zone is demanded because "Newtown" is not in the list; a listed location may go
        // without one.
        f.zone = -1;
        cases.push_back({"new without zone", f, FormField::Zone, "Time Zone"});
    }
    {
        // Each text box with a character code page 1252 cannot hold (its text
        // shows "?"), also for a location already in the list.
        LocationForm f = newPlace();
        f.name = "?odz";
        // The text itself has only a "?", which is a legal character, so the refusal depends on
        // the code point kept beside it. 0x0141 appears in the message as U+0141.
        f.nameUnstorable = 0x0141;
        cases.push_back({"name outside the code page", f, FormField::Name,
                         "City / Country Name: the character U+0141 cannot be stored."});
        f = AlbanyForm();
        f.region = "New York ?";
        // A code point above FFFF is written with five digits, not cut to four.
        f.regionUnstorable = 0x1F600;
        cases.push_back({"region outside the code page", f, FormField::Region,
                         "State / Province / Country: the character U+1F600 cannot be stored."});
        f = AlbanyForm();
        f.code = "5?8";
        f.codeUnstorable = 0x2460;
        cases.push_back({"code outside the code page", f, FormField::Code,
                         "Area / Country Code: the character U+2460 cannot be stored."});
    }
    {
        LocationForm f = newPlace();
        // No DST has to be chosen in both halves or in neither. The message names the half that
        // says No DST, not the one with the rule.
        f.end = {kOrderNoDst, "", -1};
        cases.push_back({"end alone No DST", f, FormField::EndOrder, "End Order"});
        f = newPlace();
        f.begin = {kOrderNoDst, "", -1};
        cases.push_back({"begin alone No DST", f, FormField::BeginOrder, "Begin Order"});
    }
    {
        LocationForm f = newPlace();
        f.begin.day = "";
        cases.push_back({"weekday order, no weekday", f, FormField::BeginDay, "Begin Day"});
        f = newPlace();
        // "12" would do as a date, but with a weekday order the day box must hold a weekday's
        // name.
        f.end.day = "12";
        cases.push_back({"weekday order, a number", f, FormField::EndDay, "End Day"});
    }
    // The month is February (1, counted from 0), and the check takes a common year, so "29" is one
    // too many. The other texts are zero, empty, no number, a fraction, negative and far too
    // large.
    for (const char* day : {"0", "29", "", "x", "1.5", "-3", "99999"}) {
        LocationForm f = newPlace();
        f.begin = {kOrderActualDate, day, 1}; // February
        cases.push_back({"actual date out of February", f, FormField::BeginDay, "Begin Day"});
    }
    {
        LocationForm f = newPlace();
        f.end = {kOrderActualDate, "31", 3}; // April has 30 days
        cases.push_back({"31 April", f, FormField::EndDay, "End Day"});
    }
    {
        LocationForm f = newPlace();
        // Month -1 and order -1 stand for a box in which nothing is chosen.
        f.begin.month = -1;
        cases.push_back({"begin month missing", f, FormField::BeginMonth, "Begin Month"});
        f = newPlace();
        f.end = {kOrderActualDate, "5", -1};
        cases.push_back({"end month missing", f, FormField::EndMonth, "End Month"});
        f = newPlace();
        f.end.order = -1;
        cases.push_back({"end order missing", f, FormField::EndOrder, "End Order"});
    }

    // Each form goes through the check alone and then through the apply, which must refuse it for
    // the same field and leave the list at four records.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormCheck check = CheckLocationForm(c.form, *list);
        EXPECT_FALSE(check.ok);
        EXPECT_EQ(check.field, c.field);
        EXPECT_NE(check.message.find(c.named), std::string::npos) << check.message;

        LocationEdit edit = ApplyLocationForm(c.form, book);
        EXPECT_EQ(edit.result, EditResult::Refused);
        EXPECT_EQ(edit.check.field, c.field);
        EXPECT_EQ(list->Count(), 4);
    }
    // The unspoiled form passes, which shows that the refusals above come from the changes made in
    // the cases.
    EXPECT_TRUE(CheckLocationForm(newPlace(), *list).ok);
}

TEST_F(LocationEditing, ActualDateAcceptsEveryDayOfTheMonthInACommonYear) {
    struct Case {
        int month; // 1..12
        int last;
    };
    // The month counts from 1 here, unlike the form's. For February "1" gives 1, "28" gives 28 and
    // "29" gives -1.
    for (Case c : {Case{1, 31}, Case{2, 28}, Case{4, 30}, Case{12, 31}}) {
        EXPECT_EQ(ActualDateFromText("1", c.month), 1);
        EXPECT_EQ(ActualDateFromText(std::to_string(c.last), c.month), c.last);
        EXPECT_EQ(ActualDateFromText(std::to_string(c.last + 1), c.month), -1);
    }
    // Blanks around the number and a leading zero are accepted. A month outside 1 to 12 gives -1
    // whatever the day.
    EXPECT_EQ(ActualDateFromText(" 07 ", 5), 7);
    EXPECT_EQ(ActualDateFromText("7", 13), -1);
    // Case and a leading blank are ignored, but the weekday must be written out in full.
    EXPECT_EQ(WeekdayFromText(" saturday"), 6);
    EXPECT_EQ(WeekdayFromText("Sun"), -1);
}

TEST_F(LocationEditing, ExistingLocationNeedsNoZone) {
    // Albany is in the list already, so without a zone its stored offset stands.
    LocationForm f = AlbanyForm();
    f.zone = -1;
    EXPECT_TRUE(CheckLocationForm(f, *list).ok);
}

TEST_F(LocationEditing, FullListRefusesANewNameButStillChangesAnExistingOne) {
    auto made = std::make_unique<TLocationCollection>(MaxCollectionSize, 0);
    char name[16];
    for (int i = 0; i < MaxCollectionSize; ++i) {
        // Five digits with leading zeros make the text order the same as the number order.
        // Inserting at position i therefore keeps the list sorted, which the lookup by name below
        // depends on.
        std::snprintf(name, sizeof name, "Place %05d", i);
        ASSERT_TRUE(made->AtInsert(i, Record(name, 1, 0, 0, 0, 0, 0, 0, 0)));
    }
    LocationBook full(std::move(made));
    LocationForm f = BlankLocationForm();
    f.name = "Zzz new";
    f.zone = kZoneEastern;
    FormCheck check = CheckLocationForm(f, *full.List());
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.field, FormField::Name);
    EXPECT_NE(check.message.find("16380"), std::string::npos);
    EXPECT_EQ(ApplyLocationForm(f, full).result, EditResult::Refused);
    EXPECT_EQ(full.Count(), MaxCollectionSize);

    // Differs from "Place 00007" in case alone, so it names the record at position 7. Changing
    // that one needs no room, and zone position 5 gives it the offset -5.
    f.name = "place 00007";
    EXPECT_EQ(ApplyLocationForm(f, full).result, EditResult::Changed);
    EXPECT_EQ(full.At(7)->ZoneOffset, -5);
}

// ---------------------------------------------------------------- applying

TEST_F(LocationEditing, ChangeInPlaceKeepsTheFieldsTheEditorDoesNotShow) {
    LocationForm f = AlbanyForm();
    f.region = "Upstate";
    f.code = "999";
    f.zone = kZoneCentralEurope;
    f.begin = {kOrderActualDate, "15", 3};
    TLocation* albany = list->At(1);
    // A copy, because the record is changed in place and the pointer would show just the new
    // values.
    const TLocation before = *albany;

    LocationEdit edit = ApplyLocationForm(f, book);
    EXPECT_EQ(edit.result, EditResult::Changed);
    EXPECT_EQ(edit.index, 1);
    EXPECT_EQ(list->Count(), 4);
    ASSERT_EQ(list->At(1), albany); // the same record, changed where it stands
    EXPECT_STREQ(albany->Region, "Upstate");
    EXPECT_STREQ(albany->Code, "999");
    EXPECT_EQ(albany->ZoneOffset, 1);
    // The form's actual date "15" in month 3 is stored as order 0, day 15, month 4. The end half
    // was not touched and keeps its words 5, 1, 10.
    EXPECT_EQ(albany->BeginOrder, 0);
    EXPECT_EQ(albany->BeginDay, 15);
    EXPECT_EQ(albany->BeginMonth, 4);
    EXPECT_EQ(albany->EndOrder, 5);
    EXPECT_EQ(albany->EndDay, 1);
    EXPECT_EQ(albany->EndMonth, 10);
    EXPECT_EQ(albany->Flag1, before.Flag1);
    EXPECT_EQ(albany->Flag2, before.Flag2);
    EXPECT_EQ(albany->PosX, before.PosX);
    EXPECT_EQ(albany->PosY, before.PosY);
    EXPECT_EQ(albany->DSTShift, before.DSTShift);
    // The reserved bytes were filled with a pattern in SetUp, so clearing them would fail here.
    EXPECT_EQ(std::memcmp(albany->Reserved, before.Reserved, kLocationReservedSize), 0);
}

TEST_F(LocationEditing, NoZoneChosenKeepsTheStoredOffset) {
    TLocation* albany = list->At(1);
    // Written past the book, straight into the record. The form is made afterwards so that it sees
    // this offset.
    albany->ZoneOffset = -5.25; // matches no zone
    LocationForm f = FormOf(albany);
    ASSERT_EQ(f.zone, -1);
    f.code = "000";
    EXPECT_EQ(ApplyLocationForm(f, book).result, EditResult::Changed);
    EXPECT_EQ(albany->ZoneOffset, -5.25);
}

// An offset no zone of the table has is the form's own: named in the zone box's
// way, kept on a change, carried to a new name, replaced by a zone picked later.
TEST_F(LocationEditing, AnOffsetOutsideTheTableIsTheFormsOwn) {
    // Whole hours are named without minutes, other offsets with two digits of them, so 5 hours 5
    // minutes is "5:05". At -0.5 the hour is 0 and the sign still has to appear.
    const struct {
        double offset;
        const char* name;
    } names[] = {{5.75, "GMT+5:45"},  {-3.5, "GMT-3:30"},         {14, "GMT+14"},
                 {-9.25, "GMT-9:15"}, {5 + 5.0 / 60, "GMT+5:05"}, {-0.5, "GMT-0:30"}};
    for (const auto& n : names)
        EXPECT_EQ(OwnOffsetName(n.offset), n.name) << n.offset;

    EXPECT_FALSE(AlbanyForm().ownOffset.has_value()) << "the table has -5";
    TLocation* albany = list->At(1);
    double kathmandu = 0;
    // The record holds the offset as a Real6, so the test rounds its own value the same way and
    // can then compare exactly.
    ASSERT_TRUE(RoundToReal6(5.75, kathmandu));
    albany->ZoneOffset = kathmandu;
    LocationForm f = FormOf(albany);
    EXPECT_EQ(f.zone, -1);
    ASSERT_TRUE(f.ownOffset.has_value());
    EXPECT_EQ(*f.ownOffset, kathmandu);

    // A new name is normally refused while the zone is -1. Here the form's own offset takes the
    // zone's place.
    f.name = "Kathmandu North"; // a new location with the same offset: no zone to pick
    const LocationEdit added = ApplyLocationForm(f, book);
    ASSERT_EQ(added.result, EditResult::Inserted) << added.check.message;
    EXPECT_EQ(list->At(added.index)->ZoneOffset, kathmandu);

    f.name = "Albany, NY";
    // The own offset and a zone of the table are alternatives, so the first is dropped when the
    // second is picked.
    f.ownOffset.reset();
    f.zone = kZoneCentralEurope; // the user picks a zone of the table
    EXPECT_EQ(ApplyLocationForm(f, book).result, EditResult::Changed);
    EXPECT_EQ(list->At(FindLocationByName(*list, "Albany, NY"))->ZoneOffset, 1);
}

TEST_F(LocationEditing, RemovingTheRuleClearsAllSixWords) {
    LocationForm f = AlbanyForm();
    f.begin = {kOrderNoDst, "Sunday", 3}; // leftovers in the day and month boxes
    f.end = {kOrderNoDst, "", 9};
    ASSERT_EQ(ApplyLocationForm(f, book).result, EditResult::Changed);
    const TLocation& a = *list->At(1);
    // Joined by OR, the six words give 0 only if each of them is 0, so the leftovers "Sunday", 3
    // and 9 were not stored.
    EXPECT_EQ(a.BeginOrder | a.BeginDay | a.BeginMonth | a.EndOrder | a.EndDay | a.EndMonth, 0);
}

TEST_F(LocationEditing, ANewRuleOnARecordWithoutShiftGetsOneHour) {
    // Phoenix has no rule and a DSTShift of 0: a rule added to it must move the clock.
    LocationForm f = FormOf(2);
    f.begin = {1, "Sunday", 3};
    f.end = {kOrderLast, "Sunday", 9};
    ASSERT_EQ(ApplyLocationForm(f, book).result, EditResult::Changed);
    EXPECT_EQ(list->At(2)->DSTShift, 1);

    // Tempe's stored shift of 1 is kept as it is when it gains a rule.
    TLocation* tempe = list->At(3);
    // Set to 2 so that a kept shift can be told from the default of 1.
    tempe->DSTShift = 2;
    f = FormOf(tempe);
    f.begin = {1, "Sunday", 3};
    f.end = {kOrderLast, "Sunday", 9};
    ASSERT_EQ(ApplyLocationForm(f, book).result, EditResult::Changed);
    EXPECT_EQ(tempe->DSTShift, 2);
}

TEST_F(LocationEditing, NewNameIsInsertedWithDefaultsAndMovesLaterIndices) {
    struct Case {
        bool rule;
        double shift;
    };
    // With a rule the new record gets a shift of 1, without one a shift of 0 and no rule words.
    for (Case c : {Case{true, 1}, Case{false, 0}}) {
        // The round before left Ankara in the list. This brings back the four locations and also
        // sets the list pointer anew.
        SetUp();
        LocationForm f = BlankLocationForm();
        f.name = "Ankara, Turkey";
        f.region = "Turkey";
        f.code = "90";
        f.zone = 22; // GMT+3
        if (c.rule) {
            // The weekday in small letters is accepted here too, and is stored as day 1 like
            // "Sunday".
            f.begin = {kOrderLast, "sunday", 2};
            f.end = {kOrderLast, "Sunday", 8};
        }
        const TLocation* phoenix = list->At(2);
        LocationEdit edit = ApplyLocationForm(f, book);
        ASSERT_EQ(edit.result, EditResult::Inserted);
        EXPECT_EQ(edit.index, 2); // after "Albany, NY"
        EXPECT_EQ(list->Count(), 5);
        // The pointer was taken before the insert: the record itself stays where it is in memory
        // while its position goes from 2 to 3.
        EXPECT_EQ(list->IndexOf(phoenix), 3);
        const TLocation& a = *list->At(2);
        EXPECT_STREQ(a.Name, "Ankara, Turkey");
        EXPECT_STREQ(a.Region, "Turkey");
        EXPECT_STREQ(a.Code, "90");
        EXPECT_EQ(a.ZoneOffset, 3);
        EXPECT_EQ(a.Flag1 | a.Flag2, 0);
        EXPECT_EQ(a.PosX, 0);
        EXPECT_EQ(a.PosY, 0);
        EXPECT_EQ(a.DSTShift, c.shift);
        // Month 2 of the form is stored as 3, and month 8 as 9.
        EXPECT_EQ(a.BeginMonth, c.rule ? 3 : 0);
        EXPECT_EQ(a.BeginDay, c.rule ? 1 : 0);
        EXPECT_EQ(a.EndMonth, c.rule ? 9 : 0);
        const unsigned char zeros[kLocationReservedSize] = {};
        EXPECT_EQ(std::memcmp(a.Reserved, zeros, kLocationReservedSize), 0);
    }
}

TEST_F(LocationEditing, RenamingMakesANewRecordAndKeepsTheOld) {
    LocationForm f = AlbanyForm();
    // The form carries no link to the record it was loaded from. The name alone decides, and this
    // one is not in the list, so the apply inserts.
    f.name = "Albany, GA";
    LocationEdit edit = ApplyLocationForm(f, book);
    ASSERT_EQ(edit.result, EditResult::Inserted);
    EXPECT_EQ(list->Count(), 5);
    EXPECT_STREQ(list->At(edit.index)->Name, "Albany, GA");
    EXPECT_GE(FindLocationByName(*list, "Albany, NY"), 0);
    EXPECT_EQ(list->At(edit.index)->ZoneOffset, -5);
}

TEST_F(LocationEditing, NameEqualUnderComparisonChangesThatRecord) {
    LocationForm f = AlbanyForm();
    f.name = "ALBANY, ny";
    f.code = "111";
    LocationEdit edit = ApplyLocationForm(f, book);
    EXPECT_EQ(edit.result, EditResult::Changed);
    EXPECT_EQ(list->Count(), 4);
    // The lookup ignores case, but the record takes over the new spelling.
    EXPECT_STREQ(list->At(1)->Name, "ALBANY, ny");
    EXPECT_STREQ(list->At(1)->Code, "111");
}

TEST_F(LocationEditing, UnchangedBoxesChangeNothing) {
    // A record loaded into the boxes and applied again must come out equal. The four include one
    // with a shift but no rule, which must not count as a difference.
    for (int i = 0; i < list->Count(); ++i) {
        LocationForm f = FormOf(i);
        EXPECT_FALSE(FormDiffersFromList(f, book)) << list->At(i)->Name;
        EXPECT_EQ(ApplyLocationForm(f, book).result, EditResult::Unchanged);
    }
    LocationForm f = AlbanyForm();
    // Blanks count: a trailing one in the region is a change.
    f.region += " ";
    EXPECT_TRUE(FormDiffersFromList(f, book));
    f = AlbanyForm();
    // A name that is not in the list differs by itself, even though Albany, NY begins with it.
    f.name = "Albany";
    EXPECT_TRUE(FormDiffersFromList(f, book));
}

// ---------------------------------------------------------------- following a zone

TEST_F(LocationEditing, FormShowsTheLinkElseTheZoneOfItsName) {
    LocationForm f = AlbanyForm();
    // The zone known for the name is offered, but the box stays off until there is a link. With a
    // link, the linked zone is shown instead, here Toronto.
    EXPECT_EQ(f.followZone, BuiltinZoneFor("Albany, NY"));
    EXPECT_FALSE(f.follow);
    book.Link(1, "America/Toronto");
    f = AlbanyForm();
    EXPECT_EQ(f.followZone, "America/Toronto");
    EXPECT_TRUE(f.follow);
    // Without a mapping and a link there is nothing to follow.
    book.Add(Record("Nowhere Special", 2, 0, 0, 0, 0, 0, 0, 0));
    f = FormOf(FindLocationByName(*list, "Nowhere Special"));
    EXPECT_EQ(f.followZone, "");
    EXPECT_FALSE(f.follow);
}

// What an applied form does to the link of a following Albany.
TEST_F(LocationEditing, LinkIsKeptMovedOrDroppedByTheEdit) {
    struct Case {
        const char* what;
        std::function<void(LocationForm&)> change;
        const char* name; // the record's name and region afterwards
        const char* region;
        const char* zone; // what it follows afterwards ("" none)
    };
    // Changing the code, the region or the case of the name keeps the link. Turning the box off,
    // or changing the offset or the rule, drops it, because the record then no longer has the
    // zone's own rules.
    const Case cases[] = {
        {"code only", [](LocationForm& f) { f.code = "838"; }, "Albany, NY", "New York",
         "America/New_York"},
        {"region", [](LocationForm& f) { f.region = "NY State"; }, "Albany, NY", "NY State",
         "America/New_York"},
        {"spelling", [](LocationForm& f) { f.name = "ALBANY, NY"; }, "ALBANY, NY", "New York",
         "America/New_York"},
        {"box off", [](LocationForm& f) { f.follow = false; }, "Albany, NY", "New York", ""},
        {"zone", [](LocationForm& f) { f.zone = kZoneCentralEurope; }, "Albany, NY", "New York",
         ""},
        {"own offset", [](LocationForm& f) { f.zone = -1, f.ownOffset = -5.25; }, "Albany, NY",
         "New York", ""},
        {"begin order", [](LocationForm& f) { f.begin.order = 2; }, "Albany, NY", "New York", ""},
        {"end day", [](LocationForm& f) { f.end.day = "Monday"; }, "Albany, NY", "New York", ""},
        {"no rule", [](LocationForm& f) { f.begin.order = f.end.order = kOrderNoDst; },
         "Albany, NY", "New York", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts with just this one link. The form is loaded after it is made, so its
        // box is on before the case changes something.
        book.SetLinks({});
        book.Link(1, "America/New_York");
        const TLocation before = *list->At(1);
        LocationForm f = AlbanyForm();
        c.change(f);
        EXPECT_TRUE(FormDiffersFromList(f, book));
        EXPECT_EQ(ApplyLocationForm(f, book).result, EditResult::Changed);
        EXPECT_EQ(Followed(c.name, c.region), c.zone);
        // The first character of the zone is the terminator when the text is empty, so this
        // expects no link then and one link otherwise.
        EXPECT_EQ(book.LinkCount(), *c.zone ? 1 : 0);
        // Puts the old fields back for the next case. The result must still be position 1, which
        // the next round uses.
        ASSERT_EQ(book.Change(1, before), 1);
    }
}

TEST_F(LocationEditing, TickingTheBoxFollowsTheZoneAndChangesNoField) {
    const TLocation before = *list->At(1);
    LocationForm f = AlbanyForm();
    EXPECT_FALSE(FormDiffersFromList(f, book));
    f.follow = true;
    EXPECT_TRUE(FormDiffersFromList(f, book));
    // Following is part of what the form can change: the result is Changed although the offset and
    // the rule stay as they were.
    EXPECT_EQ(ApplyLocationForm(f, book).result, EditResult::Changed);
    EXPECT_EQ(Followed("Albany, NY", "New York"), BuiltinZoneFor("Albany, NY"));
    EXPECT_EQ(list->At(1)->ZoneOffset, before.ZoneOffset);
    EXPECT_EQ(list->At(1)->BeginMonth, before.BeginMonth);
    // Shown again, it is unchanged.
    EXPECT_EQ(ApplyLocationForm(AlbanyForm(), book).result, EditResult::Unchanged);
}

TEST_F(LocationEditing, NewAndRemovedLocationsFollowNone) {
    LocationForm f = AlbanyForm();
    f.name = "Albany, GA";
    f.region = "Georgia";
    // The box is on, yet an inserted location starts without a link. One has to be made on the
    // record once it is in the list.
    f.follow = true;
    LocationEdit edit = ApplyLocationForm(f, book);
    ASSERT_EQ(edit.result, EditResult::Inserted);
    EXPECT_EQ(Followed("Albany, GA", "Georgia"), "");

    // A following location removed and made again: the new one follows none,
    // though its record may take the place the old one had.
    ASSERT_TRUE(book.Link(edit.index, "America/New_York"));
    // The link has to go with the record. If it stayed behind, the location made next under the
    // same name and region would pick it up.
    ASSERT_TRUE(RemoveLocation(book, edit.index));
    ASSERT_EQ(ApplyLocationForm(f, book).result, EditResult::Inserted);
    EXPECT_EQ(Followed("Albany, GA", "Georgia"), "");

    book.Link(FindLocationByName(*list, "Albany, NY"), "America/New_York");
    ASSERT_TRUE(RemoveLocation(book, FindLocationByName(*list, "Albany, NY")));
    // The count shows that the link itself is gone, not merely that its location can no longer be
    // found.
    EXPECT_EQ(book.LinkCount(), 0);
}

TEST_F(LocationEditing, InsertGrowsAListThatCameWithoutGrowthStep) {
    auto made = std::make_unique<TLocationCollection>(1, 0); // as a file may give it: full, Delta 0
    ASSERT_TRUE(made->Insert(Record("Only", 1, 0, 0, 0, 0, 0, 0, 0)));
    LocationBook tight(std::move(made));
    LocationForm f = BlankLocationForm();
    f.name = "Second";
    // Position 0 is a real zone, with offset 0. No choice would be -1.
    f.zone = 0;
    // A growth step of 0 must not stop the insert: the list goes from one record to two.
    EXPECT_EQ(ApplyLocationForm(f, tight).result, EditResult::Inserted);
    EXPECT_EQ(tight.Count(), 2);
}

TEST_F(LocationEditing, LongNamesAreFoundAsTheListHoldsThem) {
    std::string fifty(50, 'N');
    LocationForm f = BlankLocationForm();
    f.name = fifty + "tail";
    f.zone = 0;
    ASSERT_EQ(ApplyLocationForm(f, book).result, EditResult::Inserted);
    // The lookup cuts a long name as the list does, so fifty letters with or without a tail lead
    // to the same record.
    EXPECT_EQ(FindLocationByName(*list, fifty), FindLocationByName(*list, fifty + "xyz"));
    // Applied a second time, the 54-letter name has to find the shortened record. Compared uncut,
    // it would be taken for a new location and inserted again.
    EXPECT_EQ(ApplyLocationForm(f, book).result, EditResult::Unchanged);
}

TEST_F(LocationEditing, RemoveTakesOutOneRecord) {
    EXPECT_TRUE(RemoveLocation(book, 1));
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(FindLocationByName(*list, "Albany, NY"), -1);
    // Three records remain, so 3 is one past the last position. -1 is what a failed lookup gives,
    // so it can be passed on and is refused without removing anything.
    EXPECT_FALSE(RemoveLocation(book, 3));
    EXPECT_FALSE(RemoveLocation(book, -1));
    EXPECT_EQ(list->Count(), 3);
}

} // namespace
