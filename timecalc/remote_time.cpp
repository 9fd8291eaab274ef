#include "timecalc/remote_time.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/core/format_directives.h"
#include "platform/core/translation.h"
#include "timecalc/pc_clock.h"
#include "timecalc/time_format.h"

namespace {

// A non-negative amount of hours and minutes as the 8-bit clock amounts the time
// arithmetic takes, reduced to less than a day first so nothing is lost in narrowing.
struct ClockAmount {
    std::uint8_t hours;
    std::uint8_t minutes;
};

ClockAmount ToClockAmount(int hours, int minutes) {
    if (hours < 24 && minutes < 60)
        return {static_cast<std::uint8_t>(hours), static_cast<std::uint8_t>(minutes)};
    const long total = (static_cast<long>(hours) * 60 + minutes) % (24 * 60);
    return {static_cast<std::uint8_t>(total / 60), static_cast<std::uint8_t>(total % 60)};
}

// A day and a time of day, moved together.
struct DayClock {
    DayNumber day;
    TimeOfDay time;
};

// The clock moved forward by an amount; passing midnight moves to the next day.
DayClock Forward(DayClock c, ClockAmount a) {
    const TimeOfDay t = AddToTime(c.time, a.hours, a.minutes, 0);
    return {t < c.time ? ShiftDate(c.day, 1) : c.day, t};
}

// The clock moved back by an amount; passing midnight moves to the day before.
DayClock Back(DayClock c, ClockAmount a) {
    const TimeOfDay t = SubtractFromTime(c.time, a.hours, a.minutes, 0);
    return {t > c.time ? ShiftDate(c.day, -1) : c.day, t};
}

// A real amount of hours less than a day, keeping its sign: whole days fall away
// (they never change a time of day) and a value that is not finite counts as 0.
// After this every cast to int is defined.
double HoursInDay(double hours) {
    if (std::fabs(hours) < 24.0)
        return hours;
    return std::isfinite(hours) ? std::fmod(hours, 24.0) : 0.0;
}

// Whole hours of a real amount, halves away from zero, less than a day.
int RoundedHoursInDay(double hours) {
    hours = HoursInDay(hours);
    int whole = static_cast<int>(hours); // toward zero
    const double rest = hours - whole;   // exact
    if (rest >= 0.5)
        ++whole;
    else if (rest <= -0.5)
        --whole;
    return whole == 24 || whole == -24 ? 0 : whole;
}

} // namespace

RemoteClock ComputeRemoteClock(const PcClockReading& now, const LocalSettings& local,
                               const RemoteLocation& location) {
    // Greenwich time from the PC's standard time; the direction is chosen by the
    // hours alone, the minutes carry the same sign.
    const int adjustMinutes = std::abs(static_cast<int>(local.gmtAdjustMinutes));
    const DayClock pc{ClockDay(now), ClockTime(now)};
    const ClockAmount adjust =
        ToClockAmount(std::abs(static_cast<int>(local.gmtAdjust)), adjustMinutes);
    const DayClock greenwich = local.gmtAdjust > 0 ? Forward(pc, adjust) : Back(pc, adjust);

    // The location's standard clock.
    const double offset = HoursInDay(location.zoneOffset);
    const int offsetHours = static_cast<int>(offset); // toward zero
    const int offsetMinutes = static_cast<int>((std::fabs(offset) - std::abs(offsetHours)) * 60.0);
    const ClockAmount zone = ToClockAmount(std::abs(offsetHours), offsetMinutes);
    const DayClock standard = offset > 0 ? Forward(greenwich, zone) : Back(greenwich, zone);

    // Daylight shift, decided for the whole standard day.
    int shift = 0;
    if (location.dstShift != 0 && DaylightSavingOn(location.rule, standard.day))
        shift = RoundedHoursInDay(location.dstShift);
    // A PC on daylight-saving time reads one hour ahead of the standard time
    // GMTAdjust describes, so Greenwich time came out one hour late.
    if (local.dstActive)
        shift -= 1;

    TimeOfDay time = standard.time;
    if (shift > 0)
        time = AddToTime(time, static_cast<std::uint8_t>(shift), 0, 0);
    else if (shift < 0)
        time = SubtractFromTime(time, static_cast<std::uint8_t>(-shift), 0, 0);

    RemoteClock c;
    c.greenwichDay = greenwich.day;
    c.greenwichTime = greenwich.time;
    c.standardDay = standard.day;
    c.standardTime = standard.time;
    c.shift = shift;
    c.time = time;
    return c;
}

namespace {

// Copies `part` to `out` and returns the position after it.
char* Put(char* out, std::string_view part) {
    if (!part.empty()) // an empty view may have no storage at all
        std::memcpy(out, part.data(), part.size());
    return out + part.size();
}

// The display line's sentence, read once for each language and code: a
// translated text stays where it is for the life of the program.
const FillInPlan& LineSentence(bool utf8) {
    const char* sentence =
        // TRANSLATORS: the clock window's display line: the location's name, then
        // its time ("The time in Albany, NY is 2:00PM").
        utf8 ? TranslatedUtf8("The time in %s is %s") : Translated("The time in %s is %s");
    thread_local const char* read = nullptr;
    thread_local FillInPlan plan;
    if (sentence != read) {
        plan = FillInPlan(sentence);
        read = sentence;
    }
    return plan;
}

} // namespace

DisplayText ComputeDisplay(const PcClockReading& now, const LocalSettings& local,
                           const RemoteLocation& location, std::string_view picture,
                           bool minimised) {
    DisplayText d{FormatTime(picture, ComputeRemoteClock(now, local, location).time, true), {}};
    const std::string_view name = location.name;
    const std::string_view time = d.timeText;
    if (minimised) {
        // Sized once and filled in place.
        constexpr std::string_view kBreak = "\r\n";
        d.line.resize(name.size() + kBreak.size() + time.size());
        Put(Put(Put(d.line.data(), name), kBreak), time);
    } else {
        d.line = LineSentence(location.utf8Name).Fill({name, time});
    }
    return d;
}

DisplayText ComputeDisplay(const RemoteLocation& location, bool minimised) {
    return ComputeDisplay(ReadPcClock(), CurrentLocalSettings(), location, TimePicture, minimised);
}
