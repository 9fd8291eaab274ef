#pragma once
// The system's zone data, narrowed to a few zones for tests that want to name
// every change they expect.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/zones/system_zones.h"

class SomeSystemZones : public ZoneSource {
  public:
    SomeSystemZones(std::unique_ptr<ZoneSource> system, const std::set<std::string>& keep)
        : system_(std::move(system)) {
        for (const ZoneEntry& z : system_->Zones())
            if (keep.count(z.id))
                zones_.push_back(z);
    }
    const std::vector<ZoneEntry>& Zones() const override { return zones_; }
    std::string CountryName(std::string_view code) const override {
        return system_->CountryName(code);
    }
    // Only the zones kept: the others are not this data's.
    bool ReadYear(std::string_view zoneId, int year, ZoneYear* out) const override {
        for (const ZoneEntry& z : zones_)
            if (z.id == zoneId)
                return system_->ReadYear(zoneId, year, out);
        return false;
    }

  private:
    std::unique_ptr<ZoneSource> system_;
    std::vector<ZoneEntry> zones_;
};
