/*
 * Turns the arguments into one FrontRequest and builds the texts of --help and --version.
 * ReadCommandLine walks argv once from left to right, so a bad argument after --help is not looked
 * at, while one before it refuses the command. Rules that join two options wait until the loop
 * ends, because the options may come in either order. A moment or date is parsed here just to
 * refuse a bad one: the request carries its text, and the answers parse it again. Refusals are
 * made by Refuse, which drops what was gathered so far.
 */
#include "front/command_line.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "clock/place_sun.h"
#include "clock/world_view.h"
#include "platform/core/format_directives.h"
#include "platform/core/translation.h"
#include "platform/zones/gazetteer.h"
#include "timecalc/calendar.h"

namespace {

// Qt's own command-line options, as QGuiApplication and QApplication read them
// (with one dash or two), and whether the next argument is their value.
struct QtOption {
    const char* name;
    bool takesValue;
    bool joinedValue; // also accepted as -name=value
};
// FindQtOption strips the dashes before it compares. With both flags set, as for style, "-style
// fusion" and "-style=fusion" both pass; qmljsdebugger has joinedValue alone, so it does not take
// the next argument.
constexpr QtOption kQtOptions[] = {
    {"platform", true, false},        {"platformpluginpath", true, false},
    {"platformtheme", true, false},   {"plugin", true, false},
    {"qwindowgeometry", true, false}, {"qwindowicon", true, false},
    {"qwindowtitle", true, false},    {"session", true, false},
    {"display", true, false},         {"geometry", true, false},
    {"title", true, false},           {"name", true, false},
    {"visual", true, false},          {"style", true, true},
    {"stylesheet", true, true},       {"qmljsdebugger", false, true},
    {"reverse", false, false},        {"widgetcount", false, false},
    {"nograb", false, false},         {"dograb", false, false},
    {"sync", false, false},
};

// Gives the table's entry for `arg`, or null when it is no Qt option. `*joined` is written only
// after the dash test, so the caller sets it beforehand. "-platform=xcb" is joined, but that entry
// has no joinedValue, so the search ends in null.
const QtOption* FindQtOption(std::string_view arg, bool* joined) {
    if (arg.size() < 2 || arg[0] != '-')
        return nullptr;
    // A lone "--" passes the length test and leaves an empty name here, which matches no entry.
    arg.remove_prefix(arg[1] == '-' ? 2 : 1);
    // Without '=' find gives npos and substr takes the whole argument, so the sizes are equal and
    // *joined is false. "-style=" has an empty value but still counts as joined, the name being
    // one character shorter.
    std::string_view name = arg.substr(0, arg.find('='));
    *joined = name.size() != arg.size();
    for (const QtOption& o : kQtOptions)
        if (name == o.name && (!*joined || o.joinedValue))
            return &o;
    return nullptr;
}

// The refusal of a second look-up.
std::string OneLookupText() {
    return TranslatedUtf8("give one --time, --list, --find, --world or --sun, not two or one "
                          "twice");
}

// The digits of the year a moment's text begins with ("4000" of "4000-01-01
// 09:00"), or "" when it begins with no number and a dash.
std::string_view LeadingYear(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    // In "4000-01-01 09:00" the first non-digit is the dash at 4, which gives "4000". A bare
    // "4000" has no non-digit (npos) and gives "", as does an empty text; npos is tested before
    // text[digits] is read.
    const std::size_t digits = text.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos || text[digits] != '-')
        return {};
    // The result points into the caller's text and is valid only as long as that is.
    return text.substr(0, digits);
}

// Whether the year of `digits` lies outside the calendar's years.
bool BeyondTheCalendar(std::string_view digits) {
    // Leading zeros do not count: "002027" is 2027. In "0000" there is nothing else, so the search
    // gives npos, and min turns that into the size; substr then yields an empty year, read as 0
    // below.
    const std::size_t first = std::min(digits.find_first_not_of('0'), digits.size());
    const std::string_view year = digits.substr(first);
    // Five digits without leading zeros are at least 10000, beyond the last year. Leaving here
    // also keeps std::stoi, which throws when a number does not fit an int, to four digits at
    // most.
    if (year.size() > 4)
        return true;
    const int value = year.empty() ? 0 : std::stoi(std::string(year));
    return value < FirstYear || value > LastYear;
}

FrontRequest Refuse(std::string why) {
    FrontRequest r;
    r.action = FrontAction::Refused;
    r.refusal = std::move(why);
    return r;
}

} // namespace

