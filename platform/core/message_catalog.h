#pragma once
// One language's translations of the program's texts, read from a message catalog
// in the GNU .mo format that msgfmt writes (either byte order, revision 0 or 1).
//
// A catalog's texts are UTF-8 (its header says "charset=UTF-8"; ASCII is UTF-8
// too). Each translation is also kept in code page 1252, the program's own code,
// where that code holds it. A translation is left out, so that the English text
// shows instead, where it is not well-formed UTF-8, where a form of it reads other
// printf arguments than its English text does (format_directives.h), or, in code
// page 1252 alone, where the code page lacks one of its characters.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/plural_rule.h"
#include "platform/core/result.h"

enum class TextCode { Cp1252, Utf8 };

class MessageCatalog {
  public:
    MessageCatalog() = default;
    // Its keys and texts point into its own storage: moved, never copied.
    MessageCatalog(MessageCatalog&&) = default;
    MessageCatalog& operator=(MessageCatalog&&) = default;
    MessageCatalog(const MessageCatalog&) = delete;
    MessageCatalog& operator=(const MessageCatalog&) = delete;

    // The catalog in `bytes` (the contents of a .mo file); `name` names it in a
    // failure ("... is not a message catalog", "... is cut short").
    static ResultOf<MessageCatalog> FromBytes(std::string_view bytes, const std::string& name);
    // The catalog in the file at `path` (a regular file of at most 16 MB).
    static ResultOf<MessageCatalog> Load(const std::string& path);

    // The key of a text: the English text, after its context and a 0x04 byte where
    // it has one, as msgfmt keys it.
    static std::string Key(const char* context, const char* english);

    // The translation of the text with key `key` in `code`, or nullptr where the
    // catalog has none to give. For a text with plural forms `n` chooses the form
    // by the catalog's rule; for others it is ignored. The text lives as long as
    // the catalog (moving the catalog keeps it where it is).
    const char* Find(std::string_view key, unsigned long n, TextCode code) const;

    const PluralRule& Plural() const { return plural_; }
    // The translations it holds (those left out not counted).
    std::size_t Size() const { return entries_.size(); }

  private:
    struct Entry {
        std::uint32_t utf8 = 0;   // offset in bytes_ of the forms, each ending in 0
        std::uint32_t cp1252 = 0; // offset in cp1252_, or kNone
        std::uint16_t forms = 1;
    };
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    std::vector<char> bytes_;  // the file; keys and UTF-8 texts point into it
    std::vector<char> cp1252_; // the translations in code page 1252, each form ending in 0
    std::unordered_map<std::string_view, Entry> entries_;
    PluralRule plural_;
};
