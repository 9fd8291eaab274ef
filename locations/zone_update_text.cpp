#include "locations/zone_update_text.h"

#include <cmath>

namespace {

std::string ShiftText(double shift) {
    return "shift " + std::to_string(static_cast<int>(std::lround(shift))) + " hours";
}

// "Albany, NY: First Sunday April - Last Sunday October -> Second Sunday March -
// First Sunday November"; the offsets come first where they change.
std::string ChangeLine(const ZoneUpdateOutcome& o) {
    const ZoneRule& was = o.stored;
    const ZoneRule& now = o.rule;
    std::string line = o.name + ": ";
    if (was.zoneOffset != now.zoneOffset) {
        line += DescribeOffset(was.zoneOffset) + ", " + DescribeRule(was) + " -> " +
                DescribeOffset(now.zoneOffset) + ", " + DescribeRule(now);
    } else {
        line += DescribeRule(was) + " -> " + DescribeRule(now);
    }
    if (was.HasDaylightSaving() && now.HasDaylightSaving() && was.dstShift != now.dstShift)
        line += ", " + ShiftText(was.dstShift) + " -> " + ShiftText(now.dstShift);
    // The location shows its zone's time by following it; the nearest rule is
    // what the file keeps.
    if (now.nearest)
        line += " (follows its zone; " + now.reason + ")";
    return line;
}

// The line of a location or city left as it was; empty for an outcome of
// another kind.
std::string LeftLine(const ZoneUpdateOutcome& o) {
    switch (o.kind) {
    case ZoneUpdateKind::LeftAsItWas:
        return o.name + ": left as it was (" + o.rule.reason + ")";
    case ZoneUpdateKind::SamePlace:
        return o.name + ": not added (" + o.listed + " stands for the same place)";
    case ZoneUpdateKind::EntryShown:
        return o.name + ": not added (the list shows \"" + o.listed + "\" already)";
    case ZoneUpdateKind::NotRepresentable:
        return o.name + ": not added (" + o.rule.reason + ")";
    default:
        return "";
    }
}

std::string NewCityLine(const ZoneUpdateOutcome& c) {
    std::string line = c.name + ": new, " + DescribeOffset(c.rule.zoneOffset);
    if (c.rule.nearest)
        line = c.name + ": new, following its zone, stored as " + DescribeOffset(c.rule.zoneOffset);
    if (c.rule.HasDaylightSaving())
        line += ", " + DescribeRule(c.rule);
    if (c.rule.dstShift > 1)
        line += ", " + ShiftText(c.rule.dstShift);
    if (c.transliterated)
        line += " (transliterated)";
    if (c.shortened)
        line += " (shortened)";
    return line;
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
        lines.push_back(std::to_string(notFitting) +
                        " world cities do not fit: the database is full");
    for (const ZoneUpdateOutcome& o : outcomes)
        if (o.kind == ZoneUpdateKind::Added)
            lines.push_back(NewCityLine(o));
    return lines;
}
