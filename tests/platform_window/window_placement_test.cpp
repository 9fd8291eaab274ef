// Keeping a window wholly on a screen: moved as little as it takes, onto the
// screen that holds most of it, and to that screen's corner when it is larger.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/window/window_placement.h"

namespace {

struct PlaceCase {
    const char* name;
    POINT corner;
    int width, height;
    POINT expected;
};
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

// Two screens side by side, the right one smaller, panels left out at the top.
const std::vector<RECT> kScreens = {{0, 24, 1366, 768}, {1366, 0, 2390, 600}};

class KeepOnScreenTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(KeepOnScreenTest, MovesAsLittleAsItTakes) {
    const PlaceCase& c = GetParam();
    const POINT got = KeepOnScreen(c.corner, c.width, c.height, kScreens);
    EXPECT_EQ(got.x, c.expected.x);
    EXPECT_EQ(got.y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(
    Places, KeepOnScreenTest,
    ::testing::Values(PlaceCase{"inside_stays", {100, 100}, 500, 300, {100, 100}},
                      PlaceCase{"past_the_bottom", {100, 600}, 500, 300, {100, 468}},
                      PlaceCase{"past_the_right", {1000, 100}, 500, 300, {866, 100}},
                      PlaceCase{"above_the_panel", {100, 0}, 500, 300, {100, 24}},
                      PlaceCase{"left_of_every_screen", {-300, 100}, 500, 300, {0, 100}},
                      PlaceCase{"mostly_on_the_second", {1300, 100}, 500, 300, {1366, 100}},
                      PlaceCase{"past_the_second", {2200, 500}, 500, 300, {1890, 300}},
                      PlaceCase{"larger_than_the_screen", {50, 50}, 1500, 900, {0, 24}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(KeepOnScreen, WithNoScreensTheCornerStays) {
    const POINT got = KeepOnScreen({-50, 5000}, 100, 100, {});
    EXPECT_EQ(got.x, -50);
    EXPECT_EQ(got.y, 5000);
}

} // namespace
