#pragma once
// The first start's places (first_start_places.h), made by a process of their
// own: the gazetteer, which making them loads, and what it costs in memory stay
// in that process, and so does a fault of the library. The process is made at
// the program's start and begins when the window first asks for the places,
// once it is drawn, so that nothing slows the way to the first picture; the
// window shows the built-in rows at once and takes the places when they are
// there.

#include <string>
#include <vector>

#include "locations/first_start_places.h"

// Where there is no file at `databasePath` (a first start): makes the process
// that makes the places, when the settings follow the system's rules (it reads
// them itself, and answers none without). Call before any other thread starts;
// no effect while one is there.
void StartFirstStartPlaces(const std::string& databasePath);

enum class PreloadedPlaces {
    None,    // none was started, or it was taken or ended
    Working, // not made yet
    Ready,   // made: `places` holds them (none where the rules are off)
    Failed   // the process failed (a fault, a damaged answer): there are none
};

// What the process made: lets it begin where it waits, then waits for it with
// `wait`, else looks without waiting. Ready and Failed are told once; then it
// is None.
PreloadedPlaces TakePreloadedPlaces(std::vector<FirstStartPlace>* places, bool wait);

// Ends a process still at work; what it would have made is dropped.
void EndFirstStartPlaces();
