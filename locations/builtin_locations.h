#pragma once
// Building LocationList from the 340 built-in rows (used when the database file
// cannot be read).

// Discards any list in LocationList (a partial one included), then makes a new list
// (capacity 250, growth step 1, Duplicates false) and inserts every built-in row.
// Afterwards Count is 340, Limit 340 and Delta 1.
void BuildBuiltinLocations();
