#pragma once
// The time format of the user's locale, as the C library has it: the category
// LC_TIME named by LC_ALL, else LC_TIME, else LANG (LOCPATH is honoured).

#include <string>

struct LocaleTimeFormat {
    // False under the C or POSIX locale (C.UTF-8 included), with no locale named,
    // or for a locale the system does not have; the texts are then empty.
    bool known = false;
    std::string name;           // the locale's name, e.g. "de_DE.UTF-8"
    std::string timeFormat;     // T_FMT, the strftime form of %X: "%H:%M:%S"
    std::string timeFormatAmPm; // T_FMT_AMPM, the form of %r: "%I:%M:%S %p"
    std::string am;             // AM_STR
    std::string pm;             // PM_STR
};

// Read afresh on every call; the process's own locale is left alone.
LocaleTimeFormat ReadLocaleTimeFormat();
