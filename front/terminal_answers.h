#pragma once
// The answers of --time, --list and --world, from the locations, the settings and
// the time picture already loaded (LoadTimeFormat, LoadClockData), as the window
// would show them at this moment of the PC clock.

#include <string>
#include <string_view>

#include "clock/place_sun.h"
#include "clock/world_view.h"
#include "front/terminal_output.h"
#include "locations/location_book.h"
#include "locations/zone_links_file.h"

// The longest echo of the user's text in a message, in characters.
inline constexpr std::size_t kMaxEchoChars = 60;

// `text` is what the user typed, in UTF-8; the answers are in UTF-8 too (the
// program holds its texts in code page 1252).
struct TerminalAnswer {
    std::string out; // lines for standard output, each ending in a line feed
    // a line for standard error when nothing matched, each ending in a line feed
    std::string err;
    int status = 0;          // 0, or 1 when nothing matched
    bool noLocation = false; // no location begins with the text (a city may)
};

// --time: the display line of the entry typed `text` selects in the search list,
// or with `caption` the minimised form on one line ("Albany, NY 2:00PM").
TerminalAnswer AnswerTime(const LocationBook& book, std::string_view text, bool caption);
// The same from a book loaded with its built-in rows left to follow their zones
// when asked (`shipped` WhenAsked): the location shown follows its zone first.
TerminalAnswer AnswerTime(LocationBook& book, std::string_view text, bool caption,
                          ShippedRows shipped);

// --list: every entry that begins with `text`, in list order, each followed by
// two blanks and its time ("518 Albany, NY, New York  2:00PM"), or with `caption`
// in the minimised form. An empty `text` lists all.
TerminalAnswer AnswerList(const LocationBook& book, std::string_view text, bool caption);

// --world: the rows of the places pinned to World View (`pins`), one a line,
// name, time, day, difference, sunrise and sunset separated by tabs (the last two
// empty for a place whose position is not known), at this moment or, with `at`
// ("YYYY-MM-DD HH:MM", local time), at that moment, after a first line that names
// it as World View's header does ("At 1:30AM Sun here (first of two)"). On
// standard error the pins dropped at load and a Count that could not be read, as
// World View tells them, and with no pins a note.
TerminalAnswer AnswerWorld(const LocationBook& book, const WorldView& pins, std::string_view at);
// The same from a book loaded with its built-in rows left to follow their zones
// when asked (`shipped` WhenAsked): the pinned locations follow theirs first.
TerminalAnswer AnswerWorld(LocationBook& book, const WorldView& pins, std::string_view at,
                           ShippedRows shipped);

// --sun: the sun's day at the location the entry typed `text` selects, on its
// own day now or, with `date` ("YYYY-MM-DD"), on that day of its calendar: one
// line of name, date, sunrise, sunset and the day's length ("9:52") separated by
// tabs, the times through the time picture in the place's own time ("up all day",
// "down all day" for both near the poles). Status 1, with "no position for
// NAME", for a location whose position is not known; as --time when no entry
// begins with `text`.
TerminalAnswer AnswerSun(const LocationBook& book, std::string_view text, std::string_view date);

// The --sun line of a place: "Albany, NY\t2027-03-09\t6:12AM\t5:58PM\t11:46" (UTF-8).
std::string SunLine(const std::string& name, const PlaceSun& sun);
