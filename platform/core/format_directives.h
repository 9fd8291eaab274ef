#pragma once
// The printf conversions of a text: what a translation of a format must keep so
// that the arguments the program passes still fit it.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One argument a format reads: its number (1 for the first) and what it must be,
// as a length modifier and a conversion class: "i" (int), "li", "f" (double), "Lf",
// "s", "ls", "p". A '*' width or precision reads an "i".
struct FormatArgument {
    unsigned number;
    std::string kind;
    bool operator==(const FormatArgument&) const = default;
};

// The arguments `text` reads, by number, or nothing when it is no safe format: a
// conversion that is cut short or unknown, %n (which writes through its argument),
// numbered conversions mixed with plain ones, or one number read as two kinds.
std::optional<std::vector<FormatArgument>> FormatArguments(std::string_view text);

// Whether `translation` may stand where `english` is used as a format: it reads
// the first k of the English text's arguments for some k (none at all, all of
// them, or a leading part: leaving out the rest is safe, a gap is not), each as
// the same kind. A text that reads no argument accepts any translation that reads
// none either.
bool TakesSameArguments(std::string_view english, std::string_view translation);

// `pattern` with its conversions %s, %d, %i and %u (and their numbered forms %1$s
// ...) filled in from `texts` in order, %% as "%": for texts whose numbers the
// caller has already written. A conversion past the end of `texts`, and anything
// else after a '%', is copied as it stands.
std::string FillIn(std::string_view pattern, const std::vector<std::string_view>& texts);
// The same for texts given in place ({name, time}), without a vector to hold them.
std::string FillIn(std::string_view pattern, std::initializer_list<std::string_view> texts);

// A pattern read once for FillIn, to be filled in many times: for a sentence
// filled in on every refresh. Fill gives what FillIn gives, sized once.
class FillInPlan {
  public:
    FillInPlan() = default;
    explicit FillInPlan(std::string_view pattern);
    std::string Fill(const std::string_view* texts, std::size_t count) const;
    std::string Fill(std::initializer_list<std::string_view> texts) const {
        return Fill(texts.begin(), texts.size());
    }

  private:
    // A stretch of text_: a literal, or a conversion as it stands in the pattern,
    // which takes the text at `argument` where there is one.
    struct Piece {
        std::size_t at, length;
        int argument; // -1 for a literal
    };
    std::string text_;
    std::vector<Piece> pieces_;
};
