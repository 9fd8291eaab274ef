/*
 * Parses the expression of a "Plural-Forms" value into a tree and computes the form for a count
 * from it. FromHeader splits the value into its fields and has PluralParser append nodes to the
 * rule's flat vector, where nodes name their operands by index and operands stand before the node
 * that uses them. FormFor then walks the tree from root_ through Evaluate. A failed parse is
 * marked by ok_, which is never set back, and FromHeader drops the half-filled rule.
 */
#include "platform/core/plural_rule.h"

#include <cctype>
#include <string>

#include "platform/core/text_trim.h"

// Recursive descent over the expression, one precedence level per function.
class PluralParser {
  public:
    PluralParser(std::string_view text, std::vector<PluralRule::Node>& nodes)
        : text_(text), nodes_(nodes) {}

    // The whole text as one expression; -1 when it is not one.
    std::int32_t Whole() {
        std::int32_t e = Conditional();
        Blanks();
        return ok_ && at_ == text_.size() ? e : -1;
    }

  private:
    // Deeper than any catalog's rule; keeps a crafted header from exhausting the stack.
    static constexpr int kMaxDepth = 64;

    void Blanks() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }
    bool Take(std::string_view token) {
        // Blanks are skipped even when the token is not there; Unary relies on that when it looks
        // for a digit after its failed Takes.
        Blanks();
        if (text_.substr(at_, token.size()) != token)
            return false;
        // "<" is not the start of "<=", nor "!" of "!=", nor "=" a lone "=".
        if (token.size() == 1 && at_ + 1 < text_.size() && text_[at_ + 1] == '=' &&
            (token == "<" || token == ">" || token == "!"))
            return false;
        at_ += token.size();
        return true;
    }
    std::int32_t Make(char op, std::int32_t a = -1, std::int32_t b = -1, std::int32_t c = -1,
                      unsigned long value = 0) {
        // A missing operand (-1) fails the parse, but a node is still added and its index
        // returned, so callers must go by ok_ and not by the index.
        if (a < 0 && op != 'n' && op != '#')
            ok_ = false;
        if ((b < 0 && op != 'n' && op != '#' && op != '!') || (op == '?' && c < 0))
            ok_ = false;
        nodes_.push_back({op, value, a, b, c});
        return static_cast<std::int32_t>(nodes_.size() - 1);
    }

    std::int32_t Conditional() {
        // Unary counts in the same depth_, so a pair of parentheses costs two: 31 pairs around n
        // reach 64 and pass, 32 do not.
        if (++depth_ > kMaxDepth) {
            ok_ = false;
            return -1;
        }
        std::int32_t condition = Binary(0);
        if (ok_ && Take("?")) {
            std::int32_t yes = Conditional();
            if (!Take(":"))
                ok_ = false;
            // The last branch is itself a conditional, so a ? b : c ? d : e groups as a ? b : (c ?
            // d : e).
            std::int32_t no = Conditional();
            condition = Make('?', condition, yes, no);
        }
        --depth_;
        return condition;
    }

    // Levels from the loosest: || && (== !=) (< <= > >=) (+ -) (* / %).
    std::int32_t Binary(int level) {
        struct Op {
            const char* token;
            char op;
        };
        // The letters are those Evaluate switches on; a new operator needs its place in both.
        static const std::vector<Op> kLevels[] = {
            {{"||", '|'}},
            {{"&&", '&'}},
            {{"==", '='}, {"!=", '~'}},
            {{"<=", 'l'}, {">=", 'g'}, {"<", '<'}, {">", '>'}},
            {{"+", '+'}, {"-", '-'}},
            {{"*", '*'}, {"/", '/'}, {"%", '%'}}};
        constexpr int kLevelCount = sizeof kLevels / sizeof kLevels[0];
        if (level == kLevelCount)
            return Unary();
        std::int32_t left = Binary(level + 1);
        while (ok_) {
            const Op* found = nullptr;
            for (const Op& op : kLevels[level])
                if (Take(op.token)) {
                    found = &op;
                    break;
                }
            if (!found)
                break;
            // The right operand comes from the next tighter level and the loop goes on with the
            // result as `left`, so n - 1 - 1 is (n - 1) - 1.
            left = Make(found->op, left, Binary(level + 1));
        }
        return left;
    }

    std::int32_t Unary() {
        if (++depth_ > kMaxDepth) {
            ok_ = false;
            return -1;
        }
        std::int32_t e = -1;
        if (Take("!")) {
            // The operand is a unary one, so !n == 1 reads as (!n) == 1.
            e = Make('!', Unary());
        } else if (Take("(")) {
            e = Conditional();
            if (!Take(")"))
                ok_ = false;
        } else if (Take("n")) {
            e = Make('n');
        } else if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            unsigned long value = 0;
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])))
                value = value * 10 + static_cast<unsigned long>(text_[at_++] - '0');
            e = Make('#', -1, -1, -1, value);
        } else {
            ok_ = false;
        }
        --depth_;
        return e;
    }

    std::string_view text_;
    std::vector<PluralRule::Node>& nodes_;
    std::size_t at_ = 0;
    int depth_ = 0;
    bool ok_ = true;
};

