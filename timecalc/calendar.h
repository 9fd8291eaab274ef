#pragma once
// Calendar arithmetic on whole-day counts in the Gregorian calendar.
//
// A DayNumber counts days since 1 January 1600 (day 0, a Saturday). Valid days run
// from 1 January 1600 (0) to 31 December 3999 (876581); InvalidDay stands for no
// valid date. Every operation here is pure and total: an invalid input gives an
// invalid result (or the documented neutral value), never undefined behaviour.

#include <cstdint>

using DayNumber = std::int32_t;

inline constexpr DayNumber InvalidDay = -1;
inline constexpr DayNumber FirstDay = 0;     // 1 January 1600
inline constexpr DayNumber LastDay = 876581; // 31 December 3999
inline constexpr std::int16_t FirstYear = 1600;
inline constexpr std::int16_t LastYear = 3999;

// True for a valid day number (FirstDay..LastDay).
constexpr bool DayIsValid(DayNumber d) {
    return d >= FirstDay && d <= LastDay;
}

// Divisible by 4, except centuries not divisible by 400.
bool YearIsLeap(std::int16_t year);

// Days in `month` (1..12) of `year`; 0 for a month outside 1..12.
std::int16_t MonthLength(std::int16_t month, std::int16_t year);

// True when 1 <= month <= 12, 1 <= day <= MonthLength and 1600 <= year <= 3999.
bool DateIsValid(std::int16_t day, std::int16_t month, std::int16_t year);

// The day number of a date, or InvalidDay when DateIsValid is false.
DayNumber EncodeDay(std::int16_t day, std::int16_t month, std::int16_t year);

// The date of a day number. A number outside FirstDay..LastDay (InvalidDay
// included) gives 0, 0, 0. Inverse of EncodeDay on every valid day.
void DecodeDay(DayNumber d, std::int16_t& day, std::int16_t& month, std::int16_t& year);

// `d` moved by `days`. InvalidDay stays InvalidDay, and so does a result that
// leaves FirstDay..LastDay: there is no day number for it.
DayNumber ShiftDate(DayNumber d, std::int16_t days);

// Weekday of a day number, 0 Sunday .. 6 Saturday; 7 for an invalid number.
int WeekdayOf(DayNumber d);

// Weekday of a date, 0 Sunday .. 6 Saturday; 7 when the date is not valid.
int WeekdayOfDate(std::int16_t day, std::int16_t month, std::int16_t year);
