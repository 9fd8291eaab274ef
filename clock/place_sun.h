#pragma once
// Day and night at a location: where it is, whether the sun is up there at a
// moment, and its sunrise, sunset and day length on one of its own days, in its
// own time, as World View's rows, the world map and the terminal show them. The
// location's clock is the display's (RemoteLocationAt), so a location that
// follows a zone and one kept by its stored rule both give their own times.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "locations/location.h"
#include "locations/location_book.h"
#include "platform/core/clock.h"
#include "platform/core/translation.h"
#include "platform/zones/earth_position.h"
#include "platform/zones/sun_times.h"
#include "timecalc/calendar.h"
#include "timecalc/local_settings.h"

// Where location `index` of `book` is (nothing outside the book), and where a
// location with its place facts is: the position the facts give, else that of
// the built-in rows' own table of renamed towns and islands; nothing for a place
// whose position is not known. A record's map position is not used: the older
// program's files hold it to a hundredth, some 400 km, which would put the sun's
// times off by a quarter of an hour.
std::optional<EarthPosition> PositionOf(const LocationBook& book, int index);
std::optional<EarthPosition> PositionOf(const TLocation& location, const PlaceFacts& place);

// The words for the polar cases, in English, marked for translation: PlaceSun
// holds them in the user's language.
inline constexpr const char* kSunUpAllDay = TranslatableText("up all day");
inline constexpr const char* kSunDownAllDay = TranslatableText("down all day");
// A day without a rise or without a set (the first or last day of a polar day).
inline constexpr const char* kNoSunEvent =
    // TRANSLATORS: a sunrise or sunset that does not happen that day (the first or
    // last day of the polar day).
    TranslatableText("none");

// The sun at a place on one of its days.
struct PlaceSun {
    SunDay day;
    DayNumber date = InvalidDay; // the place's own day
    bool up = false;             // the sun up at the moment asked for (SunIsUp)
    std::string sunrise;         // "7:12AM", or kSunUpAllDay, kSunDownAllDay, kNoSunEvent
                                 // (translated)
    std::string sunset;          // the same
    std::string length;          // hours and minutes of sun: "9:52", "24:00", "0:00"
    // "sunrise 7:12AM, sunset 4:05PM"; "sun up all day", "sun down all day";
    // "no sunrise, sunset 11:58PM", "sunrise 1:02AM, no sunset".
    std::string text;
};

// The sun at `where` on the day `location` (with its place facts `place`) is on
// at the PC clock reading `now` under the local settings `local`, times through
// `picture`, and whether it is up at that moment.
PlaceSun SunAtPlace(EarthPosition where, const PcClockReading& now, const LocalSettings& local,
                    const TLocation& location, const PlaceFacts& place, std::string_view picture);

// The same for the place's own day `date` (its civil day, midnight to midnight
// of its clock); `up` says whether the sun is up at `now`.
PlaceSun SunAtPlaceOn(EarthPosition where, DayNumber date, const PcClockReading& now,
                      const LocalSettings& local, const TLocation& location,
                      const PlaceFacts& place, std::string_view picture);

// The sun at `where` for a place that keeps the time of `zone` (a city of the
// gazetteer): on `date`, or where that is no day on the place's day at `instant`
// (seconds since 1970-01-01 00:00 UTC); `up` at `instant`. Nothing when the zone
// data does not know the zone.
std::optional<PlaceSun> SunAtZonePlace(EarthPosition where, std::string_view zone,
                                       std::int64_t instant, DayNumber date,
                                       std::string_view picture);

// "2027-03-09".
std::string IsoDateText(DayNumber day);
// Reads "YYYY-MM-DD", a day of the calendar (1600-01-01 to 3999-12-31); false
// for anything else.
bool ParseIsoDate(std::string_view text, DayNumber* day);
