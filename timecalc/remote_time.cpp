#include "timecalc/remote_time.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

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
    const long total = (static_cast<long>(hours) * 60 + minutes) % (24 * 60);
    return {static_cast<std::uint8_t>(total / 60), static_cast<std::uint8_t>(total % 60)};
}

// Moves (day, time) forward or back by an amount; passing midnight moves the day.
void MoveClock(DayNumber& day, TimeOfDay& time, bool forward, ClockAmount a) {
    const TimeOfDay before = time;
    if (forward) {
        time = AddToTime(before, a.hours, a.minutes, 0);
        if (time < before)
            day = ShiftDate(day, 1);
    } else {
        time = SubtractFromTime(before, a.hours, a.minutes, 0);
        if (time > before)
            day = ShiftDate(day, -1);
    }
}

// Whole hours of a real amount modulo 24, keeping its sign; 0 when not finite.
double HoursInDay(double hours) {
    return std::isfinite(hours) ? std::fmod(hours, 24.0) : 0.0;
}

} // namespace

RemoteClock ComputeRemoteClock(const PcClockReading& now, const LocalSettings& local,
                               const RemoteLocation& location) {
    RemoteClock c;

    // Greenwich time from the PC's standard time; the direction is chosen by the
    // hours alone, the minutes carry the same sign.
    c.greenwichDay = ClockDay(now);
    c.greenwichTime = ClockTime(now);
    const int adjustMinutes = std::abs(static_cast<int>(local.gmtAdjustMinutes));
    if (local.gmtAdjust > 0)
        MoveClock(c.greenwichDay, c.greenwichTime, true,
                  ToClockAmount(local.gmtAdjust, adjustMinutes));
    else
        MoveClock(c.greenwichDay, c.greenwichTime, false,
                  ToClockAmount(-static_cast<int>(local.gmtAdjust), adjustMinutes));

    // The location's standard clock.
    const double offset = HoursInDay(location.zoneOffset);
    const int offsetHours = static_cast<int>(std::trunc(offset));
    const int offsetMinutes =
        static_cast<int>(std::trunc((std::fabs(offset) - std::abs(offsetHours)) * 60.0));
    c.standardDay = c.greenwichDay;
    c.standardTime = c.greenwichTime;
    MoveClock(c.standardDay, c.standardTime, offset > 0,
              ToClockAmount(std::abs(offsetHours), offsetMinutes));

    // Daylight shift, decided for the whole standard day.
    int shift = 0;
    if (location.dstShift != 0 && DaylightSavingOn(location.rule, c.standardDay))
        shift = static_cast<int>(HoursInDay(std::round(location.dstShift)));
    // A PC on daylight-saving time reads one hour ahead of the standard time
    // GMTAdjust describes, so Greenwich time came out one hour late.
    if (local.dstActive)
        shift -= 1;
    c.shift = shift;

    c.time = c.standardTime;
    if (shift > 0)
        c.time = AddToTime(c.time, static_cast<std::uint8_t>(shift), 0, 0);
    else if (shift < 0)
        c.time = SubtractFromTime(c.time, static_cast<std::uint8_t>(-shift), 0, 0);
    return c;
}

DisplayText ComputeDisplay(const PcClockReading& now, const LocalSettings& local,
                           const RemoteLocation& location, std::string_view picture,
                           bool minimised) {
    DisplayText d;
    d.timeText = FormatTime(picture, ComputeRemoteClock(now, local, location).time, true);
    if (minimised) {
        d.line.reserve(location.name.size() + 2 + d.timeText.size());
        d.line.append(location.name).append("\r\n").append(d.timeText);
    } else {
        d.line.reserve(12 + location.name.size() + 4 + d.timeText.size());
        d.line.append("The time in ").append(location.name).append(" is ").append(d.timeText);
    }
    return d;
}

DisplayText ComputeDisplay(const RemoteLocation& location, bool minimised) {
    return ComputeDisplay(ReadPcClock(), CurrentLocalSettings(), location, TimePicture, minimised);
}
