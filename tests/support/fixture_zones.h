#pragma once
// The suite's own zone data (tests/zonedata, compiled into the build tree): a
// few zones whose rules the tests name. While a FixtureZones lives, the zone data
// layer and the C library (TZDIR, for TZ given as a zone name) read it instead
// of the machine's tzdata; afterwards both are as they were.

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/zones/system_zones.h"
#include "platform/zones/zone_clock.h"

inline const char* FixtureZoneDirectory() {
    return HORALUX_FIXTURE_ZONEINFO;
}

class FixtureZones {
  public:
    FixtureZones() {
        if (const char* old = std::getenv("TZDIR"))
            oldTzdir_ = old;
        setenv("TZDIR", FixtureZoneDirectory(), 1);
        SetZoneDataDirectory(FixtureZoneDirectory());
        ForgetZoneOffsets();
    }
    ~FixtureZones() {
        if (oldTzdir_)
            setenv("TZDIR", oldTzdir_->c_str(), 1);
        else
            unsetenv("TZDIR");
        SetZoneDataDirectory(nullptr);
        ForgetZoneOffsets();
    }
    FixtureZones(const FixtureZones&) = delete;
    FixtureZones& operator=(const FixtureZones&) = delete;

  private:
    std::optional<std::string> oldTzdir_;
};
