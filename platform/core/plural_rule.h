#pragma once
// The plural rule of a message catalog: which of a translation's plural forms
// goes with a count, as the catalog's header says it ("Plural-Forms: nplurals=3;
// plural=(n%10==1 && n%100!=11 ? 0 : n != 0 ? 1 : 2);"). The expression is the
// C subset GNU gettext reads: the count n, decimal numbers, ! * / % + - < <= > >=
// == != && || ?: and parentheses, in unsigned arithmetic.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class PluralRule {
  public:
    // English and the other languages of two forms: the first for 1, the second
    // for every other count.
    PluralRule();

    // The rule of a "Plural-Forms" value; nothing when it does not read as one
    // (no nplurals or plural, a count of forms outside 1..16, an expression that
    // does not parse or nests deeper than a catalog ever needs).
    static std::optional<PluralRule> FromHeader(std::string_view value);

    // The form for `n`, below FormCount(): an expression giving a higher index
    // gives the last form, and a division by zero counts as 0.
    unsigned FormFor(unsigned long n) const;
    unsigned FormCount() const { return count_; }

  private:
    struct Node {
        char op; // 'n', '#' (number), '?' (a ? b : c), '!', or the binary
                 // operator: + - * / % < > l (<=) g (>=) = (==) ~ (!=) & (&&) | (||)
        unsigned long value = 0;
        std::int32_t a = -1, b = -1, c = -1; // operands, by index in nodes_
    };
    friend class PluralParser;
    unsigned long Evaluate(std::int32_t node, unsigned long n) const;

    unsigned count_ = 2;
    std::vector<Node> nodes_;
    std::int32_t root_ = -1;
};
