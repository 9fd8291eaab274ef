#include "locations/zone_rule.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "locations/real6.h"
#include "platform/core/format_directives.h"
#include "platform/core/translation.h"

namespace {

namespace chr = std::chrono;

constexpr std::int64_t kDaySeconds = 86400;

// Shown in the user's language (Translated).
const char* const kOrderNames[] = {"",
                                   TranslatableText("First"),
                                   TranslatableText("Second"),
                                   TranslatableText("Third"),
                                   TranslatableText("Fourth"),
                                   TranslatableText("Last")};
const char* const kDayNames[] = {TranslatableText("Sunday"),   TranslatableText("Monday"),
                                 TranslatableText("Tuesday"),  TranslatableText("Wednesday"),
                                 TranslatableText("Thursday"), TranslatableText("Friday"),
                                 TranslatableText("Saturday")};
const char* const kMonthNames[] = {
    TranslatableText("January"), TranslatableText("February"), TranslatableText("March"),
    TranslatableText("April"),   TranslatableText("May"),      TranslatableText("June"),
    TranslatableText("July"),    TranslatableText("August"),   TranslatableText("September"),
    TranslatableText("October"), TranslatableText("November"), TranslatableText("December")};

// With order 1 to 5, `day` is a weekday from 1 for Sunday to 7; with order 0 it is the day of the
// month.
struct RuleHalf {
    std::int16_t order = 0, day = 0, month = 0;
};

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Plain division cuts towards zero, which would put times before 1970 on the wrong day: -1 /
    // 86400 is 0, and the correction makes it -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The standard-time day (days since 1970-01-01) whose midnight lies nearest to the
// change at `atUtc`.
std::int64_t NearestMidnightDay(std::int64_t atUtc, int standardOffset) {
    // A change at 07:00 UTC with an offset of -18000 is 02:00 local, so the day stays; one at
    // 23:00 local, or at noon exactly, counts for the next day.
    const std::int64_t local = atUtc + standardOffset;
    const std::int64_t day = FloorDiv(local, kDaySeconds);
    return local - day * kDaySeconds < kDaySeconds / 2 ? day : day + 1;
}

chr::year_month_day DateOf(std::int64_t day) {
    return chr::year_month_day{chr::sys_days{chr::days{day}}};
}

// The readings of a day as a rule half, the likeliest first: the last such
// weekday, the first to fourth one, the day of the month.
std::vector<RuleHalf> Readings(std::int64_t day) {
    const chr::year_month_day date = DateOf(day);
    const auto month = static_cast<std::int16_t>(static_cast<unsigned>(date.month()));
    const auto dom = static_cast<int>(static_cast<unsigned>(date.day()));
    const auto weekday =
        static_cast<std::int16_t>(chr::weekday{chr::sys_days{chr::days{day}}}.c_encoding() + 1);
    const chr::year_month_day_last last{date.year(), chr::month_day_last{date.month()}};
    const int length = static_cast<int>(static_cast<unsigned>(last.day()));
    std::vector<RuleHalf> readings;
    // The 25th of a 31-day month is both the last and the fourth of its weekday, as 25 + 7 > 31
    // and 24 / 7 + 1 = 4. A 29th is only the last. The date is added in every case, so the list is
    // never empty.
    if (dom + 7 > length)
        readings.push_back({5, weekday, month});
    if ((dom - 1) / 7 < 4)
        readings.push_back({static_cast<std::int16_t>((dom - 1) / 7 + 1), weekday, month});
    readings.push_back({0, static_cast<std::int16_t>(dom), month});
    return readings;
}

// The day (since 1970-01-01) a rule half names in `year`, or -1 for none.
std::int64_t DayOfHalf(const RuleHalf& half, int year) {
    const chr::year y{year};
    const chr::month m{static_cast<unsigned>(half.month)};
    if (half.order == 0) {
        const chr::year_month_day date{y, m, chr::day{static_cast<unsigned>(half.day)}};
        return date.ok() ? chr::sys_days{date}.time_since_epoch().count() : -1;
    }
    const chr::weekday wd{static_cast<unsigned>(half.day - 1)};
    if (half.order == 5)
        return chr::sys_days{chr::year_month_weekday_last{y, m, chr::weekday_last{wd}}}
            .time_since_epoch()
            .count();
    return chr::sys_days{
        chr::year_month_weekday{y, m, chr::weekday_indexed{wd, static_cast<unsigned>(half.order)}}}
        .time_since_epoch()
        .count();
}

struct Period {
    int standard = 0; // seconds
    int shift = 0;    // seconds
    std::int64_t beginDay = 0, endDay = 0;
};

// The one daylight-saving period of a year, or false with the reason.
bool FindPeriod(const ZoneYear& year, Period* period, std::string* reason) {
    if (year.changes.size() != 2 || year.changes[0].offsetBefore != year.changes[1].offsetAfter ||
        year.changes[0].offsetAfter != year.changes[1].offsetBefore) {
        const unsigned long count = year.changes.size();
        *reason = count > 2 ? FillIn(TranslatedPlural("the offset changes %d times",
                                                      "the offset changes %d times", count),
                                     {std::to_string(count)})
                            : Translated("the offset changes and does not return");
        return false;
    }
    const int a = year.changes[0].offsetBefore;
    const int b = year.changes[0].offsetAfter;
    period->standard = a < b ? a : b;
    period->shift = a < b ? b - a : a - b;
    // Going up begins daylight saving, going down ends it.
    const ZoneOffsetChange& up = a < b ? year.changes[0] : year.changes[1];
    const ZoneOffsetChange& down = a < b ? year.changes[1] : year.changes[0];
    period->beginDay = NearestMidnightDay(up.atUtc, period->standard);
    period->endDay = NearestMidnightDay(down.atUtc, period->standard);
    return true;
}

// The reading of `day` that names, in the following year, the day `nextDay`
// (when known); otherwise the likeliest reading that names `day` itself.
RuleHalf ChooseHalf(std::int64_t day, const std::int64_t* nextDay) {
    const std::vector<RuleHalf> readings = Readings(day);
    const int year = static_cast<int>(DateOf(day).year());
    if (nextDay) {
        // Sunday 25 March 2029 is both the last and the fourth Sunday. In 2030 these are the 31st
        // and the 24th, so the next year's change day decides between them. If no reading fits,
        // the likeliest is used and HoldsIn can still reject it.
        for (const RuleHalf& r : readings)
            if (DayOfHalf(r, year + 1) == *nextDay)
                return r;
    }
    return readings.front();
}

// The record's hours for an offset in seconds, when its hours and minutes carry
// it exactly (the display splits the Real6 value into truncated hours and minutes).
bool OffsetHours(int seconds, double* hours) {
    if (seconds % 60 != 0)
        return false;
    double value = 0;
    if (!RoundToReal6(seconds / 3600.0, value))
        return false;
    const double whole = std::trunc(value);
    // The minutes are cut, not rounded, so the Real6 rounding decides: 5:20 is stored a little
    // high and gives 20, while 5:40 is stored a little low, gives 39 and is refused.
    const int minutes = static_cast<int>((std::fabs(value) - std::fabs(whole)) * 60);
    // The sign comes from `value`, since the whole hours of -0:30 are 0 and carry none: 0 * 60 -
    // 30 = -30.
    const int total = static_cast<int>(whole) * 60 + (value < 0 ? -minutes : minutes);
    if (total != seconds / 60)
        return false;
    *hours = value;
    return true;
}

std::string HalfText(std::int16_t order, std::int16_t day, std::int16_t month) {
    const char* monthName = month >= 1 && month <= 12 ? Translated(kMonthNames[month - 1]) : "?";
    if (order == 0) {
        // TRANSLATORS: when daylight saving begins or ends, by date: the day of the
        // month, then the month ("15 April").
        return FillIn(TranslatedIn("rule", "%d %s"), {std::to_string(day), monthName});
    }
    const char* orderName = order >= 1 && order <= 5 ? Translated(kOrderNames[order]) : "?";
    const char* dayName = day >= 1 && day <= 7 ? Translated(kDayNames[day - 1]) : "?";
    // TRANSLATORS: when daylight saving begins or ends, by weekday: which of the
    // month's (First .. Last), the weekday, the month ("Last Sunday October").
    return FillIn(TranslatedIn("rule", "%s %s %s"), {orderName, dayName, monthName});
}

// Why a zone's rule cannot be stored: an offset the record cannot hold.
std::string OffsetReason(int seconds) {
    // TRANSLATORS: why a zone's rule cannot be stored; an offset ("GMT+5:40").
    return FillIn(Translated("an offset of %s"), {DescribeOffset(seconds / 3600.0)});
}

} // namespace

