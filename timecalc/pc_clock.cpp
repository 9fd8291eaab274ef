/*
 * Converts clock readings after range checks; each overload without an argument takes a fresh
 * reading, so separate calls for day and time can fall on either side of midnight.
 */
#include "timecalc/pc_clock.h"

DayNumber ClockDay(const PcClockReading& r) {
    // Range checks first: the fields are ints and EncodeDay takes 16-bit values.
    if (r.year < FirstYear || r.year > LastYear || r.month < 1 || r.month > 12 || r.day < 1 ||
        r.day > 31)
        return InvalidDay;
    // A day such as 31 April passes the check above and becomes InvalidDay here.
    return EncodeDay(static_cast<std::int16_t>(r.day), static_cast<std::int16_t>(r.month),
                     static_cast<std::int16_t>(r.year));
}

TimeOfDay ClockTime(const PcClockReading& r) {
    if (r.hours < 0 || r.hours > 23 || r.minutes < 0 || r.minutes > 59 || r.seconds < 0 ||
        r.seconds > 59)
        return InvalidTime;
    return EncodeTime(static_cast<std::uint8_t>(r.hours), static_cast<std::uint8_t>(r.minutes),
                      static_cast<std::uint8_t>(r.seconds));
}

DayNumber ClockDay() {
    return ClockDay(ReadPcClock());
}

TimeOfDay ClockTime() {
    return ClockTime(ReadPcClock());
}
