/*
 * Folds text so that searches ignore case, Latin accents and apostrophe variants.
 * SearchFoldCharacter holds the rules, on code points. The UTF-8 functions decode, fold and encode
 * again, while the code page 1252 functions look bytes up in a 256-entry table built from those
 * same rules on first use, so both encodings fold alike. Both sides of a comparison must be
 * folded, since a folded text no longer matches a raw one.
 */
#include "platform/core/search_fold.h"

#include <array>

#include "platform/core/cp1252.h"

namespace {

// Base letters of U+00C0..U+00FF; '*' where the letter only loses its case.
constexpr std::string_view kLatin1 =
    "aaaaaa*ceeeeiiii*nooooo*ouuuuy**aaaaaa*ceeeeiiii*nooooo*ouuuuy*y";
// Base letters of U+0100..U+017F (Latin Extended-A), in code point order.
constexpr std::string_view kLatinA = "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiiiiijjkkk"
                                     "lllllllllln"
                                     "nnnnnnnnoooooo**rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs";

// In these ranges a small letter lies a fixed distance above its capital: 0x20, or 0x50 for
// U+0400..U+040F, so U+0401 gives U+0451. The gaps are the multiplication sign (U+00D7) and an
// unassigned code point (U+03A2), which must stay as they are.
char32_t Lower(char32_t c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 'a';
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c == 0x152) // the one letter of Latin Extended-A without a base letter
        return 0x153;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 0x20; // Greek
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20; // Cyrillic
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    return c;
}

} // namespace

char32_t SearchFoldCharacter(char32_t c) {
    if (c < 0x80)
        return Lower(c);
    switch (c) {
    case 0x2019: // right single quotation mark
    case 0x2018: // left single quotation mark
    case 0x02BC: // modifier letter apostrophe
    case 0x02BB: // modifier letter turned comma (okina)
    case 0x00B4: // acute accent
    case 0x2032: // prime
        return '\'';
    case 0x0218: // Romanian S and T with comma below
    case 0x0219:
        return 's';
    case 0x021A:
    case 0x021B:
        return 't';
    default:
        break;
    }
    if (c >= 0xC0 && c <= 0xFF) {
        // 'É' (U+00C9) reads entry 9, 'e'; 'Ð' (U+00D0) reads entry 16, '*', and goes to Lower,
        // giving U+00F0.
        const char base = kLatin1[c - 0xC0];
        return base == '*' ? Lower(c) : static_cast<char32_t>(base);
    }
    if (c >= 0x100 && c <= 0x17F) {
        const char base = kLatinA[c - 0x100];
        return base == '*' ? Lower(c) : static_cast<char32_t>(base);
    }
    return Lower(c);
}

namespace {

const std::array<char, 256>& FoldTable() {
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (int b = 0; b < 256; ++b) {
            const int folded = UnicodeToCp1252(
                SearchFoldCharacter(Cp1252ToUnicode(static_cast<unsigned char>(b))));
            // A negative result means the folded character has no byte in the code page; the byte
            // then folds to itself.
            t[static_cast<std::size_t>(b)] = static_cast<char>(folded >= 0 ? folded : b);
        }
        return t;
    }();
    return table;
}

} // namespace

char SearchFoldByte(char c) {
    return FoldTable()[static_cast<unsigned char>(c)];
}

// Adds no NUL. A byte is read before its place is written, so `out` may be the start of `text`
// itself.
void SearchFoldInto(std::string_view text, char* out) {
    const std::array<char, 256>& table = FoldTable();
    for (char c : text)
        *out++ = table[static_cast<unsigned char>(c)];
}

std::string SearchFolded(std::string_view text) {
    std::string out(text.size(), '\0');
    SearchFoldInto(text, out.data());
    return out;
}

bool StartsWithFolded(std::string_view text, std::string_view prefix) {
    // Byte-for-byte folding keeps lengths equal, so the raw sizes can be compared. An empty prefix
    // matches any text.
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (SearchFoldByte(text[i]) != SearchFoldByte(prefix[i]))
            return false;
    return true;
}

void SearchFoldUtf8(std::string_view utf8, std::string& out) {
    out.clear();
    AppendSearchFoldedUtf8(utf8, out);
}

// `utf8` must not view `out`, whose storage may move as it grows.
void AppendSearchFoldedUtf8(std::string_view utf8, std::string& out) {
    std::size_t position = 0;
    while (position < utf8.size()) {
        const unsigned char byte = static_cast<unsigned char>(utf8[position]);
        if (byte < 0x80) { // most names are plain ASCII
            // Lowering ASCII gives ASCII, so the byte needs no encoding.
            out.push_back(static_cast<char>(Lower(byte)));
            ++position;
            continue;
        }
        AppendUtf8(SearchFoldCharacter(NextUtf8Character(utf8, position)), out);
    }
}
