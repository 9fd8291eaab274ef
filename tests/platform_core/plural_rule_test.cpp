// The plural rules of catalogs' headers: the forms chosen for counts, in the rules
// of real languages, and headers that do not read as a rule.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/plural_rule.h"

namespace {

// Feeds plural rules, written as in a catalog's Plural-Forms header, to PluralRule::FromHeader and
// checks the form chosen for lists of counts. FromHeader gives an empty optional for a header it
// refuses, so the tests assert that a rule is there before they use it. This helper calls FormFor
// for the counts in order, which lets one comparison cover a whole row of expected forms.
std::vector<unsigned> Forms(const PluralRule& rule, const std::vector<unsigned long>& counts) {
    std::vector<unsigned> forms;
    for (unsigned long n : counts)
        forms.push_back(rule.FormFor(n));
    return forms;
}

TEST(PluralRuleTest, ChoosesTheFormsOfRealLanguages) {
    const std::vector<unsigned long> counts = {0, 1, 2, 5, 11, 12, 21, 22, 25, 101, 111, 1000001};
    struct Case {
        const char* language;
        const char* header;
        std::vector<unsigned> forms;
    };
    // Column i of a row belongs to counts[i]. In the Polish rule 22 ends in 2 and 22 % 100 is at
    // least 20, which gives form 1, while 12 is neither below 10 nor at least 20 and gives form 2.
    // In the Russian rule 21 gives form 0, but 111 does not, since 111 % 100 is 11.
    const Case cases[] = {
        {"English", "nplurals=2; plural=(n != 1);", {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"French", "nplurals=2; plural=(n > 1);", {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"Japanese", "nplurals=1; plural=0;", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Polish",
         "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         {2, 0, 1, 2, 2, 2, 2, 1, 2, 2, 2, 2}},
        {"Russian",
         "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
         "n%100>=20) ? 1 : 2);",
         {2, 0, 1, 2, 2, 2, 0, 1, 2, 0, 2, 0}},
        {"Irish",
         "nplurals=5; plural=n==1 ? 0 : n==2 ? 1 : (n>2 && n<7) ? 2 :(n>6 && n<11) ? 3 : 4;",
         {4, 0, 1, 2, 4, 4, 4, 4, 4, 4, 4, 4}},
        {"Slovenian",
         "nplurals=4; plural=(n%100==1 ? 0 : n%100==2 ? 1 : n%100==3 || n%100==4 ? 2 : 3);",
         {3, 0, 1, 3, 3, 3, 3, 3, 3, 0, 3, 0}},
        {"Icelandic",
         "nplurals=2; plural=(n%10!=1 || n%100==11);",
         {1, 0, 1, 1, 1, 1, 0, 1, 1, 0, 1, 0}},
        {"no space, trailing semicolon missing",
         "nplurals=2;plural=!(n==1)",
         {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        std::optional<PluralRule> rule = PluralRule::FromHeader(c.header);
        ASSERT_TRUE(rule) << c.language;
        EXPECT_EQ(Forms(*rule, counts), c.forms) << c.language;
    }
}

TEST(PluralRuleTest, TheDefaultIsEnglish) {
    PluralRule rule;
    EXPECT_EQ(rule.FormCount(), 2u);
    EXPECT_EQ(Forms(rule, {0, 1, 2}), (std::vector<unsigned>{1, 0, 1}));
}

TEST(PluralRuleTest, KeepsTheFormWithinTheCountAndSurvivesDivisionByZero) {
    // A rule that gives more than its count of forms gives the last one.
    std::optional<PluralRule> rule = PluralRule::FromHeader("nplurals=2; plural=n;");
    ASSERT_TRUE(rule);
    // With two forms the highest index is 1, so the counts 2 and 7 are held to 1. Callers can
    // index their forms with the result.
    EXPECT_EQ(Forms(*rule, {0, 1, 2, 7}), (std::vector<unsigned>{0, 1, 1, 1}));
    rule = PluralRule::FromHeader("nplurals=3; plural=(n/0 + n%0 + 2*(n-1)) ;");
    ASSERT_TRUE(rule);
    // Division and remainder by zero count as 0, which leaves 2*(n-1). A count of 1 gives 0 and 2
    // gives 2; for 0 the huge wrapped value is held to the last form, 2.
    EXPECT_EQ(Forms(*rule, {0, 1, 2}), (std::vector<unsigned>{2, 0, 2})); // 0 - 1 wraps
}

TEST(PluralRuleTest, RefusesWhatDoesNotReadAsARule) {
    // The 200 brackets are balanced, so only their depth can be the ground for refusal.
    std::string deep = "nplurals=2; plural=";
    for (int i = 0; i < 200; ++i)
        deep += "(";
    deep += "n";
    for (int i = 0; i < 200; ++i)
        deep += ")";
    // The last entry points into deep, which must stay alive and unchanged until the loop is done.
    const char* headers[] = {
        "",
        "plural=(n != 1);",
        "nplurals=2;",
        "nplurals=0; plural=0;",
        "nplurals=17; plural=0;",
        "nplurals=x; plural=0;",
        "nplurals=2; plural=(n != 1;",
        "nplurals=2; plural=n !== 1;",
        "nplurals=2; plural=n ? 1;",
        "nplurals=2; plural=m != 1;",
        "nplurals=2; plural=n != 1 )",
        "nplurals=2; plural=;",
        "nplurals=2; plural=n = 1;",
        deep.c_str(),
    };
    for (const char* h : headers)
        EXPECT_FALSE(PluralRule::FromHeader(h)) << h;
}

} // namespace
