#include "clock/world_view.h"

#include <algorithm>
#include <cstdlib>

#include "clock/location_display.h"
#include "clock/place_sun.h"
#include "clock/system_zone.h"
#include "platform/core/ascii_case.h"
#include "platform/core/format_directives.h"
#include "platform/core/local_zone.h"
#include "platform/core/translation.h"
#include "timecalc/remote_time.h"
#include "timecalc/time_format.h"

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool SamePin(const WorldPin& pin, std::string_view name, std::string_view region) {
    return pin.name == name && Trimmed(pin.region) == Trimmed(region);
}

DayNumber DayOf(const PcClockReading& r) {
    return EncodeDay(static_cast<std::int16_t>(r.day), static_cast<std::int16_t>(r.month),
                     static_cast<std::int16_t>(r.year));
}

// The abbreviated weekday of World View's header and day list (0 Sunday).
const char* ShortWeekday(int weekday) {
    switch (weekday) {
    case 0:
        return TranslatedIn("abbreviated weekday", "Sun");
    case 1:
        return TranslatedIn("abbreviated weekday", "Mon");
    case 2:
        return TranslatedIn("abbreviated weekday", "Tue");
    case 3:
        return TranslatedIn("abbreviated weekday", "Wed");
    case 4:
        return TranslatedIn("abbreviated weekday", "Thu");
    case 5:
        return TranslatedIn("abbreviated weekday", "Fri");
    case 6:
        return TranslatedIn("abbreviated weekday", "Sat");
    default:
        return "";
    }
}

// The abbreviated month of World View's day list (1 January).
const char* ShortMonth(int month) {
    switch (month) {
    case 1:
        return TranslatedIn("abbreviated month", "Jan");
    case 2:
        return TranslatedIn("abbreviated month", "Feb");
    case 3:
        return TranslatedIn("abbreviated month", "Mar");
    case 4:
        return TranslatedIn("abbreviated month", "Apr");
    case 5:
        return TranslatedIn("abbreviated month", "May");
    case 6:
        return TranslatedIn("abbreviated month", "Jun");
    case 7:
        return TranslatedIn("abbreviated month", "Jul");
    case 8:
        return TranslatedIn("abbreviated month", "Aug");
    case 9:
        return TranslatedIn("abbreviated month", "Sep");
    case 10:
        return TranslatedIn("abbreviated month", "Oct");
    case 11:
        return TranslatedIn("abbreviated month", "Nov");
    case 12:
        return TranslatedIn("abbreviated month", "Dec");
    default:
        return "";
    }
}

// A count with its word in the user's language: `pattern` a translated plural.
std::string Counted(const char* pattern, long n) {
    return FillIn(pattern, {std::to_string(n)});
}

// The digits at the front of `s`, read as a number (-1 when there are none).
int LeadingNumber(std::string_view& s, int maxDigits) {
    int value = 0, digits = 0;
    while (!s.empty() && s.front() >= '0' && s.front() <= '9' && digits < maxDigits) {
        value = value * 10 + (s.front() - '0');
        s.remove_prefix(1);
        ++digits;
    }
    return digits ? value : -1;
}

} // namespace

PinResult WorldView::Add(std::string_view name, std::string_view region) {
    if (Find(name, region) >= 0)
        return PinResult::AlreadyPinned;
    if (static_cast<int>(pins_.size()) >= kMaxWorldPins)
        return PinResult::Full;
    pins_.push_back({std::string(name), std::string(region)});
    return PinResult::Pinned;
}

int WorldView::Find(std::string_view name, std::string_view region) const {
    for (std::size_t i = 0; i < pins_.size(); ++i)
        if (SamePin(pins_[i], name, region))
            return static_cast<int>(i);
    return -1;
}

bool WorldView::Remove(int index) {
    if (index < 0 || index >= static_cast<int>(pins_.size()))
        return false;
    pins_.erase(pins_.begin() + index);
    return true;
}

bool WorldView::Move(int index, int direction) {
    const int to = index + direction;
    const int count = static_cast<int>(pins_.size());
    if (index < 0 || index >= count || to < 0 || to >= count)
        return false;
    std::swap(pins_[index], pins_[to]);
    return true;
}

void WorldView::DropMissing(const TLocationCollection& list) {
    const auto gone = std::remove_if(
        pins_.begin(), pins_.end(), [&](const WorldPin& p) { return PinnedLocation(list, p) < 0; });
    dropped_ += static_cast<int>(pins_.end() - gone);
    pins_.erase(gone, pins_.end());
}

