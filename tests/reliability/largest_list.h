#pragma once
// The largest database this system writes: a list of 16380 records (the file is
// 2,555,289 bytes). Two editions differ in every record, so that after an
// interrupted save the old file and the new one can be told apart.

#include <cstdint>
#include <memory>
#include <vector>

#include "locations/database_file.h"
#include "locations/location_collection.h"

// Edition 0 or 1 of the largest list (MaxCollectionSize records, a file of
// kMaxDatabaseFileSize bytes), Limit 16380 and Delta 1.
std::unique_ptr<TLocationCollection> LargestListEdition(int edition);

// The bytes SaveLocations writes for `list`.
std::vector<std::uint8_t> DatabaseBytes(const TLocationCollection& list);
