/*
 * Holds the name tables for the editor's rule boxes; an entry's position carries its code, so
 * entries must not be reordered.
 */
#include "dialogs/rule_names.h"

// "Actual Date" with its terminator fills all 12 characters.
const char OrderNames[kOrderNameCount][kRuleNameSize] = {"Actual Date", "First", "Second", "Third",
                                                         "Fourth",      "Last",  "No DST"};

const char DayNames[kDayNameCount][kRuleNameSize] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};

const char MonthNames[kMonthNameCount][kRuleNameSize] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
