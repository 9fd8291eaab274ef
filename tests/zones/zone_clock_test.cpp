// The offsets a following location shows (zone_clock.h): the first instant of a
// zone's year is looked up alone, the later ones in the year read from the zone
// file; both must give the zone's offset on either side of every change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/zone_switch.h"
#include "platform/zones/system_zones.h"
#include "platform/zones/zone_clock.h"
#include "tests/support/fixture_zones.h"

namespace {

TEST(ZoneOffsetAt, FirstLookupAndKeptYearAgreeOnBothSidesOfEveryChange) {
    FixtureZones fixture;
    // A US and a European change, 30 minutes, negative daylight saving, a
    // permanent change, a suspended one, a zone with none.
    const char* zones[] = {"America/New_York", "Europe/Berlin",     "Australia/Lord_Howe",
                           "Europe/Dublin",    "America/Vancouver", "Africa/Casablanca",
                           "Pacific/Chatham",  "Asia/Kathmandu"};
    for (const char* zone : zones) {
        ZoneYear year;
        ASSERT_TRUE(ReadZoneYear(FixtureZoneDirectory(), zone, 2027, &year)) << zone;
        struct Probe {
            std::int64_t at;
            int offset;
        };
        std::vector<Probe> probes = {
            {year.changes.empty() ? 1814400000 : year.changes[0].atUtc - 1, year.offsetAtStart}};
        for (const ZoneOffsetChange& c : year.changes) {
            probes.push_back({c.atUtc - 1, c.offsetBefore});
            probes.push_back({c.atUtc, c.offsetAfter});
        }
        for (const Probe& p : probes) {
            SCOPED_TRACE(std::string(zone) + " at " + std::to_string(p.at));
            ForgetZoneOffsets();
            // Alone, asked again, then after another instant read the year.
            int alone = 0, again = 0, other = 0, kept = 0;
            ASSERT_TRUE(ZoneOffsetAt(zone, p.at, &alone));
            ASSERT_TRUE(ZoneOffsetAt(zone, p.at, &again));
            ASSERT_TRUE(ZoneOffsetAt(zone, p.at + 1, &other));
            ASSERT_TRUE(ZoneOffsetAt(zone, p.at, &kept));
            EXPECT_EQ(alone, p.offset);
            EXPECT_EQ(again, p.offset);
            EXPECT_EQ(kept, p.offset);
        }
    }
}

// Zones kept together ahead of the rows give what each alone gives, leave TZ as
// it was, and an unknown one stays unknown.
TEST(ZoneOffsetAt, ZonesKeptTogetherAnswerAsEachAlone) {
    FixtureZones fixture;
    const std::vector<std::string_view> zones = {"America/New_York", "Europe/Berlin",
                                                 "Nowhere/Town",     "Asia/Kathmandu",
                                                 "Europe/Berlin",    "Pacific/Chatham"};
    for (const std::int64_t at : {std::int64_t{1814400000}, std::int64_t{1800000000}}) {
        std::vector<int> alone;
        std::vector<bool> known;
        for (const std::string_view zone : zones) {
            ForgetZoneOffsets();
            int offset = 0;
            known.push_back(ZoneOffsetAt(zone, at, &offset));
            alone.push_back(offset);
        }
        EXPECT_TRUE(known[0] && known[1] && known[3] && known[5]);
        EXPECT_FALSE(known[2]);
        ForgetZoneOffsets();
        const char* old = std::getenv("TZ");
        const std::string kept = old ? old : "";
        setenv("TZ", "EST5EDT", 1);
        KeepZoneOffsetsAt(zones, at);
        EXPECT_STREQ(std::getenv("TZ"), "EST5EDT");
        for (std::size_t i = 0; i < zones.size(); ++i) {
            int offset = 0;
            EXPECT_EQ(ZoneOffsetAt(zones[i], at, &offset), known[i]) << zones[i];
            EXPECT_EQ(offset, alone[i]) << zones[i];
        }
        old ? setenv("TZ", kept.c_str(), 1) : unsetenv("TZ");
        tzset();
    }
}

// A zone's year as read (a scan in steps of a day, each change then found to the
// second) against the C library asked every hour of the year, for every zone of
// the machine's own zone data, this year and the next: no change is missed.
TEST(ZoneYear, EveryHourOfTheYearAgreesWithItsChanges) {
    const MachineZones machine;
    const auto zones = OpenSystemZones();
    ASSERT_NE(zones, nullptr);
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    gmtime_r(&now, &today);
    int checked = 0;
    for (const ZoneEntry& entry : zones->Zones()) {
        for (const int year : {today.tm_year + 1900, today.tm_year + 1901}) {
            ZoneYear read;
            if (!zones->ReadYear(entry.id, year, &read))
                continue;
            ++checked;
            std::vector<std::pair<std::int64_t, int>> hours; // instant, C library's offset
            {
                const ZoneSwitch zone(":" + ZoneDataDirectory() + "/" + entry.id);
                std::tm start{};
                start.tm_year = year - 1900;
                start.tm_mday = 1;
                const std::int64_t from = timegm(&start);
                start.tm_year += 1;
                const std::int64_t to = timegm(&start);
                for (std::int64_t at = from; at < to; at += 3600) {
                    const std::time_t t = static_cast<std::time_t>(at);
                    std::tm local{};
                    localtime_r(&t, &local);
                    hours.push_back({at, static_cast<int>(local.tm_gmtoff)});
                }
            }
            for (const auto& [at, offset] : hours) {
                int expected = read.offsetAtStart;
                for (const ZoneOffsetChange& change : read.changes)
                    if (change.atUtc <= at)
                        expected = change.offsetAfter;
                ASSERT_EQ(expected, offset) << entry.id << " " << year << " at " << at;
            }
        }
    }
    EXPECT_GT(checked, 100);
}

TEST(ZoneOffsetAt, AnUnknownZoneStaysUnknown) {
    FixtureZones fixture;
    int offset = 77;
    EXPECT_FALSE(ZoneOffsetAt("Nowhere/Town", 1814400000, &offset));
    EXPECT_FALSE(ZoneOffsetAt("Nowhere/Town", 1814400000, &offset));
    EXPECT_FALSE(ZoneOffsetAt("../etc/passwd", 1814400000, &offset));
    EXPECT_EQ(offset, 77);
}

} // namespace
