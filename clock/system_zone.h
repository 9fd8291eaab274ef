#pragma once
// Following the system's local zone. While SystemZone is set, each display
// computation first takes GMTAdjust, GMTAdjustMinutes and DSTActive from the zone
// the system keeps its clock in, at the PC clock's reading; everything after that
// is the display computation as it always was. Needs no window: a program without
// one computes the same line.

#include "platform/core/clock.h"
#include "platform/core/local_zone.h"
#include "timecalc/local_settings.h"

// The local settings that describe `zone`: its standard offset as hours and
// minutes (both with the sign of Greenwich time minus local time, seconds dropped)
// and DSTActive while the zone is one hour ahead on daylight saving. A daylight
// shift of any other size (Lord Howe Island's 30 minutes, or a negative one) is
// taken as a standard offset of the whole current offset with DSTActive clear, so
// that Greenwich time stays exact.
LocalSettings LocalSettingsForZone(const LocalZoneReading& zone);

// While SystemZone is set: sets GMTAdjust, GMTAdjustMinutes and DSTActive from the
// system's zone at `now` and returns true. Otherwise, or where the system gives no
// zone for `now`, leaves them as they are and returns false.
bool FollowSystemZone(const PcClockReading& now);
