#include "clock/city_display.h"

#include "clock/location_display.h"
#include "locations/city_location.h"
#include "platform/core/cp1252.h"
#include "platform/core/format_directives.h"
#include "platform/core/translation.h"
#include "platform/zones/zone_clock.h"
#include "timecalc/local_settings.h"
#include "timecalc/time_format.h"

namespace {

// The most of a typed text that the line quotes.
constexpr std::size_t kQuotedMost = 16;

// A name in the locale's language, else in English; `storable` in code page
// 1252 as the record takes it.
std::string Shown(const std::string& local, const std::string& english, bool storable) {
    return storable ? StorableCityText(local, english) : local.empty() ? english : local;
}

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
    std::string name = Shown(city.name, city.englishName, storable);
    const std::string state = Shown(city.state, city.englishState, storable);
    if (!state.empty())
        name += ", " + state;
    return name + ", " + Shown(city.country, city.englishCountry, storable);
}

std::string CityAndCountry(const GazetteerCity& city, bool storable) {
    return Shown(city.name, city.englishName, storable) + ", " +
           Shown(city.country, city.englishCountry, storable);
}

std::string CityTimeText(const PcClockReading& now, const GazetteerCity& city) {
    DisplayText display;
    return CityDisplay(now, "", city.zone, false, false, &display) ? display.timeText
                                                                   : std::string();
}

std::string CityTimeLine(const PcClockReading& now, const GazetteerCity& city, bool caption) {
    DisplayText display;
    if (!CityDisplay(now, CityAndCountry(city, false), city.zone, caption, true, &display))
        return {};
    if (!caption)
        return display.line;
    std::string line = display.line;
    const std::size_t at = line.find("\r\n");
    return at == std::string::npos ? line : line.substr(0, at) + ' ' + line.substr(at + 2);
}

std::optional<GazetteerCity> CityEnterFinds(std::string_view typed) {
    ResultOf<std::vector<GazetteerCity>> found = FindCities(typed, 1);
    if (found.HasError() || found.value().empty())
        return std::nullopt;
    return found.release().front();
}

std::string NoEntryLine(std::string_view typed) {
    std::string quoted(typed.substr(0, kQuotedMost));
    if (typed.size() > kQuotedMost)
        quoted += "...";
    const std::optional<GazetteerCity> city = CityEnterFinds(Cp1252ToUtf8(typed));
    if (!city)
        // TRANSLATORS: the display line while no entry of the search list begins
        // with the text typed (quoted here).
        return FillIn(Translated("No entry begins with \"%s\""), {quoted});
    // TRANSLATORS: the same, then the city and country that Enter would find
    // ("Tokyo, Japan").
    return FillIn(Translated("No entry begins with \"%s\": Enter finds %s"),
                  {quoted, CityAndCountry(*city, true)});
}
