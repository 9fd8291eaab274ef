#pragma once
// libgeonames read in a child process, so that a damaged library or catalog ends
// that process and never this one: the library aborts on a damaged data section
// and raises SIGBUS on a file cut short (in the library or in the dynamic
// loader), and a damaged catalog for the locale's language faults in the C
// library's lookup. The child loads the library and its catalogs and reads every
// city (geonames_cities.h), and sends the cities over a pipe in parts as it
// reads them, so that this process takes in one part while the child reads the
// next; this process waits at most a time limit, and never loads the library
// or reads its catalogs itself.
//
// The child is a fork of this process and does nothing but that reading: no
// thread, no window, no exit handler; its output and error streams go to
// /dev/null, so that what a failing library prints reaches no terminal. Once
// its answer is whole, its end is awaited on a thread of its own, so that this
// process need not wait while the child gives its memory back.

#include <chrono>
#include <cstddef>
#include <functional>

#include "platform/core/result.h"
#include "platform/zones/city_table.h"

// The cities of the library in `file` (as dlopen takes it), read in a child
// process and added to `cities` in parts as they come, in the library's order;
// after each part, `added` is told the index of its first city and the number
// of cities the library lists (room can be made for them). Done once the
// child has sent every city. The child's own failure to load the library is
// passed on as it is (its file is missing, or is no such library). A child that
// is ended by a signal, ends without a whole answer or does not end within
// `limit` (and is then killed) gives a failure with the code kCityListDamaged
// and a message naming the file and how the reading ended: "libgeonames.so.0 is
// damaged: its reading ended with signal 7 (Bus error)". A child that cannot be
// started gives the system's error. Where it fails, `cities` holds a part of the
// list at most. `started`, where given, is called once the child is made,
// before this process waits for its first part (this process may start threads
// of its own there: the child is no longer a copy of it).
Result
ReadGeonamesCitiesApart(const char* file, std::chrono::milliseconds limit, CityTable& cities,
                        const std::function<void(std::size_t first, std::size_t listed)>& added,
                        const std::function<void()>& started = {});
