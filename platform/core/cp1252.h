#pragma once
// Code page 1252, the Windows character set: the encoding of the record's text
// areas, the database file, ORBIS.INI and WIN.INI values, and so of every text the
// program holds. One byte is one character. The five bytes the code page leaves
// undefined (81 8D 8F 90 9D) stand for the control characters of the same number
// (U+0081 ...), so that every byte 00..FF maps to one character and back.
//
// The window layer converts at its boundary with these tables; readers of the
// system's own files (UTF-8) convert with the text functions below.

#include <cstddef>
#include <string>
#include <string_view>

// The character a byte stands for.
char32_t Cp1252ToUnicode(unsigned char byte);

// The byte standing for `c`, or -1 when the code page has none.
int UnicodeToCp1252(char32_t c);

inline bool Cp1252Holds(char32_t c) {
    return UnicodeToCp1252(c) >= 0;
}

// "U+0141": how a message names a character that may have no byte of its own.
std::string UnicodeName(char32_t c);

// The UTF-8 character starting at `position` of `utf8`; `position` moves past it.
// A byte that starts no well-formed character (a stray continuation byte, a cut
// sequence, an overlong form, a surrogate, a value past U+10FFFF) gives U+FFFD and
// moves one byte on. Call only with `position` < size.
char32_t NextUtf8Character(std::string_view utf8, std::size_t& position);

// Appends `c` to `out` as UTF-8.
void AppendUtf8(char32_t c, std::string& out);

// Code page 1252 text as UTF-8.
std::string Cp1252ToUtf8(std::string_view text);

// UTF-8 text in code page 1252. A character the code page lacks, and each byte
// that starts no well-formed character, becomes `substitute`. Returns the number
// of substitutions (0: the text converted whole).
int Utf8ToCp1252(std::string_view utf8, std::string& out, char substitute = '?');
