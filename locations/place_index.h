#pragma once
// Each place once: where the list already has a place that a door brings. A
// location stands for the place when it has the place's gazetteer id, or
// follows (or, as a built-in row, is mapped to) the place's zone and lies
// within kSamePlaceKm of it: Find City's Tokyo is the update's Tokyo, the first
// start's Amsterdam is the row "Amsterdam, Neth.".
//
// Made from a book, and told of each place added through it; it holds the
// records, not their indexes, which move with every insertion.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "locations/location_book.h"
#include "platform/zones/earth_position.h"

// A zone's city this near a location of the zone is that location's place.
inline constexpr double kSamePlaceKm = 50.0;

class PlaceIndex {
  public:
    // Empty: every location joins it by Add.
    PlaceIndex() = default;
    explicit PlaceIndex(const LocationBook& book);

    // The location that stands for the place of `facts`, or nullptr.
    const TLocation* Find(const PlaceFacts& facts) const;
    // `location` now stands for the place of `facts`.
    void Add(const TLocation& location, const PlaceFacts& facts);

  private:
    struct Placed {
        const TLocation* location;
        EarthPosition at;
    };
    std::unordered_map<std::uint32_t, const TLocation*> byId_;
    std::unordered_map<std::string, std::vector<Placed>> byZone_;
};

// Where `location` is known to lie: by its facts, else the built-in rows' own
// table of towns and islands (builtin_places.h); false when neither tells.
bool KnownPositionOf(const TLocation& location, const PlaceFacts& facts, EarthPosition* at);

// The same, else its record's map position (close enough to tell two places
// of a zone apart); false when nothing tells.
bool PositionOf(const TLocation& location, const PlaceFacts& facts, EarthPosition* at);
