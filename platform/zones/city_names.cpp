#include "platform/zones/city_names.h"

#include <cstring>

#include "platform/core/cp1252.h"
#include "platform/core/search_fold.h"

namespace {

constexpr std::size_t kLongestKey = 255;

// Whether the folded character `c` only parts words: ASCII other than letters
// and digits, and the spaces, dashes, dots and quotes of other blocks. The
// apostrophe, to which its variants fold, is left out without parting.
bool Parts(char32_t c) {
    if (c < 0x80)
        return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    switch (c) {
    case 0x00A0: // no-break space
    case 0x00AD: // soft hyphen
    case 0x00B7: // middle dot
    case 0x2027: // hyphenation point
    case 0x202F: // narrow no-break space
    case 0x2212: // minus sign
    case 0x3000: // ideographic space
    case 0x30FB: // katakana middle dot
    case 0xFF0D: // fullwidth hyphen-minus
        return true;
    default:
        return (c >= 0x2000 && c <= 0x200F) || (c >= 0x2010 && c <= 0x201F);
    }
}

// The words of `utf8`, folded, with "st" as "saint" (all but a last word that
// the text does not end after, which `last` gets as it is); `ended` says
// whether the text ended in a mark after its last word.
struct Words {
    std::vector<std::string> words;
    bool ended = false;
};

Words WordsOf(std::string_view utf8) {
    Words out;
    std::string word;
    std::size_t position = 0;
    while (position < utf8.size()) {
        const char32_t c = SearchFoldCharacter(NextUtf8Character(utf8, position));
        if (c == '\'') {
            continue; // an apostrophe joins a word's parts
        } else if (Parts(c)) {
            if (!word.empty())
                out.words.push_back(std::move(word));
            word.clear();
            out.ended = true;
        } else {
            AppendUtf8(c, word);
            out.ended = false;
        }
    }
    if (!word.empty())
        out.words.push_back(std::move(word));
    return out;
}

// `c` as UTF-8 at `out`; its length.
std::size_t Encode(char32_t c, char* out) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

// Whether the three bytes at `at` are a well-formed character of U+0800 to
// U+1FFF or U+4000 to U+EFFF: letters of other scripts, which fold to
// themselves and part no words, and so are copied as they are.
bool IsPlainWide(std::string_view utf8, std::size_t at) {
    if (at + 3 > utf8.size())
        return false;
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const auto second = static_cast<unsigned char>(utf8[at + 1]);
    const auto third = static_cast<unsigned char>(utf8[at + 2]);
    if ((second & 0xC0) != 0x80 || (third & 0xC0) != 0x80)
        return false;
    if (lead == 0xE0)
        return second >= 0xA0; // not overlong
    if (lead == 0xED)
        return second < 0xA0; // not a surrogate
    return lead == 0xE1 || (lead >= 0xE4 && lead <= 0xEE);
}

std::string Saint(const std::string& word) {
    return word == "st" ? "saint" : word;
}

} // namespace

NameKey NameKeyOf(std::string_view utf8) {
    NameKeys keys;
    const std::uint32_t at = keys.Add(utf8);
    if (at == NameKeys::kNone)
        return {};
    const std::span<const std::uint8_t> starts = keys.Starts(at);
    return {std::string(keys.Text(at)), std::vector<std::uint8_t>(starts.begin(), starts.end())};
}

std::vector<std::string> TypedNameKeys(std::string_view utf8) {
    const Words typed = WordsOf(utf8);
    if (typed.words.empty())
        return {};
    std::string key;
    for (std::size_t i = 0; i + 1 < typed.words.size(); ++i)
        key += Saint(typed.words[i]);
    const std::string& last = typed.words.back();
    if (typed.ended || Saint(last) == last)
        return {key + Saint(last)};
    return {key + last, key + Saint(last)};
}

std::uint32_t NameKeys::Add(std::string_view utf8) {
    // Made in one buffer and appended at once: the index keys some 250,000
    // names at its first use. The layout: length, text, count, starts.
    char key[2 * kLongestKey + 2];
    char* const text = key + 1;
    std::uint8_t starts[kLongestKey];
    std::size_t count = 0, length = 0, word = kLongestKey + 1;
    bool full = false;
    const auto endWord = [&] {
        // "St" is "Saint", room permitting.
        if (length - word == 2 && text[word] == 's' && text[word + 1] == 't' &&
            length + 3 <= kLongestKey) {
            std::memcpy(text + word + 1, "aint", 4);
            length += 3;
        }
        word = kLongestKey + 1;
    };
    std::size_t position = 0;
    char folded[4];
    while (position < utf8.size()) {
        const auto byte = static_cast<unsigned char>(utf8[position]);
        std::size_t size = 1;
        if (byte < 0x80) {
            // Most names are ASCII: each letter or digit put in place at once.
            ++position;
            char c;
            if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) {
                c = static_cast<char>(byte);
            } else if (byte >= 'A' && byte <= 'Z') {
                c = static_cast<char>(byte + ('a' - 'A'));
            } else {
                if (byte != '\'')
                    endWord();
                continue;
            }
            if (full || length + 1 > kLongestKey) {
                full = true;
                continue;
            }
            if (word > kLongestKey) {
                word = length;
                starts[count++] = static_cast<std::uint8_t>(length);
            }
            text[length++] = c;
            continue;
        }
        if (IsPlainWide(utf8, position)) {
            utf8.copy(folded, 3, position);
            position += 3;
            size = 3;
        } else {
            const char32_t c = SearchFoldCharacter(NextUtf8Character(utf8, position));
            if (c == '\'')
                continue;
            if (Parts(c)) {
                endWord();
                continue;
            }
            size = Encode(c, folded);
        }
        if (full || length + size > kLongestKey) {
            full = true;
            continue;
        }
        if (word > kLongestKey) {
            word = length;
            starts[count++] = static_cast<std::uint8_t>(length);
        }
        std::memcpy(text + length, folded, size);
        length += size;
    }
    endWord();
    if (length == 0)
        return kNone;
    key[0] = static_cast<char>(length);
    text[length] = static_cast<char>(count);
    std::memcpy(text + length + 1, starts, count);
    const auto at = static_cast<std::uint32_t>(bytes_.size());
    bytes_.append(key, 1 + length + 1 + count);
    return at;
}

std::uint32_t NameKeys::AddPacked(std::string_view packed) {
    const auto at = static_cast<std::uint32_t>(bytes_.size());
    bytes_ += packed;
    return at;
}

NameMatch NameKeys::Match(std::uint32_t at, std::string_view typed) const {
    const std::string_view text = Text(at);
    for (std::uint8_t s : Starts(at))
        if (text.size() - s >= typed.size() && text.compare(s, typed.size(), typed) == 0)
            return s == 0 && text.size() == typed.size() ? NameMatch::Whole : NameMatch::Word;
    return NameMatch::None;
}
