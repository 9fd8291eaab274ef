// Profile text: a line scanner that records where each line's name and value lie,
// so that lookups and edits agree on every line and edits touch only their bytes.
#include "platform/core/profile_text.h"

#include <cstddef>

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

// The line that starts at `pos` (after a byte-order mark at the very start). A
// line ends at LF, at CR LF, or at a CR alone.
ProfileLine LineAt(std::string_view text, std::size_t pos) {
    if (pos == 0 && text.substr(0, 3) == "\xEF\xBB\xBF")
        pos = 3;
    ProfileLine line;
    line.begin = pos;
    std::size_t brk = text.find_first_of("\r\n", pos);
    line.end = brk == std::string_view::npos ? text.size() : brk;
    line.next = line.end;
    if (brk != std::string_view::npos)
        line.next =
            text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n' ? brk + 2 : brk + 1;

    std::size_t first = line.begin;
    while (first < line.end && IsBlank(text[first]))
        ++first;
    std::string_view content = text.substr(first, line.end - first);
    if (!content.empty() && content.front() == '[') {
        std::size_t close = content.find(']');
        line.kind = LineKind::Section;
        line.name = Trim(content.substr(1, close == std::string_view::npos ? std::string_view::npos
                                                                           : close - 1));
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
    return line;
}

// Where a key lies: the lines that matter, found in one pass over the text with
// nothing kept per line.
struct Place {
    bool hasSection = false;
    bool hasKey = false;
    ProfileLine key;     // the key's line
    ProfileLine lastKey; // the section's last key line, or its header
};

Place Find(std::string_view text, std::string_view section, std::string_view key) {
    Place place;
    section = Trim(section);
    key = Trim(key);
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Empty lines, however many, cost one comparison each.
        if (text[pos] == '\n') {
            ++pos;
            continue;
        }
        if (text[pos] == '\r') {
            pos += pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
            continue;
        }
        ProfileLine line = LineAt(text, pos);
        pos = line.next;
        if (line.kind == LineKind::Section) {
            if (place.hasSection)
                break; // the first matching section ends here
            if (EqualIgnoringCase(line.name, section)) {
                place.hasSection = true;
                place.lastKey = line;
            }
            continue;
        }
        if (!place.hasSection || line.kind != LineKind::Key)
            continue;
        place.lastKey = line;
        if (!place.hasKey && EqualIgnoringCase(line.name, key)) {
            place.hasKey = true;
            place.key = line;
            break; // all a lookup or an edit needs from here on
        }
    }
    return place;
}

// How the text's first line ends (LF when it has no line end).
std::string_view LineEnding(std::string_view text) {
    std::size_t brk = text.find_first_of("\r\n");
    if (brk == std::string_view::npos || text[brk] == '\n')
        return "\n";
    return brk + 1 < text.size() && text[brk + 1] == '\n' ? "\r\n" : "\r";
}

bool EndsLine(char c) {
    return c == '\n' || c == '\r';
}

// Ends the text's last line when it has no line end.
void EndLastLine(std::string& out, std::string_view eol) {
    if (!out.empty() && !EndsLine(out.back()))
        out.append(eol);
}

// The index's key of a section and key: the names trimmed and folded, joined by
// a line break, which no name holds.
std::string IndexKey(std::string_view section, std::string_view key) {
    std::string joined = AsciiFolded(Trim(section));
    joined += '\n';
    joined += AsciiFolded(Trim(key));
    return joined;
}

} // namespace

std::optional<std::string> ProfileLookup(std::string_view text, std::string_view section,
                                         std::string_view key) {
    Place place = Find(text, section, key);
    if (!place.hasKey)
        return std::nullopt;
    const ProfileLine& line = place.key;
    return std::string(text.substr(line.valueBegin, line.valueEnd - line.valueBegin));
}

ProfileIndex::ProfileIndex(std::string_view text) {
    // The walk of Find, keeping every key of each section name's first section;
    // of a key named twice there the first line.
    std::map<std::string, bool, std::less<>> sections; // folded name: the one in force
    std::string current;
    bool inForce = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '\n') {
            ++pos;
            continue;
        }
        if (text[pos] == '\r') {
            pos += pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
            continue;
        }
        const ProfileLine line = LineAt(text, pos);
        pos = line.next;
        if (line.kind == LineKind::Section) {
            current = AsciiFolded(line.name);
            inForce = sections.emplace(current, true).second;
            continue;
        }
        if (inForce && line.kind == LineKind::Key)
            values_.emplace(
                IndexKey(current, line.name),
                std::string(text.substr(line.valueBegin, line.valueEnd - line.valueBegin)));
    }
}

std::optional<std::string> ProfileIndex::Lookup(std::string_view section,
                                                std::string_view key) const {
    const auto found = values_.find(IndexKey(section, key));
    if (found == values_.end())
        return std::nullopt;
    return found->second;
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
    Place place = Find(text, section, key);
    std::string_view eol = LineEnding(text);
    std::string out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 8);

    if (place.hasKey) {
        const ProfileLine& line = place.key;
        out.append(text.substr(0, line.valueBegin));
        out.append(value);
        out.append(text.substr(line.valueEnd));
        return out;
    }

    std::string keyLine(Trim(key));
    keyLine += '=';
    keyLine.append(value);

    if (place.hasSection) {
        const ProfileLine& anchor = place.lastKey;
        out.append(text.substr(0, anchor.next));
        if (anchor.next == anchor.end) {
            // The anchor is the last line and has no line ending: give it one,
            // and leave the file as it was, without a final one.
            out.append(eol);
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
    Place place = Find(text, section, key);
    if (!place.hasKey)
        return std::string(text);
    std::string out(text.substr(0, place.key.begin));
    out.append(text.substr(place.key.next));
    return out;
}
