#include "clock/place_sun.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "clock/location_display.h"
#include "locations/place_index.h"
#include "platform/core/format_directives.h"
#include "platform/core/translation.h"
#include "platform/zones/sun_position.h"
#include "platform/zones/zone_clock.h"
#include "timecalc/remote_time.h"
#include "timecalc/time_format.h"

namespace {

constexpr DayNumber kDay1970 = EncodeDay(1, 1, 1970);

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The reading `seconds` later (earlier when negative), as the clock would show
// it under the same settings.
PcClockReading Shifted(const PcClockReading& r, std::int64_t seconds) {
    const DayNumber day =
        EncodeDay(static_cast<std::int16_t>(r.day), static_cast<std::int16_t>(r.month),
                  static_cast<std::int16_t>(r.year));
    std::int64_t s = r.hours * 3600LL + r.minutes * 60LL + r.seconds + seconds;
    const std::int64_t days = FloorDiv(s, 86400);
    s -= days * 86400;
    std::int16_t d = 0, m = 0, y = 0;
    DecodeDay(static_cast<DayNumber>(day + days), d, m, y);
    PcClockReading out = r;
    out.year = y;
    out.month = m;
    out.day = d;
    out.hours = static_cast<int>(s / 3600);
    out.minutes = static_cast<int>(s / 60 % 60);
    out.seconds = static_cast<int>(s % 60);
    out.instant = r.instant + seconds;
    return out;
}

// A place's clock: its wall time at any instant, in seconds from its own
// 1 January 1970 00:00.
class PlaceClock {
  public:
    explicit PlaceClock(std::int64_t instant) : instant_(instant) {}
    virtual ~PlaceClock() = default;

    // The instant asked about.
    std::int64_t Instant() const { return instant_; }
    virtual std::int64_t WallAt(std::int64_t instant) const = 0;

    // The instant the place's clock shows the start of `date`: where the clock
    // skips its midnight, the first instant after it.
    std::int64_t MidnightOf(DayNumber date) const {
        const std::int64_t wall = (static_cast<std::int64_t>(date) - kDay1970) * 86400;
        std::int64_t t = wall - (WallNow() - instant_);
        for (int i = 0; i < 3; ++i) {
            const std::int64_t miss = WallAt(t) - wall;
            if (miss == 0)
                break;
            t -= miss;
        }
        return t;
    }

    // The place's own day at the instant asked about.
    DayNumber Today() const {
        return static_cast<DayNumber>(FloorDiv(WallNow(), 86400) + kDay1970);
    }

  private:
    // The wall clock at the instant asked about, read once.
    std::int64_t WallNow() const {
        if (!wallNow_)
            wallNow_ = WallAt(instant_);
        return *wallNow_;
    }

    std::int64_t instant_;
    mutable std::optional<std::int64_t> wallNow_;
};

// A location's clock: the display's computation at the PC clock reading moved
// to the instant, under the same settings.
class LocationClock : public PlaceClock {
  public:
    LocationClock(const PcClockReading& now, const LocalSettings& local, const TLocation& location,
                  const PlaceFacts& place)
        : PlaceClock(InstantOf(now, local)), now_(now), local_(local), location_(location),
          place_(place) {}

    std::int64_t WallAt(std::int64_t instant) const override {
        // At the calendar's first and last days the PC's reading or the place's
        // day may lie outside it: the offset of a day further in holds.
        for (const std::int64_t step : {0, 86400, -86400}) {
            const PcClockReading r = Shifted(now_, instant + step - Instant());
            const RemoteClock c =
                ComputeRemoteClock(r, local_, RemoteLocationAt(r, local_, location_, place_));
            if (DayIsValid(c.standardDay))
                return (static_cast<std::int64_t>(c.standardDay) - kDay1970) * 86400 +
                       c.standardTime + c.shift * 3600LL - step;
        }
        return instant;
    }

  private:
    const PcClockReading& now_;
    const LocalSettings& local_;
    const TLocation& location_;
    const PlaceFacts& place_;
};

// The clock of a zone of the zone data directory (one the zone data knows).
class ZoneWallClock : public PlaceClock {
  public:
    ZoneWallClock(std::string_view zone, std::int64_t instant) : PlaceClock(instant), zone_(zone) {}

    std::int64_t WallAt(std::int64_t instant) const override {
        int offset = 0;
        return ZoneOffsetAt(zone_, instant, &offset) ? instant + offset : instant;
    }

  private:
    std::string_view zone_;
};

std::string TimeText(const PlaceClock& clock, std::int64_t instant, std::string_view picture) {
    // To the nearest minute, as almanacs give them.
    const std::int64_t minute = FloorDiv(instant + 30, 60) * 60;
    const std::int64_t wall = clock.WallAt(minute);
    return FormatTime(picture, static_cast<TimeOfDay>(wall - FloorDiv(wall, 86400) * 86400), true);
}

std::string LengthText(std::int64_t seconds) {
    const std::int64_t minutes = (seconds + 30) / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", static_cast<int>(minutes / 60),
                  static_cast<int>(minutes % 60));
    return text;
}

