// The local zone through Qt Core's QTimeZone, which reads TZ and /etc/localtime
// the way the C library does and the zone's rules from tzdata.
#include "platform/zones/local_zone.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Seconds of a wall-clock reading counted as if it were Greenwich time, so that
// wall time minus the zone's offset is the instant.
long long WallSeconds(const PcClockReading& r) {
    // Days from 1 January 1970 of the proleptic Gregorian calendar.
    const long long y = r.month <= 2 ? r.year - 1 : r.year;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (r.month + 9) % 12;
    const long long doy = (153 * mp + 2) / 5 + r.day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long long days = era * 146097 + doe - 719468;
    return days * 86400 + r.hours * 3600LL + r.minutes * 60LL + r.seconds;
}

// TZ set but empty means Greenwich time to the C library, which keeps the clock;
// Qt would read /etc/localtime instead.
QTimeZone SystemTimeZone() {
    const char* tz = std::getenv("TZ");
    if (tz && *tz == '\0')
        return QTimeZone::utc();
    return QTimeZone::systemTimeZone();
}

// The C library's view for a zone the database cannot read: the offset it keeps
// the clock by, taken whole, so that Greenwich time stays exact.
LocalZoneReading FromCLibrary(const PcClockReading& r) {
    std::tm local{};
    local.tm_year = r.year - 1900;
    local.tm_mon = r.month - 1;
    local.tm_mday = r.day;
    local.tm_hour = r.hours;
    local.tm_min = r.minutes;
    local.tm_sec = r.seconds;
    local.tm_isdst = -1;
    if (std::mktime(&local) == static_cast<std::time_t>(-1) && local.tm_gmtoff == 0 &&
        local.tm_isdst < 0)
        return {};
    LocalZoneReading z;
    z.known = true;
    z.currentOffset = static_cast<int>(local.tm_gmtoff);
    z.standardOffset = z.currentOffset;
    z.daylight = local.tm_isdst > 0;
    return z;
}

// The last answer: valid for wall-clock readings whose instant, taken with the
// answer's offset, lies in [fromUtc, untilUtc).
struct Kept {
    bool valid = false;
    bool tzSet = false;
    std::string tz;            // TZ as it was
    QByteArray zoneId;         // the system's zone id when TZ does not name it
    std::time_t checkedAt = 0; // coarse monotonic second of the last id check
    long long fromUtc = LLONG_MIN;
    long long untilUtc = LLONG_MAX;
    LocalZoneReading reading;
};

Kept g_kept;

std::time_t MonotonicSecond() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return now.tv_sec;
}

// Whether the kept answer still speaks for the system's zone.
bool KeptZoneStands() {
    if (!g_kept.valid)
        return false;
    const char* tz = std::getenv("TZ");
    if ((tz != nullptr) != g_kept.tzSet || (tz && g_kept.tz != tz))
        return false;
    if (tz && *tz)
        return true;
    // Without TZ the zone is /etc/localtime, which the administrator may change
    // while the program runs: look again once a second.
    const std::time_t second = MonotonicSecond();
    if (second == g_kept.checkedAt)
        return true;
    g_kept.checkedAt = second;
    return QTimeZone::systemTimeZoneId() == g_kept.zoneId;
}

void Keep(const LocalZoneReading& reading, long long fromUtc, long long untilUtc) {
    const char* tz = std::getenv("TZ");
    g_kept.valid = true;
    g_kept.tzSet = tz != nullptr;
    g_kept.tz = tz ? tz : "";
    g_kept.zoneId = tz && *tz ? QByteArray() : QTimeZone::systemTimeZoneId();
    g_kept.checkedAt = MonotonicSecond();
    g_kept.fromUtc = fromUtc;
    g_kept.untilUtc = untilUtc;
    g_kept.reading = reading;
}

} // namespace

LocalZoneReading ReadLocalZone(const PcClockReading& local) {
    const QDate date(local.year, local.month, local.day);
    const QTime time(local.hours, local.minutes, local.seconds);
    if (!date.isValid() || !time.isValid())
        return {};
    const long long wall = WallSeconds(local);

    if (KeptZoneStands()) {
        const long long instant = wall - g_kept.reading.currentOffset;
        if (instant >= g_kept.fromUtc && instant < g_kept.untilUtc)
            return g_kept.reading;
    }

    const QTimeZone zone = SystemTimeZone();
    if (!zone.isValid()) {
        g_kept.valid = false;
        return FromCLibrary(local);
    }
    QDateTime at(date, time, zone);
    if (!at.isValid()) {
        // Skipped by a change: take the instant that one of the offsets on either
        // side gives (going from the offset at the wall time read as Greenwich).
        const auto offsetAt = [&zone](long long instant) {
            return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, QTimeZone::utc()));
        };
        const long long guess = wall - offsetAt(wall);
        at = QDateTime::fromSecsSinceEpoch(wall - offsetAt(guess), QTimeZone::utc());
        if (!at.isValid())
            return {};
    }
    LocalZoneReading z;
    z.known = true;
    z.currentOffset = zone.offsetFromUtc(at);
    z.standardOffset = zone.standardTimeOffset(at);
    z.daylight = zone.isDaylightTime(at);

    // The answer holds from the zone's last change before the reading to its next.
    long long fromUtc = LLONG_MIN;
    long long untilUtc = LLONG_MAX;
    const long long instant = at.toSecsSinceEpoch();
    if (zone.hasTransitions()) {
        const QTimeZone::OffsetData before = zone.previousTransition(at);
        // A reading at the very instant of a change gets the change before it here.
        const bool samePeriod = before.offsetFromUtc == z.currentOffset &&
                                before.standardTimeOffset == z.standardOffset;
        if (before.atUtc.isValid())
            fromUtc = samePeriod ? before.atUtc.toSecsSinceEpoch() : instant;
        const QTimeZone::OffsetData after = zone.nextTransition(at);
        if (after.atUtc.isValid())
            untilUtc = after.atUtc.toSecsSinceEpoch();
    }
    // A reading the change skipped resolves to an instant its own offset does not
    // give back; such readings are not kept.
    if (wall - z.currentOffset == instant)
        Keep(z, fromUtc, untilUtc);
    else
        g_kept.valid = false;
    return z;
}
