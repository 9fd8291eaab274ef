#pragma once
// The gazetteer's record reader held against the library's own accessors over
// every city of a library: what the suite runs on the machine's data. It reads
// each record as the gazetteer's index does and compares every field it gives
// (geonames_library.h, RecordAgrees), some 10 ms more than the index itself,
// which is why a first use tries three cities only.

#include <string>

#include "platform/core/result.h"

struct GeonamesRecordCheck {
    int cities = 0;    // in the library's list
    int read = 0;      // read from their records, every field as the library says
    int refused = 0;   // records the reader refused: the index takes those from the accessors
    int differing = 0; // read, but not what the library says
    std::string firstDifference; // "city 5237 (2867714): population 1, the library 1260391"
};

// The check of the library in `file` (as SetGazetteerLibrary takes it), with the
// names in the language of the locale's messages; the load's failure where it
// cannot be loaded.
ResultOf<GeonamesRecordCheck> CheckGeonamesRecords(const char* file);
