#include "locations/zone_update_text.h"

#include <cmath>

#include "platform/core/format_directives.h"
#include "platform/core/translation.h"

namespace {

std::string ShiftText(double shift) {
    const long hours = std::lround(shift);
    // TRANSLATORS: a location's daylight-saving shift in the update's list of
    // changes ("shift 1 hours -> shift 2 hours").
    return FillIn(TranslatedPlural("shift %d hours", "shift %d hours",
                                   static_cast<unsigned long>(std::labs(hours))),
                  {std::to_string(static_cast<int>(hours))});
}

// "Albany, NY: First Sunday April - Last Sunday October -> Second Sunday March -
// First Sunday November"; the offsets come first where they change.
std::string ChangeLine(const ZoneUpdateOutcome& o) {
    const ZoneRule& was = o.stored;
    const ZoneRule& now = o.rule;
    std::string line;
    if (was.zoneOffset != now.zoneOffset) {
        // TRANSLATORS: a location the update changes: its name, its offset and
        // rule before, then after ("Helsinki, Fin.: GMT+2, No DST -> GMT+3, No DST").
        const char* sentence = TranslatedIn("update", "%s: %s, %s -> %s, %s");
        line = FillIn(sentence, {o.name, DescribeOffset(was.zoneOffset), DescribeRule(was),
                                 DescribeOffset(now.zoneOffset), DescribeRule(now)});
    } else {
        // TRANSLATORS: a location the update changes: its name, its rule before,
        // then after.
        line = FillIn(TranslatedIn("update", "%s: %s -> %s"),
                      {o.name, DescribeRule(was), DescribeRule(now)});
    }
    if (was.HasDaylightSaving() && now.HasDaylightSaving() && was.dstShift != now.dstShift)
        line += ", " + FillIn(TranslatedIn("update", "%s -> %s"),
                              {ShiftText(was.dstShift), ShiftText(now.dstShift)});
    // The location shows its zone's time by following it; the nearest rule is
    // what the file keeps.
    if (now.nearest) {
        // TRANSLATORS: after a change in the update's list; the reason no rule
        // holds the zone's time.
        line += " " + FillIn(Translated("(follows its zone; %s)"), {now.reason});
    }
    return line;
}

// The line of a location or city left as it was; empty for an outcome of
// another kind.
std::string LeftLine(const ZoneUpdateOutcome& o) {
    switch (o.kind) {
    case ZoneUpdateKind::LeftAsItWas:
        // TRANSLATORS: a location of the list, then why its zone's rule cannot be
        // stored.
        return FillIn(Translated("%s: left as it was (%s)"), {o.name, o.rule.reason});
    case ZoneUpdateKind::SamePlace:
        // TRANSLATORS: a world city, then the location of the list that is the same
        // place.
        return FillIn(Translated("%s: not added (%s stands for the same place)"),
                      {o.name, o.listed});
    case ZoneUpdateKind::EntryShown:
        // TRANSLATORS: a world city, then the entry of the search list it would
        // repeat.
        return FillIn(Translated("%s: not added (the list shows \"%s\" already)"),
                      {o.name, o.listed});
    case ZoneUpdateKind::NotRepresentable:
        // TRANSLATORS: a world city, then why its zone's rule cannot be stored.
        return FillIn(Translated("%s: not added (%s)"), {o.name, o.rule.reason});
    default:
        return "";
    }
}

std::string NewCityLine(const ZoneUpdateOutcome& c) {
    const std::string offset = DescribeOffset(c.rule.zoneOffset);
    // TRANSLATORS: a world city the update adds, then its offset ("GMT+9"); its
    // rule and shift may follow.
    const char* sentence = c.rule.nearest ? Translated("%s: new, following its zone, stored as %s")
                                          : Translated("%s: new, %s");
    std::string line = FillIn(sentence, {c.name, offset});
    if (c.rule.HasDaylightSaving())
        line += ", " + DescribeRule(c.rule);
    if (c.rule.dstShift > 1)
        line += ", " + ShiftText(c.rule.dstShift);
    if (c.transliterated) {
        // TRANSLATORS: after a world city the update adds: its name was written
        // in the letters the database holds.
        line += std::string(" ") + Translated("(transliterated)");
    }
    if (c.shortened) {
        // TRANSLATORS: after a world city the update adds: its name was cut to fit.
        line += std::string(" ") + Translated("(shortened)");
    }
    return line;
}

std::string NotFittingText(int count) {
    return FillIn(TranslatedPlural("%d world cities do not fit: the database is full",
                                   "%d world cities do not fit: the database is full",
                                   static_cast<unsigned long>(count)),
                  {std::to_string(count)});
}

} // namespace

std::vector<std::string> ZoneUpdateLines(const std::vector<ZoneUpdateOutcome>& outcomes) {
    std::vector<std::string> lines;
    for (const ZoneUpdateOutcome& o : outcomes)
        if (o.kind == ZoneUpdateKind::RuleChanged)
            lines.push_back(ChangeLine(o));
    int notFitting = 0;
    for (const ZoneUpdateOutcome& o : outcomes) {
        if (o.kind == ZoneUpdateKind::NotFitting)
            ++notFitting;
        else if (std::string line = LeftLine(o); !line.empty())
            lines.push_back(std::move(line));
    }
    if (notFitting > 0)
        lines.push_back(NotFittingText(notFitting));
    for (const ZoneUpdateOutcome& o : outcomes)
        if (o.kind == ZoneUpdateKind::Added)
            lines.push_back(NewCityLine(o));
    return lines;
}
