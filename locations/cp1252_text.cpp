/*
 * Turns UTF-8 into code page 1252 and cuts text to a byte limit; conversion leaves one byte per
 * character, so FitText on its result cannot split one.
 */
#include "locations/cp1252_text.h"

#include "platform/core/cp1252.h"

namespace {

// The plain letter of each character U+0100..U+017F (Latin Extended-A).
constexpr char kExtendedALetters[] = "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkk"
                                     "LlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUu"
                                     "WwYyYZzZzZzs";
static_assert(sizeof kExtendedALetters - 1 == 0x80);

} // namespace

bool TransliterateToCp1252(std::string_view utf8, std::string* out) {
    out->clear();
    bool replaced = false;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const char32_t c = NextUtf8Character(utf8, at);
        // U+FFFD is kept out of this branch whatever the lookup gives, so it ends as '?' and
        // counts as replaced.
        if (const int byte = UnicodeToCp1252(c); byte >= 0 && c != 0xFFFD) {
            out->push_back(static_cast<char>(byte));
            continue;
        }
        replaced = true;
        // U+0141 gives index 0x41 = 65, an 'L'.
        out->push_back(c >= 0x100 && c <= 0x17F ? kExtendedALetters[c - 0x100] : '?');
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
