#pragma once
// Which language the program's texts are shown in. A language named in WIN.INI
// ([intl] sLanguage) wins, as the section's other keys win over the locale: the
// classic three-letter codes ("deu", "fra", "ptb", ...) or a locale name ("de",
// "pt_BR"). Without one the environment decides as GNU gettext reads it: the
// list in LANGUAGE ("fr:de"), then the locale of messages (LC_ALL, else
// LC_MESSAGES, else LANG). LANGUAGE counts only where that locale is not C or
// POSIX (C.UTF-8 included), so that LC_ALL=C gives the English texts that
// scripts expect. English is the program's own: where it is asked for, or where
// no catalog matches, the texts stay English.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the choice is made from, as read now.
struct LanguageSources {
    std::string sLanguage;  // WIN.INI [intl] sLanguage
    std::string language;   // $LANGUAGE
    std::string lcAll;      // $LC_ALL
    std::string lcMessages; // $LC_MESSAGES
    std::string lang;       // $LANG
};

// The sources from WIN.INI and the environment.
LanguageSources CurrentLanguageSources();

// The locale name a classic WIN.INI language code stands for ("deu" -> "de",
// "ptb" -> "pt_BR", "nor" -> "nb"; ASCII case ignored), or `value` itself where it
// is none.
std::string LanguageFromWinIni(std::string_view value);

// The catalog names to try, most wanted first: each asked-for language with its
// territory and modifier, then without them ("de_CH@euro" -> de_CH@euro, de_CH,
// de@euro, de; "no" also as "nb", the Norwegian written in catalogs). The list
// ends at the first English name ("en" or "en_..."), whose own catalogs (an en_GB
// one) are tried but which otherwise means the program's English. Empty: English.
std::vector<std::string> WantedCatalogNames(const LanguageSources& sources);

// The first of `names` for which `load` succeeds (it loads that catalog), or ""
// for English: where the names run out, or on reaching plain "en".
std::string ChooseCatalog(const std::vector<std::string>& names,
                          const std::function<bool(const std::string&)>& load);
