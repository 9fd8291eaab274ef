/*
 * Decides whether the values typed into the location editor can be applied, and turns the text of
 * its rule boxes into numbers. CheckLocationForm runs its tests in sequence and returns the first
 * failure, so one box at a time is reported. The parsers that CheckHalf uses to accept a day are
 * the ones CodesOfHalf later uses to convert it, so both agree on what a text means. CodesOfHalf
 * reports no errors and needs a half that has passed. Nothing here changes the form or the list.
 */
#include "dialogs/location_checks.h"

#include "dialogs/rule_names.h"
#include "platform/core/ascii_case.h"
#include "platform/core/collection.h"
#include "platform/core/cp1252.h"
#include "platform/core/format_directives.h"
#include "platform/core/translation.h"
#include "timecalc/calendar.h"

namespace {
// Any common year: February has 28 days in it.
constexpr std::int16_t kCommonYear = 1995;

std::string Trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    // An empty or all-blank text ends here; substr would throw on npos. Only spaces count as
    // blanks, so a tab stays in the text.
    if (first == std::string::npos)
        return {};
    std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// A text box holding a character the record's code page cannot hold: `sentence`
// names the box and takes the character's name.
FormCheck UnstorableIn(FormField field, const char* sentence, char32_t character) {
    return FormCheck::Failed(field, FillIn(sentence, {UnicodeName(character)}));
}

// The name of an order, a weekday or a month as the editor's boxes show it.
const char* Shown(const char* name) {
    return Translated(name);
}

// Checks one half of a rule in an order that later steps rely on: the order and month are known to
// be in range before they index OrderNames and MonthNames. CheckLocationForm calls it only when
// neither half says "No DST".
FormCheck CheckHalf(const RuleHalfForm& half, bool begin) {
    const FormField orderField = begin ? FormField::BeginOrder : FormField::EndOrder;
    const FormField dayField = begin ? FormField::BeginDay : FormField::EndDay;
    const FormField monthField = begin ? FormField::BeginMonth : FormField::EndMonth;

    // A box with no selection reads as -1, which the lower bound catches.
    if (half.order < kOrderActualDate || half.order > kOrderLast) {
        // TRANSLATORS: the location editor's checks name the box at fault first:
        // "Begin Order", "End Day", ... are the Order, Day and Month boxes of the
        // Begin and End groups.
        const char* text = begin ? Translated("Begin Order: please choose when daylight saving "
                                              "time begins.")
                                 : Translated("End Order: please choose when daylight saving "
                                              "time ends.");
        return FormCheck::Failed(orderField, text);
    }
    if (half.order != kOrderActualDate && WeekdayFromText(half.day) < 0) {
        // TRANSLATORS: %s is the order chosen in the box before ("First", "Last").
        const char* text = begin ? Translated("Begin Day: please choose the weekday for \"%s\".")
                                 : Translated("End Day: please choose the weekday for \"%s\".");
        return FormCheck::Failed(dayField, FillIn(text, {Shown(OrderNames[half.order])}));
    }
    if (half.month < 0 || half.month >= kMonthNameCount) {
        const char* text = begin ? Translated("Begin Month: please choose a month.")
                                 : Translated("End Month: please choose a month.");
        return FormCheck::Failed(monthField, text);
    }
    // This waits until the month is known, because the limit depends on it. The form counts months
    // from 0 and the parser from 1: "29" with month 1 is tested as February, whose 28 days make it
    // fail, and the message then gives the range 1 to 28.
    if (half.order == kOrderActualDate && ActualDateFromText(half.day, half.month + 1) < 0) {
        const int length = MonthLength(static_cast<std::int16_t>(half.month + 1), kCommonYear);
        const char* text = begin
                               // TRANSLATORS: the order "Actual Date", the month, and its
                               // number of days.
                               ? Translated("Begin Day: for \"%s\" enter a day of %s from 1 to %d.")
                               : Translated("End Day: for \"%s\" enter a day of %s from 1 to %d.");
        return FormCheck::Failed(
            dayField, FillIn(text, {Shown(OrderNames[kOrderActualDate]),
                                    Shown(MonthNames[half.month]), std::to_string(length)}));
    }
    return FormCheck::Passed();
}
} // namespace

int WeekdayFromText(const std::string& text) {
    std::string t = Trimmed(text);
    for (int i = 0; i < kDayNameCount; ++i)
        if (EqualIgnoringCase(t, Shown(DayNames[i])))
            return i;
    // The English names get a second pass of their own, so a match in the user's language wins
    // over an English one for any day.
    for (int i = 0; i < kDayNameCount; ++i)
        if (EqualIgnoringCase(t, DayNames[i]))
            return i;
    return -1;
}

