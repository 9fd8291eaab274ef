// Day counting after the classic "days since a March epoch" scheme, moved to 1600:
// treating March as the first month puts the leap day at the end of the count year,
// so a month's offset is a simple linear formula.
#include "timecalc/calendar.h"

// Converts between calendar dates and day numbers, where 0 is 1 January 1600, and derives shifted
// dates and weekdays from those numbers. Input is checked before any arithmetic, and a failure
// comes back as InvalidDay, an all-zero date or weekday 7.
bool YearIsLeap(std::int16_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

std::int16_t MonthLength(std::int16_t month, std::int16_t year) {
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

bool DateIsValid(std::int16_t day, std::int16_t month, std::int16_t year) {
    return day >= 1 && year >= FirstYear && year <= LastYear && month >= 1 && month <= 12 &&
           day <= MonthLength(month, year);
}

DayNumber EncodeDay(std::int16_t day, std::int16_t month, std::int16_t year) {
    if (!DateIsValid(day, month, year))
        return InvalidDay;
    // January and February 1600 lie before the first March of the count.
    if (year == FirstYear && month == 1)
        return day - 1;
    if (year == FirstYear && month == 2)
        return day + 30;
    std::int32_t m, y;
    if (month > 2) {
        m = month - 3;
        y = year;
    } else {
        m = month + 9;
        y = year - 1;
    }
    y -= FirstYear;
    // Multiplying before dividing keeps the fractions of the 36524.25-day century and the
    // 365.25-day year until the sum is cut to whole days. 1 March 1600 gives 0 + 0 + 0 + 1 + 59 =
    // 60, right after 29 February at 59.
    return (y / 100) * 146097 / 4 + (y % 100) * 1461 / 4 + (153 * m + 2) / 5 + day + 59;
}

void DecodeDay(DayNumber d, std::int16_t& day, std::int16_t& month, std::int16_t& year) {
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
    // Undoes EncodeDay by working in quarter days: century, then year, then month at 153 days per
    // five months. For d = 366, i and j are both 1227 and y is 0; i then becomes 1532, giving day
    // 1 and m = 10, so 1 January 1601.
    std::int32_t i = 4 * (d - 59) - 1;
    const std::int32_t j = 4 * ((i % 146097) / 4) + 3;
    std::int32_t y = 100 * (i / 146097) + j / 1461;
    i = 5 * (((j % 1461) + 4) / 4) - 3;
    const std::int32_t dd = ((i % 153) + 5) / 5;
    std::int32_t m = i / 153;
    if (m < 10) {
        m += 3;
    } else {
        m -= 9;
        y += 1;
    }
    day = static_cast<std::int16_t>(dd);
    month = static_cast<std::int16_t>(m);
    year = static_cast<std::int16_t>(y + FirstYear);
}

DayNumber ShiftDate(DayNumber d, std::int16_t days) {
    if (!DayIsValid(d))
        return InvalidDay;
    const DayNumber shifted = d + days;
    return DayIsValid(shifted) ? shifted : InvalidDay;
}

int WeekdayOf(DayNumber d) {
    if (!DayIsValid(d))
        return 7;
    // Day 0 was a Saturday, so the result runs from 0 for Sunday to 6 for Saturday, leaving 7 free
    // to mark an invalid day.
    return (d + 6) % 7;
}

int WeekdayOfDate(std::int16_t day, std::int16_t month, std::int16_t year) {
    return WeekdayOf(EncodeDay(day, month, year));
}
