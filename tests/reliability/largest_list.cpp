/*
 * Builds a full location list whose contents follow only from the record index and the edition,
 * and turns a list into bytes through a memory stream, so a test can know the expected file
 * without reading one. Both functions register the stream types first, so neither relies on the
 * other having run.
 */
#include "largest_list.h"

#include <cstdio>

#include "platform/core/stream.h"

std::unique_ptr<TLocationCollection> LargestListEdition(int edition) {
    RegisterLocationStreamTypes();
    auto list = std::make_unique<TLocationCollection>(MaxCollectionSize, 1);
    for (int i = 0; i < MaxCollectionSize; ++i) {
        // Names in ascending order, so each insert lands at the end.
        char name[kLocationNameSize];
        char region[kLocationRegionSize];
        char code[kLocationCodeSize];
        std::snprintf(name, sizeof name, "Town %05d", i);
        std::snprintf(region, sizeof region, "Region %d of edition %d", i % 97, edition);
        // Stays within 100 to 999; record 0 gets 100 in edition 0 and 101 in edition 1.
        std::snprintf(code, sizeof code, "%d", 100 + (i * 7 + edition) % 900);
        // Quarter hours from -12 to +13.75, and a rule on half of the records.
        const double offset = ((i * 5 + edition * 11) % 104) / 4.0 - 12.0;
        // The parity flips with the edition, so a record with a rule in one has none in the other.
        const bool rule = (i + edition) % 2 == 0;
        list->Insert(std::make_unique<TLocation>(
            name, offset, static_cast<unsigned char>(edition), static_cast<unsigned char>(i % 3),
            (i % 100) / 128.0, (edition + 1) / 4.0, rule ? 1 : 0, rule ? 1 : 0, rule ? 4 : 0,
            rule ? 5 : 0, rule ? 1 : 0, rule ? 10 : 0, rule ? 1.0 : 0.0, region, code));
    }
    return list;
}

std::vector<std::uint8_t> DatabaseBytes(const TLocationCollection& list) {
    RegisterLocationStreamTypes();
    TMemStream out;
    out.Put(&list);
    return out.Bytes();
}
