#pragma once
// The time zone table from which the user picks the local zone.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/collection.h"

// One zone. Hours and Minutes are Greenwich time minus local standard time, both with
// the same sign: positive west of Greenwich ("GMT-5 U.S. Eastern " has 5, 0;
// "GMT+3:30 Iran" has -3, -30).
class TTimeZone {
  public:
    TTimeZone(const char* name, std::int16_t hours, std::int16_t minutes, std::int16_t id)
        : Name(name ? name : ""), Hours(hours), Minutes(minutes), Id(id) {}

    std::string Name; // caption of the zone dialog, trailing blanks kept; owned copy
    std::int16_t Hours;
    std::int16_t Minutes;
    std::int16_t Id; // 0..39 without 24; read by nothing
};

inline constexpr int kZoneCount = 39;

// The table of the running program, in dialog order; an entry's position is its index.
extern std::unique_ptr<TCollection<TTimeZone>> ZoneList;

// Makes ZoneList (capacity 24, growth step 1; any earlier table is released) and
// appends the 39 zones in table order.
void BuildZoneList();
