#pragma once
// The world map without its window: the marks it draws (every pinned place and
// the PC's own place, each a position with a short label of its name and time),
// the pinned places it cannot draw, the line of the city nearest a point of the
// map, and the [WorldMap] section of ORBIS.INI (the window's place and size).
// Texts are in code page 1252, as the window shows them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clock/world_view.h"
#include "locations/location_book.h"
#include "platform/core/clock.h"
#include "platform/core/profile.h"
#include "platform/zones/earth_position.h"
#include "platform/zones/gazetteer.h"
#include "timecalc/local_settings.h"

inline constexpr const char* kWorldMapSection = "WorldMap";

// The PC's own place: the principal city of its zone.
struct HomePlace {
    EarthPosition position;
    std::string name; // "New York"
};

// The PC's own place from the system's zone (local_zone_place.h); nothing where
// the system names no zone or its zone list does not list it.
std::optional<HomePlace> SystemHomePlace();

struct MapMark {
    EarthPosition position;
    std::string label; // "Tokyo 4:15AM"; the PC's own: "New York (here) 2:00PM"
    bool here = false; // the PC's own place
};

struct MapMarks {
    std::vector<MapMark> marks;        // the PC's own place first, then the pins in pin order
    std::vector<std::string> unplaced; // the names of pinned places whose position is not known
};

// The marks at the PC clock reading `now` under the local settings `local`: each
// pinned place of `book` (a pin whose location is gone gives none) by its name
// up to the first comma and its time, and `home` with the PC's own time.
MapMarks WorldMapMarks(const PcClockReading& now, const LocalSettings& local,
                       const LocationBook& book, const WorldView& pins,
                       const std::optional<HomePlace>& home, std::string_view picture);

// "Not on the map: Atlantis, Nowhere; Lost City"; "" when every place is on it.
std::string UnplacedText(const std::vector<std::string>& names);

// "Nearest city: Windhoek, Namibia 3:14PM": the city and its country, and its
// time at `instant` (seconds since 1970-01-01 00:00 UTC) where the zone data
// knows its zone.
std::string NearestCityLine(const GazetteerCity& city, std::int64_t instant,
                            std::string_view picture);

// The World Map window's place: its outer rectangle's left and top and its
// client area's width and height, in pixels.
struct WorldMapPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool saved = false;
};

// The map's state without its window, saved with the settings.
class WorldMap {
  public:
    const WorldMapPlace& Place() const { return place_; }
    void SetPlace(const WorldMapPlace& place) { place_ = place; }

    // [WorldMap]: Left, Top, Width, Height. Read replaces the place with the
    // file's (a width or height that is not positive reads as no place saved);
    // the writes, appended after the other sections' of the same save, are
    // nothing until a place was saved.
    void ReadSettings();
    void AppendWrites(std::vector<ProfileKeyWrite>& writes) const;

  private:
    WorldMapPlace place_;
};
