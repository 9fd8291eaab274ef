#pragma once
// Calendar arithmetic on whole-day counts in the Gregorian calendar.
//
// A DayNumber counts days since 1 January 1600 (day 0, a Saturday). Valid days run
// from 1 January 1600 (0) to 31 December 3999 (876581); InvalidDay stands for no
// valid date. Every operation here is pure and total: an input that names no date
// gives the documented value (InvalidDay, 0, 0, 0 or 7; ShiftDate adds all the
// same), never undefined behaviour.
//
// Day counting after the classic "days since a March epoch" scheme, moved to 1600:
// treating March as the first month puts the leap day at the end of the count year,
// so a month's offset is a simple linear formula. Defined here, inline and
// constexpr: the display evaluates daylight-saving rules on every refresh.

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
constexpr bool YearIsLeap(std::int16_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Days in `month` (1..12) of `year`; 0 for a month outside 1..12.
constexpr std::int16_t MonthLength(std::int16_t month, std::int16_t year) {
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return YearIsLeap(year) ? 29 : 28;
    default:
        return 0;
    }
}

// True when 1 <= month <= 12, 1 <= day <= MonthLength and 1600 <= year <= 3999.
constexpr bool DateIsValid(std::int16_t day, std::int16_t month, std::int16_t year) {
    return day >= 1 && year >= FirstYear && year <= LastYear && month >= 1 && month <= 12 &&
           day <= MonthLength(month, year);
}

// The day number of a date, or InvalidDay when DateIsValid is false.
constexpr DayNumber EncodeDay(std::int16_t day, std::int16_t month, std::int16_t year) {
    if (!DateIsValid(day, month, year))
        return InvalidDay;
    // January and February 1600 lie before the first March of the count.
    if (year == FirstYear && month == 1)
        return day - 1;
    if (year == FirstYear && month == 2)
        return day + 30;
    // Every value here is non-negative, so unsigned arithmetic gives the same
    // truncating divisions, only cheaper.
    std::uint32_t m = 0, y = 0;
    if (month > 2) {
        m = static_cast<std::uint32_t>(month - 3);
        y = static_cast<std::uint32_t>(year - FirstYear);
    } else {
        m = static_cast<std::uint32_t>(month + 9);
        y = static_cast<std::uint32_t>(year - 1 - FirstYear);
    }
    return static_cast<DayNumber>((y / 100) * 146097 / 4 + (y % 100) * 1461 / 4 +
                                  (153 * m + 2) / 5 + static_cast<std::uint32_t>(day) + 59);
}

// The date of a day number. A number outside FirstDay..LastDay (InvalidDay
// included) gives 0, 0, 0. Inverse of EncodeDay on every valid day.
constexpr void DecodeDay(DayNumber d, std::int16_t& day, std::int16_t& month, std::int16_t& year) {
    if (!DayIsValid(d)) {
        day = month = year = 0;
        return;
    }
    if (d <= 30) {
        day = static_cast<std::int16_t>(d + 1);
        month = 1;
        year = FirstYear;
        return;
    }
    if (d <= 59) {
        day = static_cast<std::int16_t>(d - 30);
        month = 2;
        year = FirstYear;
        return;
    }
    // From here on every value is non-negative (d >= 60).
    std::uint32_t i = 4 * static_cast<std::uint32_t>(d - 59) - 1;
    const std::uint32_t j = 4 * ((i % 146097) / 4) + 3;
    std::uint32_t y = 100 * (i / 146097) + j / 1461;
    i = 5 * (((j % 1461) + 4) / 4) - 3;
    const std::uint32_t dd = ((i % 153) + 5) / 5;
    std::uint32_t m = i / 153;
    if (m < 10) {
        m += 3;
    } else {
        m -= 9;
        y += 1;
    }
    day = static_cast<std::int16_t>(dd);
    month = static_cast<std::int16_t>(m);
    year = static_cast<std::int16_t>(y + static_cast<std::uint32_t>(FirstYear));
}

// `d` moved by `days`: the day number plus the days; InvalidDay stays InvalidDay.
// The sum is not limited to 1600..3999: shifting 31 December 3999 by +1 gives
// 876582, and 1 January 1600 by -2 gives -2 (by -1, -1, which is InvalidDay). Such
// a number names no date: DecodeDay gives 0, 0, 0 for it, WeekdayOf 7, and no
// daylight-saving rule is in effect on it. The sum is taken in 32 bits and wraps
// at the ends of the range (only days that are no date lie there).
constexpr DayNumber ShiftDate(DayNumber d, std::int16_t days) {
    if (d == InvalidDay)
        return InvalidDay;
    return static_cast<DayNumber>(static_cast<std::uint32_t>(d) + static_cast<std::uint32_t>(days));
}

// Weekday of a day number, 0 Sunday .. 6 Saturday; 7 for an invalid number.
constexpr int WeekdayOf(DayNumber d) {
    if (!DayIsValid(d))
        return 7;
    return (d + 6) % 7;
}

// Weekday of a date, 0 Sunday .. 6 Saturday; 7 when the date is not valid.
constexpr int WeekdayOfDate(std::int16_t day, std::int16_t month, std::int16_t year) {
    return WeekdayOf(EncodeDay(day, month, year));
}
