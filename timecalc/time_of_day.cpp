/*
 * Converts between clock fields and seconds since midnight; adding and subtracting encode their
 * amount first, then wrap into one day.
 */
#include "timecalc/time_of_day.h"

TimeOfDay EncodeTime(std::uint8_t hours, std::uint8_t minutes, std::uint8_t seconds) {
    // 23 h, 255 min, 255 s makes 98355, which wraps to 11955, or 03:19:15.
    return ((hours % 24) * 3600 + minutes * 60 + seconds) % SecondsPerDay;
}

void DecodeTime(TimeOfDay t, std::uint8_t& hours, std::uint8_t& minutes, std::uint8_t& seconds) {
    if (!TimeIsValid(t)) {
        hours = minutes = seconds = 0;
        return;
    }
    hours = static_cast<std::uint8_t>(t / 3600);
    minutes = static_cast<std::uint8_t>((t - 3600 * hours) / 60);
    // Whole hours are multiples of 60 seconds, so they needn't be removed first.
    seconds = static_cast<std::uint8_t>(t % 60);
}

TimeOfDay AddToTime(TimeOfDay t, std::uint8_t hours, std::uint8_t minutes, std::uint8_t seconds) {
    if (!TimeIsValid(t))
        return InvalidTime;
    return (t + EncodeTime(hours, minutes, seconds)) % SecondsPerDay;
}

TimeOfDay SubtractFromTime(TimeOfDay t, std::uint8_t hours, std::uint8_t minutes,
                           std::uint8_t seconds) {
    if (!TimeIsValid(t))
        return InvalidTime;
    const TimeOfDay r = t - EncodeTime(hours, minutes, seconds);
    // 00:30 less one hour gives -1800, then 84600, or 23:30.
    return r < 0 ? r + SecondsPerDay : r;
}
