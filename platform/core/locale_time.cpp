/*
 * Takes the locale name from the environment, loads that locale's LC_TIME part as a separate
 * object, and copies its clock formats and half-day texts out; a plain C name or a failed load
 * returns early with just the name set.
 */
#include "platform/core/locale_time.h"

#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace {

// The name that setlocale(LC_TIME, "") would take, by the POSIX order.
std::string LocaleName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return value;
    }
    return "C";
}

bool IsPlainC(const std::string& name) {
    return name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

} // namespace

LocaleTimeFormat ReadLocaleTimeFormat() {
    LocaleTimeFormat format;
    format.name = LocaleName();
    if (IsPlainC(format.name))
        return format;
    locale_t locale = newlocale(LC_TIME_MASK, format.name.c_str(), static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0))
        return format;
    format.known = true;
    // Copied into a std::string, since the pointer may no longer be valid after freelocale.
    format.timeFormat = nl_langinfo_l(T_FMT, locale);
    format.timeFormatAmPm = nl_langinfo_l(T_FMT_AMPM, locale);
    format.am = nl_langinfo_l(AM_STR, locale);
    format.pm = nl_langinfo_l(PM_STR, locale);
    freelocale(locale);
    return format;
}
