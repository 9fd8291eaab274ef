#include "clock/city_display.h"

#include "clock/location_display.h"
#include "locations/city_location.h"
#include "platform/zones/zone_clock.h"
#include "timecalc/local_settings.h"
#include "timecalc/time_format.h"

namespace {

// The city's display at `now` (its line in UTF-8 with `utf8`, as `name` is), or
// false when its zone is unknown.
bool CityDisplay(const PcClockReading& now, const std::string& name, const std::string& zone,
                 bool minimised, bool utf8, DisplayText* out) {
    const LocalSettings local = CurrentLocalSettings();
    int offset = 0;
    if (!ZoneOffsetAt(zone, InstantOf(now, local), &offset))
        return false;
    // The zone's whole offset at the instant, without a rule, as a following
    // location is shown.
    RemoteLocation location;
    location.name = name;
    location.zoneOffset = offset / 3600.0;
    location.utf8Name = utf8;
    *out = ComputeDisplay(now, local, location, TimePicture, minimised);
    return true;
}

} // namespace

std::string CityListName(const GazetteerCity& city, bool storable) {
    auto text = [&](const std::string& local, const std::string& english) {
        return storable ? StorableCityText(local, english) : local.empty() ? english : local;
    };
    std::string name = text(city.name, city.englishName);
    const std::string state = text(city.state, city.englishState);
    if (!state.empty())
        name += ", " + state;
    return name + ", " + text(city.country, city.englishCountry);
}

std::string CityTimeText(const PcClockReading& now, const GazetteerCity& city) {
    DisplayText display;
    return CityDisplay(now, "", city.zone, false, false, &display) ? display.timeText
                                                                   : std::string();
}

std::string CityTimeLine(const PcClockReading& now, const GazetteerCity& city, bool caption) {
    const std::string name = (city.name.empty() ? city.englishName : city.name) + ", " +
                             (city.country.empty() ? city.englishCountry : city.country);
    DisplayText display;
    if (!CityDisplay(now, name, city.zone, caption, true, &display))
        return {};
    if (!caption)
        return display.line;
    std::string line = display.line;
    const std::size_t at = line.find("\r\n");
    return at == std::string::npos ? line : line.substr(0, at) + ' ' + line.substr(at + 2);
}
