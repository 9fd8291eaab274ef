/*
 * Converts between code page 1252 and UTF-8 one character at a time, with the Unicode number as
 * the step between. One table serves both directions: indexed by byte one way, searched the other.
 * Malformed UTF-8 is not an error that stops a conversion; it decodes to U+FFFD, which has no byte
 * and so ends as a counted substitute.
 */
#include "platform/core/cp1252.h"

#include <array>

namespace {

// Bytes 80..9F; the rest of the code page is Latin-1, byte for character. The
// undefined bytes keep their own number.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

constexpr char32_t kReplacement = 0xFFFD;

} // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
    return (byte >= 0x80 && byte <= 0x9F) ? kHigh[byte - 0x80] : byte;
}

// 80..9F is left to the table, where the undefined bytes stand under their own number: U+0081
// gives 81, U+20AC gives 80, but U+0080 is not there and gives -1.
int UnicodeToCp1252(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

std::string UnicodeName(char32_t c) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string digits;
    // Digits go in from the lowest up, and zeros are added until there are four: 141 hex becomes
    // "0141", and 0 becomes "0000".
    for (unsigned long v = c; v != 0 || digits.size() < 4; v >>= 4)
        digits.insert(digits.begin(), kHex[v & 0xF]);
    return "U+" + digits;
}

char32_t NextUtf8Character(std::string_view utf8, std::size_t& position) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(position);
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    int length = 0;
    char32_t c = 0;
    char32_t least = 0; // the smallest value of that length: anything below is overlong
    // C0 and C1 could only begin overlong forms, and F5 upward only values past U+10FFFF, so they
    // fall to the last branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        least = 0x10000;
    } else {
        ++position;
        return kReplacement;
    }
    if (position + static_cast<std::size_t>(length) > utf8.size()) {
        ++position;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(position + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is given up, so the byte that broke the sequence is read again:
            // E2 41 gives U+FFFD and then "A".
            ++position;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 2 to 82 to 20AC hex, the euro
        // sign.
        c = (c << 6) | (next & 0x3F);
    }
    // Well-formed bytes can still spell a forbidden value: E0 80 80 is below 800 hex, ED A0 80 is
    // a surrogate, F4 90 80 80 is 110000 hex.
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++position;
        return kReplacement;
    }
    position += static_cast<std::size_t>(length);
    return c;
}

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Cp1252ToUtf8(std::string_view text) {
    std::string out;
    // A first guess only: a byte from 80 up grows to two or three bytes of UTF-8.
    out.reserve(text.size());
    for (char b : text)
        AppendUtf8(Cp1252ToUnicode(static_cast<unsigned char>(b)), out);
    return out;
}

int Utf8ToCp1252(std::string_view utf8, std::string& out, char substitute) {
    // The output is emptied before the input is read, so `utf8` must not be a view of `out`.
    out.clear();
    out.reserve(utf8.size());
    int substituted = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const int b = UnicodeToCp1252(NextUtf8Character(utf8, i)); // U+FFFD has no byte
        if (b < 0) {
            out.push_back(substitute);
            ++substituted;
        } else {
            out.push_back(static_cast<char>(b));
        }
    }
    return substituted;
}
