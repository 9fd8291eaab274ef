// horalux: the world clock's front program. Answers --time, --list, --find, --world,
// --sun, --help and --version on the terminal; otherwise starts the window program in the user's
// data directory. SIGPIPE keeps the disposition the program was started with:
// by default a reader that goes ends it quietly, as shells expect of a filter.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "clock/clock_data.h"
#include "clock/place_sun.h"
#include "clock/search_lookup.h"
#include "front/city_answers.h"
#include "front/command_line.h"
#include "front/data_directory.h"
#include "front/terminal_answers.h"
#include "front/terminal_output.h"
#include "front/window_program.h"
#include "platform/core/format_directives.h"
#include "platform/core/translation.h"
#include "timecalc/time_format.h"

namespace {

// The status when the answer could not be written whole (a full disk, a closed
// output, a reader gone while SIGPIPE is ignored): neither "no match" (1) nor a
// usage error (2).
constexpr int kOutputLost = 3;

int Fail(const std::string& why, int status) {
    WriteProblem(why);
    return status;
}

int OutputLost() {
    const std::string reason = std::strerror(errno); // before a look-up can touch errno
    // TRANSLATORS: the system's reason.
    return Fail(FillIn(TranslatedUtf8("cannot write the answer: %s"), {reason}), kOutputLost);
}

// Whether the answer to `request` can change when a first start's places join
// the built-in rows: --list lists them, --world shows pins the rows lack, and
// --time and --sun may select one ("Birmingham" names the principal place, not
// the row "Birmingham, AB"), but not for the whole name of a row, which that
// row answers whatever joins it.
bool NeedsFirstStartPlaces(const FrontRequest& request, const ClockData& data) {
    const TLocationCollection* list = data.book.List();
    if (!list)
        return false;
    switch (request.action) {
    case FrontAction::List:
        return true;
    case FrontAction::Time:
    case FrontAction::Sun:
        return LocationNamedWhole(*list, SearchFieldText(request.text)) < 0;
    case FrontAction::World:
        for (const WorldPin& pin : data.worldView.Pins())
            if (PinnedLocation(*list, pin) < 0)
                return true;
        return false;
    default:
        return false;
    }
}

// Whether the location --sun answers for `text` is one whose place is not known:
// a built-in row of a list that never learned its rows' places.
bool SunNeedsRowPlaces(const std::string& text, const ClockData& data) {
    const TLocationCollection* list = data.book.List();
    if (!list)
        return false;
    const SearchMatch match = FirstSearchMatch(*list, SearchFieldText(text));
    return match.location >= 0 && !PositionOf(data.book, match.location);
}

// Reads what the window reads into `data`, the database from the data directory
// if it is there; creates nothing there (a first search keeps the city list in
// the cache directory). A database that is there but cannot be used is said.
int Answer(const FrontRequest& request, ClockData& data) {
    // Arguments are read as UTF-8: other bytes would look up nothing.
    if (!IsUtf8Text(request.text))
        // TRANSLATORS: the text given, its bytes that are no UTF-8 shown as '?'.
        return Fail(FillIn(TranslatedUtf8("\"%s\" is not text in the system's character set"),
                           {QuotedText(request.text, kMaxEchoChars)}),
                    1);
    std::string dir = DataDirectory();
    LoadTimeFormat();
    const std::string database = dir.empty() ? "" : dir + "/" + kDatabaseFileName;
    // --time shows one location and --world the pinned ones: only those look up
    // their zones.
    const bool fewRows =
        request.action == FrontAction::Time || request.action == FrontAction::World;
    const Result loaded = LoadClockData(data, database, DatabaseUse::Reading,
                                        fewRows ? ShippedRows::WhenAsked : ShippedRows::FollowNow);
    const ShippedRows shipped =
        data.zoneLinks.shippedWhenAsked ? ShippedRows::WhenAsked : ShippedRows::FollowNow;
    struct stat st {};
    if (loaded.HasError() && ::lstat(database.c_str(), &st) == 0) {
        const char* text = loaded.Code() == stInitError
                               // TRANSLATORS: the database's path, then what went
                               // wrong ("Stream read error").
                               ? TranslatedUtf8("%s cannot be read (%s); answering from the "
                                                "built-in list")
                               : TranslatedUtf8("%s is damaged (%s); answering from the built-in "
                                                "list");
        // The stream's status, and the system's cause where there is one.
        std::string why = TranslatedUtf8(LoadErrorText(loaded.Code()));
        if (loaded.Cause() != LoadErrorText(loaded.Code()))
            why += ": " + loaded.Cause();
        Fail(FillIn(text, {database, why}), 0);
    }
    if (const std::string links =
            ZoneLinksNotice(data.zoneLinks, ZoneLinksPath(database), TextCode::Utf8);
        !database.empty() && !links.empty())
        Fail(links, 0);
    // A first start's list: the places join the rows where the answer needs them.
    if (FirstStartPlacesDue(data)) {
        if (NeedsFirstStartPlaces(request, data))
            CompleteFirstStartPlaces(data);
        else
            ForgoFirstStartPlaces(data);
    }
    if (request.action == FrontAction::Sun && SunNeedsRowPlaces(request.text, data))
        LearnRowPlaces(data);
    TerminalAnswer answer =
        request.action == FrontAction::Time
            ? AnswerTime(data.book, request.text, request.caption, shipped)
        : request.action == FrontAction::List ? AnswerList(data.book, request.text, request.caption)
        : request.action == FrontAction::World
            ? AnswerWorld(data.book, data.worldView, request.at, shipped)
        : request.action == FrontAction::Sun ? AnswerSun(data.book, request.text, request.at)
                                             : AnswerFind(request.text);
    // A text no location begins with may begin a city of the world.
    const bool noLocation = answer.noLocation && !request.text.empty();
    if (request.action == FrontAction::Time && noLocation)
        answer = AnswerFromCities(std::move(answer), AnswerCityTime(request.text, request.caption));
    if (request.action == FrontAction::Sun && noLocation)
        answer = AnswerFromCities(std::move(answer), AnswerCitySun(request.text, request.at));
    if (!WriteAnswer(answer.out))
        return OutputLost();
    WriteProblems(answer.err);
    return answer.status;
}

int StartWindow(const FrontRequest& request) {
    std::string dir = DataDirectory();
    if (const Result made = MakeDataDirectory(dir); made.HasError())
        return Fail(made.ErrorString(), 1);
    if (chdir(dir.c_str()) != 0)
        return Fail(FillIn(TranslatedUtf8("cannot change into the data directory %s"), {dir}), 1);
    std::string program = WindowProgramPath();
    if (program.empty())
        return Fail(TranslatedUtf8("the window program is missing beside this one "
                                   "(libexec/horalux/horalux-window)"),
                    1);
    return Fail(StartWindowProgram(program, request.windowArguments), 1);
}

} // namespace

int main(int argc, char** argv) {
    FrontRequest request = ReadCommandLine(argc, argv);
    switch (request.action) {
    case FrontAction::Help:
        return WriteAnswer(FrontUsage()) ? 0 : OutputLost();
    case FrontAction::Version:
        return WriteAnswer(FrontVersion() + "\n") ? 0 : OutputLost();
    case FrontAction::Refused: {
        // TRANSLATORS: why the command line is refused, then where to look.
        const char* text = TranslatedUtf8("%s (horalux --help lists the options)");
        return Fail(FillIn(text, {request.refusal}), 2);
    }
    case FrontAction::Time:
    case FrontAction::List:
    case FrontAction::Find:
    case FrontAction::World:
    case FrontAction::Sun: {
        // Nothing was written and the answer is out: the lists go with the process
        // rather than record by record (a large database's records take a good
        // part of its answer time to free), so `data` is never destroyed.
        ClockData data;
        std::_Exit(Answer(request, data));
    }
    case FrontAction::Window:
        break;
    }
    return StartWindow(request);
}