namespace {

ZoneRule DeriveYear(const ZoneYear& year, const ZoneYear* next) {
    ZoneRule rule;
    if (year.changes.empty()) {
        if (!OffsetHours(year.offsetAtStart, &rule.zoneOffset)) {
            rule.reason = OffsetReason(year.offsetAtStart);
            return rule;
        }
        rule.representable = true;
        return rule;
    }
    Period period;
    if (!FindPeriod(year, &period, &rule.reason))
        return rule;
    if (period.shift % 3600 != 0) {
        char shift[32];
        std::snprintf(shift, sizeof shift, "%d:%02d", period.shift / 3600, period.shift / 60 % 60);
        // TRANSLATORS: why a zone's rule cannot be stored: its clocks move by hours
        // and minutes ("1:30").
        rule.reason = FillIn(Translated("a daylight shift of %s"), {shift});
        return rule;
    }
    if (!OffsetHours(period.standard, &rule.zoneOffset)) {
        rule.reason = OffsetReason(period.standard);
        return rule;
    }
    Period nextPeriod;
    std::string ignored;
    const bool nextKnown = next && FindPeriod(*next, &nextPeriod, &ignored) &&
                           nextPeriod.standard == period.standard &&
                           nextPeriod.shift == period.shift;
    const RuleHalf begin = ChooseHalf(period.beginDay, nextKnown ? &nextPeriod.beginDay : nullptr);
    const RuleHalf end = ChooseHalf(period.endDay, nextKnown ? &nextPeriod.endDay : nullptr);
    // The record puts a period inside one calendar year when the end month is not
    // before the begin month, otherwise across the new year: the order of the
    // changes must agree with that.
    const bool acrossNewYear = end.month < begin.month;
    if (acrossNewYear != (period.endDay < period.beginDay) || begin.month == end.month) {
        rule.reason = Translated("a daylight-saving period the record cannot place");
        return rule;
    }
    rule.representable = true;
    rule.beginOrder = begin.order;
    rule.beginDay = begin.day;
    rule.beginMonth = begin.month;
    rule.endOrder = end.order;
    rule.endDay = end.day;
    rule.endMonth = end.month;
    rule.dstShift = period.shift / 3600;
    return rule;
}

// Whether `rule`, derived for one year, names what the zone does in `next`.
bool HoldsIn(const ZoneRule& rule, const ZoneYear& next) {
    const ZoneRule own = DeriveYear(next, nullptr);
    if (!own.representable || own.zoneOffset != rule.zoneOffset || own.dstShift != rule.dstShift ||
        own.HasDaylightSaving() != rule.HasDaylightSaving())
        return false;
    if (!rule.HasDaylightSaving())
        return true;
    Period period;
    std::string ignored;
    // The result needs no check: a representable year with daylight saving has already passed
    // FindPeriod in DeriveYear.
    FindPeriod(next, &period, &ignored);
    return DayOfHalf({rule.beginOrder, rule.beginDay, rule.beginMonth}, next.year) ==
               period.beginDay &&
           DayOfHalf({rule.endOrder, rule.endDay, rule.endMonth}, next.year) == period.endDay;
}

} // namespace

