#pragma once
// The whole search list as the fill hands it to the list control in one call.

#include <string>
#include <vector>

#include "locations/location_collection.h"
#include "platform/core/entry_list.h"

// Every entry of `list` in fill order (ForEachSearchEntry), each with its location's
// index as item value; the views point into `texts`, which the call fills.
std::vector<ListEntry> SearchListEntries(const TLocationCollection& list, std::string& texts);
