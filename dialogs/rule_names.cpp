/*
 * Holds the names that the rule's order, day and month codes select by position. Moving an entry
 * would change what existing codes show.
 */
#include "dialogs/rule_names.h"

#include "platform/core/translation.h"

// "Actual Date" fills its field exactly, with 11 characters and the terminator; a longer name
// would not compile.
const char OrderNames[kOrderNameCount][kRuleNameSize] = {
    TRANSLATABLE_TEXT("Actual Date"), TRANSLATABLE_TEXT("First"),  TRANSLATABLE_TEXT("Second"),
    TRANSLATABLE_TEXT("Third"),       TRANSLATABLE_TEXT("Fourth"), TRANSLATABLE_TEXT("Last"),
    TRANSLATABLE_TEXT("No DST")};

const char DayNames[kDayNameCount][kRuleNameSize] = {
    TRANSLATABLE_TEXT("Sunday"),    TRANSLATABLE_TEXT("Monday"),   TRANSLATABLE_TEXT("Tuesday"),
    TRANSLATABLE_TEXT("Wednesday"), TRANSLATABLE_TEXT("Thursday"), TRANSLATABLE_TEXT("Friday"),
    TRANSLATABLE_TEXT("Saturday")};

const char MonthNames[kMonthNameCount][kRuleNameSize] = {
    TRANSLATABLE_TEXT("January"), TRANSLATABLE_TEXT("February"), TRANSLATABLE_TEXT("March"),
    TRANSLATABLE_TEXT("April"),   TRANSLATABLE_TEXT("May"),      TRANSLATABLE_TEXT("June"),
    TRANSLATABLE_TEXT("July"),    TRANSLATABLE_TEXT("August"),   TRANSLATABLE_TEXT("September"),
    TRANSLATABLE_TEXT("October"), TRANSLATABLE_TEXT("November"), TRANSLATABLE_TEXT("December")};
