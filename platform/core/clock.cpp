// The PC clock from the system's real-time clock in local time, with a test clock
// that stands in for it.
#include "platform/core/clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace {

// At most one of these two is set, because each setter resets the other. ReadPcClock therefore
// never has to choose between a fixed reading and a fixed instant.
std::optional<PcClockReading> g_testClock;
std::optional<long long> g_testInstant;

// `month` indexes the table unchecked, so it must already be 1..12. February has 28 days in 1900
// (divisible by 100, not by 400) and 29 in 2000.
int DaysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

} // namespace

bool ParseClockText(const char* text, PcClockReading* out) {
    if (!text || !out)
        return false;
    static const char kShape[] = "dddd-dd-dd dd:dd:dd";
    // A terminator matches neither a digit nor a separator, so a short text is refused before a
    // byte past its end is read.
    for (int i = 0; kShape[i]; ++i) {
        char c = text[i];
        if (kShape[i] == 'd' ? (c < '0' || c > '9') : c != kShape[i])
            return false;
    }
    // `sizeof` counts the terminator of kShape, so this looks at text[19], right after the 19
    // matched characters, and refuses trailing text.
    if (text[sizeof kShape - 1] != '\0')
        return false;
    auto number = [text](int from, int digits) {
        int v = 0;
        for (int i = from; i < from + digits; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    PcClockReading r;
    r.year = number(0, 4);
    r.month = number(5, 2);
    r.day = number(8, 2);
    r.hours = number(11, 2);
    r.minutes = number(14, 2);
    r.seconds = number(17, 2);
    // The month is checked before DaysInMonth uses it as an index. Digits alone cannot give a
    // negative number, so the time fields need only an upper bound.
    if (r.year < 1 || r.month < 1 || r.month > 12 || r.day < 1 ||
        r.day > DaysInMonth(r.year, r.month) || r.hours > 23 || r.minutes > 59 || r.seconds > 59)
        return false;
    *out = r;
    return true;
}

namespace {

// The process-wide test clock from the environment, read at the first reading.
bool g_environmentRead = false;
std::optional<PcClockReading> g_environmentClock;

const std::optional<PcClockReading>& EnvironmentClock() {
    if (!g_environmentRead) {
        // Set before parsing, so a malformed value prints its message once and not at every
        // reading.
        g_environmentRead = true;
        g_environmentClock.reset();
        const char* text = std::getenv("HORALUX_TEST_CLOCK");
        if (text && *text) {
            PcClockReading r;
            if (ParseClockText(text, &r))
                g_environmentClock = r;
            else
                std::fprintf(stderr,
                             "Horalux: HORALUX_TEST_CLOCK \"%s\" is not YYYY-MM-DD HH:MM:SS; "
                             "using the real clock.\n",
                             text);
        }
    }
    return g_environmentClock;
}

} // namespace

// When the conversion fails, the reading is all zeros with instantKnown false. Hundredths stay 0
// here; ReadPcClock fills them in.
PcClockReading ReadingAt(long long instant) {
    // The date, the time and the offset from one conversion, so that they agree.
    std::tm local{};
    const time_t seconds = static_cast<time_t>(instant);
    if (!localtime_r(&seconds, &local))
        return {};
    PcClockReading r;
    r.year = local.tm_year + 1900;
    r.month = local.tm_mon + 1;
    r.day = local.tm_mday;
    r.hours = local.tm_hour;
    r.minutes = local.tm_min;
    // A leap second reads as the last second of its minute.
    r.seconds = local.tm_sec > 59 ? 59 : local.tm_sec;
    r.instantKnown = true;
    r.instant = instant;
    r.utcOffset = static_cast<int>(local.tm_gmtoff);
    return r;
}

PcClockReading ReadPcClock() {
    if (g_testClock)
        return *g_testClock;
    if (g_testInstant) {
        tzset(); // a test may have changed TZ since the last reading
        return ReadingAt(*g_testInstant);
    }
    if (const auto& env = EnvironmentClock())
        return *env;

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    PcClockReading r = ReadingAt(now.tv_sec);
    // Nanoseconds run to 999,999,999, so this gives 0..99: 987,654,321 becomes 98.
    r.hundredths = static_cast<int>(now.tv_nsec / 10'000'000);
    return r;
}

void SetTestClock(const PcClockReading& reading) {
    g_testClock = reading;
    g_testInstant.reset();
}

void SetTestInstant(long long instant) {
    g_testClock.reset();
    g_testInstant = instant;
}

void ClearTestClock() {
    g_testClock.reset();
    g_testInstant.reset();
}

void RereadTestClockEnvironment() {
    g_environmentRead = false;
}

long long WallSeconds(const PcClockReading& r) {
    // Years are counted from March, which puts the leap day at the end of the year: January 1970
    // belongs to 1969.
    const long long y = r.month <= 2 ? r.year - 1 : r.year;
    // Division truncates towards zero, so a negative year is shifted first: -1 gives era -1 and
    // yoe 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (r.month + 9) % 12;
    // With March as 0, the formula gives the days before each month: 0, 31, 61, 92 and so on.
    const long long doy = (153 * mp + 2) / 5 + r.day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 1 January 1970, era 4 gives 584388 and doe is
    // 135080; their sum is 719468, so days is 0.
    const long long days = era * 146097 + doe - 719468;
    return days * 86400 + r.hours * 3600LL + r.minutes * 60LL + r.seconds;
}
