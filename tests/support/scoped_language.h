#pragma once
// The language of the locale's messages for the life of the object: LANGUAGE
// set (or unset for nullptr), with LC_MESSAGES at C.UTF-8, where the C library
// honours LANGUAGE whatever locale the run was started in. The C library keeps
// the translations it has found until the locale changes, and a change to the
// locale already set is none: each change goes through "C". (The language of
// the program's own texts is language_env.h's.)

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

class ScopedMessagesLanguage {
  public:
    explicit ScopedMessagesLanguage(const char* language) {
        if (const char* old = std::getenv("LANGUAGE"))
            language_ = old;
        messages_ = std::setlocale(LC_MESSAGES, nullptr);
        if (language)
            setenv("LANGUAGE", language, 1);
        else
            unsetenv("LANGUAGE");
        std::setlocale(LC_MESSAGES, "C");
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    ~ScopedMessagesLanguage() {
        if (language_)
            setenv("LANGUAGE", language_->c_str(), 1);
        else
            unsetenv("LANGUAGE");
        std::setlocale(LC_MESSAGES, "C");
        std::setlocale(LC_MESSAGES, messages_.c_str());
    }
    ScopedMessagesLanguage(const ScopedMessagesLanguage&) = delete;
    ScopedMessagesLanguage& operator=(const ScopedMessagesLanguage&) = delete;

  private:
    std::optional<std::string> language_;
    std::string messages_;
};