void WorldView::LocationRenamed(std::string_view oldName, std::string_view oldRegion,
                                const TLocation& location) {
    const int pin = Find(oldName, oldRegion);
    if (pin < 0)
        return;
    const int already = Find(location.Name, location.Region);
    if (already >= 0 && already != pin) {
        Remove(pin); // one pin a place
        return;
    }
    pins_[static_cast<std::size_t>(pin)] = {location.Name, location.Region};
}

void WorldView::LocationRemoved(const TLocation& location) {
    Remove(Find(location.Name, location.Region));
}

int PinnedLocation(const TLocationCollection& list, const WorldPin& pin) {
    int index = -1;
    if (!list.Search(pin.name.c_str(), index))
        return -1;
    return SamePin(pin, list.At(index)->Name, list.At(index)->Region) ? index : -1;
}

namespace {

const char* SameTimeText() {
    // TRANSLATORS: a World View row's difference where the place keeps local time.
    return Translated("same time");
}

// Hours and minutes with the hour's symbol: "+8 h", "-4:30 h", or without a
// sign "1 h", "0:30 h".
std::string HoursText(int minutes, bool withSign) {
    const int m = std::abs(minutes);
    std::string text = !withSign ? "" : minutes > 0 ? "+" : "-";
    text += std::to_string(m / 60);
    if (m % 60) {
        text += ':';
        text += static_cast<char>('0' + m % 60 / 10);
        text += static_cast<char>('0' + m % 10);
    }
    // TRANSLATORS: a World View row's difference to local time in hours ("+8",
    // "-4:30"); "h" is the hour's symbol.
    return FillIn(Translated("%s h"), {text});
}

} // namespace

std::string DifferenceText(int minutes) {
    if (minutes == 0)
        return SameTimeText();
    return HoursText(minutes, true);
}

std::string SpokenDifference(int minutes) {
    if (minutes == 0)
        return SameTimeText();
    const bool ahead = minutes > 0;
    const long m = std::abs(minutes);
    const long hours = m / 60, rest = m % 60;
    const auto n = [](long count) { return static_cast<unsigned long>(count); };
    // TRANSLATORS: a World View row's difference to local time as a screen reader
    // reads it: "14 hours ahead", "45 minutes behind", "1 hour 30 minutes ahead".
    if (rest == 0)
        return Counted(ahead ? TranslatedPlural("%d hour ahead", "%d hours ahead", n(hours))
                             : TranslatedPlural("%d hour behind", "%d hours behind", n(hours)),
                       hours);
    if (hours == 0)
        return Counted(ahead ? TranslatedPlural("%d minute ahead", "%d minutes ahead", n(rest))
                             : TranslatedPlural("%d minute behind", "%d minutes behind", n(rest)),
                       rest);
    const std::string h = Counted(TranslatedPlural("%d hour", "%d hours", n(hours)), hours);
    const std::string r = Counted(TranslatedPlural("%d minute", "%d minutes", n(rest)), rest);
    // TRANSLATORS: the hours and minutes ("1 hour", "30 minutes") a place is ahead
    // of local time or behind it.
    return FillIn(ahead ? Translated("%s %s ahead") : Translated("%s %s behind"), {h, r});
}

std::string WorldRowName(const TLocation& location) {
    std::string name = location.Name;
    const std::string_view region = Trimmed(location.Region);
    if (!region.empty() && name.find(',') == std::string::npos)
        name += ", " + std::string(region);
    return name;
}