FrontRequest ReadCommandLine(int argc, const char* const* argv) {
    FrontRequest request;
    // Set by the first look-up option; a second one finds it set and is refused, even when it is
    // the same option again.
    bool lookup = false;
    // Kept apart from request.at because "--at=" leaves that empty: the option was still given and
    // must meet the checks after the loop.
    bool hasAt = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            request.action = FrontAction::Help;
            return request;
        }
        if (arg == "--version") {
            request.action = FrontAction::Version;
            return request;
        }
        if (arg == "--caption") {
            request.caption = true;
            continue;
        }
        // The '=' belongs to the test so that a longer word such as "--times" is not taken for
        // --time.
        bool isTime = arg == "--time" || arg.starts_with("--time=");
        bool isList = arg == "--list" || arg.starts_with("--list=");
        bool isFind = arg == "--find" || arg.starts_with("--find=");
        bool isSun = arg == "--sun" || arg.starts_with("--sun=");
        if (isTime || isList || isFind || isSun) {
            const std::string_view option = isTime   ? "--time"
                                            : isList ? "--list"
                                            : isFind ? "--find"
                                                     : "--sun";
            if (lookup)
                return Refuse(OneLookupText());
            lookup = true;
            request.action = isTime   ? FrontAction::Time
                             : isList ? FrontAction::List
                             : isFind ? FrontAction::Find
                                      : FrontAction::Sun;
            // Longer than the bare option means that an '=' follows it: in "--time=Albany" the
            // option is 6 long and the text starts at 7. "--time=" gives an empty text and is
            // accepted here.
            if (arg.size() > option.size()) {
                request.text = std::string(arg.substr(option.size() + 1));
            } else if (i + 1 < argc) {
                // The next argument is the text whatever it looks like, so "--time --list" looks
                // up "--list"; stepping i keeps the loop from reading it as an option.
                request.text = argv[++i];
            } else {
                // TRANSLATORS: the option (--time, --list, --find or --sun), twice.
                return Refuse(FillIn(TranslatedUtf8("%1$s needs a text, such as %1$s \"Albany, "
                                                    "NY\""),
                                     {option}));
            }
            continue;
        }
        // Takes no value: "--world=x" matches nothing here or below and ends as an unknown
        // argument.
        if (arg == "--world") {
            if (lookup)
                return Refuse(OneLookupText());
            lookup = true;
            request.action = FrontAction::World;
            continue;
        }
        if (arg == "--at" || arg.starts_with("--at=")) {
            // "--at" is 4 long and "--at=" 5, so the value starts at 5. With no argument left,
            // request.at is not touched and hasAt alone records the option. A later value replaces
            // an earlier one instead of being refused.
            if (arg.size() > 4)
                request.at = std::string(arg.substr(5));
            else if (i + 1 < argc)
                request.at = argv[++i];
            hasAt = true;
            continue;
        }
        bool joined = false;
        if (const QtOption* qt = FindQtOption(arg, &joined)) {
            request.windowArguments.emplace_back(arg);
            // A separate value is handed on as an argument of its own, so "-style fusion" makes
            // two entries and "-style=fusion" one.
            if (qt->takesValue && !joined) {
                if (i + 1 >= argc)
                    return Refuse(FillIn(TranslatedUtf8("%s needs a value"), {arg}));
                request.windowArguments.emplace_back(argv[++i]);
            }
            continue;
        }
        return Refuse(FillIn(TranslatedUtf8("unknown argument '%s'"), {arg}));
    }
    if (request.caption && request.action != FrontAction::Time &&
        request.action != FrontAction::List)
        return Refuse(TranslatedUtf8("--caption goes with --time or --list"));
    if (hasAt && request.action != FrontAction::World && request.action != FrontAction::Sun)
        return Refuse(TranslatedUtf8("--at goes with --world or --sun"));
    // A moment in a year the calendar does not hold is said as such (--sun's
    // date names the calendar's range in its own message).
    if (const std::string_view year = LeadingYear(request.at);
        hasAt && request.action == FrontAction::World && !year.empty() && BeyondTheCalendar(year))
        // TRANSLATORS: --at's first and last years, then the year given.
        return Refuse(
            FillIn(TranslatedUtf8(
                       "--at takes a year from %s to %s, the calendar's range; %s is outside it"),
                   {std::to_string(FirstYear), std::to_string(LastYear), std::string(year)}));
    DayNumber day = InvalidDay;
    int minutes = 0;
    // Comes after the year check, so that a year such as 4000 gets the message that names it and
    // this one is left for other unusable moments.
    if (hasAt && request.action == FrontAction::World &&
        !ParseLocalMoment(request.at, &day, &minutes))
        return Refuse(TranslatedUtf8("--at needs a local date and time from 1600 to 3999, such as "
                                     "--at \"2027-03-09 09:00\""));
    if (hasAt && request.action == FrontAction::Sun && !ParseIsoDate(request.at, &day))
        return Refuse(TranslatedUtf8("--at needs a date from 1600-01-01 to 3999-12-31, such as "
                                     "--at \"2027-03-09\""));
    return request;
}

