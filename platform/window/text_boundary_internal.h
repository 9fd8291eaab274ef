#pragma once
// Inside the window layer only (Qt): the program's texts and Qt's at the window
// boundary (text_boundary.cpp).

#include <QString>

#include <string>
#include <string_view>

namespace wl {

// The program's texts are code page 1252: each byte is one character, and back.
QString ToQ(std::string_view text);
QString ToQ(const std::string& text);
QString ToQ(const char* text);
// A character the code page cannot hold becomes "?".
std::string FromQ(const QString& text);
// The first character of `text` the code page cannot hold; 0 when none.
char32_t FirstUnstorable(const QString& text);

} // namespace wl
