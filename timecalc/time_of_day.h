#pragma once
// Clock arithmetic on seconds since midnight. None of these operations knows about
// dates: a caller that must know whether midnight was passed compares the result
// with its input (smaller after an addition, larger after a subtraction).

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
TimeOfDay EncodeTime(std::uint8_t hours, std::uint8_t minutes, std::uint8_t seconds);

// Hours, minutes and seconds of a time; an invalid time (InvalidTime or anything
// outside 0..86399) gives 0, 0, 0.
void DecodeTime(TimeOfDay t, std::uint8_t& hours, std::uint8_t& minutes, std::uint8_t& seconds);

// t + EncodeTime(h, m, s), wrapped into one day. An invalid t gives InvalidTime.
TimeOfDay AddToTime(TimeOfDay t, std::uint8_t hours, std::uint8_t minutes, std::uint8_t seconds);

// t - EncodeTime(h, m, s), wrapped into one day. An invalid t gives InvalidTime.
TimeOfDay SubtractFromTime(TimeOfDay t, std::uint8_t hours, std::uint8_t minutes,
                           std::uint8_t seconds);
