#pragma once
// Applying the location editor's boxes to the book, and removing a location.
// These are the only changes the editor makes to the book; they are kept apart
// from the dialog so they can be checked without windows.

#include <string>

#include "dialogs/location_checks.h"
#include "dialogs/location_form.h"
#include "locations/location_book.h"

enum class EditResult {
    Refused,   // a check failed (see LocationEdit::check) or the list refused the record
    Unchanged, // the boxes hold what the record already holds
    Changed,   // an existing record was changed in place
    Inserted   // a new record was inserted
};

struct LocationEdit {
    EditResult result = EditResult::Refused;
    int index = -1;  // the record's index in the list after the edit; -1 when refused
    FormCheck check; // why it was refused
};

// The record `form` describes. `stored` is the record of the same name, or null
// for a new location. An existing record keeps Flag1, Flag2, PosX, PosY, DSTShift
// and Reserved, takes the form's own offset where it holds one and keeps its
// ZoneOffset when no zone is chosen; a record that
// gains a rule while its DSTShift rounds to no hour at all gets a shift of 1, so
// the new rule takes effect. A new record has flags and positions 0, DSTShift 1
// with a rule and 0 without, and Reserved zero. `form` must have passed its checks.
TLocation RecordFromForm(const LocationForm& form, const TLocation* stored);

// True when applying `form` would change `book`: its name is new, or the record
// it names differs in a field the editor shows or in the zone it follows. Two records without
// daylight saving hold the same rule whatever their other rule words say.
bool FormDiffersFromList(const LocationForm& form, const LocationBook& book);

// Checks `form` and applies it: a name already in the list (equal under the
// list's comparison) changes that record in place, taking the typed spelling of
// the name (its place goes with it); a new name is inserted as a new record,
// which follows no zone. Refused without a list.
LocationEdit ApplyLocationForm(const LocationForm& form, LocationBook& book);

// Removes the location at `index` (0..Count-1) with its place; false for an
// index outside the list.
bool RemoveLocation(LocationBook& book, int index);
