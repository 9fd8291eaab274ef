/*
 * Decodes UTF-8 one character at a time and copies it with '?' in place of control characters and
 * malformed bytes, then hands the result to stdout or stderr. The filter and the validity test
 * share one decoder, so they agree on what a character is. The writers filter their text
 * themselves, so callers pass it raw. WriteAnswer closes stdout, so it comes last among the writes
 * there.
 */
#include "front/terminal_output.h"

#include <cerrno>
#include <cstdio>

namespace {

// The length of the UTF-8 character that starts `s` (1 to 4), or 0 when the
// bytes there are no well-formed character; *code gets its code point.
std::size_t Utf8Char(std::string_view s, char32_t* code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // `s` must not be empty: its first byte is read before any size check.
    const unsigned char b = byte(0);
    std::size_t length = b < 0x80             ? 1
                         : (b & 0xE0) == 0xC0 ? 2
                         : (b & 0xF0) == 0xE0 ? 3
                         : (b & 0xF8) == 0xF0 ? 4
                                              : 0;
    if (length == 0 || length > s.size())
        return 0;
    // The mask drops the length marker bits: for C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives
    // U+00E9.
    char32_t c = length == 1 ? b : b & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    // The smallest code point each length may carry, indexed by length: C0 AF decodes to 0x2F,
    // below 0x80, and is refused.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0; // overlong, beyond Unicode or a surrogate
    *code = c;
    return length;
}

} // namespace

std::string TerminalText(std::string_view utf8, std::size_t maxChars) {
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t chars = 0; !utf8.empty() && chars < maxChars;) {
        // Runs of printable ASCII, tab and line feed, most of any answer, go
        // out whole.
        std::size_t run = 0;
        while (run < utf8.size() && chars + run < maxChars) {
            const auto b = static_cast<unsigned char>(utf8[run]);
            if (!((b >= 0x20 && b < 0x7F) || b == '\t' || b == '\n'))
                break;
            ++run;
        }
        if (run > 0) {
            text.append(utf8.substr(0, run));
            utf8.remove_prefix(run);
            chars += run;
            continue;
        }
        char32_t c = 0;
        std::size_t length = Utf8Char(utf8, &c);
        const bool control =
            length == 0 || (c < 0x20 && c != '\t' && c != '\n') || (c >= 0x7F && c <= 0x9F);
        if (control)
            text += '?';
        else
            text.append(utf8.substr(0, length));
        // A malformed sequence loses just its first byte, so decoding resumes at the next one: E2
        // 41 gives "?A".
        utf8.remove_prefix(length == 0 ? 1 : length);
        ++chars;
    }
    return text;
}

bool IsUtf8Text(std::string_view text) {
    while (!text.empty()) {
        char32_t c = 0;
        const std::size_t length = Utf8Char(text, &c);
        if (length == 0)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

std::string QuotedText(std::string_view utf8, std::size_t maxChars) {
    // One character beyond the limit is enough to show that the text is too long.
    const std::string whole = TerminalText(utf8, maxChars + 1);
    std::size_t chars = 0;
    // Continuation bytes are skipped, so this counts characters; the filtered text is well-formed.
    for (const unsigned char c : whole)
        chars += (c & 0xC0) != 0x80;
    return chars <= maxChars ? whole : TerminalText(utf8, maxChars) + "...";
}

bool WriteAnswer(const std::string& text) {
    const std::string shown = TerminalText(text);
    errno = 0;
    bool ok = std::fwrite(shown.data(), 1, shown.size(), stdout) == shown.size();
    int error = errno;
    // Buffered bytes may fail only here or at the close; the first failure's errno is kept.
    if (std::fflush(stdout) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (std::fclose(stdout) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // EIO stands in when no error number was left; errno means something only after a false
    // return.
    errno = error ? error : EIO;
    return ok;
}

void WriteProblems(const std::string& text) {
    std::fputs(TerminalText(text).c_str(), stderr);
}

void WriteProblem(const std::string& why) {
    WriteProblems("horalux: " + why + "\n");
}
