#pragma once
// The names shown in the location editor's Order, Day and Month boxes, in
// English: the boxes show each one in the user's language (Translated), which
// may be longer. Each English name sits in a fixed field of 12 characters (11
// and a terminator).

inline constexpr int kRuleNameSize = 12;
inline constexpr int kOrderNameCount = 7;
inline constexpr int kDayNameCount = 7;
inline constexpr int kMonthNameCount = 12;

// Positions 0..5 name the order codes 0..5 of a rule ("Actual Date" .. "Last");
// position 6, "No DST", stands for a location without daylight saving.
extern const char OrderNames[kOrderNameCount][kRuleNameSize];
// Position p names the weekday code p + 1 (1 Sunday .. 7 Saturday).
extern const char DayNames[kDayNameCount][kRuleNameSize];
// Position p names the month code p + 1.
extern const char MonthNames[kMonthNameCount][kRuleNameSize];

inline constexpr int kOrderActualDate = 0; // the day box holds a day of the month
inline constexpr int kOrderLast = 5;
inline constexpr int kOrderNoDst = 6;
