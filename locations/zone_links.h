#pragma once
// Which locations follow a zone of the system's time zone database. A following
// location shows its zone's time at every instant (clock/location_display.h);
// its stored offset and rule are the database file's fallback.
//
// A link is kept by the location's name and region (as the file ZONEBOOK.TZ
// beside the database keeps it), so it survives the records being made anew.

#include <string>
#include <string_view>
#include <vector>

#include "locations/location.h"

// The zone `location` follows ("Asia/Tokyo"), or nullptr when it follows none.
const char* FollowedZone(const TLocation& location);
const char* FollowedZone(std::string_view name, std::string_view region);

// Makes `location` follow `zone`; an empty zone makes it follow none.
void SetFollowedZone(const TLocation& location, std::string_view zone);
void SetFollowedZone(std::string_view name, std::string_view region, std::string_view zone);

// The number of locations that follow a zone.
int ZoneLinkCount();

// Every link dropped (a new list is loaded).
void ClearZoneLinks();

struct ZoneLink {
    std::string name;
    std::string region;
    std::string zone;
};

// Every link, in the order of name and region.
std::vector<ZoneLink> AllZoneLinks();
