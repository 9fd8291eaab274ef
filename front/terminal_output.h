#pragma once
// Everything the terminal program prints goes out here, through one filter:
// whatever the text's source (the database, the gazetteer and its catalogs, the
// settings, the user's own arguments), no byte can retitle or reprogram the
// terminal.

#include <cstddef>
#include <string>
#include <string_view>

// `text` as it may reach a terminal: every control character (C0 but tab and line
// feed, DEL, C1; ESC among them) and every byte that is no part of a UTF-8
// character shown as '?'; cut to `maxChars` characters.
std::string TerminalText(std::string_view utf8, std::size_t maxChars = std::string_view::npos);

// Whether `text` is well-formed UTF-8, the character set the program reads its
// arguments in.
bool IsUtf8Text(std::string_view text);

// The user's text as a message quotes it: through the filter, and a text longer
// than `maxChars` characters cut with "...".
std::string QuotedText(std::string_view utf8, std::size_t maxChars);

// Writes `text` to standard output through the filter and closes it, so that
// every byte is either out or the loss is known; false (errno kept) when any
// was lost.
bool WriteAnswer(const std::string& text);

// Writes `text` (whole lines) to standard error through the filter.
void WriteProblems(const std::string& text);
// One line "horalux: <why>" on standard error, through the filter.
void WriteProblem(const std::string& why);
