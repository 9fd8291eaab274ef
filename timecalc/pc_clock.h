#pragma once
// The PC clock as a day number and a time of day. The PC clock keeps local time.

#include "platform/core/clock.h"
#include "timecalc/calendar.h"
#include "timecalc/time_of_day.h"

// The day number of the PC clock's date (InvalidDay outside 1600..3999).
DayNumber ClockDay();
// The PC clock's time of day in whole seconds; the hundredths are dropped.
TimeOfDay ClockTime();

// The same for a reading taken before, so that one reading serves both.
// A reading whose fields are out of range gives InvalidDay / InvalidTime.
DayNumber ClockDay(const PcClockReading& reading);
TimeOfDay ClockTime(const PcClockReading& reading);
