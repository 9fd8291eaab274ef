/*
 * Builds the terminal's answers from the loaded location book and returns output, messages and
 * status in a TerminalAnswer, printing nothing itself. A look-up turns the typed text into its
 * search field form, finds the matching location, then reads the clock, follows the system's zone
 * and formats the line. The book's texts are code page 1252 and become UTF-8 as they enter the
 * answer. The overloads that take a ShippedRows may change the book first, so that the rows about
 * to be shown follow their zones.
 */
#include "front/terminal_answers.h"

#include <utility>
#include <vector>

#include "clock/location_display.h"
#include "clock/place_sun.h"
#include "clock/search_lookup.h"
#include "clock/system_zone.h"
#include "clock/world_view.h"
#include "clock/world_view_notice.h"
#include "front/terminal_output.h"
#include "platform/core/cp1252.h"
#include "platform/core/format_directives.h"
#include "platform/core/translation.h"
#include "timecalc/time_format.h"

namespace {

// The minimised form at `now` with its line break as one blank.
std::string CaptionLine(const PcClockReading& now, const TLocation& location,
                        const PlaceFacts& place) {
    std::string line = LocationDisplay(now, location, place, true).line;
    // Only the first line break is replaced, and both its characters go: "Albany, NY\r\n2:00PM"
    // becomes "Albany, NY 2:00PM".
    std::size_t at = line.find("\r\n");
    if (at == std::string::npos)
        return line;
    return line.substr(0, at) + ' ' + line.substr(at + 2);
}

// The answer for a failed look-up, also used when the book has no list. `field` is the search
// field's text in code page 1252, not the argument as typed. noLocation tells the caller that it
// may try the cities instead, as main does for --time and --sun.
TerminalAnswer NothingMatches(std::string_view field) {
    TerminalAnswer answer;
    answer.status = 1;
    answer.noLocation = true;
    const std::string why = field.empty()
                                ? std::string(TranslatedUtf8("no text to look up"))
                                : FillIn(TranslatedUtf8("no location begins with \"%s\""),
                                         {TerminalText(Cp1252ToUtf8(field), kMaxEchoChars)});
    answer.err = "horalux: " + why + "\n";
    return answer;
}

} // namespace

namespace {

// --time from `book`; with `following`, the one location the answer shows
// first follows its row's zone (a load that left the built-in rows to follow
// theirs when asked).
TerminalAnswer TimeAnswer(const LocationBook& book, LocationBook* following, std::string_view text,
                          bool caption) {
    std::string typed = SearchFieldText(text);
    if (!book.List())
        return NothingMatches(typed);
    SearchMatch match = FirstSearchMatch(*book.List(), typed);
    if (match.location < 0)
        return NothingMatches(typed);
    // `following` is null or the same book as `book`, so what this call changes is what the lines
    // below read. It has to come before the location is formatted.
    if (following)
        FollowShippedRow(*following, match.location);
    const TLocation& location = *book.At(match.location);
    const PlaceFacts& place = book.FactsAt(match.location);
    const PcClockReading now = ReadPcClock();
    FollowSystemZone(now);
    TerminalAnswer answer;
    answer.out =
        TerminalText(Cp1252ToUtf8(caption ? CaptionLine(now, location, place)
                                          : LocationDisplay(now, location, place, false).line)) +
        "\n";
    return answer;
}

} // namespace

TerminalAnswer AnswerTime(const LocationBook& book, std::string_view text, bool caption) {
    return TimeAnswer(book, nullptr, text, caption);
}

// Hands the book on for changing only under WhenAsked; otherwise this is the same as the read-only
// form above.
TerminalAnswer AnswerTime(LocationBook& book, std::string_view text, bool caption,
                          ShippedRows shipped) {
    return TimeAnswer(book, shipped == ShippedRows::WhenAsked ? &book : nullptr, text, caption);
}

TerminalAnswer AnswerList(const LocationBook& book, std::string_view text, bool caption) {
    std::string typed = SearchFieldText(text);
    if (!book.List())
        return {};
    std::vector<SearchMatch> matches = SearchMatches(*book.List(), typed);
    // A book whose list is empty gives an empty answer without a message; the refusal is for a
    // text that matches none of the locations there are.
    if (matches.empty() && book.Count() > 0)
        return NothingMatches(typed);
    // One reading of the clock for every row: all show the same moment, and a
    // long list costs no clock reading or zone look-up a row.
    const PcClockReading now = ReadPcClock();
    FollowSystemZone(now);
    TerminalAnswer answer;
    for (const SearchMatch& m : matches) {
        const TLocation& location = *book.At(m.location);
        const PlaceFacts& place = book.FactsAt(m.location);
        answer.out += TerminalText(Cp1252ToUtf8(
            caption ? CaptionLine(now, location, place)
                    : m.entry + "  " + LocationDisplay(now, location, place, false).timeText));
        answer.out += '\n';
    }
    return answer;
}

