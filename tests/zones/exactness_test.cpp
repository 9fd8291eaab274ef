// After the whole update, every location that follows a zone shows that zone's
// time in this year and the next, except between a change and the midnight the
// per-day decision puts it at, and except the zones counted as not representable.
// Sampled here (every 97 minutes, and every minute for a day around each change, one
// location for each zone and record);
// bench/zone_exactness_sweep checks every minute. The whole update is checked
// against the machine's own zone data, one case each against the suite's.
#include <gtest/gtest.h>

#include <algorithm>

#include "locations/builtin_locations.h"
#include "locations/location_book.h"
#include "tests/support/fixture_zones.h"
#include "tests/zones/zone_exactness.h"

namespace {

TEST(ZoneExactness, EveryFollowingLocationShowsItsZonesTimeAfterTheUpdate) {
    const MachineZones machine;
    auto zones = OpenSystemZones();
    ASSERT_NE(zones, nullptr);
    LocationBook book(MakeBuiltinLocations());
    const ZoneUpdatePlan plan = PlanZoneUpdate(book, *zones, 2026);
    ApplyZoneUpdate(plan, book, true, true);
    const ExactnessResult result = CheckExactness(book, *zones, 2026, 97, "", &plan);
    EXPECT_GT(result.locations, 600);
    // Only the locations the update left as they were, counted, are skipped.
    const auto left =
        std::count_if(plan.outcomes.begin(), plan.outcomes.end(), [](const ZoneUpdateOutcome& o) {
            return o.kind == ZoneUpdateKind::LeftAsItWas;
        });
    EXPECT_EQ(result.skipped, left);
    EXPECT_GT(result.minutesChecked, 1000000);
    EXPECT_EQ(result.mismatches, 0) << "first at " << result.firstMismatch;
}

TEST(ZoneExactness, DublinsNegativeDaylightSavingShowsTheClocksTime) {
    auto zones = OpenSystemZones();
    ASSERT_NE(zones, nullptr);
    LocationBook book(MakeBuiltinLocations());
    ApplyZoneUpdate(PlanZoneUpdate(book, *zones, 2027), book, true, false);
    int at = 0;
    ASSERT_TRUE(book.List()->Search("Dublin, Ireland", at));
    const TLocation& dublin = *book.At(at);
    // 15 January 2027 12:00 UTC shows 12:00, 15 July 2027 12:00 UTC shows 13:00.
    EXPECT_EQ(ShownTime(dublin, 1800014400), 12 * 3600);
    EXPECT_EQ(ShownTime(dublin, 1815652800), 13 * 3600);
    const ExactnessResult result = CheckExactness(book, *zones, 2027, 1, "Dublin");
    EXPECT_EQ(result.locations, 1);
    EXPECT_EQ(result.mismatches, 0) << result.firstMismatch;
}

// The check itself finds a location left on the old rules.
TEST(ZoneExactness, AnOldRuleIsFound) {
    auto zones = OpenSystemZones();
    ASSERT_NE(zones, nullptr);
    const LocationBook book(MakeBuiltinLocations());
    const ExactnessResult result = CheckExactness(book, *zones, 2027, 97, "Albany");
    EXPECT_EQ(result.locations, 2); // Albany, GA and Albany, NY
    EXPECT_GT(result.mismatches, 0);
}

} // namespace
