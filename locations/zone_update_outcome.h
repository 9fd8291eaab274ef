#pragma once
// What the zone update decides, one record per location that stands for a zone
// and per zone's world city: what changes, why, and the names involved. The
// dialog's lines and the plan's counts are read from these records.

#include <string>

#include "locations/zone_rule.h"

enum class ZoneUpdateKind {
    // A location of the list that stands for a zone:
    RuleChanged, // takes its zone's offset and rule (the nearest one when `rule.nearest`)
    Relinked,    // already holds its zone's rule and only takes the link to follow it
    Unchanged,   // already holds its zone's rule; nothing to do
    LeftAsItWas, // its zone's rule is one the record cannot hold (`rule.reason`)
    // A zone's world city:
    Added,            // becomes a new location
    CarriedByName,    // a location of its zone carries the city's name
    SamePlace,        // a location of its zone (`listed`) stands for the same place
    NameTaken,        // a location that stands for another zone has its name
    EntryShown,       // the list shows one of its entries (`listed`) already
    NotRepresentable, // its zone's rule is one the record cannot hold (`rule.reason`)
    NotFitting,       // left out: the list would pass its limit
};

struct ZoneUpdateOutcome {
    ZoneUpdateKind kind = ZoneUpdateKind::Unchanged;
    std::string name; // the location's Name, or the world city's name (code page 1252)
    std::string zone;
    // The zone's rule, where the decision read it: every location kind, and the
    // world cities from NotRepresentable on.
    ZoneRule rule;
    // RuleChanged: the offset and rule the record holds before the update.
    ZoneRule stored;
    // SamePlace: the Name of the location at the city's place; EntryShown: the
    // entry the list shows.
    std::string listed;
    bool transliterated = false; // world cities: a character was replaced to fit code page 1252
    bool shortened = false;      // world cities: a text was cut to fit its area
};
