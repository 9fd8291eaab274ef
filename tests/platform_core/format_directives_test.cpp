// The printf arguments a text reads, whether a translation reads the same, and
// the filling in of texts the program has already written.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/format_directives.h"

namespace {

using Args = std::vector<FormatArgument>;

TEST(FormatDirectivesTest, ReadsTheArgumentsOfAFormat) {
    struct Case {
        const char* text;
        std::optional<Args> arguments;
    };
    const Case cases[] = {
        {"no conversion, 100%% sure", Args{}},
        {"The time in %s is %s", Args{{1, "s"}, {2, "s"}}},
        {"%d of %ld, %5.2f%%", Args{{1, "i"}, {2, "li"}, {3, "f"}}},
        {"%-08x %hhu %c %p %Lg %ls",
         Args{{1, "i"}, {2, "i"}, {3, "i"}, {4, "p"}, {5, "Lf"}, {6, "ls"}}},
        {"%*d|%.*s", Args{{1, "i"}, {2, "i"}, {3, "i"}, {4, "s"}}},
        {"%2$s before %1$s, %1$s again", Args{{1, "s"}, {2, "s"}}},
        {"%1$*2$d", Args{{1, "i"}, {2, "i"}}},
        {"cut short %", std::nullopt},
        {"cut short %l", std::nullopt},
        {"writes through its argument %n", std::nullopt},
        {"unknown %y", std::nullopt},
        {"mixed %1$s and %s", std::nullopt},
        {"one number as two kinds %1$s %1$d", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatArguments(c.text), c.arguments) << c.text;
}

TEST(FormatDirectivesTest, TellsWhetherATranslationTakesTheSameArguments) {
    struct Case {
        const char* english;
        const char* translation;
        bool same;
    };
    const Case cases[] = {
        {"The time in %s is %s", "Die Uhrzeit in %s ist %s", true},
        {"The time in %s is %s", "%2$s: l'heure à %1$s", true},
        {"%d locations", "%d Orte", true},
        {"%d locations", "un lieu", true},   // leaves the trailing argument out
        {"%s of %d", "%s", true},            // likewise
        {"%s of %d", "%2$d", false},         // a gap before it
        {"%d locations", "%s Orte", false},  // another kind
        {"%d locations", "%ld Orte", false}, // another length
        {"%s", "%s %s", false},              // one more than given
        {"Cancel", "Abbrechen", true},
        {"Cancel", "Abbrechen %s", false},
        {"Cancel", "100%% sicher", true},
        {"%s", "%n", false},
        {"%d%%", "%d %%", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TakesSameArguments(c.english, c.translation), c.same)
            << c.english << " / " << c.translation;
}

TEST(FormatDirectivesTest, FillsInTextsInOrderOrByNumber) {
    EXPECT_EQ(FillIn("The help file %s could not be read: %s.", {"A.HLP", "gone"}),
              "The help file A.HLP could not be read: gone.");
    EXPECT_EQ(FillIn("%2$s, then %1$s and %1$s", {"one", "two"}), "two, then one and one");
    EXPECT_EQ(FillIn("topic %d of %u: 100%%", {"7", "9"}), "topic 7 of 9: 100%");
    // What it is not given, or does not know, stays as it stands.
    EXPECT_EQ(FillIn("%s and %s", {"one"}), "one and %s");
    EXPECT_EQ(FillIn("%3$s|%x|%", {"a"}), "%3$s|%x|%");
    // A text filled in is not read again.
    EXPECT_EQ(FillIn("%s%s", {"%s", "b"}), "%sb");
}

// A plan read once gives what FillIn gives, each time it is filled in.
TEST(FormatDirectivesTest, APlanFillsInAsFillInDoes) {
    const FillInPlan plan("%2$s \xE0 %1$s: 100%% %3$s");
    EXPECT_EQ(plan.Fill({"Paris", "9:00"}), "9:00 \xE0 Paris: 100% %3$s");
    EXPECT_EQ(plan.Fill({"", "a", "b"}), "a \xE0 : 100% b");
    EXPECT_EQ(plan.Fill({}), "%2$s \xE0 %1$s: 100% %3$s");
    EXPECT_EQ(FillInPlan("The time in %s is %s").Fill({"Albany, NY", "2:00PM"}),
              "The time in Albany, NY is 2:00PM");
    EXPECT_EQ(FillInPlan().Fill({"a"}), "");
}

} // namespace
