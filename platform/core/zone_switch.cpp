/*
 * Swaps the process's TZ value and restores it at destruction, calling tzset after each change.
 */
#include "platform/core/zone_switch.h"

#include <cstdlib>
#include <ctime>

ZoneSwitch::ZoneSwitch(const std::string& tzValue) {
    const char* old = std::getenv("TZ");
    hadTz_ = old != nullptr;
    // Copied, because setenv may overwrite the text getenv returned.
    if (old)
        oldTz_ = old;
    setenv("TZ", tzValue.c_str(), 1);
    tzset();
}

void ZoneSwitch::To(const std::string& tzValue) {
    setenv("TZ", tzValue.c_str(), 1);
    tzset();
}

ZoneSwitch::~ZoneSwitch() {
    if (hadTz_)
        setenv("TZ", oldTz_.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}
