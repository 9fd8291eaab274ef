#pragma once
// The program's texts in a language of the tests' own catalogs (tests/translations,
// compiled into the build tree) for the life of one object: HORALUX_LOCALE_DIR
// names them, the locale variables are set as given (the others unset), and the
// language is chosen again. Afterwards every variable is as it was and the
// language is chosen again from them.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/translation.h"

struct LocaleVariables {
    const char* language = nullptr;   // LANGUAGE
    const char* lcAll = nullptr;      // LC_ALL
    const char* lcMessages = nullptr; // LC_MESSAGES
    const char* lang = nullptr;       // LANG
};

class ScopedLanguage {
  public:
    explicit ScopedLanguage(const LocaleVariables& v,
                            const char* catalogs = HORALUX_TEST_TRANSLATIONS) {
        Set("HORALUX_LOCALE_DIR", catalogs);
        Set("LANGUAGE", v.language);
        Set("LC_ALL", v.lcAll);
        Set("LC_MESSAGES", v.lcMessages);
        Set("LANG", v.lang);
        ChooseTranslationLanguage();
    }
    // German through LC_MESSAGES alone, so that the time format (LC_TIME, from
    // LC_ALL or LANG) stays the C locale's.
    static LocaleVariables German() { return {nullptr, nullptr, "de_DE.UTF-8", nullptr}; }

    // The marked catalog (HORALUX_TEST_MARKED_TRANSLATIONS, language de) puts
    // this before every text, in code page 1252.
    static constexpr const char* kTextMarker = "\xBB";

    ~ScopedLanguage() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
        ChooseTranslationLanguage();
    }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

  private:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
