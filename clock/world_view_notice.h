#pragma once
// What World View tells of its pins as ORBIS.INI gave them: those dropped at
// load and a Count that could not be read, for its window and the terminal alike.

#include <string>

#include "clock/world_view.h"
#include "locations/zone_links_file.h"

// "1 pinned place is no longer in the list and was dropped.", "Count=abc in
// ORBIS.INI could not be read; 3 pinned places were kept.", both in one line, in
// the user's language and in `code`; "" when there is nothing to tell.
std::string WorldPinsNotice(const WorldView& view, TextCode code = TextCode::Cp1252);
