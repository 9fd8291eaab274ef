// Deriving a record's rule from a zone's year: zones of the fixture data with changes worth
// checking, and made-up years for the cases the data does not offer today.
#include <gtest/gtest.h>

#include <ostream>

#include "locations/zone_rule.h"
#include "platform/zones/system_zones.h"

namespace {

struct RuleCase {
    const char* zone;
    int year;
    double offset;
    std::int16_t words[6]; // begin order, day, month, end order, day, month
    double shift;
};
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.zone << " " << c.year;
}

class SystemZoneRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(SystemZoneRule, DerivedFromTheSystemsData) {
    const RuleCase& c = GetParam();
    const auto zones = OpenSystemZones();
    ASSERT_NE(zones, nullptr);
    ZoneYear year, next;
    ASSERT_TRUE(zones->ReadYear(c.zone, c.year, &year));
    ASSERT_TRUE(zones->ReadYear(c.zone, c.year + 1, &next));
    const ZoneRule rule = DeriveZoneRule(year, &next);
    ASSERT_TRUE(rule.representable) << rule.reason;
    EXPECT_EQ(rule.zoneOffset, c.offset);
    const std::int16_t got[6] = {rule.beginOrder, rule.beginDay, rule.beginMonth,
                                 rule.endOrder,   rule.endDay,   rule.endMonth};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(got[i], c.words[i]) << "word " << i << ": " << DescribeRule(rule);
    EXPECT_EQ(rule.dstShift, c.shift);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, SystemZoneRule,
    ::testing::Values(
        // Second Sunday of March to first Sunday of November, since 2007.
        RuleCase{"America/New_York", 2027, -5, {2, 1, 3, 1, 1, 11}, 1},
        RuleCase{"Europe/London", 2027, 0, {5, 1, 3, 5, 1, 10}, 1},
        // Starts in October, ends in April: the begin month comes after the end month.
        RuleCase{"Australia/Adelaide", 2027, 9.5, {1, 1, 10, 1, 1, 4}, 1},
        RuleCase{"Asia/Tokyo", 2027, 9, {0, 0, 0, 0, 0, 0}, 0},
        // Ends at 24:00 daylight time on a Saturday, 23:00 standard time: the
        // nearest midnight is the Sunday's. Begins at 24:00 standard time.
        RuleCase{"America/Santiago", 2027, -4, {1, 1, 9, 1, 1, 4}, 1},
        RuleCase{"Asia/Kathmandu", 2027, 5.75, {0, 0, 0, 0, 0, 0}, 0},
        // Had daylight saving until 2019.
        RuleCase{"America/Sao_Paulo", 2027, -3, {0, 0, 0, 0, 0, 0}, 0},
        // Written as a negative daylight saving in winter; the clocks show GMT in
        // winter and one hour more in summer.
        RuleCase{"Europe/Dublin", 2027, 0, {5, 1, 3, 5, 1, 10}, 1}),
    [](const auto& param) {
        std::string name = param.param.zone;
        for (char& ch : name)
            if (ch == '/')
                ch = '_';
        return name;
    });

TEST(ZoneRule, SaoPauloStillHadARuleIn2018) {
    const auto zones = OpenSystemZones();
    ASSERT_NE(zones, nullptr);
    ZoneYear year;
    ASSERT_TRUE(zones->ReadYear("America/Sao_Paulo", 2018, &year));
    const ZoneRule rule = DeriveZoneRule(year);
    ASSERT_TRUE(rule.representable) << rule.reason;
    EXPECT_EQ(rule.zoneOffset, -3);
    EXPECT_TRUE(rule.HasDaylightSaving());
}

// A year of one daylight-saving period in a zone of standard offset `standard`
// hours: up at `up`, down at `down` (UTC seconds), shifted by `shift` seconds.
ZoneYear Period(int year, int standard, std::int64_t up, std::int64_t down, int shift) {
    ZoneYear y;
    y.year = year;
    const int s = standard * 3600;
    if (up < down) {
        y.offsetAtStart = s;
        y.changes = {{up, s, s + shift}, {down, s + shift, s}};
    } else {
        y.offsetAtStart = s + shift;
        y.changes = {{down, s + shift, s}, {up, s, s + shift}};
    }
    return y;
}

