#pragma once
// How the city index keeps a name and reads a typed one. A name's key is the
// name folded as typed searches fold (search_fold.h) without the marks people
// type or leave out as they please: spaces, hyphens, apostrophes and full stops
// ("Nukualofa" is "Nuku'alofa", "Ndjamena" "N'Djamena", "St Johns" "St. John's"),
// and with the word "St" as "Saint". The key remembers where each word began,
// since a name is found by the beginning of any of its words ("Janeiro"); an
// apostrophe joins the parts of a word ("John's"), the other marks part words.
//
// Keys are packed one after another in a NameKeys arena: a length byte, the
// folded text (UTF-8, at most 255 bytes), a count byte and the offsets of the
// word starts in the text (the first always 0).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct NameKey {
    std::string text;                 // "saintjohns"
    std::vector<std::uint8_t> starts; // where its words begin in `text`: {0, 5}
};

// The key of the name `utf8`; an empty text when the name holds no letter or
// digit. A text longer than a key holds is cut at a character.
NameKey NameKeyOf(std::string_view utf8);

// What a typed name (UTF-8, with no comma) is looked up by: its key's text, and
// where it ends in a word "St" that the next letter may yet make "Stockholm",
// that text with "St" as "Saint" too. Empty when it holds no letter or digit.
std::vector<std::string> TypedNameKeys(std::string_view utf8);

// Whether `key` begins with `typed` at one of its word starts, and whether
// `typed` is then the whole of it.
enum class NameMatch { None, Word, Whole };

class NameKeys {
  public:
    // Appends the key of `utf8`; its offset, or kNone when it is empty.
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;
    std::uint32_t Add(std::string_view utf8);
    // Appends keys packed by another arena, as they stand; the offset they start at.
    std::uint32_t AddPacked(std::string_view packed);
    // Takes keys packed by another arena as its own (which holds none yet).
    void Adopt(std::string packed) { bytes_ = std::move(packed); }

    std::string_view Text(std::uint32_t at) const {
        const auto length = static_cast<unsigned char>(bytes_[at]);
        return std::string_view(bytes_).substr(at + 1, length);
    }
    std::span<const std::uint8_t> Starts(std::uint32_t at) const {
        const std::size_t count = at + 1 + static_cast<unsigned char>(bytes_[at]);
        const auto* first = reinterpret_cast<const std::uint8_t*>(bytes_.data() + count + 1);
        return {first, static_cast<unsigned char>(bytes_[count])};
    }
    NameMatch Match(std::uint32_t at, std::string_view typed) const;
    // Whether the keys at `a` and `b` have the same text.
    bool SameText(std::uint32_t a, std::uint32_t b) const { return Text(a) == Text(b); }

    const std::string& Packed() const { return bytes_; }
    // The key at `at` as it is packed.
    std::string_view Packed(std::uint32_t at) const {
        const std::size_t count = at + 1 + static_cast<unsigned char>(bytes_[at]);
        return std::string_view(bytes_).substr(at, count + 1 - at +
                                                       static_cast<unsigned char>(bytes_[count]));
    }
    std::size_t Size() const { return bytes_.size(); }
    void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    void Clear() { bytes_.clear(); }

  private:
    std::string bytes_;
};