TerminalAnswer AnswerWorld(const LocationBook& book, const WorldView& pins, std::string_view at) {
    PcClockReading now = ReadPcClock();
    FollowSystemZone(now);
    LocalSettings local = CurrentLocalSettings();
    DayNumber day = InvalidDay;
    int minutes = 0;
    TerminalAnswer answer;
    // The reading and the local settings are replaced together, so that the rows are reckoned for
    // the planned moment with the settings that go with it. An empty or unreadable `at` leaves the
    // present moment and no header line.
    if (!at.empty() && ParseLocalMoment(at, &day, &minutes)) {
        const PlannedMoment moment = PlanLocalMoment(day, minutes, local);
        now = moment.reading;
        local = moment.local;
        // The moment the rows stand for, as World View's header says it.
        answer.out = Cp1252ToUtf8(WorldViewHeader(moment, TimePicture)) + "\n";
    }
    for (const WorldRow& row : pins.Rows(now, local, book, TimePicture))
        answer.out += Cp1252ToUtf8(row.name + "\t" + row.time + "\t" + row.day + "\t" +
                                   row.difference + "\t" + row.sunrise + "\t" + row.sunset) +
                      "\n";
    if (const std::string notice = WorldPinsNotice(pins, TextCode::Utf8); !notice.empty())
        answer.err = "horalux: " + notice + "\n";
    // Appended, because a notice about the pins may already stand in err. The status is left as it
    // was: having no pins is no failure.
    if (pins.Pins().empty())
        answer.err +=
            std::string("horalux: ") + TranslatedUtf8("no places are pinned to World View") + "\n";
    return answer;
}

TerminalAnswer AnswerWorld(LocationBook& book, const WorldView& pins, std::string_view at,
                           ShippedRows shipped) {
    // Gathers the pinned locations first and lets them follow their zones in one call. A pin that
    // the list does not hold has a negative index and is left out.
    if (shipped == ShippedRows::WhenAsked && book.List()) {
        std::vector<int> pinned;
        for (const WorldPin& pin : pins.Pins())
            if (const int index = PinnedLocation(*book.List(), pin); index >= 0)
                pinned.push_back(index);
        FollowShippedRowsAt(book, pinned);
    }
    return AnswerWorld(std::as_const(book), pins, at);
}

// `name` must already be UTF-8, as AnswerSun passes it. Converting the whole line would encode it
// twice and spoil its accents.
std::string SunLine(const std::string& name, const PlaceSun& sun) {
    // The sun's words and times are code page 1252, as the window shows them.
    return name + "\t" + IsoDateText(sun.date) + "\t" +
           Cp1252ToUtf8(sun.sunrise + "\t" + sun.sunset) + "\t" + sun.length + "\n";
}

TerminalAnswer AnswerSun(const LocationBook& book, std::string_view text, std::string_view date) {
    const std::string typed = SearchFieldText(text);
    if (!book.List())
        return NothingMatches(typed);
    const SearchMatch match = FirstSearchMatch(*book.List(), typed);
    if (match.location < 0)
        return NothingMatches(typed);
    const TLocation& location = *book.At(match.location);
    const PlaceFacts& place = book.FactsAt(match.location);
    const std::string name = TerminalText(Cp1252ToUtf8(WorldRowName(location)));
    TerminalAnswer answer;
    // The location was found but its place is unknown, so the status is 1 without noLocation being
    // set: main then does not go on to the cities.
    const std::optional<EarthPosition> where = PositionOf(location, place);
    if (!where) {
        answer.status = 1;
        // TRANSLATORS: a location of the list, whose place on the Earth is unknown.
        answer.err = "horalux: " + FillIn(TranslatedUtf8("no position for %s"), {name}) + "\n";
        return answer;
    }
    const PcClockReading now = ReadPcClock();
    FollowSystemZone(now);
    const LocalSettings local = CurrentLocalSettings();
    DayNumber day = InvalidDay;
    // `day` is used only when ParseIsoDate has succeeded; with an empty or unreadable date the sun
    // is reckoned from the present reading.
    const PlaceSun sun = !date.empty() && ParseIsoDate(date, &day)
                             ? SunAtPlaceOn(*where, day, now, local, location, place, TimePicture)
                             : SunAtPlace(*where, now, local, location, place, TimePicture);
    answer.out = SunLine(name, sun);
    return answer;
}
