// Every test program starts on the suite's own zone data (fixture_zones.h).
#include <gtest/gtest.h>

#include "fixture_zones.h"

const std::optional<std::string>& OuterZoneDirectory() {
    static const std::optional<std::string> outer = [] {
        const char* tzdir = std::getenv("TZDIR");
        return tzdir ? std::optional<std::string>(tzdir) : std::nullopt;
    }();
    return outer;
}

namespace {

class FixtureZoneEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        OuterZoneDirectory();
        ScopedZoneDirectory::Point(std::string(FixtureZoneDirectory()));
    }
};

// Registered before main runs the tests, in every test program.
[[maybe_unused]] ::testing::Environment* const kFixtureZones =
    ::testing::AddGlobalTestEnvironment(new FixtureZoneEnvironment);

} // namespace
