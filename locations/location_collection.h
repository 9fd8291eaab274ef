#pragma once
// TLocationCollection: the sorted list of locations, keyed by Name. Stream type 151.
//
// Stream form: Count, Limit, Delta (signed 16-bit each), then Count records as typed
// objects (type word 150 and the 154-byte body), then the Duplicates byte (0 or 1).
//
// Use: list.Count(), .At(i), .IndexOf(record), .Search(name, index), .ForEach(action).
// A location is referred to everywhere by its index in the list. The program's list
// lives in a location book (location_book.h), which makes every change to it.

#include <cstdint>
#include <memory>

#include "locations/location.h"
#include "platform/core/collection.h"
#include "platform/core/stream.h"

inline constexpr std::uint16_t kLocationCollectionStreamType = 151;

// Name order: byte by byte up to the NUL, "a".."z" folded to upper case and no other
// byte, unsigned; gives the first difference of folded bytes (a < 0, = 0, > 0).
// A blank sorts before a comma, so "Kansas City, MO" < "Kansas, (Mtn.)".
int CompareLocationNames(const char* a, const char* b);

class TLocationCollection : public TSortedCollection<TLocation, const char*>, public TStreamable {
  public:
    // Duplicates starts false.
    TLocationCollection(int limit, int delta);

    const char* KeyOf(const TLocation& item) const override { return item.Name; }
    int Compare(const char* a, const char* b) const override { return CompareLocationNames(a, b); }

    std::uint16_t StreamType() const override { return kLocationCollectionStreamType; }
    void Store(TStream& s) const override;

    // Builds a list from the stream (the header word has been read). Gives nullptr,
    // with an error status on the stream, for anything that this system never
    // writes: Count negative, above Limit or above 16380; an entry that is not a
    // record (type word other than 150); a record out of name order or equal in name
    // to the one before; a record rejected by TLocation::Load. Limit above 16380 is
    // cut to 16380 and a negative Limit counts as 0; the list keeps that capacity.
    static std::unique_ptr<TLocationCollection> Load(TStream& s);
};

// The list the database file's LoadLocations reads into and SaveLocations writes,
// and BuildBuiltinLocations builds (database_file.h, builtin_locations.h): for the
// file's tests and tools. The program keeps its list in its location book.
extern std::unique_ptr<TLocationCollection> LocationList;

// Registers the stream types of the database: 151 (list), then 150 (record).
// Calling it again is harmless.
void RegisterLocationStreamTypes();
