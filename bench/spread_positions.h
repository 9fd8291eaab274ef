#pragma once
// Positions for benchmark lists whose locations know none: each location at its
// standard offset's meridian, latitudes spread from the polar circles to the
// tropics by its name, so that the sun's work is that of a list of real places.

#include "clock/clock_data.h"
#include "clock/world_view.h"
#include "locations/location.h"
#include "locations/location_book.h"

inline void SpreadPositions(LocationBook& book) {
    for (int i = 0; i < book.Count(); ++i) {
        const TLocation& location = *book.At(i);
        PlaceFacts facts = book.FactsAt(i);
        if (facts.located)
            continue;
        unsigned spread = 0;
        for (const char* c = location.Name; *c; ++c)
            spread = spread * 31 + static_cast<unsigned char>(*c);
        facts.located = true;
        facts.latitude = static_cast<double>(spread % 130) - 60;
        facts.longitude = location.ZoneOffset * 15;
        book.SetFacts(i, std::move(facts));
    }
}

// Every location placed as above, and as many pinned to World View as it holds,
// spread over the list.
inline void PinSpreadPlaces(ClockData& data) {
    SpreadPositions(data.book);
    for (int i = 0; i < kMaxWorldPins && i < data.book.Count(); ++i) {
        const TLocation& pinned = *data.book.At(i * 13 % data.book.Count());
        data.worldView.Add(pinned.Name, pinned.Region);
    }
}
