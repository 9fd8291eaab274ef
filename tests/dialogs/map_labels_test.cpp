// Where the map's labels go: right of their dot where there is room, else the
// first side that stays on the map and covers no label placed before; where
// none is free, the one that covers least, on the map.
#include <gtest/gtest.h>

#include <vector>

#include "dialogs/map_labels.h"

namespace {

constexpr RECT kMap{0, 0, 400, 200};
constexpr int kGap = 7;

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const RECT& r) {
    return r.left >= kMap.left && r.top >= kMap.top && r.right <= kMap.right &&
           r.bottom <= kMap.bottom;
}

TEST(MapLabels, GoRightOfTheirDotThenWhereverIsFree) {
    struct Case {
        const char* what;
        std::vector<LabelSpot> spots;
        std::vector<RECT> expected;
    } cases[] = {
        {"room on the right", {{{100, 100}, 60, 14}}, {{107, 93, 167, 107}}},
        {"at the right edge: on the left", {{{380, 100}, 60, 14}}, {{313, 93, 373, 107}}},
        {"a second dot just below the first: its label goes to the left",
         {{{100, 100}, 60, 14}, {{100, 105}, 60, 14}},
         {{107, 93, 167, 107}, {33, 98, 93, 112}}},
        {"a third there too: below",
         {{{100, 100}, 60, 14}, {{100, 105}, 60, 14}, {{100, 110}, 60, 14}},
         {{107, 93, 167, 107}, {33, 98, 93, 112}, {70, 117, 130, 131}}},
        {"at the top right corner: the side moved least onto the map",
         {{{395, 3}, 60, 14}},
         {{328, 0, 388, 14}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<RECT> placed = PlaceLabels(c.spots, kMap, kGap);
        ASSERT_EQ(placed.size(), c.expected.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].left, c.expected[i].left) << i;
            EXPECT_EQ(placed[i].top, c.expected[i].top) << i;
            EXPECT_EQ(placed[i].right, c.expected[i].right) << i;
            EXPECT_EQ(placed[i].bottom, c.expected[i].bottom) << i;
        }
    }
}

TEST(MapLabels, CrowdedStayOnTheMapAndOverlapOnlyWhenNoSideIsFree) {
    // Five dots in a cluster: four sides for the first four, the fifth must
    // share.
    std::vector<LabelSpot> spots;
    for (int i = 0; i < 5; ++i)
        spots.push_back({{200 + i, 100}, 50, 14});
    const std::vector<RECT> placed = PlaceLabels(spots, kMap, kGap);
    ASSERT_EQ(placed.size(), 5u);
    for (const RECT& r : placed)
        EXPECT_TRUE(Inside(r));
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = i + 1; j < 4; ++j)
            EXPECT_FALSE(Overlap(placed[i], placed[j])) << i << " and " << j;
    // A label larger than the map still starts on it.
    const std::vector<RECT> wide = PlaceLabels({{{10, 10}, 500, 14}}, kMap, kGap);
    EXPECT_EQ(wide[0].left, 0);
    EXPECT_GE(wide[0].top, 0);
}

} // namespace
