#pragma once
// Where the built-in rows that stand for one town or one island territory lie,
// for telling whether a zone's principal city is the row's own place under
// another name (Godthaab is Nuuk, the Faeroe Islands are the zone Faroe).
//
// Only rows named for a place that differs from their zone's city are listed: a
// town under its former name or a shortened one (Bombay, Ft. Lauderdale, Mecca,
// San Jose, C.R.), an island or island group the zone is named after.
// A row for a country or a state names an area that no point stands for; a row
// for a town the gazetteer knows by the row's name is placed by the gazetteer.

// The position of the built-in row named `name` (compared like list keys), in
// degrees north and east; false when the table has none.
bool BuiltinPlaceOf(const char* name, double* latitude, double* longitude);