namespace {

// The value of `name=` in "nplurals=2; plural=n != 1;", up to the next ';'.
std::optional<std::string_view> Field(std::string_view header, std::string_view name) {
    for (std::size_t start = 0; start < header.size();) {
        std::size_t end = header.find(';', start);
        if (end == std::string_view::npos)
            end = header.size();
        std::string_view part = TrimLine(header.substr(start, end - start));
        // The first = ends the name; later ones belong to the value, so plural=n==1 gives n==1.
        std::size_t eq = part.find('=');
        if (eq != std::string_view::npos && TrimLine(part.substr(0, eq)) == name)
            return TrimLine(part.substr(eq + 1));
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace

PluralRule::PluralRule() {
    // The tree of n != 1: node 2 compares node 0 (n) with node 1 (the number 1). A count of 1
    // gives 0, any other gives 1.
    nodes_ = {{'n'}, {'#', 1}, {'~', 0, 0, 1}};
    root_ = 2;
}

std::optional<PluralRule> PluralRule::FromHeader(std::string_view value) {
    std::optional<std::string_view> count = Field(value, "nplurals");
    std::optional<std::string_view> expression = Field(value, "plural");
    // At most two digits are let through, so the number built below stays small until its range is
    // checked.
    if (!count || !expression || count->empty() || count->size() > 2)
        return std::nullopt;
    unsigned forms = 0;
    for (char c : *count) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        forms = forms * 10 + static_cast<unsigned>(c - '0');
    }
    if (forms < 1 || forms > 16)
        return std::nullopt;
    PluralRule rule;
    rule.nodes_.clear();
    rule.count_ = forms;
    rule.root_ = PluralParser(*expression, rule.nodes_).Whole();
    if (rule.root_ < 0)
        return std::nullopt;
    return rule;
}

unsigned long PluralRule::Evaluate(std::int32_t node, unsigned long n) const {
    const Node& e = nodes_[static_cast<std::size_t>(node)];
    // Operands are computed only when called for, so ?:, && and || leave alone the side they do
    // not need, as in C.
    auto a = [&] { return Evaluate(e.a, n); };
    auto b = [&] { return Evaluate(e.b, n); };
    switch (e.op) {
    case 'n':
        return n;
    case '#':
        return e.value;
    case '!':
        return !a();
    case '?':
        return a() ? b() : Evaluate(e.c, n);
    case '&':
        return a() && b();
    case '|':
        return a() || b();
    }
    // The remaining operators need both sides. Subtraction wraps, being unsigned: with n = 0, n -
    // 1 is the largest unsigned long, which as a result gives the last form.
    const unsigned long x = a(), y = b();
    switch (e.op) {
    case '+':
        return x + y;
    case '-':
        return x - y;
    case '*':
        return x * y;
    case '/':
        return y ? x / y : 0;
    case '%':
        return y ? x % y : 0;
    case '<':
        return x < y;
    case '>':
        return x > y;
    case 'l':
        return x <= y;
    case 'g':
        return x >= y;
    case '=':
        return x == y;
    case '~':
        return x != y;
    }
    return 0;
}

unsigned PluralRule::FormFor(unsigned long n) const {
    const unsigned long form = Evaluate(root_, n);
    // Compared before narrowing to unsigned, so a huge result is not cut down to a low index. With
    // 2 forms a result of 5 gives form 1; count_ is at least 1, so count_ - 1 cannot wrap.
    return form < count_ ? static_cast<unsigned>(form) : count_ - 1;
}
