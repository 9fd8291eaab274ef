// The local zone through the C library: tzset reads TZ (a zone name, a POSIX rule,
// or, unset, /etc/localtime) and the zone's rules from tzdata; localtime_r gives
// the offset and the daylight flag at any instant. The C library keeps the clock by
// the same zone, so both agree by construction.
#include "platform/core/local_zone.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// The zone file the C library reads when TZ is unset.
constexpr const char* kSystemZoneFile = "/etc/localtime";

constexpr long long kHour = 3600;
constexpr long long kDay = 24 * kHour;
// How far around a reading its answer is looked for, and the step of that look: a
// stretch of the same offset shorter than the step may be missed (no zone has one).
constexpr long long kKeepHorizon = 7 * kDay;
constexpr long long kKeepStep = 3 * kHour;
// How far, in steps of a week, the nearest time off daylight saving is looked for.
constexpr long long kStandardStep = 7 * kDay;
constexpr int kStandardSteps = 5 * 53;
// How far from a wall-clock reading the instants it can name lie: no zone's
// offset reaches 16 hours.
constexpr long long kOffsetReach = 16 * kHour;

bool IsLeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

bool IsDate(const PcClockReading& r) {
    static const int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (r.year == 0 || r.month < 1 || r.month > 12 || r.day < 1)
        return false;
    const int days = kDaysInMonth[r.month - 1] + (r.month == 2 && IsLeapYear(r.year) ? 1 : 0);
    return r.day <= days && r.hours >= 0 && r.hours < 24 && r.minutes >= 0 && r.minutes < 60 &&
           r.seconds >= 0 && r.seconds < 60;
}

// What the clock keeps at one instant.
struct Moment {
    bool known = false;
    long offset = 0;
    bool daylight = false;
    bool operator==(const Moment& o) const {
        return known == o.known && offset == o.offset && daylight == o.daylight;
    }
};

Moment MomentAt(long long instant) {
    const std::time_t t = static_cast<std::time_t>(instant);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return {};
    return {true, local.tm_gmtoff, local.tm_isdst > 0};
}

// The offset of the nearest time off daylight saving, looked for on both sides of
// `instant`; the current offset where the zone keeps daylight saving throughout.
long StandardOffsetNear(long long instant, const Moment& now) {
    for (int k = 1; k <= kStandardSteps; ++k) {
        for (const long long at : {instant - k * kStandardStep, instant + k * kStandardStep}) {
            const Moment m = MomentAt(at);
            if (m.known && !m.daylight)
                return m.offset;
        }
    }
    return now.offset;
}

// The first instant after `from` (where the clock keeps `same`) at which it keeps
// something else, `from + horizon` if it keeps `same` that long; `step` negative
// looks backward and gives the earliest instant that keeps `same`.
long long EdgeOf(long long from, const Moment& same, long long step, long long horizon) {
    long long inside = from;
    for (long long gone = 0; gone < horizon;) {
        gone += step > 0 ? step : -step;
        const long long probe = from + (step > 0 ? gone : -gone);
        if (!(MomentAt(probe) == same)) {
            // The change lies between `inside` and `probe`: halve down to the second.
            long long outside = probe;
            while (outside - inside > 1 || inside - outside > 1) {
                const long long middle = inside + (outside - inside) / 2;
                if (MomentAt(middle) == same)
                    inside = middle;
                else
                    outside = middle;
            }
            return step > 0 ? outside : inside;
        }
        inside = probe;
    }
    return inside;
}

// The identity of the system's zone file: replacing it or pointing the link
// elsewhere changes it.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    long long size = 0;
    long long modified = 0;
    long long modifiedNanoseconds = 0;
    bool operator==(const FileIdentity& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified == o.modified && modifiedNanoseconds == o.modifiedNanoseconds;
    }
};

FileIdentity SystemZoneFile() {
    struct stat st {};
    if (stat(kSystemZoneFile, &st) != 0)
        return {};
    return {true,
            st.st_dev,
            st.st_ino,
            static_cast<long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec),
            static_cast<long long>(st.st_mtim.tv_nsec)};
}

// The last answer: valid for wall-clock readings whose instant, taken with the
// answer's offset, lies in [fromUtc, untilUtc).
struct Kept {
    bool valid = false;
    bool tzSet = false;
    std::string tz;            // TZ as it was
    FileIdentity file;         // the system's zone file when TZ does not name the zone
    std::time_t checkedAt = 0; // coarse monotonic second of the last file check
    long long fromUtc = LLONG_MIN;
    long long untilUtc = LLONG_MAX;
    int previousOffset = 0; // the offset before fromUtc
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
    if (tz)
        return true;
    // Without TZ the zone is /etc/localtime, which the administrator may change
    // while the program runs: look again once a second.
    const std::time_t second = MonotonicSecond();
    if (second == g_kept.checkedAt)
        return true;
    g_kept.checkedAt = second;
    return SystemZoneFile() == g_kept.file;
}

