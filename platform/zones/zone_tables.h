#pragma once
// The plain-text tables beside tzdata: zone.tab / zone1970.tab (zone, country,
// coordinates) and iso3166.tab (country names). Tab-separated, '#' starts a comment.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/zones/zone_source.h"

// The zones of a zone.tab or zone1970.tab text. A zone1970.tab line lists several
// countries ("CH,DE,LI"); the first one is taken. The fourth field, where
// there is one, is the comment. Lines that are not three or
// more tab-separated fields with valid coordinates are skipped.
std::vector<ZoneEntry> ParseZoneTab(std::string_view text);

// "+4230+00131" (degrees and minutes) or "-373916+1445841" (with seconds) as
// degrees; false for anything else.
bool ParseZoneCoordinates(std::string_view text, double* latitude, double* longitude);

// Country code to name, from an iso3166.tab text.
std::map<std::string, std::string, std::less<>> ParseCountryTab(std::string_view text);
