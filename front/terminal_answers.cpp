#include "front/terminal_answers.h"

#include "app/core/location_display.h"
#include "app/core/search_lookup.h"

namespace {

// The minimised form with its line break as one blank.
std::string CaptionLine(const TLocation& location) {
    std::string line = LocationDisplay(location, true).line;
    std::size_t at = line.find("\r\n");
    if (at == std::string::npos)
        return line;
    return line.substr(0, at) + ' ' + line.substr(at + 2);
}

TerminalAnswer NothingMatches(std::string_view text) {
    TerminalAnswer answer;
    answer.status = 1;
    answer.err = text.empty() ? "horalux: no text to look up\n"
                              : "horalux: no location begins with \"" + std::string(text) + "\"\n";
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
    answer.out = (caption ? CaptionLine(location) : LocationDisplay(location, false).line) + "\n";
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
        if (caption)
            answer.out += CaptionLine(location);
        else
            answer.out += m.entry + "  " + LocationDisplay(location, false).timeText;
        answer.out += '\n';
    }
    return answer;
}