ZoneRule DeriveZoneRule(const ZoneYear& year, const ZoneYear* next) {
    ZoneRule rule = DeriveYear(year, next);
    if (rule.representable && next && !HoldsIn(rule, *next)) {
        rule = ZoneRule();
        // TRANSLATORS: why a zone's rule cannot be stored; two years.
        rule.reason = FillIn(Translated("the rule of %d does not hold in %d"),
                             {std::to_string(year.year), std::to_string(next->year)});
    }
    return rule;
}

namespace {

constexpr int kComingHours = 365 * 24;

// The offset (seconds) a record with `rule` shows at `utc`: daylight saving
// decided for the standard day, as the display decides it.
class RuleOffsets {
  public:
    // Rounding brings back whole seconds from an offset the Real6 format holds only nearly: 5:20
    // gives 19200.
    explicit RuleOffsets(const ZoneRule& rule)
        : rule_(rule), standard_(static_cast<int>(std::lround(rule.zoneOffset * 3600))) {}

    int At(std::int64_t utc) {
        if (!rule_.HasDaylightSaving())
            return standard_;
        const std::int64_t day = FloorDiv(utc + standard_, kDaySeconds);
        const int year = static_cast<int>(DateOf(day).year());
        // The two days are kept while the year stays the same, which matters as At is called for
        // every hour; the starting 0 forces the first computation.
        if (year != year_) {
            year_ = year;
            begin_ = DayOfHalf({rule_.beginOrder, rule_.beginDay, rule_.beginMonth}, year);
            end_ = DayOfHalf({rule_.endOrder, rule_.endDay, rule_.endMonth}, year);
        }
        bool on = false;
        // The begin day is in, the end day is out. With the end month before the begin month, the
        // period is the two ends of the year. A date missing in this year leaves standard time on.
        if (begin_ >= 0 && end_ >= 0)
            on = rule_.endMonth >= rule_.beginMonth ? begin_ <= day && day < end_
                                                    : day < end_ || day >= begin_;
        return standard_ + (on ? static_cast<int>(std::lround(rule_.dstShift * 3600)) : 0);
    }

  private:
    ZoneRule rule_;
    int standard_;
    int year_ = 0;
    std::int64_t begin_ = -1, end_ = -1;
};

struct Scored {
    ZoneRule rule;
    int hoursRight = 0;
    bool exact = false;
};

} // namespace

