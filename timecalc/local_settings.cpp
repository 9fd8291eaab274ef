/*
 * Holds the shared clock settings and copies three of them into one value.
 */
#include "timecalc/local_settings.h"

std::int16_t GMTAdjust = 8;
std::int16_t GMTAdjustMinutes = 0;
bool DSTActive = false;
bool SystemZone = false;
bool SystemRules = false;

LocalSettings CurrentLocalSettings() {
    return {GMTAdjust, GMTAdjustMinutes, DSTActive};
}
