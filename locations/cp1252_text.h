#pragma once
// Texts from the system's zone data (UTF-8) in the database's character set,
// code page 1252, and fitted to a record's text areas.

#include <string>
#include <string_view>

// `utf8` in code page 1252. A character 1252 lacks becomes its plain Latin letter
// where it has one (Ł -> L, ș -> s, ế -> e), otherwise it is left out (a
// combining mark, a letter of another script), and so is a byte that is not
// UTF-8: never a '?'. Gives true when anything had to be replaced so.
bool TransliterateToCp1252(std::string_view utf8, std::string* out);

// `text` cut to at most `capacity` characters: before the last " & " where that
// is enough ("South Georgia & the South Sandwich Islands" -> "South Georgia"), else
// at the last blank that fits, else hard. Gives true when it had to be cut.
bool FitText(std::string* text, std::size_t capacity);
