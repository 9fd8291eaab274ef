#pragma once
// The zone update's changes as the dialog lists them.

#include <string>
#include <vector>

#include "locations/zone_update_outcome.h"

// One line per outcome the user is told of, in three groups, each in the order
// of `outcomes`: the locations that take a rule; the locations and cities left
// as they were, with one line counting the cities that do not fit; the new
// cities. Relinked, Unchanged, CarriedByName and NameTaken outcomes have no line.
std::vector<std::string> ZoneUpdateLines(const std::vector<ZoneUpdateOutcome>& outcomes);
