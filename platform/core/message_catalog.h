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
//
// Loading checks the file's layout and header; each translation is checked and
// converted when it is first asked for, so that a program that shows a few texts
// pays for those. Look-ups may come from several threads at once.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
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
    std::size_t Size() const;

  private:
    struct Entry {
        std::string_view key;         // the English text, or its singular
        std::string_view english;     // its English forms, a 0 byte between them
        std::string_view translation; // its translated forms, a 0 byte between them
    };
    // What checking an entry found, kept once it has been checked.
    struct Checked {
        std::atomic<std::uint8_t> state{0}; // kUnchecked, kUnusable or kUsable
        std::uint16_t forms = 1;
        const char* cp1252 = nullptr; // nullptr where the code page lacks a character
    };
    static constexpr std::uint8_t kUnchecked = 0, kUnusable = 1, kUsable = 2;
    struct Lazy {
        std::mutex mutex; // held while an entry is checked
        std::unique_ptr<Checked[]> checked;
        std::deque<std::string> cp1252; // converted texts; a deque never moves them
    };

    const Checked& Check(std::size_t i) const;

    std::vector<char> bytes_;    // the file; keys and UTF-8 texts point into it
    std::vector<Entry> entries_; // by key, in the file's order among equal keys
    std::unique_ptr<Lazy> lazy_ = std::make_unique<Lazy>();
    PluralRule plural_;
};