// The text is joined from blocks translated one by one. Each block ends its own last line, and the
// empty lines between groups are added here, outside the translations.
std::string FrontUsage() {
    // TRANSLATORS: horalux --help. Keep the options, the placeholders' places and
    // the column the descriptions start in; lines of at most 79 characters.
    std::string usage = TranslatedUtf8("Usage: horalux [QT-OPTION...]\n"
                                       "       horalux --time TEXT [--caption]\n"
                                       "       horalux --list TEXT [--caption]\n"
                                       "       horalux --find TEXT\n"
                                       "       horalux --world [--at \"YYYY-MM-DD HH:MM\"]\n"
                                       "       horalux --sun TEXT [--at \"YYYY-MM-DD\"]\n");
    usage += "\n";
    usage += TranslatedUtf8(
        "Horalux is a world clock. Without options it opens its window, started in\n"
        "the data directory ($XDG_DATA_HOME/horalux, else ~/.local/share/horalux).\n");
    usage += "\n";
    usage += TranslatedUtf8(
        "  --time TEXT   print the line the window shows when TEXT is typed into its\n"
        "                search field: the first location whose name, region or code\n"
        "                begins with TEXT (any case or accent), e.g. \"The time in Albany,\n"
        "                NY is 2:00PM\"; when none does, the first city of the city list\n"
        "                that does (see --find): \"The time in Mumbai, India is 6:42PM\";\n"
        "                exit status 1 when neither has one\n");
    usage += TranslatedUtf8(
        "  --list TEXT   print every search entry that begins with TEXT with its time,\n"
        "                one a line, in the list's order; an empty TEXT lists all\n");
    usage += TranslatedUtf8(
        "  --find TEXT   print the cities of 15,000 people or more, and the places\n"
        "                the time zones are named after, whose name in any language\n"
        "                (Peking, Wien) or a word of it begins with TEXT: a whole name\n"
        "                first, then the most populous, at most 100, each with its\n"
        "                time: \"Mumbai, Maharashtra, India  6:42PM\". Spaces, hyphens\n"
        "                and apostrophes do not matter, St is Saint, and after a comma\n"
        "                a state or country narrows it (\"London, Canada\"); exit status\n"
        "                1 when none does. City data: GeoNames (geonames.org), CC BY\n"
        "                4.0, from the libgeonames0 package\n");
    usage += TranslatedUtf8(
        "  --caption     with --time or --list: the short form \"Albany, NY 2:00PM\"\n");
    usage +=
        TranslatedUtf8("  --world       print the places pinned to World View, one a line: name,\n"
                       "                time, day (Today, Tomorrow, Yesterday), the difference to\n"
                       "                local time, sunrise and sunset, separated by tabs\n");
    usage += TranslatedUtf8(
        "  --sun TEXT    print the sun's day at the place --time TEXT finds, on one\n"
        "                line: name, date, sunrise, sunset and the day's length\n"
        "                (\"9:52\"), separated by tabs, in the place's own time;\n"
        "                \"up all day\" or \"down all day\" near the poles; exit\n"
        "                status 1 when no place or no position for it is known\n");
    usage +=
        TranslatedUtf8("  --at MOMENT   with --world: the rows for that local date and time; with\n"
                       "                --sun: the place's day \"YYYY-MM-DD\"\n");
    usage += TranslatedUtf8("  --help        print this text\n");
    usage += TranslatedUtf8("  --version     print the version\n");
    usage += "\n";
    usage += TranslatedUtf8(
        "They read the window's settings (ORBIS.INI and WIN.INI [intl] in\n"
        "$HORALUX_WINDIR, else $XDG_CONFIG_HOME/horalux, else ~/.config/horalux) and\n"
        "its database (ZONEBOOK.DTA in the data directory, else the built-in list),\n"
        "need no display and write nothing but the names of the city list's catalogs\n"
        "that a first search keeps ($XDG_CACHE_HOME/horalux, else ~/.cache/horalux).\n"
        "Exit status 3: the output could not be written whole (a full disk, a closed\n"
        "output).\n");
    usage += "\n";
    usage +=
        TranslatedUtf8("Qt's own options (-platform NAME, -display DISPLAY, -geometry GEOMETRY,\n"
                       "-style STYLE, -reverse, ...) are handed to the window.\n");
    return usage;
}

// HORALUX_VERSION has to be a string literal, since it is joined to its neighbours at compile
// time. No line break is added after the credit; main appends one.
std::string FrontVersion() {
    return std::string("horalux " HORALUX_VERSION "\n") +
           TranslatedUtf8("Licence: GPL-3.0-or-later") + "\n" + TranslatedUtf8(kCityDataCredit);
}
