// The [intl] defaults read off a locale's time format: the glibc forms of real
// locales and the strftime details that decide hour, zero, separator and texts.
#include <string>

#include <gtest/gtest.h>

#include "timecalc/locale_time_defaults.h"

namespace {

// Feeds locale time formats as plain strings to TimeFormatDefaultsFrom and compares the five
// settings it derives: leading zero, 12 or 24 hours, separator and the two day-half texts. No
// locale needs to be installed, as each row supplies the strings itself. A second test covers a
// locale that isn't marked as known.
struct DefaultsCase {
    const char* name;
    const char* timeFormat;     // T_FMT
    const char* timeFormatAmPm; // T_FMT_AMPM
    const char* am;
    const char* pm;
    int leadingZero, twentyFourHour;
    const char* separator;
    const char* wantAm;
    const char* wantPm;
};

TEST(LocaleTimeDefaults, FromTheLocalesTimeFormat) {
    // For fi_FI, %H gives a leading zero and 24 hours, and the single character before %M gives
    // the separator "."; a separator that is longer, absent or not ASCII becomes ":". %r is read
    // through the separate AM/PM format, or as a 12-hour time with ":" if that is empty. 24-hour
    // formats get empty texts even where the locale has some, and 12-hour ones swap non-ASCII
    // texts for AM and PM.
    const DefaultsCase cases[] = {
        // As glibc's locales have them.
        {"en_US", "%r", "%I:%M:%S %p", "AM", "PM", 1, 0, ":", "AM", "PM"},
        {"de_DE", "%T", "", "", "", 1, 1, ":", "", ""},
        {"en_GB: 24-hour though it has texts", "%T", "%l:%M:%S %P %Z", "am", "pm", 1, 1, ":", "",
         ""},
        {"fi_FI", "%H.%M.%S", "", "", "", 1, 1, ".", "", ""},
        {"sv_SE", "%H:%M:%S", "", "", "", 1, 1, ":", "", ""},
        {"ja_JP: the separator is no ASCII", "%H時%M分%S秒", "%p%I時%M分%S秒", "午前", "午後", 1, 1,
         ":", "", ""},
        {"ko_KR", "%H시 %M분 %S초", "%p %I시 %M분 %S초", "오전", "오후", 1, 1, ":", "", ""},
        {"ar_EG: 12-hour, texts no ASCII", "%Z %I:%M:%S %p", "%Z %I:%M:%S %p", "ص", "م", 1, 0, ":",
         "AM", "PM"},
        // The hour's form and flags.
        {"blank-padded 24-hour", "%k:%M", "", "", "", 0, 1, ":", "", ""},
        {"blank-padded 12-hour", "%l:%M %p", "", "a.m.", "p.m.", 0, 0, ":", "a.m.", "p.m."},
        {"no padding", "%-H:%M", "", "", "", 0, 1, ":", "", ""},
        {"blank flag", "%_I:%M %p", "", "AM", "PM", 0, 0, ":", "AM", "PM"},
        {"zero flag on a blank-padded hour", "%0l.%M", "", "AM", "PM", 1, 0, ".", "AM", "PM"},
        {"alternative digits", "%OH:%OM", "", "", "", 1, 1, ":", "", ""},
        {"%R", "%R", "", "", "", 1, 1, ":", "", ""},
        {"%r without its own form", "%r", "", "AM", "PM", 1, 0, ":", "AM", "PM"},
        {"12-hour without texts", "%I:%M", "", "", "", 1, 0, ":", "", ""},
        {"hour and minute run together", "%H%M", "", "", "", 1, 1, ":", "", ""},
        {"two characters between", "%H h %M", "", "", "", 1, 1, ":", "", ""},
        // Nothing usable: the U.S. defaults whole.
        {"no minute", "%H", "", "", "", 0, 0, ":", "AM", "PM"},
        {"no hour", "%M:%S", "", "", "", 0, 0, ":", "AM", "PM"},
        {"a literal percent", "%%H:%M", "", "", "", 0, 0, ":", "AM", "PM"},
        {"empty", "", "", "", "", 0, 0, ":", "AM", "PM"},
        {"cut short", "%H:%", "", "", "", 0, 0, ":", "AM", "PM"},
    };
    for (const DefaultsCase& c : cases) {
        SCOPED_TRACE(c.name);
        LocaleTimeFormat locale;
        // Without this the format would be ignored and the U.S. defaults returned, as the next
        // test shows.
        locale.known = true;
        locale.timeFormat = c.timeFormat;
        locale.timeFormatAmPm = c.timeFormatAmPm;
        locale.am = c.am;
        locale.pm = c.pm;
        const TimeFormatDefaults d = TimeFormatDefaultsFrom(locale);
        EXPECT_EQ(d.leadingZero, c.leadingZero);
        EXPECT_EQ(d.twentyFourHour, c.twentyFourHour);
        EXPECT_EQ(d.separator, c.separator);
        EXPECT_EQ(d.am, c.wantAm);
        EXPECT_EQ(d.pm, c.wantPm);
    }
}

// The C locale has a 24-hour %X, but the U.S. defaults stand for it.
TEST(LocaleTimeDefaults, UnknownLocaleGivesTheUsDefaults) {
    LocaleTimeFormat locale;
    // Read as a known locale, this format would give 1 and 1 with empty texts, as the sv_SE row
    // does; the zeros and AM/PM below show that it isn't used.
    locale.timeFormat = "%H:%M:%S";
    const TimeFormatDefaults d = TimeFormatDefaultsFrom(locale);
    EXPECT_EQ(d.leadingZero, 0);
    EXPECT_EQ(d.twentyFourHour, 0);
    EXPECT_EQ(d.separator, ":");
    EXPECT_EQ(d.am, "AM");
    EXPECT_EQ(d.pm, "PM");
}

} // namespace
