/*
 * Turns the user's language settings into an ordered list of catalog names and picks the first one
 * that loads. CurrentLanguageSources takes a snapshot of the settings, WantedCatalogNames works on
 * that snapshot alone, and ChooseCatalog walks the resulting list through the caller's loader. No
 * state is kept between calls, so a changed setting counts only once the sources are read again.
 */
#include "platform/core/language_choice.h"

#include <cstdlib>

#include "platform/core/ascii_case.h"
#include "platform/core/profile.h"
#include "platform/core/text_trim.h"

namespace {

// The codes WIN.INI's sLanguage holds and the locale names they stand for.
struct WinIniLanguage {
    const char* code;
    const char* name;
};
constexpr WinIniLanguage kWinIniLanguages[] = {
    {"enu", "en_US"}, {"eng", "en_GB"}, {"ena", "en_AU"}, {"enc", "en_CA"}, {"enz", "en_NZ"},
    {"eni", "en_IE"}, {"deu", "de"},    {"des", "de_CH"}, {"dea", "de_AT"}, {"fra", "fr"},
    {"frb", "fr_BE"}, {"frc", "fr_CA"}, {"frs", "fr_CH"}, {"esp", "es"},    {"esn", "es"},
    {"esm", "es_MX"}, {"ita", "it"},    {"its", "it_CH"}, {"nld", "nl"},    {"nlb", "nl_BE"},
    {"ptg", "pt"},    {"ptb", "pt_BR"}, {"sve", "sv"},    {"dan", "da"},    {"nor", "nb"},
    {"non", "nn"},    {"fin", "fi"},    {"isl", "is"},    {"csy", "cs"},    {"hun", "hu"},
    {"plk", "pl"},    {"rus", "ru"},    {"ell", "el"},    {"trk", "tr"},    {"sky", "sk"},
};

// An unset variable and an empty one both come back as "", so the later choice treats them alike.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool IsCLocale(std::string_view name) {
    return name == "C" || name == "POSIX" || name.starts_with("C.");
}

bool IsEnglish(std::string_view name) {
    return name == "en" || name.starts_with("en_") || name.starts_with("en@") ||
           name.starts_with("en.");
}

// ll_CC.codeset@modifier -> ll_CC@modifier, ll_CC, ll@modifier, ll.
void AddVariants(std::string_view name, std::vector<std::string>& names) {
    const std::size_t at = name.find('@');
    const std::string_view modifier = at == std::string_view::npos ? "" : name.substr(at);
    std::string_view base = name.substr(0, at);
    base = base.substr(0, base.find('.'));
    const std::string_view language = base.substr(0, base.find('_'));
    if (language.empty())
        return;
    // A name already listed keeps its earlier, more wanted place: "fr_CA:fr" gives fr_CA, fr and
    // no second fr.
    auto add = [&](std::string n) {
        for (const std::string& have : names)
            if (have == n)
                return;
        names.push_back(std::move(n));
    };
    if (!modifier.empty())
        add(std::string(base) + std::string(modifier));
    add(std::string(base));
    if (!modifier.empty() && base != language)
        add(std::string(language) + std::string(modifier));
    add(std::string(language));
    if (language == "no")
        add("nb");
}

// Adds the names of one asked-for language; false once English ends the list.
bool AddLanguage(std::string_view name, std::vector<std::string>& names) {
    name = TrimLine(name);
    if (name.empty())
        return true;
    // A C or POSIX entry inside LANGUAGE counts as English and so ends the list there.
    if (IsCLocale(name))
        name = "en";
    AddVariants(name, names);
    return !IsEnglish(name);
}

} // namespace

LanguageSources CurrentLanguageSources() {
    LanguageSources s;
    char value[64] = {};
    GetProfileString("intl", "sLanguage", "", value, sizeof value);
    s.sLanguage = value;
    s.language = Environment("LANGUAGE");
    s.lcAll = Environment("LC_ALL");
    s.lcMessages = Environment("LC_MESSAGES");
    s.lang = Environment("LANG");
    return s;
}

std::string LanguageFromWinIni(std::string_view value) {
    for (const WinIniLanguage& l : kWinIniLanguages)
        if (EqualIgnoringCase(value, l.code))
            return l.name;
    return std::string(value);
}

std::vector<std::string> WantedCatalogNames(const LanguageSources& s) {
    std::vector<std::string> names;
    if (!TrimLine(s.sLanguage).empty()) {
        // One language is all there is here, so the result that would end a list is not needed.
        AddLanguage(LanguageFromWinIni(TrimLine(s.sLanguage)), names);
        return names;
    }
    const std::string& locale = !s.lcAll.empty()        ? s.lcAll
                                : !s.lcMessages.empty() ? s.lcMessages
                                                        : s.lang;
    if (locale.empty() || IsCLocale(locale))
        return names;
    // With "fr:de" the pieces start at 0 and 3, and start then becomes 6, past the size of 5. An
    // empty piece, as from an empty LANGUAGE, adds nothing and the walk goes on.
    for (std::size_t start = 0; start <= s.language.size();) {
        std::size_t end = s.language.find(':', start);
        if (end == std::string::npos)
            end = s.language.size();
        // English ends the search before the locale is added: "fr:en:de" gives fr, en.
        if (!AddLanguage(std::string_view(s.language).substr(start, end - start), names))
            return names;
        start = end + 1;
    }
    AddLanguage(locale, names);
    return names;
}

std::string ChooseCatalog(const std::vector<std::string>& names,
                          const std::function<bool(const std::string&)>& load) {
    for (const std::string& name : names) {
        // The loader is asked even for "en", so a catalog of that name is used if it loads; only
        // after it fails does "en" stop the walk.
        if (load(name))
            return name;
        if (name == "en")
            return "";
    }
    return "";
}