int ActualDateFromText(const std::string& text, int month) {
    // A month box without a selection arrives here as 0 and is refused before MonthLength is
    // asked.
    if (month < 1 || month > kMonthNameCount)
        return -1;
    std::string t = Trimmed(text);
    // Four digits at most keep the sum below 10000, so it cannot overflow. Leading zeros are
    // accepted within that length: "0031" gives 31.
    if (t.empty() || t.size() > 4)
        return -1;
    int day = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return -1;
        day = day * 10 + (c - '0');
    }
    if (day < 1 || day > MonthLength(static_cast<std::int16_t>(month), kCommonYear))
        return -1;
    return day;
}

std::string StoredName(const std::string& name) {
    // One place of kLocationNameSize is not available to the text. Shorter names come back
    // unchanged, blanks included.
    return name.substr(0, kLocationNameSize - 1);
}

std::string FullDatabaseMessage() {
    // The number is passed twice: as a value to choose the plural form, and as text to fill the
    // %d.
    return FillIn(TranslatedPlural("City / Country Name: the database already holds %d locations, "
                                   "the most it can hold. Delete one before adding another.",
                                   "City / Country Name: the database already holds %d locations, "
                                   "the most it can hold. Delete one before adding another.",
                                   MaxCollectionSize),
                  {std::to_string(MaxCollectionSize)});
}

int FindLocationByName(const TLocationCollection& list, const std::string& name) {
    if (Trimmed(name).empty())
        return -1;
    // The search uses the shortened name, since that is what the list holds; a longer typed name
    // would otherwise miss its own record. Blanks around the name stay in the key, as trimming
    // serves only the test above.
    std::string key = StoredName(name);
    int index = 0;
    return list.Search(key.c_str(), index) ? index : -1;
}

FormCheck CheckLocationForm(const LocationForm& form, const TLocationCollection& list) {
    if (form.nameUnstorable != 0) {
        // TRANSLATORS: %s names a character ("U+0142 LATIN SMALL LETTER L WITH
        // STROKE"); the same for the other text boxes.
        const char* text = Translated("City / Country Name: the character %s cannot be stored.");
        return UnstorableIn(FormField::Name, text, form.nameUnstorable);
    }
    if (Trimmed(form.name).empty())
        return FormCheck::Failed(FormField::Name,
                                 Translated("City / Country Name: please enter the name of the "
                                            "location."));
    if (form.regionUnstorable != 0) {
        const char* text =
            Translated("State / Province / Country: the character %s cannot be stored.");
        return UnstorableIn(FormField::Region, text, form.regionUnstorable);
    }
    // Two long names that differ only after the 50th character count as the same location, so the
    // second is treated as an update. The room and zone tests below apply only to new names: a
    // full list can still be edited, and an existing location may have no zone chosen.
    const bool isNew = FindLocationByName(list, form.name) < 0;
    if (isNew && list.Count() >= MaxCollectionSize)
        return FormCheck::Failed(FormField::Name, FullDatabaseMessage());
    // An offset of the location's own stands in for a zone from the table.
    if (isNew && form.zone < 0 && !form.ownOffset)
        return FormCheck::Failed(FormField::Zone,
                                 Translated("Time Zone: please choose the time zone of the new "
                                            "location."));
    if (form.codeUnstorable != 0) {
        const char* text = Translated("Area / Country Code: the character %s cannot be stored.");
        return UnstorableIn(FormField::Code, text, form.codeUnstorable);
    }

    const bool beginNoDst = form.begin.order == kOrderNoDst;
    const bool endNoDst = form.end.order == kOrderNoDst;
    if (beginNoDst != endNoDst) {
        // Put the focus on the half still saying "No DST": the other one was just chosen.
        const char* text =
            // TRANSLATORS: %s is the order "No DST".
            beginNoDst ? Translated("Begin Order: choose \"%s\" for both Begin and End, or for "
                                    "neither.")
                       : Translated("End Order: choose \"%s\" for both Begin and End, or for "
                                    "neither.");
        return FormCheck::Failed(beginNoDst ? FormField::BeginOrder : FormField::EndOrder,
                                 FillIn(text, {Shown(OrderNames[kOrderNoDst])}));
    }
    // Both halves agree by now, so testing one is enough. Day and month texts are ignored without
    // a rule.
    if (beginNoDst)
        return FormCheck::Passed();
    FormCheck check = CheckHalf(form.begin, true);
    if (!check.ok)
        return check;
    return CheckHalf(form.end, false);
}

// Shifts the form's positions, which start at 0, to codes that start at 1; a day of the month is
// taken as typed. Order 0, day "15" and month 2 give 0, 15 and 3, while a weekday at position 0
// gives day 1. An unchecked half would yield day 0 for an unknown weekday, or -1 for a bad date.
RuleHalfCodes CodesOfHalf(const RuleHalfForm& half) {
    RuleHalfCodes codes;
    codes.order = static_cast<std::int16_t>(half.order);
    codes.month = static_cast<std::int16_t>(half.month + 1);
    codes.day = static_cast<std::int16_t>(half.order == kOrderActualDate
                                              ? ActualDateFromText(half.day, half.month + 1)
                                              : WeekdayFromText(half.day) + 1);
    return codes;
}
