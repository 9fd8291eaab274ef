#pragma once
// Clock arithmetic on seconds since midnight. None of these operations knows about
// dates: a caller that must know whether midnight was passed compares the result
// with its input (smaller after an addition, larger after a subtraction).
// Defined here, inline: they sit on the display's path and are a few instructions.

#include <cstdint>

using TimeOfDay = std::int32_t;

inline constexpr TimeOfDay InvalidTime = -1;
inline constexpr TimeOfDay SecondsPerDay = 86400;

// True for 0..86399.
constexpr bool TimeIsValid(TimeOfDay t) {
    return t >= 0 && t < SecondsPerDay;
}

// ((hours mod 24) * 3600 + minutes * 60 + seconds) mod 86400. Minutes and seconds
// are not limited to 59: 75 minutes count as 4500 seconds.
constexpr TimeOfDay EncodeTime(std::uint8_t hours, std::uint8_t minutes, std::uint8_t seconds) {
    // At most 23 * 3600 + 255 * 60 + 255, less than two days: one wrap is enough.
    const TimeOfDay t = (hours % 24) * 3600 + minutes * 60 + seconds;
    return t >= SecondsPerDay ? t - SecondsPerDay : t;
}

// Hours, minutes and seconds of a time; an invalid time (InvalidTime or anything
// outside 0..86399) gives 0, 0, 0.
constexpr void DecodeTime(TimeOfDay t, std::uint8_t& hours, std::uint8_t& minutes,
                          std::uint8_t& seconds) {
    if (!TimeIsValid(t)) {
        hours = minutes = seconds = 0;
        return;
    }
    hours = static_cast<std::uint8_t>(t / 3600);
    minutes = static_cast<std::uint8_t>((t - 3600 * hours) / 60);
    seconds = static_cast<std::uint8_t>(t % 60);
}

// t + EncodeTime(h, m, s), wrapped into one day. An invalid t gives InvalidTime.
constexpr TimeOfDay AddToTime(TimeOfDay t, std::uint8_t hours, std::uint8_t minutes,
                              std::uint8_t seconds) {
    if (!TimeIsValid(t))
        return InvalidTime;
    const TimeOfDay r = t + EncodeTime(hours, minutes, seconds);
    return r >= SecondsPerDay ? r - SecondsPerDay : r;
}

// t - EncodeTime(h, m, s), wrapped into one day. An invalid t gives InvalidTime.
constexpr TimeOfDay SubtractFromTime(TimeOfDay t, std::uint8_t hours, std::uint8_t minutes,
                                     std::uint8_t seconds) {
    if (!TimeIsValid(t))
        return InvalidTime;
    const TimeOfDay r = t - EncodeTime(hours, minutes, seconds);
    return r < 0 ? r + SecondsPerDay : r;
}
