#pragma once
// The checks the location editor makes before it changes the list. A failed
// check names the box to put the focus back on and the text of the message box,
// which names that field; nothing is changed then.

#include <cstdint>
#include <string>
#include <utility>

#include "dialogs/location_editor_ids.h"
#include "dialogs/location_form.h"
#include "locations/location_collection.h"

// The editor's input boxes, by their control ids.
enum class FormField : int {
    Name = kEditorNameBoxId,
    Zone = kEditorZoneBoxId,
    BeginOrder = kEditorBeginOrderId,
    BeginDay = kEditorBeginDayId,
    BeginMonth = kEditorBeginMonthId,
    EndOrder = kEditorEndOrderId,
    EndDay = kEditorEndDayId,
    EndMonth = kEditorEndMonthId,
    Region = kEditorRegionId,
    Code = kEditorCodeId
};

struct FormCheck {
    bool ok = true;
    FormField field = FormField::Name; // the box at fault when !ok
    std::string message;               // the message box text when !ok

    static FormCheck Passed() { return {}; }
    static FormCheck Failed(FormField field, std::string message) {
        return {false, field, std::move(message)};
    }
};

// The rule codes of one half: order 0..5, day (weekday 1..7, or the day of the
// month for order 0) and month 1..12.
struct RuleHalfCodes {
    std::int16_t order = 0;
    std::int16_t day = 0;
    std::int16_t month = 0;
};

// Position in DayNames of `text`, the name as the boxes show it in the user's
// language or the English one (blanks around it ignored, ASCII letters without
// regard to case), or -1.
int WeekdayFromText(const std::string& text);

// The day of the month written in `text` (digits only, blanks around them
// ignored) when it is a whole number from 1 to the length of `month` (1..12) in a
// common year; otherwise -1.
int ActualDateFromText(const std::string& text, int month);

// The name as the list will hold it: cut to 50 characters.
std::string StoredName(const std::string& name);

// What a new location is refused with when the list holds MaxCollectionSize.
std::string FullDatabaseMessage();

// Index in `list` of the location whose name equals `name` under the list's
// comparison; -1 when there is none (an empty or all-blank name included).
int FindLocationByName(const TLocationCollection& list, const std::string& name);

// Checks `form` as the editor would apply it to `list`, in the editor's tab
// order: the name (only characters of code page 1252; present; room in the list
// for a new one), the region (code page 1252), the zone (chosen for a new
// location), the code (code page 1252), the two order boxes ("No DST" in both or
// in neither), then for each half with a rule: a weekday for a weekday order, the
// month, and a day from 1 to the month's length for "Actual Date".
FormCheck CheckLocationForm(const LocationForm& form, const TLocationCollection& list);

// The codes of one half whose check passed (order 0..5 chosen).
RuleHalfCodes CodesOfHalf(const RuleHalfForm& half);
