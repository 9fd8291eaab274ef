#pragma once
// What the location editor's boxes hold, without any window: the texts of the
// name, region and code fields, the chosen zone and the two halves of the
// daylight-saving rule. The editor reads its boxes into a LocationForm and shows
// a LocationForm in its boxes; everything between (loading a record, checking,
// applying to the list) works on this value alone.

#include <optional>
#include <string>

#include "locations/location.h"
#include "locations/location_book.h"
#include "locations/zone_rule.h"

// One half of the rule (begin or end) as its three boxes show it.
struct RuleHalfForm {
    int order = -1;  // position in OrderNames, -1 when nothing is chosen
    std::string day; // the day box's text: a weekday name or a day of the month
    int month = -1;  // position in MonthNames, -1 when nothing is chosen

    bool operator==(const RuleHalfForm&) const = default;
};

struct LocationForm {
    std::string name;
    std::string region;
    std::string code;
    // The first character typed into each text box that code page 1252 cannot
    // hold (its text shows "?" there); 0 when the box holds none.
    char32_t nameUnstorable = 0;
    char32_t regionUnstorable = 0;
    char32_t codeUnstorable = 0;
    int zone = -1; // index in ZoneList, -1 when no zone is chosen
    // The location's own offset (hours, positive east) when no zone of ZoneList
    // has it: shown as an entry of its own in the zone box, and chosen while that
    // entry is (zone is then -1).
    std::optional<double> ownOffset;
    RuleHalfForm begin;
    RuleHalfForm end;
    // The zone of the system's zone data the location has ("Asia/Tokyo"): the one
    // it follows, else the mapping table's for its name; empty when it has none.
    std::string followZone;
    // Whether it follows followZone (the "Follow its zone" box); never without one.
    bool follow = false;

    bool operator==(const LocationForm&) const = default;
};

// The editor's boxes for a new location: empty texts, no zone, "No DST" in both
// order boxes, day and month boxes empty.
LocationForm BlankLocationForm();

// The index in ZoneList of the zone whose offset, -(Hours + Minutes / 60) as a
// record stores it, equals `zoneOffset`; -1 when no zone matches.
int ZoneForOffset(double zoneOffset);

// The record's offset for zone `zone` of ZoneList (-(Hours + Minutes / 60) rounded
// as a record stores it); 0 for an index outside ZoneList.
double OffsetOfZone(int zone);

// The zone box's entry for an offset no zone of ZoneList has: "GMT+5:45",
// "GMT-3:30", "GMT+14" (hours, positive east, to the minute).
std::string OwnOffsetName(double zoneOffset);

// The boxes showing `record`: its texts, its zone (ZoneForOffset, else its own
// offset), its rule and the system zone it follows (by its place facts `place`)
// or has by the mapping table. A
// record without daylight saving (BeginMonth 0) shows "No DST" in both order boxes
// with the day and month boxes empty. A weekday shows its name, an actual date its
// number; a code outside its range shows nothing in that box.
LocationForm FormFromLocation(const TLocation& record, const PlaceFacts& place);

// `form` showing `rule` (a zone's for the coming months) in its zone and rule
// boxes instead of the record's own: the zone of its offset (else the offset's
// own entry), its two halves, or "No DST" without daylight saving.
LocationForm FormWithRule(LocationForm form, const ZoneRule& rule);
