// Profile text: a line scanner that records where each line's name and value lie,
// so that lookups and edits agree on every line and edits touch only their bytes.
#include "platform/core/profile_text.h"

#include <cstddef>
#include <vector>

#include "platform/core/ascii_case.h"

namespace {

enum class LineKind { Other, Section, Key };

struct ProfileLine {
    LineKind kind = LineKind::Other;
    std::size_t begin = 0; // first byte of the line
    std::size_t end = 0;   // end of its content (before CR LF or LF)
    std::size_t next = 0;  // first byte of the next line
    std::string_view name; // section or key name, trimmed
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::vector<ProfileLine> ScanLines(std::string_view text) {
    std::vector<ProfileLine> lines;
    std::size_t pos = 0;
    // A byte-order mark before the first line is not part of it.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        pos = 3;
    while (pos < text.size()) {
        ProfileLine line;
        line.begin = pos;
        std::size_t lf = text.find('\n', pos);
        line.next = lf == std::string_view::npos ? text.size() : lf + 1;
        line.end = lf == std::string_view::npos ? text.size() : lf;
        if (line.end > line.begin && text[line.end - 1] == '\r')
            --line.end;
        pos = line.next;

        std::size_t first = line.begin;
        while (first < line.end && IsBlank(text[first]))
            ++first;
        std::string_view content = text.substr(first, line.end - first);
        if (!content.empty() && content.front() == '[') {
            std::size_t close = content.find(']');
            line.kind = LineKind::Section;
            line.name = Trim(content.substr(
                1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        } else if (!content.empty() && content.front() != ';') {
            std::size_t eq = content.find('=');
            if (eq != std::string_view::npos) {
                line.name = Trim(content.substr(0, eq));
                if (!line.name.empty()) {
                    line.kind = LineKind::Key;
                    std::size_t v = first + eq + 1;
                    while (v < line.end && IsBlank(text[v]))
                        ++v;
                    std::size_t e = line.end;
                    while (e > v && IsBlank(text[e - 1]))
                        --e;
                    line.valueBegin = v;
                    line.valueEnd = e;
                }
            }
        }
        lines.push_back(line);
    }
    return lines;
}

struct Place {
    std::size_t section = 0; // index of the section line, or lines.size() when missing
    std::size_t key = 0;     // index of the key line, or lines.size() when missing
    std::size_t lastKey = 0; // the section's last key line, or its header
};

Place Find(const std::vector<ProfileLine>& lines, std::string_view section, std::string_view key) {
    Place place{lines.size(), lines.size(), lines.size()};
    section = Trim(section);
    key = Trim(key);
    std::size_t i = 0;
    for (; i < lines.size(); ++i)
        if (lines[i].kind == LineKind::Section && EqualIgnoringCase(lines[i].name, section))
            break;
    if (i == lines.size())
        return place;
    place.section = place.lastKey = i;
    for (++i; i < lines.size() && lines[i].kind != LineKind::Section; ++i) {
        if (lines[i].kind != LineKind::Key)
            continue;
        place.lastKey = i;
        if (place.key == lines.size() && EqualIgnoringCase(lines[i].name, key))
            place.key = i;
    }
    return place;
}

std::string_view LineEnding(std::string_view text) {
    std::size_t lf = text.find('\n');
    if (lf != std::string_view::npos && lf > 0 && text[lf - 1] == '\r')
        return "\r\n";
    return "\n";
}

// Ends the text's last line: a lone CR already there becomes CR LF.
void EndLastLine(std::string& out, std::string_view eol) {
    if (out.empty() || out.back() == '\n')
        return;
    if (out.back() == '\r')
        out += '\n';
    else
        out.append(eol);
}

} // namespace

std::optional<std::string> ProfileLookup(std::string_view text, std::string_view section,
                                         std::string_view key) {
    auto lines = ScanLines(text);
    Place place = Find(lines, section, key);
    if (place.key == lines.size())
        return std::nullopt;
    const ProfileLine& line = lines[place.key];
    return std::string(text.substr(line.valueBegin, line.valueEnd - line.valueBegin));
}

bool ProfileWritable(std::string_view section, std::string_view key, std::string_view value) {
    auto hasBreak = [](std::string_view s) {
        return s.find_first_of("\r\n") != std::string_view::npos;
    };
    section = Trim(section);
    key = Trim(key);
    if (section.empty() || hasBreak(section) || section.find(']') != std::string_view::npos)
        return false;
    if (key.empty() || hasBreak(key) || key.find('=') != std::string_view::npos ||
        key.front() == '[' || key.front() == ';')
        return false;
    return !hasBreak(value);
}

std::string ProfileUpdate(std::string_view text, std::string_view section, std::string_view key,
                          std::string_view value) {
    auto lines = ScanLines(text);
    Place place = Find(lines, section, key);
    std::string_view eol = LineEnding(text);
    std::string out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 8);

    if (place.key != lines.size()) {
        const ProfileLine& line = lines[place.key];
        out.append(text.substr(0, line.valueBegin));
        out.append(value);
        out.append(text.substr(line.valueEnd));
        return out;
    }

    std::string keyLine(Trim(key));
    keyLine += '=';
    keyLine.append(value);

    if (place.section != lines.size()) {
        const ProfileLine& anchor = lines[place.lastKey];
        out.append(text.substr(0, anchor.next));
        if (out.back() != '\n') {
            // The anchor is the last line and has no line ending: give it one,
            // and leave the file as it was, without a final one.
            EndLastLine(out, eol);
            out.append(keyLine);
        } else {
            out.append(keyLine);
            out.append(eol);
        }
        out.append(text.substr(anchor.next));
        return out;
    }

    out.append(text);
    EndLastLine(out, eol);
    out += '[';
    out.append(Trim(section));
    out += ']';
    out.append(eol);
    out.append(keyLine);
    out.append(eol);
    return out;
}

std::string ProfileRemoveKey(std::string_view text, std::string_view section,
                             std::string_view key) {
    auto lines = ScanLines(text);
    Place place = Find(lines, section, key);
    if (place.key == lines.size())
        return std::string(text);
    const ProfileLine& line = lines[place.key];
    std::string out(text.substr(0, line.begin));
    out.append(text.substr(line.next));
    return out;
}
