#pragma once
// The time of day written after the international settings of WIN.INI, section
// "intl": 12- or 24-hour form, leading zero of the hour, the separator between
// hours and minutes, and the texts shown after morning and afternoon times.
//
// The settings are read into the globals below (LoadTimeFormat), turned into a
// picture (BuildTimePicture, kept in TimePicture) and a time is written through a
// picture (FormatTime). The string globals are constant-initialised where the
// compiler allows it for strings (not clang before 15); code that runs before main
// should not rely on them.

#include <string>
#include <string_view>

#include "timecalc/time_of_day.h"

// "iTLZero" != 0: the hour keeps its leading zero (09:05).
extern bool TimeLeadingZero;
// "iTime" != 0: 24-hour form; counts only when both AMText and PMText are empty.
extern bool TwentyFourHour;
// First character of "sTime"; never NUL (a present but empty value gives ':').
extern char TimeSeparator;
// "s1159" and "s2359", at most 5 characters each (longer values are cut).
extern std::string AMText;
extern std::string PMText;

// The picture the display writes times through. Starts as the picture of the
// default settings, "Hh:mmtt"; the clock window replaces it with BuildTimePicture().
extern std::string TimePicture;

inline constexpr std::size_t TimeTextLimit = 5; // AMText, PMText

// Reads iTLZero, iTime, sTime, s1159 and s2359 from WIN.INI section "intl" into the
// globals above. A missing key gives its default from the user's locale
// (LocaleTimeFormatDefaults); under the C locale, and where the locale gives no
// time format, 0, 0, ":", "AM", "PM".
void LoadTimeFormat();

// The picture for the current settings: "hh:mm", with H for the first hour digit
// when there is no leading zero, followed directly by as many t as the longer of
// AMText and PMText; when both are empty, one t for 12-hour form, none for 24-hour.
// U.S. defaults give "Hh:mmtt".
std::string BuildTimePicture();

// Writes `t` through `picture`. Picture characters:
//   h / H   hour digit; where the hour has no digit left, 0 / a blank
//   m / M   minute digit, likewise;  s / S  second digit, likewise
//   t       morning/afternoon text position; a picture with t shows a 12-hour clock
//   :       replaced by TimeSeparator
//   other   copied unchanged
// A field is found at the first lower-case letter (else the first upper-case one),
// runs forward over letters of either case and is filled from its last position
// backward; a value of 0 still shows one digit. The run of t from the first t
// takes AMText (before noon) or PMText, blanks where the text is shorter; when both
// texts are empty every t is a blank. With `pack`, blanks in H, M, S and t
// positions are left out, so "Hh:mmtt" writes 9:05 as "9:05AM". Unpacked, the text
// has one character per picture position. An invalid t is written as midnight.
// Any picture is safe; none is cut.
std::string FormatTime(std::string_view picture, TimeOfDay t, bool pack);
