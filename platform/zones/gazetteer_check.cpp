/*
 * Walks a library's whole city list, reads each city's record, compares it with the library's own
 * answers and sorts it into one of three counts, which together add up to `cities`.
 */
#include "platform/zones/gazetteer_check.h"

#include <algorithm>
#include <optional>

#include "platform/zones/geonames_library.h"
#include "platform/zones/geonames_record.h"

ResultOf<GeonamesRecordCheck> CheckGeonamesRecords(const char* file) {
    PrepareGeonamesCatalogs();
    ResultOf<GeonamesLibrary> loaded = LoadGeonamesLibrary(file);
    if (loaded.HasError())
        return loaded.result();
    const GeonamesLibrary& lib = loaded.value();
    const bool translating = GeonamesCatalogsTranslate();
    GeonamesRecordCheck check;
    // A negative count becomes 0, so the loop is skipped and the check comes back empty.
    check.cities = std::max(lib.countCities(), 0);
    for (int i = 0; i < check.cities; ++i) {
        GeonamesCity* city = lib.getCity(i);
        if (!city) {
            // A null city counts as refused too, and leaves nothing to free.
            ++check.refused;
            continue;
        }
        const std::optional<GeonamesRecord> r = ReadLibraryRecord(lib, city);
        std::string difference;
        if (!r) {
            ++check.refused;
        } else if (RecordAgrees(lib, city, *r, translating, &difference)) {
            ++check.read;
        } else if (++check.differing == 1) {
            // The increment yields 1 just once: later differences are counted, not described.
            check.firstDifference =
                "city " + std::to_string(i) + " (" + std::string(r->id) + "): " + difference;
        }
        lib.freeCity(city);
    }
    return check;
}
