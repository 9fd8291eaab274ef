/*
 * Builds the labels and positions a map window draws, and keeps that window's place. The marks
 * begin with the optional home place; each pin is then looked up in the location book and ends as
 * a mark or, without a position, as a name for UnplacedText. The nearest-city line works apart
 * from these, from a UTC instant rather than a PC clock reading. The window's place is read from
 * the profile and handed back as writes appended to the caller's list.
 */
#include "clock/world_map.h"

#include <memory>

#include "clock/location_display.h"
#include "clock/place_sun.h"
#include "clock/settings.h"
#include "locations/city_location.h"
#include "platform/core/format_directives.h"
#include "platform/core/translation.h"
#include "platform/zones/local_zone_place.h"
#include "platform/zones/system_zones.h"
#include "platform/zones/zone_clock.h"
#include "timecalc/remote_time.h"
#include "timecalc/time_format.h"

namespace {

// The name up to its first comma: "Albany" of "Albany, NY".
std::string ShortName(const char* name) {
    const std::string whole = name;
    // Without a comma, find gives npos and substr takes the whole name.
    return whole.substr(0, whole.find(','));
}

} // namespace

std::optional<HomePlace> SystemHomePlace() {
    const std::unique_ptr<ZoneSource> zones = OpenSystemZones();
    if (!zones)
        return std::nullopt;
    const std::optional<ZoneEntry> city = LocalZoneCity(*zones);
    if (!city)
        return std::nullopt;
    // Zone names are ASCII, so the name is code page 1252 as it stands.
    return HomePlace{{city->latitude, city->longitude}, ZoneCityName(city->id)};
}

MapMarks WorldMapMarks(const PcClockReading& now, const LocalSettings& local,
                       const LocationBook& book, const WorldView& pins,
                       const std::optional<HomePlace>& home, std::string_view picture) {
    MapMarks marks;
    if (home) {
        // Seconds are dropped: 14:05:59 gives 50700, which is 14:05.
        const TimeOfDay here = now.hours * 3600 + now.minutes * 60;
        // TRANSLATORS: the map's label of the PC's own place: its city, then the
        // time there.
        const char* label = Translated("%s (here) %s");
        marks.marks.push_back(
            {home->position, FillIn(label, {home->name, FormatTime(picture, here, true)}), true});
    }
    // Pins can't be resolved without a list, but the home mark added above is still returned.
    if (!book.List())
        return marks;
    for (const WorldPin& pin : pins.Pins()) {
        const int index = PinnedLocation(*book.List(), pin);
        // A pin whose location is gone is left out of the unplaced names too.
        if (index < 0)
            continue;
        // The index found in the list serves for both the location and its facts, so the book must
        // not change between these calls.
        const TLocation& location = *book.At(index);
        const PlaceFacts& place = book.FactsAt(index);
        const std::optional<EarthPosition> where = PositionOf(location, place);
        if (!where) {
            marks.unplaced.push_back(WorldRowName(location));
            continue;
        }
        const DisplayText shown = ComputeDisplay(
            now, local, RemoteLocationAt(now, local, location, place), picture, false);
        marks.marks.push_back({*where, ShortName(location.Name) + " " + shown.timeText, false});
    }
    return marks;
}

std::string UnplacedText(const std::vector<std::string>& names) {
    if (names.empty())
        return "";
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list += (i ? "; " : "") + names[i];
    // TRANSLATORS: the pinned places the map cannot show, joined by "; ".
    return FillIn(Translated("Not on the map: %s"), {list});
}

std::string NearestCityLine(const GazetteerCity& city, std::int64_t instant,
                            std::string_view picture) {
    const std::string name = StorableCityText(city.name, city.englishName);
    const std::string country = StorableCityText(city.country, city.englishCountry);
    int offset = 0;
    if (!ZoneOffsetAt(city.zone, instant, &offset)) {
        // TRANSLATORS: the city nearest the point clicked on the map, and its
        // country; the second with the time there.
        return FillIn(Translated("Nearest city: %s, %s"), {name, country});
    }
    // The remainder keeps the sign of the sum, so it can be negative: instant 0 with offset -18000
    // gives -18000, and adding a day makes it 68400, 19:00 of the day before.
    std::int64_t wall = (instant + offset) % 86400;
    if (wall < 0)
        wall += 86400;
    return FillIn(Translated("Nearest city: %s, %s %s"),
                  {name, country, FormatTime(picture, static_cast<TimeOfDay>(wall), true)});
}

void WorldMap::ReadSettings() {
    place_ = {};
    place_.left = GetPrivateProfileInt(kWorldMapSection, "Left", 0, kSettingsFileName);
    place_.top = GetPrivateProfileInt(kWorldMapSection, "Top", 0, kSettingsFileName);
    place_.width = GetPrivateProfileInt(kWorldMapSection, "Width", 0, kSettingsFileName);
    place_.height = GetPrivateProfileInt(kWorldMapSection, "Height", 0, kSettingsFileName);
    // A missing key reads as 0, which is also a possible Left or Top, so the size alone tells
    // whether a place was stored.
    place_.saved = place_.width > 0 && place_.height > 0;
}

void WorldMap::AppendWrites(std::vector<ProfileKeyWrite>& writes) const {
    if (!place_.saved)
        return;
    // The first element spells out std::pair so that the list's type can be deduced; the bare
    // braces after it convert to that type.
    for (const auto& [key, value] : {std::pair{"Left", place_.left},
                                     {"Top", place_.top},
                                     {"Width", place_.width},
                                     {"Height", place_.height}})
        writes.push_back({kWorldMapSection, key, std::to_string(value)});
}
