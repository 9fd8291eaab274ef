#pragma once
// The location book: the list of locations and, with each location, what the
// system knows of its place. Every change to the list goes through the book, so
// a location's facts go wherever the location goes: a new spelling of its name or
// another region keeps them, a deletion drops them, a list loaded anew starts
// without any.
//
// The facts belong to the record itself, not to its name and region; the texts
// that name a location outside the program (ZONEBOOK.TZ, World View's pins) are
// matched to a record when they are read, and a watcher of the book hears of a
// location that took another name or region, or left.
//
// Use: book.List() to read the list (nullptr until one is installed), book.At(i)
// for a record, book.FactsAt(i) for its place, and the operations below for
// every change. A location is referred to by its index in the list, as
// everywhere.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "locations/location.h"
#include "locations/location_collection.h"

// What the system knows of a location's place.
struct PlaceFacts {
    // The zone of the system's time zone database the location follows
    // ("Asia/Tokyo"): it shows that zone's time at every instant (its stored
    // offset and rule are the database file's fallback). Empty: it follows none.
    std::string zone;
    // The gazetteer's id of the place (GeoNames: 2643743 is London); 0 for none.
    std::uint32_t gazetteerId = 0;
    // Where it is, in degrees north and east, when `located`.
    bool located = false;
    double latitude = 0, longitude = 0;
    // Its country, ISO 3166 alpha-2 ("GB"); empty when unknown.
    std::string country{};
    // Facts of a later program: the columns of its ZONEBOOK.TZ line after those
    // this one reads, tab-separated as read, written back as they came.
    std::string laterColumns{};

    // Whether anything is known of where the location is.
    bool HasPlace() const { return gazetteerId != 0 || located || !country.empty(); }
    bool Empty() const { return zone.empty() && !HasPlace() && laterColumns.empty(); }
    bool operator==(const PlaceFacts&) const = default;
};

// A following location under its name and region, as ZONEBOOK.TZ names it.
struct ZoneLink {
    std::string name;
    std::string region;
    std::string zone;
};

// A location under its name and region with all its facts, as ZONEBOOK.TZ
// holds them.
struct PlaceLine {
    std::string name;
    std::string region;
    PlaceFacts facts;
};

// Told of the changes that move a location away from the texts that name it
// outside the list.
class LocationBookWatcher {
  public:
    // `location` was named `oldName` in `oldRegion` and now has its present
    // name or region.
    virtual void LocationRenamed(std::string_view oldName, std::string_view oldRegion,
                                 const TLocation& location) = 0;
    // `location` is about to leave the list.
    virtual void LocationRemoved(const TLocation& location) = 0;

  protected:
    ~LocationBookWatcher() = default;
};

class LocationBook {
  public:
    LocationBook() = default;
    // A book of `list`, in which no location follows a zone.
    explicit LocationBook(std::unique_ptr<TLocationCollection> list);
    LocationBook(const LocationBook&) = delete;
    LocationBook& operator=(const LocationBook&) = delete;

    // The list, or nullptr while none is installed. Read only: the operations
    // below are the only way to change it.
    const TLocationCollection* List() const { return list_.get(); }
    // The number of locations (0 without a list); record `index`, or nullptr for
    // an index outside 0..Count()-1.
    int Count() const;
    const TLocation* At(int index) const;

    // Installs `list` (nullptr: none), dropping every fact of the one before.
    // The watcher hears nothing: whoever names locations from outside matches
    // them to the new list.
    void Replace(std::unique_ptr<TLocationCollection> list);
    // Takes the list out with none of its facts; the book then has none.
    std::unique_ptr<TLocationCollection> Release();

    // The facts of `location` (empty for a record the book does not hold), of
    // record `index` (empty outside the list).
    const PlaceFacts& FactsOf(const TLocation& location) const;
    const PlaceFacts& FactsAt(int index) const;
    // The zone `location` follows, or nullptr.
    const char* FollowedZone(const TLocation& location) const;

    // Adds `record` at its place in name order with `facts`. A full list grows by
    // its growth step, or by one where its step gives none. Gives the record's
    // index, or -1 when it was refused (no list, a location of that name, the
    // list at MaxCollectionSize).
    int Add(std::unique_ptr<TLocation> record, PlaceFacts facts = {});

    // Record `index` takes every field of `record`; its facts stay. A name that
    // sorts elsewhere moves it there. Gives its index afterwards, or -1 (nothing
    // changed) for an index outside the list or a name another location has.
    // A changed name or region is told to the watcher.
    int Change(int index, const TLocation& record);

    // Record `index` is named `name` in `region` (cut to their areas), as Change.
    int Rename(int index, std::string_view name, std::string_view region);

    // Removes record `index` with its facts, telling the watcher first; false
    // for an index outside the list.
    bool Remove(int index);

    // Makes record `index` follow `zone` (empty: none), its other facts kept;
    // false outside the list.
    bool Link(int index, std::string_view zone);
    // Record `index` takes `facts` whole (its zone included); false outside the list.
    bool SetFacts(int index, PlaceFacts facts);

    // The number of locations that follow a zone, and their links in list order.
    int LinkCount() const;
    std::vector<ZoneLink> Links() const;
    // Each location named by a link (name and region exactly as the record has
    // them) follows its zone; every other location follows none. Other facts
    // stay. Gives LinkCount().
    int SetLinks(const std::vector<ZoneLink>& links);

    // The number of locations whose place is known (PlaceFacts::HasPlace).
    int PlaceCount() const;
    // Every location with a fact, in list order.
    std::vector<PlaceLine> Places() const;
    // Each location named by a line (name and region exactly as the record has
    // them) takes the line's facts; every other location has none. Gives the
    // number of locations that took a line.
    int SetPlaces(std::vector<PlaceLine> lines);

    // Who hears of renames and removals (nullptr: nobody). Not owned.
    void SetWatcher(LocationBookWatcher* watcher) { watcher_ = watcher; }

  private:
    // The index of the location `name` in `region` exactly as its record spells
    // them, else -1; looked for at `*next` first, which moves past what was found.
    int IndexNamed(const std::string& name, const std::string& region, int* next) const;

    std::unique_ptr<TLocationCollection> list_;
    // Only locations with a fact are here, each under its own record.
    std::unordered_map<const TLocation*, PlaceFacts> facts_;
    LocationBookWatcher* watcher_ = nullptr;
};
