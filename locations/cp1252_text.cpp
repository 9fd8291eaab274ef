#include "locations/cp1252_text.h"

#include "platform/core/cp1252.h"

namespace {

// The plain Latin letter of each character of the Latin extensions, ' ' for
// one without (a letter of no Latin base, a click, a tone mark): "ș" is s,
// "ế" is e (not ê: the name reads as its people write it without marks).
// clang-format off
// U+0100..U+024F
constexpr char kLatinExtendedLetters[] =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOoOo  RrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs"
    "bB    OCcDD    EEF G   IKkl  Nn Oo  Pp   S tTtTUuUVYyZzZ        "
    "             AaIiOoUuUuUuUuUueAaAa    GgKkOoOo  j   Gg  NnAa    "
    "AaAaEeEeIiIiOoOoRrRrUuUuSsTt  Hh    ZzAaEeOoOoOoOoYylntj  ACcLTs"
    "z  BU EeJj  RrYy";
static_assert(sizeof kLatinExtendedLetters - 1 == 0x150);
// U+1E00..U+1EFF
constexpr char kLatinAdditionalLetters[] =
    "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFfGgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"
    "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRrSsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"
    "WwWwWwWwWwXxXxYyZzZzZzhtwy    S AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"
    "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOoOoOoUuUuUuUuUuUuUuYyYyYyYy      ";
static_assert(sizeof kLatinAdditionalLetters - 1 == 0x100);
// clang-format on

// The plain letter of `c`, 0 when it has none.
char PlainLetter(char32_t c) {
    char letter = ' ';
    if (c >= 0x100 && c <= 0x24F)
        letter = kLatinExtendedLetters[c - 0x100];
    else if (c >= 0x1E00 && c <= 0x1EFF)
        letter = kLatinAdditionalLetters[c - 0x1E00];
    return letter == ' ' ? 0 : letter;
}

} // namespace

bool TransliterateToCp1252(std::string_view utf8, std::string* out) {
    out->clear();
    bool replaced = false;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const char32_t c = NextUtf8Character(utf8, at);
        if (const int byte = UnicodeToCp1252(c); byte >= 0 && c != 0xFFFD) {
            out->push_back(static_cast<char>(byte));
            continue;
        }
        replaced = true;
        // A combining mark, a character of no Latin letter or a byte that is
        // not UTF-8 is left out.
        if (const char letter = PlainLetter(c))
            out->push_back(letter);
    }
    return replaced;
}

bool FitText(std::string* text, std::size_t capacity) {
    if (text->size() <= capacity)
        return false;
    // A match may start at `capacity` itself, since the text before it then fits exactly.
    std::size_t cut = text->rfind(" & ", capacity);
    // A separator at 0 would leave nothing, so the next coarser cut is tried.
    if (cut == std::string::npos || cut == 0)
        cut = text->rfind(' ', capacity);
    if (cut == std::string::npos || cut == 0)
        cut = capacity;
    text->resize(cut);
    while (!text->empty() && (text->back() == ' ' || text->back() == ','))
        text->pop_back();
    return true;
}
