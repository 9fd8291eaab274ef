#pragma once
// Bringing the location list up to today's zone data: each location that stands
// for a system zone takes the zone's offset and rule of the year, and each of
// the world's principal places (principal_places.h) that the list lacks becomes
// a new location (a world city), named by the one rule (place_naming.h) and
// knowing its place, as a first start lists them.
//
// A location stands for a zone when the zone mapping names one for its name
// (zone_mapping.h), when it knows its place and follows a zone (a principal
// place an earlier door brought), or when its name is the world-city name an
// earlier update gave a zone ("Tokyo, Japan" for Asia/Tokyo), so a list saved
// after an earlier update is updated again. Other locations stay as they are.
// A city is left out where the list has its place already (place_index.h: the
// same gazetteer id, a built-in row of the place, the same zone within 50 km).
//
// Planning reads the book only; applying changes it. A plan says what it
// decided, one outcome for each location that stands for a zone and for each
// principal place (zone_update_outcome.h); the dialog's lines are written from
// those (zone_update_text.h).

#include <cstdint>
#include <string>
#include <vector>

#include "locations/location_book.h"
#include "locations/location_collection.h"
#include "locations/zone_rule.h"
#include "locations/zone_update_outcome.h"
#include "platform/zones/zone_source.h"

// A world city: one new location for a principal place, under the first of the
// names the rule gives it that no location has ("Tokyo", "London, ON").
struct WorldCity {
    std::string zone;
    std::string name;   // "Tokyo", code page 1252, at most 50 characters
    std::string region; // "Japan", "New York": the country, or the state where that tells
    std::string code;   // the country's dialling code, "OPR" where none applies
    double posX = 0;    // longitude as 0..1 eastward, wrapping between India and Bangladesh
    double posY = 0;    // latitude as 0..1 southward
    ZoneRule rule;
    PlaceFacts place;            // where it is, and its zone
    bool transliterated = false; // a character had to be replaced to fit code page 1252
    bool shortened = false;      // a text had to be cut to fit its area
};

// A location whose offset or rule the zone data changes.
struct RuleUpdate {
    std::string name; // the location's Name
    std::string zone;
    ZoneRule rule;
    bool changesRule = true; // false: the record keeps its rule and only takes the link
};

struct ZoneUpdatePlan {
    int year = 0;
    int mapped = 0;           // locations of the list that stand for a zone
    int unmapped = 0;         // locations that stand for none
    int notRepresentable = 0; // mapped locations and zones whose year the record cannot hold
    int transliterated = 0;   // world cities with a replaced character
    int nearest = 0;    // zones no rule holds: their locations follow, stored with the nearest rule
    int notFitting = 0; // world cities left out: the list would pass its limit
    // World cities left out because a location of the list stands for the same
    // place (same zone, within 50 km) or the list shows one of their entries.
    int alreadyListed = 0;
    bool following = false; // applying makes the updated locations and the cities follow their zone
    std::vector<RuleUpdate> updates;
    std::vector<WorldCity> cities; // sorted by name
    // The places of built-in rows that knew none (BuiltinRowPlace), which the
    // plan met the cities with; the rows take them with the cities.
    std::vector<PlaceLine> rowPlaces;
    // What was decided: each location that stands for a zone in list order, each
    // principal place left out in the order of the principal places, then the
    // cities planned by name and those that do not fit. The counts above are
    // read from them.
    std::vector<ZoneUpdateOutcome> outcomes;

    int Updated() const {
        int n = 0;
        for (const RuleUpdate& u : updates)
            n += u.changesRule ? 1 : 0;
        return n;
    }
    int Added() const { return static_cast<int>(cities.size()); }
    // The counts in one line for the dialog.
    std::string Summary() const;
};

// The rules of calendar year `year`.
ZoneUpdatePlan PlanZoneUpdate(const LocationBook& book, const ZoneSource& zones, int year);

// What the update command plans: the rules of the 12 months from `fromUtc`, each
// location that stands for a zone (and each new city) following it once
// applied, the zones no rule can hold included with their nearest rule. Only as
// many cities as the list can take are planned.
ZoneUpdatePlan PlanComingZoneUpdate(const LocationBook& book, const ZoneSource& zones,
                                    std::int64_t fromUtc);

// Applies the checked parts of `plan` to `book`: the rules of the updated
// locations, the new cities (each knowing its place; a city whose place, name
// or entry the list has gained since is left out; the built-in rows take the
// places the plan found for them first), and with `plan.following` their
// links. Gives the number of records changed or inserted.
int ApplyZoneUpdate(const ZoneUpdatePlan& plan, LocationBook& book, bool rules, bool cities);

// The world-city name an earlier update gave a zone: its city with blanks for
// underscores, a comma and the country's name ("America/Argentina/Buenos_Aires",
// "Argentina" -> "Buenos Aires, Argentina").
std::string WorldCityName(const std::string& zoneId, const std::string& country);

// The record's position of a place, 0..1 each: x grows eastward from the wrap
// between India and Bangladesh, y southward from the North Pole.
void MapPosition(double latitude, double longitude, double* posX, double* posY);
// The place (degrees north and east, longitude in -180..180) of a record's position.
void MapPlace(double posX, double posY, double* latitude, double* longitude);
