#pragma once
// The suite's own zone data (tests/zonedata, compiled into the build tree): a
// few zones whose rules the tests name. Every test program runs with it (the
// environment in fixture_zone_environment.cpp points TZDIR and the zone data
// layer at it), so that what a test expects of a zone is what tests/zonedata
// says, whatever the machine's tzdata release. A test that compares the program
// with another reader of the machine's own data holds a MachineZones.

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/zones/system_zones.h"
#include "platform/zones/zone_clock.h"

inline const char* FixtureZoneDirectory() {
    return HORALUX_FIXTURE_ZONEINFO;
}

// TZDIR as it was when the test program started: the machine's zone data
// directory, or another release a run points the suite at.
const std::optional<std::string>& OuterZoneDirectory();

// Points TZDIR (what the C library and the zone data layer read) at `directory`,
// or unsets it, for the life of the object.
class ScopedZoneDirectory {
  public:
    explicit ScopedZoneDirectory(const std::optional<std::string>& directory) {
        if (const char* old = std::getenv("TZDIR"))
            previous_ = old;
        Point(directory);
    }
    ~ScopedZoneDirectory() { Point(previous_); }
    ScopedZoneDirectory(const ScopedZoneDirectory&) = delete;
    ScopedZoneDirectory& operator=(const ScopedZoneDirectory&) = delete;

    static void Point(const std::optional<std::string>& directory) {
        if (directory)
            setenv("TZDIR", directory->c_str(), 1);
        else
            unsetenv("TZDIR");
        SetZoneDataDirectory(nullptr);
        ForgetZoneOffsets();
    }

  private:
    std::optional<std::string> previous_;
};

// The suite's zones, for a test that must be sure of them.
class FixtureZones : public ScopedZoneDirectory {
  public:
    FixtureZones() : ScopedZoneDirectory(std::string(FixtureZoneDirectory())) {}
};

// The machine's own zone data (or TZDIR as the run gave it), for comparisons.
class MachineZones : public ScopedZoneDirectory {
  public:
    MachineZones() : ScopedZoneDirectory(OuterZoneDirectory()) {}
};
