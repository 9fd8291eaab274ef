#include "platform/core/format_directives.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Reads a decimal number followed by '$' at `at`; 0 (and `at` unchanged) when
// there is none.
unsigned NumberedArgument(std::string_view text, std::size_t& at) {
    std::size_t i = at;
    unsigned number = 0;
    while (i < text.size() && IsDigit(text[i]) && number < 10000)
        number = number * 10 + static_cast<unsigned>(text[i++] - '0');
    if (i == at || i >= text.size() || text[i] != '$' || number == 0)
        return 0;
    at = i + 1;
    return number;
}

} // namespace

std::optional<std::vector<FormatArgument>> FormatArguments(std::string_view text) {
    std::vector<FormatArgument> found;
    int numbered = -1; // unknown yet; then 0 or 1 for the whole text
    unsigned next = 1;
    auto read = [&](unsigned number, std::string kind) {
        const int isNumbered = number != 0 ? 1 : 0;
        if (numbered >= 0 && numbered != isNumbered)
            return false;
        numbered = isNumbered;
        found.push_back({number != 0 ? number : next++, std::move(kind)});
        return true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        if (++i == text.size())
            return std::nullopt;
        if (text[i] == '%')
            continue;
        const unsigned number = NumberedArgument(text, i);
        while (i < text.size() &&
               std::string_view("-+ #0'I").find(text[i]) != std::string_view::npos)
            ++i;
        // Width and precision: digits, or '*' (with its own argument number when
        // the conversions are numbered).
        for (int part = 0; part < 2; ++part) {
            if (part == 1) {
                if (i >= text.size() || text[i] != '.')
                    break;
                ++i;
            }
            if (i < text.size() && text[i] == '*') {
                ++i;
                if (!read(NumberedArgument(text, i), "i"))
                    return std::nullopt;
            } else {
                while (i < text.size() && IsDigit(text[i]))
                    ++i;
            }
        }
        std::string length;
        while (i < text.size() &&
               std::string_view("hlLqjzt").find(text[i]) != std::string_view::npos)
            length += text[i++];
        if (i == text.size())
            return std::nullopt;
        const char conversion = text[i];
        std::string kind;
        if (std::string_view("diouxXc").find(conversion) != std::string_view::npos)
            // Every integer conversion of one length reads the same argument type;
            // a char is passed as an int.
            kind = (length == "hh" || length == "h") ? "i" : length + "i";
        else if (std::string_view("eEfFgGaA").find(conversion) != std::string_view::npos)
            kind = (length == "L" ? "L" : "") + std::string("f");
        else if (conversion == 's')
            kind = length + "s";
        else if (conversion == 'p')
            kind = "p";
        else
            return std::nullopt; // %n, or no conversion at all
        if (conversion == 'c' && length == "l")
            kind = "li";
        if (!read(number, kind))
            return std::nullopt;
    }
    std::sort(found.begin(), found.end(),
              [](const FormatArgument& a, const FormatArgument& b) { return a.number < b.number; });
    std::vector<FormatArgument> arguments;
    for (const FormatArgument& a : found) {
        if (!arguments.empty() && arguments.back().number == a.number) {
            if (arguments.back().kind != a.kind)
                return std::nullopt;
            continue;
        }
        arguments.push_back(a);
    }
    return arguments;
}

bool TakesSameArguments(std::string_view english, std::string_view translation) {
    const auto wanted = FormatArguments(english);
    const auto given = FormatArguments(translation);
    if (!wanted || !given || given->size() > wanted->size())
        return false;
    for (std::size_t k = 0; k < given->size(); ++k)
        if ((*given)[k].number != k + 1 || (*given)[k] != (*wanted)[k])
            return false;
    return true;
}

namespace {

// Reads `pattern` as FillIn does: `literal(text)` for each run of plain text ("%%"
// as "%"), `conversion(index, text)` for each %s, %d, %i or %u with the index of
// the text it takes and its own text. Runs of literal text come whole.
template <class Literal, class Conversion>
void ReadPattern(std::string_view pattern, Literal literal, Conversion conversion) {
    unsigned next = 0;
    std::size_t start = 0; // of the literal run not yet given
    for (std::size_t i = pattern.find('%'); i != std::string_view::npos && i + 1 < pattern.size();
         i = pattern.find('%', i + 1)) {
        if (pattern[i + 1] == '%') {
            literal(pattern.substr(start, i + 1 - start)); // the run and one '%'
            start = i + 2;
            ++i;
            continue;
        }
        std::size_t at = i + 1;
        const unsigned number = NumberedArgument(pattern, at);
        if (at < pattern.size() &&
            std::string_view("sdiu").find(pattern[at]) != std::string_view::npos) {
            if (i > start)
                literal(pattern.substr(start, i - start));
            conversion(number != 0 ? number - 1 : next++, pattern.substr(i, at + 1 - i));
            start = at + 1;
            i = at;
        }
    }
    if (start < pattern.size())
        literal(pattern.substr(start));
}

} // namespace

FillInPlan::FillInPlan(std::string_view pattern) {
    ReadPattern(
        pattern,
        [&](std::string_view text) {
            if (!pieces_.empty() && pieces_.back().argument < 0)
                pieces_.back().length += text.size();
            else
                pieces_.push_back({text_.size(), text.size(), -1});
            text_ += text;
        },
        [&](unsigned index, std::string_view text) {
            pieces_.push_back({text_.size(), text.size(), static_cast<int>(index)});
            text_ += text;
        });
}

std::string FillInPlan::Fill(const std::string_view* texts, std::size_t count) const {
    auto part = [&](const Piece& p) {
        const auto index = static_cast<std::size_t>(p.argument);
        return p.argument >= 0 && index < count ? texts[index]
                                                : std::string_view(text_).substr(p.at, p.length);
    };
    std::size_t size = 0;
    for (const Piece& p : pieces_)
        size += part(p).size();
    std::string out(size, '\0');
    char* at = out.data();
    for (const Piece& p : pieces_) {
        const std::string_view text = part(p);
        if (!text.empty()) // an empty view may have no storage at all
            std::memcpy(at, text.data(), text.size());
        at += text.size();
    }
    return out;
}

namespace {

std::string Filled(std::string_view pattern, const std::string_view* texts, std::size_t count) {
    auto filled = [&](unsigned index, std::string_view text) {
        return index < count ? texts[index] : text;
    };
    // The parts in order, read once into room of their own for the usual short
    // pattern; the result sized from them, so a short one stays within the string.
    constexpr std::size_t kRoom = 12;
    std::string_view parts[kRoom];
    std::size_t n = 0, size = 0;
    bool roomy = true;
    auto keep = [&](std::string_view part) {
        size += part.size();
        if (n < kRoom)
            parts[n++] = part;
        else
            roomy = false;
    };
    ReadPattern(pattern, keep,
                [&](unsigned index, std::string_view text) { keep(filled(index, text)); });
    std::string out;
    out.reserve(size);
    if (roomy) {
        for (std::size_t i = 0; i < n; ++i)
            out += parts[i];
        return out;
    }
    ReadPattern(
        pattern, [&](std::string_view text) { out += text; },
        [&](unsigned index, std::string_view text) { out += filled(index, text); });
    return out;
}

} // namespace

std::string FillIn(std::string_view pattern, const std::vector<std::string_view>& texts) {
    return Filled(pattern, texts.data(), texts.size());
}

std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> texts) {
    return Filled(pattern, texts.begin(), texts.size());
}
