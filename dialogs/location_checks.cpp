/*
 * Judges the contents of a location form against the list and turns the halves of its daylight
 * saving rule into numeric codes. CheckLocationForm stops at the first failure, so one message
 * names one box; it asks FindLocationByName whether the name is new and leaves each half with a
 * rule to CheckHalf. CodesOfHalf runs the same text parsers as CheckHalf but does not test their
 * answers, so the check has to pass first. Neither the form nor the list is changed here.
 */
#include "dialogs/location_checks.h"

#include "dialogs/rule_names.h"
#include "platform/core/ascii_case.h"
#include "platform/core/collection.h"
#include "platform/core/cp1252.h"
#include "timecalc/calendar.h"

namespace {
// Any common year: February has 28 days in it.
constexpr std::int16_t kCommonYear = 1995;

// Strips spaces only, so a tab stays part of the text. With two spaces before "May" and one after,
// first is 2 and last is 4, which keeps 3 characters; an all-blank text gives an empty string.
std::string Trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// A text box holding a character the record's code page cannot hold.
FormCheck UnstorableIn(FormField field, const char* label, char32_t character) {
    return FormCheck::Failed(field, std::string(label) + ": the character " +
                                        UnicodeName(character) + " cannot be stored.");
}

const char* HalfLabel(bool begin) {
    return begin ? "Begin" : "End";
}

// The order of the tests matters: the order and the month are proved to be in range before they
// index OrderNames and MonthNames for a message.
FormCheck CheckHalf(const RuleHalfForm& half, bool begin) {
    const FormField orderField = begin ? FormField::BeginOrder : FormField::EndOrder;
    const FormField dayField = begin ? FormField::BeginDay : FormField::EndDay;
    const FormField monthField = begin ? FormField::BeginMonth : FormField::EndMonth;
    const std::string label = HalfLabel(begin);

    if (half.order < kOrderActualDate || half.order > kOrderLast)
        return FormCheck::Failed(orderField, label +
                                                 " Order: please choose when daylight "
                                                 "saving time " +
                                                 (begin ? "begins." : "ends."));
    if (half.order != kOrderActualDate && WeekdayFromText(half.day) < 0)
        return FormCheck::Failed(dayField, label + " Day: please choose the weekday for \"" +
                                               OrderNames[half.order] + "\".");
    if (half.month < 0 || half.month >= kMonthNameCount)
        return FormCheck::Failed(monthField, label + " Month: please choose a month.");
    // The month box counts from 0 and the calendar from 1, hence the + 1: entry 1 is month 2,
    // where "28" passes and "29" is refused.
    if (half.order == kOrderActualDate && ActualDateFromText(half.day, half.month + 1) < 0) {
        int length = MonthLength(static_cast<std::int16_t>(half.month + 1), kCommonYear);
        return FormCheck::Failed(dayField, label + " Day: for \"Actual Date\" enter a day of " +
                                               MonthNames[half.month] + " from 1 to " +
                                               std::to_string(length) + ".");
    }
    return FormCheck::Passed();
}
} // namespace

int WeekdayFromText(const std::string& text) {
    std::string t = Trimmed(text);
    for (int i = 0; i < kDayNameCount; ++i)
        if (EqualIgnoringCase(t, DayNames[i]))
            return i;
    return -1;
}

int ActualDateFromText(const std::string& text, int month) {
    if (month < 1 || month > kMonthNameCount)
        return -1;
    std::string t = Trimmed(text);
    // Four digits at most keep the sum below 10000, so it cannot overflow; leading zeros are
    // accepted, and "0007" gives 7.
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
    return name.substr(0, kLocationNameSize - 1);
}

std::string FullDatabaseMessage() {
    return "City / Country Name: the database already holds " + std::to_string(MaxCollectionSize) +
           " locations, the most it can hold. Delete one before adding another.";
}

int FindLocationByName(const TLocationCollection& list, const std::string& name) {
    if (Trimmed(name).empty())
        return -1;
    // The key is cut as a stored name is, so an overlong typed name still finds the record it
    // would be saved under.
    std::string key = StoredName(name);
    int index = 0;
    return list.Search(key.c_str(), index) ? index : -1;
}

FormCheck CheckLocationForm(const LocationForm& form, const TLocationCollection& list) {
    if (form.nameUnstorable != 0)
        return UnstorableIn(FormField::Name, "City / Country Name", form.nameUnstorable);
    if (Trimmed(form.name).empty())
        return FormCheck::Failed(FormField::Name, "City / Country Name: please enter the "
                                                  "name of the location.");
    if (form.regionUnstorable != 0)
        return UnstorableIn(FormField::Region, "State / Province / Country", form.regionUnstorable);
    // Only a new name needs free room and a zone; an existing location can still be edited when
    // the list is full or no zone is chosen.
    const bool isNew = FindLocationByName(list, form.name) < 0;
    if (isNew && list.Count() >= MaxCollectionSize)
        return FormCheck::Failed(FormField::Name, FullDatabaseMessage());
    if (isNew && form.zone < 0 && !form.ownOffset)
        return FormCheck::Failed(FormField::Zone,
                                 "Time Zone: please choose the time zone of the new location.");
    if (form.codeUnstorable != 0)
        return UnstorableIn(FormField::Code, "Area / Country Code", form.codeUnstorable);

    const bool beginNoDst = form.begin.order == kOrderNoDst;
    const bool endNoDst = form.end.order == kOrderNoDst;
    if (beginNoDst != endNoDst) {
        // Put the focus on the half still saying "No DST": the other one was just chosen.
        return FormCheck::Failed(beginNoDst ? FormField::BeginOrder : FormField::EndOrder,
                                 std::string(beginNoDst ? "Begin" : "End") +
                                     " Order: choose \"No DST\" for both Begin and End, or "
                                     "for neither.");
    }
    // The halves agree by now, so this means "No DST" in both, and their day and month boxes are
    // not looked at.
    if (beginNoDst)
        return FormCheck::Passed();
    FormCheck check = CheckHalf(form.begin, true);
    if (!check.ok)
        return check;
    return CheckHalf(form.end, false);
}

// Box positions count from 0 and codes from 1: month entry 9 becomes 10, and the first weekday
// becomes 1. An actual date is taken as written, so "15" stays 15. A weekday text that matches no
// name gives day 0, as -1 + 1.
RuleHalfCodes CodesOfHalf(const RuleHalfForm& half) {
    RuleHalfCodes codes;
    codes.order = static_cast<std::int16_t>(half.order);
    codes.month = static_cast<std::int16_t>(half.month + 1);
    codes.day = static_cast<std::int16_t>(half.order == kOrderActualDate
                                              ? ActualDateFromText(half.day, half.month + 1)
                                              : WeekdayFromText(half.day) + 1);
    return codes;
}