WorldRow ComputeWorldRow(const PcClockReading& now, const LocalSettings& local,
                         const TLocation& location, const PlaceFacts& place,
                         std::string_view picture) {
    WorldRow row;
    row.name = WorldRowName(location);

    const RemoteClock clock =
        ComputeRemoteClock(now, local, RemoteLocationAt(now, local, location, place));
    // The location's clock as days and seconds: its standard day and time moved
    // by the shift (which may cross midnight), against the PC's wall clock.
    const std::int64_t there = static_cast<std::int64_t>(clock.standardDay) * 86400 +
                               clock.standardTime + clock.shift * 3600LL;
    const std::int64_t here = static_cast<std::int64_t>(DayOf(now)) * 86400 + now.hours * 3600LL +
                              now.minutes * 60LL + now.seconds;
    const std::int64_t thereDay = there >= 0 ? there / 86400 : (there - 86399) / 86400;
    row.dayOffset = static_cast<int>(thereDay - DayOf(now));
    // Whole minutes: both clocks tick the same seconds.
    row.differenceMinutes = static_cast<int>((there - here) / 60);
    row.time = FormatTime(picture, clock.time, true);
    // TRANSLATORS: a World View row's day, against the local day.
    row.day = row.dayOffset == 0  ? Translated("Today")
              : row.dayOffset > 0 ? Translated("Tomorrow")
                                  : Translated("Yesterday");
    if (row.dayOffset > 1 || row.dayOffset < -1) {
        // TRANSLATORS: a World View row's day more than one day from the local
        // day: "2 days", "-2 days" (before it).
        row.day = Counted(TranslatedPlural("%d days", "%d days",
                                           static_cast<unsigned long>(std::abs(row.dayOffset))),
                          row.dayOffset);
    }
    row.difference = DifferenceText(row.differenceMinutes);
    if (const std::optional<EarthPosition> where = PositionOf(location, place)) {
        const PlaceSun sun = SunAtPlace(*where, now, local, location, place, picture);
        row.night = !sun.up;
        row.sun = sun.text;
        row.sunrise = sun.sunrise;
        row.sunset = sun.sunset;
    } else {
        row.night = clock.time < 7 * 3600 || clock.time >= 20 * 3600;
    }
    // TRANSLATORS: the mark of a World View row where it is night there.
    const char* nightMark = row.night ? Translated("night") : "";
    row.line =
        row.name + "\t" + row.time + "\t" + row.day + "\t" + row.difference + "\t" + nightMark;
    row.spoken = row.name + ", " + row.time + ", " + row.day + ", " +
                 SpokenDifference(row.differenceMinutes);
    if (!row.sun.empty()) {
        row.line += "\t" + row.sun;
        row.spoken += ", " + row.sun;
    }
    return row;
}

std::vector<WorldRow> WorldView::Rows(const PcClockReading& now, const LocalSettings& local,
                                      const LocationBook& book, std::string_view picture) const {
    std::vector<WorldRow> rows;
    if (!book.List())
        return rows;
    std::vector<int> indexes, pins;
    std::vector<const PlaceFacts*> places;
    for (std::size_t i = 0; i < pins_.size(); ++i) {
        const int index = PinnedLocation(*book.List(), pins_[i]);
        if (index < 0)
            continue;
        indexes.push_back(index);
        pins.push_back(static_cast<int>(i));
        places.push_back(&book.FactsAt(index));
    }
    KeepFollowedOffsets(now, local, places);
    rows.reserve(indexes.size());
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        rows.push_back(ComputeWorldRow(now, local, *book.At(indexes[i]), *places[i], picture));
        rows.back().pin = pins[i];
    }
    return rows;
}

PlannedMoment PlanLocalMoment(DayNumber day, int minutes, const LocalSettings& current) {
    PlannedMoment moment;
    std::int16_t d = 0, m = 0, y = 0;
    DecodeDay(day, d, m, y);
    moment.reading.year = y;
    moment.reading.month = m;
    moment.reading.day = d;
    moment.reading.hours = minutes / 60;
    moment.reading.minutes = minutes % 60;
    moment.askedMinutes = minutes;
    moment.local = current;
    if (SystemZone) {
        const LocalTime time = ResolveLocalTime(moment.reading);
        if (time.known) {
            moment.reading = ReadingAt(time.instant);
            moment.firstOfTwo = time.firstOfTwo;
            moment.movedMinutes = time.skippedSeconds / 60;
        }
        const LocalZoneReading zone = ReadLocalZone(moment.reading);
        if (zone.known)
            moment.local = LocalSettingsForZone(zone);
    }
    return moment;
}

std::string DayText(DayNumber day) {
    std::int16_t d = 0, m = 0, y = 0;
    DecodeDay(day, d, m, y);
    const int weekday = WeekdayOf(day);
    if (weekday > 6 || m < 1)
        return "";
    // TRANSLATORS: a day of World View's day list: weekday, day of the month,
    // month, year ("Tue 4 Jul 1995").
    return FillIn(TranslatedIn("day list", "%s %d %s %d"),
                  {ShortWeekday(weekday), std::to_string(d), ShortMonth(m), std::to_string(y)});
}

