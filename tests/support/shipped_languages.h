#pragma once
// The languages the program ships a catalog for (po/LINGUAS), and the mnemonic a
// text of theirs marks, for tests that look at every language's windows.

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> ShippedLanguages() {
    std::ifstream in(std::string(HORALUX_SOURCE_DIR) + "/po/LINGUAS");
    std::vector<std::string> languages;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        for (std::string w; words >> w;)
            languages.push_back(w);
    }
    return languages;
}

// The build tree's catalogs of those languages, for HORALUX_LOCALE_DIR.
inline std::string ShippedCatalogs() {
    return std::string(HORALUX_BINARY_DIR) + "/locale";
}

// The letter after the first single "&" ("&&" is a plain ampersand), upper-cased;
// 0 for none. Letters of code page 1252 beyond ASCII are compared as they stand.
inline unsigned char MnemonicOf(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i + 1]);
        return c == ' ' ? 0 : static_cast<unsigned char>(std::toupper(c));
    }
    return 0;
}
