#pragma once
// PC clock readings for tests: made from their fields, and handed to the C
// library as its broken-down local time.

#include <ctime>

#include "platform/core/clock.h"

inline PcClockReading At(int year, int month, int day, int hours, int minutes, int seconds = 0) {
    PcClockReading r;
    r.year = year;
    r.month = month;
    r.day = day;
    r.hours = hours;
    r.minutes = minutes;
    r.seconds = seconds;
    return r;
}

// The reading as local time for mktime, daylight saving left for it to find.
inline std::tm LocalTmOf(const PcClockReading& r) {
    std::tm local{};
    local.tm_year = r.year - 1900;
    local.tm_mon = r.month - 1;
    local.tm_mday = r.day;
    local.tm_hour = r.hours;
    local.tm_min = r.minutes;
    local.tm_sec = r.seconds;
    local.tm_isdst = -1;
    return local;
}
