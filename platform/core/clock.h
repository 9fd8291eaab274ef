#pragma once
// The PC clock: the machine's local date and time, with hundredths, and the
// instant they stand for. A test clock can stand in for it; while one is set
// every reading returns it.

struct PcClockReading {
    int year = 0;  // e.g. 1995
    int month = 0; // 1..12
    int day = 0;   // 1..31
    int hours = 0; // 0..23
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
    // A reading of the system's clock also knows the instant it was taken
    // (seconds since 1970-01-01 00:00 UTC) and the offset of the system's zone at
    // that instant (seconds east of Greenwich): in the hour the clock repeats
    // when daylight saving ends, the date and time alone name two instants. A
    // reading made from its fields knows neither.
    bool instantKnown = false;
    long long instant = 0;
    int utcOffset = 0;
};

// Seconds of a reading counted as if it were Greenwich time (days of the
// proleptic Gregorian calendar from 1 January 1970), so that wall time minus a
// zone's offset is the instant it stands for.
long long WallSeconds(const PcClockReading& r);

// Reads the local date and time (the test clock when one is set).
PcClockReading ReadPcClock();

// The reading the system's clock gives at `instant`: the local date and time of
// the system's zone then (TZ as it stands now), with the instant and the offset.
PcClockReading ReadingAt(long long instant);

// Test seam: every later ReadPcClock returns `reading` until ClearTestClock.
// The environment variable HORALUX_TEST_CLOCK="YYYY-MM-DD HH:MM:SS" sets the same
// for a whole process (read at the first ReadPcClock), so a test can start the
// real program on a fixed time.
void SetTestClock(const PcClockReading& reading);
// Test seam: every later ReadPcClock returns ReadingAt(instant), the system's
// zone read at each reading, until ClearTestClock.
void SetTestInstant(long long instant);
void ClearTestClock();

// Parses "YYYY-MM-DD HH:MM:SS" (the form of HORALUX_TEST_CLOCK), hundredths 0.
// False, and `out` untouched, for any other text or a date or time that cannot be.
bool ParseClockText(const char* text, PcClockReading* out);

// Test seam: the next ReadPcClock reads HORALUX_TEST_CLOCK again.
void RereadTestClockEnvironment();