namespace {

// The header of a planned moment: the local time and weekday it shows.
std::string PlannedHeader(DayNumber day, int minutes, std::string_view picture, bool firstOfTwo) {
    const std::string time = FormatTime(picture, static_cast<TimeOfDay>(minutes) * 60, true);
    const char* weekday = ShortWeekday(WeekdayOf(day));
    // TRANSLATORS: World View's header while its rows show a planned moment: the
    // local time and weekday ("At 9:00AM Tue here"); the second where the local
    // time comes twice that day (the clocks go back), for the first of the two.
    return FillIn(firstOfTwo ? Translated("At %s %s here (first of two)")
                             : Translated("At %s %s here"),
                  {time, weekday});
}

// The header of a time the clock jumps over (it is put on): the time shown, its
// weekday, the time asked for and the jump ("At 3:30AM Sun here (2:30AM does not
// exist: 1 h later)").
std::string MovedHeader(DayNumber day, int minutes, int askedMinutes, int movedMinutes,
                        std::string_view picture) {
    const std::string time = FormatTime(picture, static_cast<TimeOfDay>(minutes) * 60, true);
    const std::string asked = FormatTime(picture, static_cast<TimeOfDay>(askedMinutes) * 60, true);
    // TRANSLATORS: World View's header for a planned local time the clock skips
    // that night (it is put on): the time shown instead and its weekday, the time
    // asked for, then how much later it is ("1 h", "0:30 h").
    return FillIn(Translated("At %s %s here (%s does not exist: %s later)"),
                  {time, ShortWeekday(WeekdayOf(day)), asked, HoursText(movedMinutes, false)});
}
} // namespace

std::string WorldViewHeader(bool planned, DayNumber day, int minutes, std::string_view picture) {
    if (!planned)
        return Translated("Now");
    return PlannedHeader(day, minutes, picture, false);
}

std::string WorldViewHeader(const PlannedMoment& moment, std::string_view picture) {
    const PcClockReading& r = moment.reading;
    if (moment.movedMinutes > 0)
        return MovedHeader(DayOf(r), r.hours * 60 + r.minutes, moment.askedMinutes,
                           moment.movedMinutes, picture);
    return PlannedHeader(DayOf(r), r.hours * 60 + r.minutes, picture, moment.firstOfTwo);
}

int ParseTimeOfDay(std::string_view text) {
    std::string_view s = Trimmed(text);
    int hours = LeadingNumber(s, 2);
    if (hours < 0)
        return -1;
    int minutes = 0;
    if (!s.empty() && s.front() != ' ' && !(s.front() >= 'A' && s.front() <= 'z')) {
        s.remove_prefix(1); // the separator, whichever the format uses
        const std::string_view before = s;
        minutes = LeadingNumber(s, 2);
        if (minutes < 0 || before.size() - s.size() != 2 || minutes > 59)
            return -1;
    }
    s = Trimmed(s);
    if (!s.empty()) {
        const std::string suffix(s);
        const bool am = EqualIgnoringCase(suffix.c_str(), "AM") ||
                        (!AMText.empty() && EqualIgnoringCase(suffix.c_str(), AMText.c_str()));
        const bool pm = EqualIgnoringCase(suffix.c_str(), "PM") ||
                        (!PMText.empty() && EqualIgnoringCase(suffix.c_str(), PMText.c_str()));
        if ((!am && !pm) || hours < 1 || hours > 12)
            return -1;
        hours = hours % 12 + (pm ? 12 : 0);
    }
    if (hours > 23)
        return -1;
    return hours * 60 + minutes;
}

bool ParseLocalMoment(std::string_view text, DayNumber* day, int* minutes) {
    std::string_view s = Trimmed(text);
    const int year = LeadingNumber(s, 4);
    if (year < 0 || s.empty() || s.front() != '-')
        return false;
    s.remove_prefix(1);
    const int month = LeadingNumber(s, 2);
    if (month < 0 || s.empty() || s.front() != '-')
        return false;
    s.remove_prefix(1);
    const int dayOfMonth = LeadingNumber(s, 2);
    if (dayOfMonth < 0 || s.empty() || s.front() != ' ')
        return false;
    const std::string_view clock = Trimmed(s);
    // Hours and minutes with a colon, nothing else.
    if (clock.size() < 4 || clock.find(':') == std::string_view::npos ||
        clock.find_first_not_of("0123456789:") != std::string_view::npos)
        return false;
    const int at = ParseTimeOfDay(clock);
    if (at < 0 || !DateIsValid(static_cast<std::int16_t>(dayOfMonth),
                               static_cast<std::int16_t>(month), static_cast<std::int16_t>(year)))
        return false;
    *day = EncodeDay(static_cast<std::int16_t>(dayOfMonth), static_cast<std::int16_t>(month),
                     static_cast<std::int16_t>(year));
    *minutes = at;
    return true;
}
