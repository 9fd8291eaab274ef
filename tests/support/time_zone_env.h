#pragma once
// TZ for the life of one object, the previous value (or its absence) put back
// afterwards. Also makes the C library read the zone again.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// A PC whose clock keeps U.S. Pacific standard time all year: the setting the
// program's own examples assume, and what a start that follows the system then takes
// (GMTAdjust 8, GMTAdjustMinutes 0, DSTActive clear).
inline constexpr const char* kPacificStandardTz = "PST8";

class ScopedTimeZone {
  public:
    // nullptr: TZ unset, so the system's /etc/localtime counts.
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ"))
            previous_ = old;
        Set(tz);
    }
    ~ScopedTimeZone() { Set(previous_ ? previous_->c_str() : nullptr); }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    static void Set(const char* tz) {
        if (tz)
            setenv("TZ", tz, 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> previous_;
};
