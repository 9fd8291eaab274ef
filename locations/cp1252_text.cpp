#include "locations/cp1252_text.h"

#include <cstdint>

namespace {

// Code page 1252 bytes 0x80..0x9F and the characters they stand for (0 where the
// code page leaves the byte undefined).
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The plain letter of each character U+0100..U+017F (Latin Extended-A).
constexpr char kExtendedALetters[] = "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkk"
                                     "LlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUu"
                                     "WwYyYZzZzZzs";
static_assert(sizeof kExtendedALetters - 1 == 0x80);

// Decodes one UTF-8 character at `at`; gives false (advancing one byte) when the
// bytes there are not a well-formed character.
bool DecodeUtf8(std::string_view s, std::size_t& at, char32_t& c) {
    const auto b0 = static_cast<unsigned char>(s[at]);
    int extra = 0;
    if (b0 < 0x80) {
        c = b0;
        ++at;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        ++at;
        return false;
    }
    if (at + static_cast<std::size_t>(extra) >= s.size()) {
        ++at;
        return false;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
        if ((b & 0xC0) != 0x80) {
            ++at;
            return false;
        }
        c = (c << 6) | (b & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++at;
        return false;
    }
    at += static_cast<std::size_t>(extra) + 1;
    return true;
}

// The 1252 byte of `c`, or 0 when the code page lacks it.
unsigned char Cp1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == c)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

} // namespace

bool Utf8ToCp1252(std::string_view utf8, std::string* out) {
    out->clear();
    bool replaced = false;
    std::size_t at = 0;
    while (at < utf8.size()) {
        char32_t c = 0;
        if (!DecodeUtf8(utf8, at, c)) {
            out->push_back('?');
            replaced = true;
            continue;
        }
        if (const unsigned char b = Cp1252Byte(c); b != 0 || c == 0) {
            out->push_back(static_cast<char>(b));
            continue;
        }
        replaced = true;
        out->push_back(c >= 0x100 && c <= 0x17F ? kExtendedALetters[c - 0x100] : '?');
    }
    return replaced;
}

bool FitText(std::string* text, std::size_t capacity) {
    if (text->size() <= capacity)
        return false;
    std::size_t cut = text->rfind(" & ", capacity);
    if (cut == std::string::npos || cut == 0)
        cut = text->rfind(' ', capacity);
    if (cut == std::string::npos || cut == 0)
        cut = capacity;
    text->resize(cut);
    while (!text->empty() && (text->back() == ' ' || text->back() == ','))
        text->pop_back();
    return true;
}
