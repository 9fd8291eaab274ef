#pragma once
// The folding of typed searches: case, the accents of Latin letters and the
// apostrophe's variants all fold away, so that "sao paulo" begins "São Paulo" and
// "cote d'ivoire" begins "Côte d’Ivoire". ASCII folds as AsciiFold does, so texts
// in plain ASCII compare and sort as AsciiFold sorts them.
//
// One character folds to one character, and a code page 1252 byte to one byte:
// a folded text is as long as its text, which a list keeps beside it.

#include <string>
#include <string_view>

// The folded form of one character: lower case, without its accent ('Å' -> 'a',
// 'Ł' -> 'l', 'Ș' -> 's'), the apostrophes ’ ‘ ʼ ʻ ´ as '\''. Letters without a
// base letter ('æ', 'ß', 'þ') only lose their case; others are returned as they are.
char32_t SearchFoldCharacter(char32_t c);

// The same for a byte of code page 1252 (the result is a byte of it).
char SearchFoldByte(char c);

// `text` (code page 1252) folded byte by byte.
std::string SearchFolded(std::string_view text);
// The same into `out`, which has room for text.size() bytes: a list that stores
// thousands of texts folds each in one call.
void SearchFoldInto(std::string_view text, char* out);

// Whether `text` begins with `prefix`, both code page 1252, folded.
bool StartsWithFolded(std::string_view text, std::string_view prefix);

// UTF-8 text folded into `out` (replacing it), as UTF-8; a byte that starts no
// well-formed character becomes U+FFFD.
void SearchFoldUtf8(std::string_view utf8, std::string& out);
// The same appended to `out`.
void AppendSearchFoldedUtf8(std::string_view utf8, std::string& out);
