#include "front/terminal_answers.h"

#include "app/core/location_display.h"
#include "app/core/search_lookup.h"
#include "platform/core/cp1252.h"

namespace {

// The minimised form with its line break as one blank.
std::string CaptionLine(const TLocation& location) {
    std::string line = LocationDisplay(location, true).line;
    std::size_t at = line.find("\r\n");
    if (at == std::string::npos)
        return line;
    return line.substr(0, at) + ' ' + line.substr(at + 2);
}

TerminalAnswer NothingMatches(std::string_view field) {
    TerminalAnswer answer;
    answer.status = 1;
    answer.err = field.empty()
                     ? "horalux: no text to look up\n"
                     : "horalux: no location begins with \"" + Cp1252ToUtf8(field) + "\"\n";
    return answer;
}

} // namespace

TerminalAnswer AnswerTime(const TLocationCollection& list, std::string_view text, bool caption) {
    std::string typed = SearchFieldText(text);
    SearchMatch match = FirstSearchMatch(list, typed);
    if (match.location < 0)
        return NothingMatches(typed);
    const TLocation& location = *list.At(match.location);
    TerminalAnswer answer;
    answer.out =
        Cp1252ToUtf8(caption ? CaptionLine(location) : LocationDisplay(location, false).line) +
        "\n";
    return answer;
}

TerminalAnswer AnswerList(const TLocationCollection& list, std::string_view text, bool caption) {
    std::string typed = SearchFieldText(text);
    std::vector<SearchMatch> matches = SearchMatches(list, typed);
    if (matches.empty() && list.Count() > 0)
        return NothingMatches(typed);
    TerminalAnswer answer;
    for (const SearchMatch& m : matches) {
        const TLocation& location = *list.At(m.location);
        answer.out +=
            Cp1252ToUtf8(caption ? CaptionLine(location)
                                 : m.entry + "  " + LocationDisplay(location, false).timeText);
        answer.out += '\n';
    }
    return answer;
}
