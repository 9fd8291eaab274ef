#pragma once
// The list of the 340 built-in rows (used when the database file cannot be read).

#include <memory>

#include "locations/location_collection.h"

// A new list (capacity 250, growth step 1, Duplicates false) with every built-in
// row inserted: Count 340, Limit 340 and Delta 1.
std::unique_ptr<TLocationCollection> MakeBuiltinLocations();

// Discards any list in LocationList (a partial one included), then makes it the
// built-in list (MakeBuiltinLocations).
void BuildBuiltinLocations();