ZoneRule ComingZoneRule(const ZoneSource& zones, std::string_view zone, std::int64_t fromUtc) {
    const int firstYear = static_cast<int>(DateOf(FloorDiv(fromUtc, kDaySeconds)).year());
    ZoneYear years[3];
    for (int i = 0; i < 3; ++i)
        if (!zones.ReadYear(zone, firstYear + i, &years[i])) {
            ZoneRule unknown;
            unknown.reason = Translated("a zone the time zone data does not know");
            return unknown;
        }
    // The zone's offset at each hour of the months, and its changes in them.
    std::vector<int> actual(kComingHours);
    std::vector<std::int64_t> changes;
    for (int h = 0; h < kComingHours; ++h) {
        const std::int64_t at = fromUtc + std::int64_t{h} * 3600;
        const ZoneYear& y =
            years[static_cast<int>(DateOf(FloorDiv(at, kDaySeconds)).year()) - firstYear];
        int offset = y.offsetAtStart;
        for (const ZoneOffsetChange& c : y.changes)
            if (c.atUtc <= at)
                offset = c.offsetAfter;
        actual[static_cast<std::size_t>(h)] = offset;
    }
    for (const ZoneYear& y : years)
        for (const ZoneOffsetChange& c : y.changes)
            if (c.atUtc >= fromUtc && c.atUtc < fromUtc + std::int64_t{kComingHours} * 3600)
                changes.push_back(c.atUtc);

    // The candidates: each year's own rule, and each offset the months keep, plain.
    std::vector<ZoneRule> candidates;
    for (int i = 0; i < 2; ++i) {
        const ZoneRule derived = DeriveZoneRule(years[i], &years[i + 1]);
        if (derived.representable)
            candidates.push_back(derived);
        const ZoneRule own = DeriveYear(years[i], nullptr);
        if (own.representable)
            candidates.push_back(own);
    }
    for (const int offset : actual) {
        ZoneRule plain;
        if (!OffsetHours(offset, &plain.zoneOffset))
            continue;
        plain.representable = true;
        bool seen = false;
        for (const ZoneRule& c : candidates)
            seen = seen || (!c.HasDaylightSaving() && c.zoneOffset == plain.zoneOffset);
        if (!seen)
            candidates.push_back(plain);
    }

    Scored best;
    bool any = false;
    for (const ZoneRule& candidate : candidates) {
        RuleOffsets offsets(candidate);
        Scored scored{candidate, 0, true};
        for (int h = 0; h < kComingHours; ++h) {
            const std::int64_t at = fromUtc + std::int64_t{h} * 3600;
            if (offsets.At(at) == actual[static_cast<std::size_t>(h)]) {
                ++scored.hoursRight;
                continue;
            }
            bool nearChange = false;
            for (const std::int64_t c : changes)
                nearChange =
                    nearChange || (at - c < kDaySeconds + 3600 && c - at < kDaySeconds + 3600);
            scored.exact = scored.exact && nearChange;
        }
        if (!any || scored.hoursRight > best.hoursRight) {
            best = scored;
            any = true;
        }
    }
    if (!any) {
        ZoneRule none;
        none.reason = OffsetReason(actual.front());
        return none;
    }
    ZoneRule rule = best.rule;
    if (!best.exact) {
        rule.representable = false;
        rule.nearest = true;
        // TRANSLATORS: why a location follows its zone rather than a stored rule;
        // the share of the hours the nearest rule gets right.
        rule.reason = FillIn(Translated("no rule holds for the coming 12 months (the nearest is "
                                        "right for %d %% of them)"),
                             {std::to_string(best.hoursRight * 100 / kComingHours)});
    }
    return rule;
}

std::string DescribeRule(std::int16_t beginOrder, std::int16_t beginDay, std::int16_t beginMonth,
                         std::int16_t endOrder, std::int16_t endDay, std::int16_t endMonth) {
    if (beginMonth == 0)
        return Translated("No DST");
    return HalfText(beginOrder, beginDay, beginMonth) + " - " +
           HalfText(endOrder, endDay, endMonth);
}

std::string DescribeRule(const ZoneRule& rule) {
    return DescribeRule(rule.beginOrder, rule.beginDay, rule.beginMonth, rule.endOrder, rule.endDay,
                        rule.endMonth);
}

std::string DescribeOffset(double hours) {
    // Minutes are rounded on the absolute value and the sign is added from `hours`: -3.5 is 210
    // minutes, so GMT-3:30.
    const long minutes = std::lround(std::fabs(hours) * 60);
    char text[32];
    if (minutes % 60 == 0)
        std::snprintf(text, sizeof text, "GMT%c%ld", hours < 0 ? '-' : '+', minutes / 60);
    else
        std::snprintf(text, sizeof text, "GMT%c%ld:%02ld", hours < 0 ? '-' : '+', minutes / 60,
                      minutes % 60);
    return text;
}