// The sun's days asked for lately: the rows of a view ask for the same days each
// minute. Per thread, as the sun's positions are kept.
class SunDays {
  public:
    SunDay Between(EarthPosition where, std::int64_t start, std::int64_t end) {
        for (const Kept& k : kept_)
            if (k.start == start && k.end == end && k.where.latitude == where.latitude &&
                k.where.longitude == where.longitude)
                return k.day;
        const SunDay day = SunDayBetween(where, start, end);
        if (kept_.size() < kKept)
            kept_.push_back({where, start, end, day});
        else
            kept_[next_++ % kKept] = {where, start, end, day};
        return day;
    }

  private:
    static constexpr std::size_t kKept = 64; // more than World View's 24 rows
    struct Kept {
        EarthPosition where;
        std::int64_t start, end;
        SunDay day;
    };
    std::vector<Kept> kept_;
    std::size_t next_ = 0;
};

PlaceSun SunOn(EarthPosition where, DayNumber date, const PlaceClock& clock,
               std::string_view picture) {
    thread_local SunDays days;
    PlaceSun sun;
    sun.date = date;
    sun.up = SunIsUp(where, clock.Instant());
    sun.day = days.Between(where, clock.MidnightOf(date), clock.MidnightOf(ShiftDate(date, 1)));
    const SunCrossings& c = sun.day.sun;
    switch (c.path) {
    case SunPath::kUpAllDay:
        sun.sunrise = sun.sunset = Translated(kSunUpAllDay);
        // TRANSLATORS: a World View row's sun where it does not set that day.
        sun.text = Translated("sun up all day");
        break;
    case SunPath::kDownAllDay:
        sun.sunrise = sun.sunset = Translated(kSunDownAllDay);
        // TRANSLATORS: a World View row's sun where it does not rise that day.
        sun.text = Translated("sun down all day");
        break;
    case SunPath::kRisesOrSets: {
        sun.sunrise = c.rise ? TimeText(clock, *c.rise, picture) : Translated(kNoSunEvent);
        sun.sunset = c.set ? TimeText(clock, *c.set, picture) : Translated(kNoSunEvent);
        const std::string rise =
            // TRANSLATORS: a World View row's sunrise and sunset, joined by ", ":
            // "sunrise 7:12AM, sunset 4:05PM", "no sunrise, sunset 11:58PM".
            c.rise ? FillIn(Translated("sunrise %s"), {sun.sunrise}) : Translated("no sunrise");
        const std::string set =
            c.set ? FillIn(Translated("sunset %s"), {sun.sunset}) : Translated("no sunset");
        sun.text = rise + ", " + set;
        break;
    }
    }
    sun.length = LengthText(sun.day.length);
    return sun;
}

} // namespace

std::optional<EarthPosition> PositionOf(const TLocation& location, const PlaceFacts& place) {
    EarthPosition at;
    if (KnownPositionOf(location, place, &at))
        return at;
    return std::nullopt;
}

std::optional<EarthPosition> PositionOf(const LocationBook& book, int index) {
    const TLocation* location = book.At(index);
    if (!location)
        return std::nullopt;
    return PositionOf(*location, book.FactsAt(index));
}

PlaceSun SunAtPlaceOn(EarthPosition where, DayNumber date, const PcClockReading& now,
                      const LocalSettings& local, const TLocation& location,
                      const PlaceFacts& place, std::string_view picture) {
    return SunOn(where, date, LocationClock(now, local, location, place), picture);
}

PlaceSun SunAtPlace(EarthPosition where, const PcClockReading& now, const LocalSettings& local,
                    const TLocation& location, const PlaceFacts& place, std::string_view picture) {
    const LocationClock clock(now, local, location, place);
    return SunOn(where, clock.Today(), clock, picture);
}

std::optional<PlaceSun> SunAtZonePlace(EarthPosition where, std::string_view zone,
                                       std::int64_t instant, DayNumber date,
                                       std::string_view picture) {
    int offset = 0;
    if (!ZoneOffsetAt(zone, instant, &offset))
        return std::nullopt;
    const ZoneWallClock clock(zone, instant);
    return SunOn(where, DayIsValid(date) ? date : clock.Today(), clock, picture);
}

std::string IsoDateText(DayNumber day) {
    std::int16_t d = 0, m = 0, y = 0;
    DecodeDay(day, d, m, y);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

bool ParseIsoDate(std::string_view text, DayNumber* day) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    int fields[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
    for (int f = 0; f < 3; ++f)
        for (int i = 0; i < lengths[f]; ++i) {
            const char c = text[static_cast<std::size_t>(starts[f] + i)];
            if (c < '0' || c > '9')
                return false;
            fields[f] = fields[f] * 10 + (c - '0');
        }
    const DayNumber d =
        EncodeDay(static_cast<std::int16_t>(fields[2]), static_cast<std::int16_t>(fields[1]),
                  static_cast<std::int16_t>(fields[0]));
    if (!DayIsValid(d))
        return false;
    *day = d;
    return true;
}
