/*
 * Turns city lookups into terminal answers: text in `out`, or status 1 with a line in `err`. The
 * lookups share one path: get the city list, refuse if it is unusable or nothing matches, then
 * read the PC clock, follow the system's zone and format the result. AnswerFromCities chooses
 * between such an answer and the one from the location database.
 */
#include "front/city_answers.h"

#include <string>
#include <vector>

#include "clock/city_display.h"
#include "clock/location_display.h"
#include "clock/place_sun.h"
#include "clock/system_zone.h"
#include "front/terminal_output.h"
#include "platform/core/cp1252.h"
#include "platform/core/format_directives.h"
#include "platform/core/translation.h"
#include "platform/zones/gazetteer.h"
#include "timecalc/time_format.h"

namespace {

// As many as the Find City dialog lists.
constexpr std::size_t kFindLimit = 100;
constexpr std::size_t kQuotedMost = 60;

// Callers pass the bare sentence; the program prefix and the line end are added here, and `out`
// stays empty.
TerminalAnswer Refusal(std::string line) {
    TerminalAnswer answer;
    answer.status = 1;
    answer.err = "horalux: " + line + "\n";
    return answer;
}

// Why there is no city list: damaged, or not installed.
TerminalAnswer NoCityList(const Result& failure) {
    // Any failure code other than kCityListDamaged is reported as a list that is not installed.
    if (failure.Code() == kCityListDamaged)
        return Refusal(TranslatedUtf8("the city list is damaged (package libgeonames0)"));
    return Refusal(TranslatedUtf8("the city list is not installed (Debian package libgeonames0)"));
}

// Empty text gets its own message, as the general one would quote nothing.
TerminalAnswer NoCity(std::string_view text) {
    return text.empty() ? Refusal(TranslatedUtf8("no text to look up"))
                        : Refusal(FillIn(TranslatedUtf8("no city begins with \"%s\""),
                                         {QuotedText(text, kQuotedMost)}));
}

} // namespace

TerminalAnswer AnswerFind(std::string_view text) {
    ResultOf<std::vector<GazetteerCity>> found = FindCities(text, kFindLimit);
    if (found.HasError())
        return NoCityList(found.result());
    const std::vector<GazetteerCity>& cities = found.value();
    if (cities.empty())
        return NoCity(text);
    const PcClockReading now = ReadPcClock();
    FollowSystemZone(now);
    TerminalAnswer answer;
    for (const GazetteerCity& city : cities) {
        answer.out += CityListName(city, false);
        const std::string time = CityTimeText(now, city);
        // A city without a time text still gets its line, with the name alone.
        if (!time.empty())
            answer.out += "  " + time;
        answer.out += '\n';
    }
    return answer;
}

TerminalAnswer AnswerCityTime(std::string_view text, bool caption) {
    // Loaded explicitly first, because the empty optional from CityEnterFinds cannot tell an
    // unusable list from a text that matches no city.
    if (const Result loaded = LoadGazetteer(); loaded.HasError())
        return NoCityList(loaded);
    // The city Enter finds in the window for the same text.
    const std::optional<GazetteerCity> city = CityEnterFinds(text);
    if (!city)
        return NoCity(text);
    const PcClockReading now = ReadPcClock();
    FollowSystemZone(now);
    const std::string line = CityTimeLine(now, *city, caption);
    if (line.empty())
        // TRANSLATORS: a zone ("Asia/Kolkata"), then the city's English name.
        return Refusal(FillIn(TranslatedUtf8("the zone data has no zone %s for %s"),
                              {city->zone, city->englishName}));
    TerminalAnswer answer;
    answer.out = line + "\n";
    return answer;
}

TerminalAnswer AnswerCitySun(std::string_view text, std::string_view date) {
    // A limit of 1 keeps just the best match, the city that AnswerFind would put on its first
    // line.
    ResultOf<std::vector<GazetteerCity>> found = FindCities(text, 1);
    if (found.HasError())
        return NoCityList(found.result());
    const std::vector<GazetteerCity>& cities = found.value();
    if (cities.empty())
        return NoCity(text);
    const GazetteerCity& city = cities.front();
    const PcClockReading now = ReadPcClock();
    FollowSystemZone(now);
    // Without a date the day stays InvalidDay, which stands for the city's own current day.
    DayNumber day = InvalidDay;
    if (!date.empty())
        (void)ParseIsoDate(date, &day);
    const std::optional<PlaceSun> sun =
        SunAtZonePlace({city.latitude, city.longitude}, city.zone,
                       InstantOf(now, CurrentLocalSettings()), day, TimePicture);
    if (!sun)
        return Refusal(FillIn(TranslatedUtf8("the zone data has no zone %s for %s"),
                              {city.zone, city.englishName}));
    TerminalAnswer answer;
    // City and country fall back to their English names separately, so a local city name can stand
    // beside an English country name.
    answer.out = SunLine((city.name.empty() ? city.englishName : city.name) + ", " +
                             (city.country.empty() ? city.englishCountry : city.country),
                         *sun);
    return answer;
}

TerminalAnswer AnswerFromCities(TerminalAnswer database, TerminalAnswer city) {
    // A city answer that succeeded wins outright, and the database's refusal is dropped.
    if (city.status == 0)
        return city;
    // Loading again serves to learn why the city lookup failed. Only damage adds its error after
    // the database's; with no match, or no list installed, the database's answer goes back
    // unchanged.
    if (LoadGazetteer().Code() == kCityListDamaged)
        database.err += city.err;
    return database;
}
