// The zone update dialog's lines, written from a few outcomes of every kind.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "locations/zone_update_text.h"
#include "tests/support/language_env.h"

namespace {

// Feeds hand-made outcomes to ZoneUpdateLines and compares the whole list of lines it returns. The
// small builders make the input: a full rule, one without daylight saving, one that only carries a
// reason, and a nearest fit, each wrapped with a kind and a name into an outcome. One test mixes
// the kinds to pin down grouping and wording, one pins down which kinds stay silent, and one
// repeats a few lines in German. A rule's begin and end are order, day, month: 5, 1, 10 reads as
// the last Sunday of October, while order 0 makes the day a date, so 0, 15, 10 is 15 October.
ZoneRule Rule(double offset, std::int16_t bo, std::int16_t bd, std::int16_t bm, std::int16_t eo,
              std::int16_t ed, std::int16_t em, double shift) {
    ZoneRule rule;
    rule.representable = true;
    rule.zoneOffset = offset;
    rule.beginOrder = bo;
    rule.beginDay = bd;
    rule.beginMonth = bm;
    rule.endOrder = eo;
    rule.endDay = ed;
    rule.endMonth = em;
    rule.dstShift = shift;
    return rule;
}

// With begin and end all zero the rule prints as "No DST" in a change, and as the bare offset for
// a new city.
ZoneRule NoDst(double offset) {
    return Rule(offset, 0, 0, 0, 0, 0, 0, 0);
}

// Sets only the reason and leaves the rest at ZoneRule's defaults; the lines quote the reason word
// for word in parentheses.
ZoneRule NotHeld(const char* reason) {
    ZoneRule rule;
    rule.reason = reason;
    return rule;
}

// Works on its own copy and clears the representable flag that Rule() set, but keeps offset, dates
// and shift, because the lines still print them.
ZoneRule Nearest(ZoneRule rule, const char* reason) {
    rule.representable = false;
    rule.nearest = true;
    rule.reason = reason;
    return rule;
}

// The defaults let kinds that need only a name leave out the rest; a caller that wants `listed`
// passes {} for both rules first.
ZoneUpdateOutcome Outcome(ZoneUpdateKind kind, const char* name, ZoneRule rule = {},
                          ZoneRule stored = {}, const char* listed = "") {
    ZoneUpdateOutcome o;
    o.kind = kind;
    o.name = name;
    o.rule = std::move(rule);
    o.stored = std::move(stored);
    o.listed = listed;
    return o;
}

// Shared by input and expectation, so the reason has to come through unaltered in the Lord Howe
// Island line.
constexpr const char* kNoRuleHolds =
    "no rule holds for the coming 12 months (the nearest is right for 50 % of them)";

TEST(ZoneUpdateLines, ChangesThenWhatIsLeftThenTheNewCitiesEachInOutcomeOrder) {
    using K = ZoneUpdateKind;
    // Offset and shift are equal in both rules, so the Albany line may name only the dates.
    const ZoneRule usOld = Rule(-5, 1, 1, 4, 5, 1, 10, 1), usNew = Rule(-5, 2, 1, 3, 1, 1, 11, 1);
    ZoneUpdateOutcome kathmandu =
        Outcome(K::Added, "Kathmandu, Nepal (Federal Democratic Republic)",
                Nearest(Rule(5.75, 5, 1, 3, 5, 1, 10, 2), kNoRuleHolds));
    // Outcome() takes no such flags, so they are set here; both together fix the order of the two
    // suffixes.
    kathmandu.transliterated = true;
    kathmandu.shortened = true;
    // The kinds are interleaved on purpose: input already in output order would pass without any
    // grouping.
    const std::vector<ZoneUpdateOutcome> outcomes = {
        Outcome(K::Added, "Tokyo, Japan", NoDst(9)),
        Outcome(K::LeftAsItWas, "Casablanca, Morocco",
                NotHeld("the rule of 2027 does not hold in 2028")),
        Outcome(K::RuleChanged, "Albany, NY", usNew, usOld),
        Outcome(K::Relinked, "Arizona", NoDst(-7), NoDst(-7)),
        Outcome(K::NotFitting, "Zanzibar, Tanzania", NoDst(3)),
        Outcome(K::SamePlace, "Nuuk, Greenland", {}, {}, "Godthaab, Grnld."),
        // The offset and the shift change too.
        Outcome(K::RuleChanged, "Base, Antarctica", Rule(9, 0, 15, 10, 0, 15, 3, 2),
                Rule(8, 1, 1, 4, 5, 1, 10, 1)),
        Outcome(K::CarriedByName, "Santiago, Chile"),
        Outcome(K::EntryShown, "Tokyo, Japan", {}, {}, "Tokyo, Japan, Asia (81)"),
        Outcome(K::NotRepresentable, "Lord Howe, Australia", NotHeld("a daylight shift of 0:30")),
        // Daylight saving ends: no shift to compare.
        Outcome(K::RuleChanged, "Lord Howe Island", Nearest(NoDst(11), kNoRuleHolds),
                Rule(10, 1, 1, 4, 5, 1, 10, 1)),
        Outcome(K::NotFitting, "Zurich, Switzerland", NoDst(1)),
        kathmandu,
        Outcome(K::Unchanged, "Phoenix, AZ", NoDst(-7), NoDst(-7)),
        Outcome(K::NameTaken, "London, Ontario"),
        Outcome(K::Added, "Abidjan, C\xF4te d\x92Ivoire", NoDst(0)),
    };
    // The 16 outcomes give 11 lines: four are of silent kinds, and the two NotFitting ones merge
    // into a single count without names.
    const std::vector<std::string> want = {
        "Albany, NY: First Sunday April - Last Sunday October -> Second Sunday March - First "
        "Sunday November",
        "Base, Antarctica: GMT+8, First Sunday April - Last Sunday October -> GMT+9, 15 October - "
        "15 March, shift 1 hours -> shift 2 hours",
        std::string("Lord Howe Island: GMT+10, First Sunday April - Last Sunday October -> GMT+11, "
                    "No DST (follows its zone; ") +
            kNoRuleHolds + ")",
        "Casablanca, Morocco: left as it was (the rule of 2027 does not hold in 2028)",
        "Nuuk, Greenland: not added (Godthaab, Grnld. stands for the same place)",
        "Tokyo, Japan: not added (the list shows \"Tokyo, Japan, Asia (81)\" already)",
        "Lord Howe, Australia: not added (a daylight shift of 0:30)",
        "2 world cities do not fit: the database is full",
        "Tokyo, Japan: new, GMT+9",
        "Kathmandu, Nepal (Federal Democratic Republic): new, following its zone, stored as "
        "GMT+5:45, Last Sunday March - Last Sunday October, shift 2 hours (transliterated) "
        "(shortened)",
        "Abidjan, C\xF4te d\x92Ivoire: new, GMT+0",
    };
    EXPECT_EQ(ZoneUpdateLines(outcomes), want);
}

TEST(ZoneUpdateLines, NothingToTellGivesNoLine) {
    using K = ZoneUpdateKind;
    EXPECT_TRUE(ZoneUpdateLines({}).empty());
    EXPECT_TRUE(ZoneUpdateLines({Outcome(K::Relinked, "Arizona", NoDst(-7), NoDst(-7)),
                                 Outcome(K::Unchanged, "Phoenix, AZ", NoDst(-7), NoDst(-7)),
                                 Outcome(K::CarriedByName, "Santiago, Chile"),
                                 Outcome(K::NameTaken, "London, Ontario")})
                    .empty());
}

// The lines in the tests' German: each sentence and rule word looked up, the
// shift with its plural, the names and reasons put in as they are.
TEST(ZoneUpdateLines, InTheUsersLanguage) {
    using K = ZoneUpdateKind;
    // Has to be a named local: a temporary would be gone before ZoneUpdateLines runs.
    ScopedLanguage german(ScopedLanguage::German());
    const ZoneRule euRule = Rule(1, 5, 1, 3, 5, 1, 10, 1);
    // Oslo and Paris differ only in the shift: 2 hours is spelled out, the usual 1 hour is not.
    const std::vector<ZoneUpdateOutcome> outcomes = {
        Outcome(K::LeftAsItWas, "Troll", NotHeld("a daylight shift of 2:00")),
        Outcome(K::Added, "Oslo, Norway", Rule(1, 5, 1, 3, 5, 1, 10, 2)),
        Outcome(K::Added, "Paris, France", euRule),
    };
    const std::vector<std::string> want = {
        "Troll: bleibt, wie es ist (a daylight shift of 2:00)",
        "Oslo, Norway: neu, GMT+1, Letzter Sonntag im M\xE4rz - Letzter Sonntag im Oktober, 2 "
        "Stunden verschoben",
        "Paris, France: neu, GMT+1, Letzter Sonntag im M\xE4rz - Letzter Sonntag im Oktober",
    };
    EXPECT_EQ(ZoneUpdateLines(outcomes), want);
}

} // namespace
