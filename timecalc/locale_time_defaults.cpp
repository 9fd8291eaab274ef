/*
 * Derives the time defaults by taking a strftime-style format apart. Shorthands are expanded
 * first, the result is split into conversions, and the first hour with the first minute after it
 * decides clock form, leading zero and separator. The result starts out as the U.S. defaults and a
 * part is overwritten only by a usable value, so an early return still hands back a complete set.
 */
#include "timecalc/locale_time_defaults.h"

#include <string_view>
#include <vector>

namespace {

// %T, %R and %r spelt out, so that the hour and minute appear as themselves.
std::string Expand(std::string_view format, const LocaleTimeFormat& locale) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A lone % at the very end is copied as it stands, since no letter follows it. Pairs are
        // consumed together, so "%%T" stays literal and its T is not expanded.
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        const char c = format[++i];
        if (c == 'T')
            out += "%H:%M:%S";
        else if (c == 'R')
            out += "%H:%M";
        else if (c == 'r')
            out += locale.timeFormatAmPm.empty() ? "%I:%M:%S %p" : locale.timeFormatAmPm;
        else
            (out += '%') += c;
    }
    return out;
}

// One conversion of a strftime format: its flags and letter, where it ends.
struct Conversion {
    char letter = 0;
    char flag = 0; // the last of "_-0^#", 0 for none
    std::size_t begin = 0, end = 0;
};

// The conversions of `format` in order; "%%" is literal text.
std::vector<Conversion> Conversions(const std::string& format) {
    std::vector<Conversion> found;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        Conversion c;
        c.begin = i++;
        while (i < format.size() &&
               std::string_view("_-0^#").find(format[i]) != std::string_view::npos)
            c.flag = format[i++];
        while (i < format.size() && format[i] >= '1' && format[i] <= '9')
            ++i;
        while (i < format.size() && (format[i] == 'E' || format[i] == 'O'))
            ++i;
        // The format ended inside a conversion: there is no letter to record, so the fragment is
        // dropped.
        if (i == format.size())
            break;
        c.letter = format[i];
        c.end = i + 1;
        if (c.letter != '%')
            found.push_back(c);
    }
    return found;
}

bool IsPlainAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            return false;
    return true;
}

} // namespace

TimeFormatDefaults TimeFormatDefaultsFrom(const LocaleTimeFormat& locale) {
    TimeFormatDefaults defaults;
    if (!locale.known)
        return defaults;
    // Two rounds: %r may itself be written with %T.
    const std::string format = Expand(Expand(locale.timeFormat, locale), locale);
    const std::vector<Conversion> conversions = Conversions(format);
    // These point into conversions, which must stay unchanged while they are in use.
    const Conversion* hour = nullptr;
    const Conversion* minute = nullptr;
    for (const Conversion& c : conversions) {
        // A minute counts only once an hour has been seen, so "%M:%H" finds no pair and gives the
        // defaults.
        if (!hour && std::string_view("HkIl").find(c.letter) != std::string_view::npos)
            hour = &c;
        else if (hour && c.letter == 'M') {
            minute = &c;
            break;
        }
    }
    if (!hour || !minute)
        return defaults;

    const bool twelveHour = hour->letter == 'I' || hour->letter == 'l';
    const bool padsWithZero = hour->letter == 'H' || hour->letter == 'I';
    // A flag beats the letter's own padding: "%-H" gives 0 and "%0l" gives 1, while "%k" without a
    // flag gives 0.
    const bool leadingZero =
        hour->flag == '0' || (padsWithZero && hour->flag != '-' && hour->flag != '_');
    defaults.leadingZero = leadingZero ? 1 : 0;
    defaults.twentyFourHour = twelveHour ? 0 : 1;
    // For "%H:%M" the hour ends at 2 and the minute begins at 3, leaving ":". The size counts
    // bytes, so a multibyte character, like an empty or longer gap, keeps the default.
    const std::string between = format.substr(hour->end, minute->begin - hour->end);
    if (between.size() == 1 && IsPlainAscii(between))
        defaults.separator = between;
    if (!twelveHour) {
        defaults.am.clear();
        defaults.pm.clear();
    } else if (IsPlainAscii(locale.am) && IsPlainAscii(locale.pm)) {
        // Both texts are taken or neither, so a locale text is never paired with a default one.
        // Empty texts pass the check and are stored empty.
        defaults.am = locale.am;
        defaults.pm = locale.pm;
    }
    return defaults;
}

TimeFormatDefaults LocaleTimeFormatDefaults() {
    return TimeFormatDefaultsFrom(ReadLocaleTimeFormat());
}
