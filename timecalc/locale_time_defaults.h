#pragma once
// What the [intl] keys of WIN.INI default to: the user's locale where it gives a
// time format, else the U.S. defaults (no leading zero, 12-hour, ":", "AM", "PM").

#include <string>

#include "platform/core/locale_time.h"

struct TimeFormatDefaults {
    int leadingZero = 0;         // "iTLZero"
    int twentyFourHour = 0;      // "iTime"
    std::string separator = ":"; // "sTime"
    std::string am = "AM";       // "s1159"
    std::string pm = "PM";       // "s2359"
};

// From the locale's time format: its hour (%H or %k: 24-hour; %I or %l: 12-hour;
// leading zero for %H and %I, or as a "0", "-" or "_" flag says), the one
// character between hour and minute, and for 12-hour forms the morning and
// afternoon texts. A 24-hour form has empty texts, since the time picture shows
// 12-hour times whenever a text is set. The parts that are not plain ASCII
// (a separator such as "時", texts such as "午前") keep the U.S. default; a format
// without hour and minute, or an unknown locale, gives the U.S. defaults whole.
TimeFormatDefaults TimeFormatDefaultsFrom(const LocaleTimeFormat& locale);

// The same for the user's locale now.
TimeFormatDefaults LocaleTimeFormatDefaults();