void Keep(const LocalZoneReading& reading, long long fromUtc, long long untilUtc,
          int previousOffset) {
    const char* tz = std::getenv("TZ");
    g_kept.valid = true;
    g_kept.tzSet = tz != nullptr;
    g_kept.tz = tz ? tz : "";
    g_kept.file = tz ? FileIdentity() : SystemZoneFile();
    g_kept.checkedAt = MonotonicSecond();
    g_kept.fromUtc = fromUtc;
    g_kept.untilUtc = untilUtc;
    g_kept.previousOffset = previousOffset;
    g_kept.reading = reading;
}

// The kept answer for a reading of the system's clock at `instant`.
bool KeptFor(long long instant) {
    return KeptZoneStands() && instant >= g_kept.fromUtc && instant < g_kept.untilUtc;
}

// The kept answer for a wall-clock reading `wall`: the reading names an instant
// of the kept stretch, and no earlier one (the clock, put back at the stretch's
// start, showed the same time before it).
bool KeptForWall(long long wall) {
    if (!KeptFor(wall - g_kept.reading.currentOffset))
        return false;
    return !(g_kept.previousOffset > g_kept.reading.currentOffset &&
             wall - g_kept.previousOffset < g_kept.fromUtc);
}

// The instant `wall` names (tzset done). No zone changes twice within the
// 32 hours around a reading, so the offsets at their two ends are those on either
// side of the one change that may concern it.
LocalTime Resolve(long long wall) {
    const Moment before = MomentAt(wall - kOffsetReach);
    const Moment after = MomentAt(wall + kOffsetReach);
    if (!before.known || !after.known)
        return {};
    const auto names = [wall](long offset) {
        const Moment m = MomentAt(wall - offset);
        return m.known && m.offset == offset;
    };
    const bool early = names(before.offset);
    const bool late = after.offset != before.offset && names(after.offset);
    long offset = 0;
    if (early && late)
        offset = std::max(before.offset, after.offset); // shown twice: the earlier instant
    else if (early || late)
        offset = early ? before.offset : after.offset;
    else
        offset = std::min(before.offset, after.offset); // jumped over: the later instant
    LocalTime t;
    t.instant = wall - offset;
    const Moment at = MomentAt(t.instant);
    if (!at.known)
        return {};
    t.known = true;
    t.offset = static_cast<int>(at.offset);
    t.firstOfTwo = early && late;
    t.skippedSeconds = static_cast<int>(t.instant + at.offset - wall);
    return t;
}

// The zone at `instant` (tzset done), kept for the stretch of the same offset
// around it.
LocalZoneReading ZoneAt(long long instant) {
    const Moment now = MomentAt(instant);
    if (!now.known)
        return {};
    LocalZoneReading z;
    z.known = true;
    z.currentOffset = static_cast<int>(now.offset);
    z.daylight = now.daylight;
    z.standardOffset =
        now.daylight ? static_cast<int>(StandardOffsetNear(instant, now)) : z.currentOffset;

    // The answer holds from the zone's last change before the instant to its next,
    // as far as they are looked for.
    const long long fromUtc = EdgeOf(instant, now, -kKeepStep, kKeepHorizon);
    const long long untilUtc = EdgeOf(instant, now, kKeepStep, kKeepHorizon);
    const Moment previous = MomentAt(fromUtc - 1);
    Keep(z, fromUtc, untilUtc, static_cast<int>(previous.known ? previous.offset : now.offset));
    return z;
}

} // namespace

LocalZoneReading ReadLocalZone(const PcClockReading& local) {
    if (local.instantKnown) {
        if (KeptFor(local.instant))
            return g_kept.reading;
        // The zone may have changed (TZ, or /etc/localtime, which tzset reads again
        // when it changed).
        tzset();
        return ZoneAt(local.instant);
    }
    if (!IsDate(local))
        return {};
    const long long wall = WallSeconds(local);
    if (KeptForWall(wall))
        return g_kept.reading;
    tzset();
    const LocalTime t = Resolve(wall);
    return t.known ? ZoneAt(t.instant) : LocalZoneReading{};
}

LocalTime ResolveLocalTime(const PcClockReading& local) {
    if (!IsDate(local))
        return {};
    tzset();
    return Resolve(WallSeconds(local));
}