TEST(ZoneRule, YearsTheRecordCannotHoldAreRefusedWithTheReason) {
    // Up on 2026-10-04 15:30 UTC, down on 2026-04-05 15:00 UTC.
    const ZoneYear halfHour = Period(2026, 10, 1791127800, 1775401200, 1800);
    ZoneRule rule = DeriveZoneRule(halfHour);
    EXPECT_FALSE(rule.representable);
    EXPECT_EQ(rule.reason, "a daylight shift of 0:30");

    ZoneYear twoPeriods = Period(2026, 1, 1774746000, 1792890000, 3600);
    twoPeriods.changes.insert(twoPeriods.changes.begin() + 1,
                              {{1776000000, 7200, 3600}, {1778000000, 3600, 7200}});
    rule = DeriveZoneRule(twoPeriods);
    EXPECT_FALSE(rule.representable);
    EXPECT_EQ(rule.reason, "the offset changes 4 times");

    ZoneYear moved;
    moved.year = 2026;
    moved.offsetAtStart = 3 * 3600;
    moved.changes = {{1780000000, 3 * 3600, 4 * 3600}};
    rule = DeriveZoneRule(moved);
    EXPECT_FALSE(rule.representable);
    EXPECT_EQ(rule.reason, "the offset changes and does not return");

    ZoneYear seconds;
    seconds.year = 2026;
    seconds.offsetAtStart = 5 * 3600 + 30;
    EXPECT_FALSE(DeriveZoneRule(seconds).representable);
}

TEST(ZoneRule, ARuleThatDoesNotHoldTheFollowingYearIsRefused) {
    // A period that moves by 11 days a year, as one fixed by the lunar calendar.
    const ZoneYear year = Period(2026, 1, 1774746000, 1792890000, 3600);
    const ZoneYear next = Period(2027, 1, 1806195600 - 11 * 86400, 1824944400, 3600);
    const ZoneRule rule = DeriveZoneRule(year, &next);
    EXPECT_FALSE(rule.representable);
    EXPECT_EQ(rule.reason, "the rule of 2026 does not hold in 2027");
    // Neither does one that a law ends.
    ZoneYear none;
    none.year = 2027;
    none.offsetAtStart = 3600;
    EXPECT_FALSE(DeriveZoneRule(year, &none).representable);
    EXPECT_TRUE(DeriveZoneRule(year).representable);

    const auto zones = OpenSystemZones();
    ASSERT_NE(zones, nullptr);
    ZoneYear casablanca, casablancaNext;
    ASSERT_TRUE(zones->ReadYear("Africa/Casablanca", 2026, &casablanca));
    ASSERT_TRUE(zones->ReadYear("Africa/Casablanca", 2027, &casablancaNext));
    EXPECT_FALSE(DeriveZoneRule(casablanca, &casablancaNext).representable);
}

TEST(ZoneRule, AFourthSundayThatIsAlsoTheLastIsReadAsTheFollowingYearHasIt) {
    // Up on Sunday 29 March 2026, down on Sunday 25 October 2026 (both 01:00 UTC,
    // standard offset 0): 25 October is the fourth and the last Sunday.
    const ZoneYear year = Period(2026, 0, 1774746000, 1792890000, 3600);
    // 2027: 28 March; down on 24 October (fourth) or 31 October (last).
    const ZoneYear fourth = Period(2027, 0, 1806195600, 1824339600, 3600);
    const ZoneYear last = Period(2027, 0, 1806195600, 1824944400, 3600);
    EXPECT_EQ(DescribeRule(DeriveZoneRule(year, &fourth)),
              "Last Sunday March - Fourth Sunday October");
    EXPECT_EQ(DescribeRule(DeriveZoneRule(year, &last)), "Last Sunday March - Last Sunday October");
    // Alone, the likelier reading.
    EXPECT_EQ(DescribeRule(DeriveZoneRule(year)), "Last Sunday March - Last Sunday October");
}

TEST(ZoneRule, AChangeAtNoonOrLaterFallsOnTheNextDay) {
    // Up on Friday 27 March 2026 at 11:59 and at 12:00 standard time (offset 2).
    const std::int64_t friday = 1774569600 - 2 * 3600; // 00:00 local
    const ZoneYear before = Period(2026, 2, friday + 11 * 3600 + 59 * 60, 1792890000, 3600);
    const ZoneYear after = Period(2026, 2, friday + 12 * 3600, 1792890000, 3600);
    EXPECT_EQ(DescribeRule(DeriveZoneRule(before)), "Last Friday March - Last Sunday October");
    EXPECT_EQ(DescribeRule(DeriveZoneRule(after)), "Last Saturday March - Last Sunday October");
}

TEST(ZoneRule, TextsOfRulesAndOffsets) {
    EXPECT_EQ(DescribeRule(1, 1, 4, 5, 1, 10), "First Sunday April - Last Sunday October");
    EXPECT_EQ(DescribeRule(0, 15, 4, 3, 7, 9), "15 April - Third Saturday September");
    EXPECT_EQ(DescribeRule(0, 0, 0, 1, 1, 1), "No DST");
    EXPECT_EQ(DescribeOffset(9), "GMT+9");
    EXPECT_EQ(DescribeOffset(0), "GMT+0");
    EXPECT_EQ(DescribeOffset(-3.5), "GMT-3:30");
    EXPECT_EQ(DescribeOffset(5.75), "GMT+5:45");
    EXPECT_EQ(DescribeOffset(-9.5), "GMT-9:30");
}

} // namespace
