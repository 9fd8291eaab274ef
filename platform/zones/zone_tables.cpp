/*
 * Turns the text of the zone and country tables into values, each in one pass. Both table parsers
 * take their lines from ForEachDataLine and cut them with SplitTabs into views of the caller's
 * text; strings are copied only when an entry is stored, so the results outlive that text. A
 * malformed line is dropped by itself and the rest still count, so a damaged table gives a shorter
 * list rather than an error.
 */
#include "platform/zones/zone_tables.h"

#include <cctype>

namespace {

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        // Two tabs in a row give an empty field between them, so later columns keep their
        // positions. With no tab left, the field runs to the end of the line.
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

// Calls `each` for every line that is neither empty nor a comment, without its
// line end.
template <typename Each> void ForEachDataLine(std::string_view text, Each each) {
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty() && line.front() != '#')
            each(line);
    }
}

// A signed sexagesimal number of `degreeDigits` degree digits followed by minutes
// and optionally seconds: "+4230", "-0735814".
bool ParseAngle(std::string_view text, int degreeDigits, double* out) {
    // The length alone tells whether seconds are present: with two degree digits, 5 characters are
    // sign, degrees and minutes, and 7 add seconds. It also keeps the loop below within the three
    // slots of parts.
    if (text.size() != static_cast<std::size_t>(degreeDigits + 3) &&
        text.size() != static_cast<std::size_t>(degreeDigits + 5))
        return false;
    if (text[0] != '+' && text[0] != '-')
        return false;
    int parts[3] = {0, 0, 0};
    std::size_t at = 1;
    for (int part = 0; at < text.size(); ++part) {
        const int width = part == 0 ? degreeDigits : 2;
        for (int i = 0; i < width; ++i, ++at) {
            if (!std::isdigit(static_cast<unsigned char>(text[at])))
                return false;
            parts[part] = parts[part] * 10 + (text[at] - '0');
        }
    }
    if (parts[1] >= 60 || parts[2] >= 60)
        return false;
    const double value = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
    *out = text[0] == '-' ? -value : value;
    return true;
}

} // namespace

bool ParseZoneCoordinates(std::string_view text, double* latitude, double* longitude) {
    // The search starts at 1 to pass over the latitude's own sign: "+4230+00131" splits at 5 into
    // +4230 (42.5) and +00131 (about 1.517).
    const std::size_t sign = text.find_first_of("+-", 1);
    if (sign == std::string_view::npos)
        return false;
    double lat = 0, lon = 0;
    if (!ParseAngle(text.substr(0, sign), 2, &lat) || !ParseAngle(text.substr(sign), 3, &lon))
        return false;
    // ParseAngle takes "+9030" as 90.5, so the range is tested here. The outputs are written only
    // once both numbers pass.
    if (lat < -90 || lat > 90 || lon < -180 || lon > 180)
        return false;
    *latitude = lat;
    *longitude = lon;
    return true;
}

std::vector<ZoneEntry> ParseZoneTab(std::string_view text) {
    std::vector<ZoneEntry> zones;
    ForEachDataLine(text, [&](std::string_view line) {
        const std::vector<std::string_view> fields = SplitTabs(line);
        if (fields.size() < 3 || fields[0].empty() || fields[2].empty())
            return;
        ZoneEntry entry;
        entry.id = std::string(fields[2]);
        entry.country = std::string(fields[0].substr(0, fields[0].find(',')));
        if (!ParseZoneCoordinates(fields[1], &entry.latitude, &entry.longitude))
            return;
        if (fields.size() >= 4)
            entry.comment = std::string(fields[3]);
        zones.push_back(std::move(entry));
    });
    return zones;
}

std::map<std::string, std::string, std::less<>> ParseCountryTab(std::string_view text) {
    std::map<std::string, std::string, std::less<>> names;
    ForEachDataLine(text, [&](std::string_view line) {
        const std::vector<std::string_view> fields = SplitTabs(line);
        // When a code is repeated, emplace keeps the first name.
        if (fields.size() >= 2 && !fields[0].empty() && !fields[1].empty())
            names.emplace(std::string(fields[0]), std::string(fields[1]));
    });
    return names;
}
