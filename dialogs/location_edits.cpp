/*
 * Turns a checked LocationForm into a TLocation record and writes it to the book.
 * ApplyLocationForm looks the form's name up in the list and either changes the record found or
 * adds a new one. FormDiffersFromList builds the same edited record without writing it, and
 * ApplyLocationForm relies on its answer to report Unchanged. RecordFromForm and ZoneAfterEdit
 * serve both, so the test for a change and the change itself cannot disagree.
 */
#include "dialogs/location_edits.h"

#include <cmath>
#include <memory>

#include "dialogs/rule_names.h"
#include "platform/core/collection.h"
#include "platform/core/translation.h"

namespace {
// BeginMonth alone decides; the other rule words of a record without a rule may hold anything.
bool HasRule(const TLocation& record) {
    return record.BeginMonth != 0;
}

bool SameRule(const TLocation& a, const TLocation& b) {
    if (!HasRule(a) || !HasRule(b))
        return HasRule(a) == HasRule(b);
    return a.BeginOrder == b.BeginOrder && a.BeginDay == b.BeginDay &&
           a.BeginMonth == b.BeginMonth && a.EndOrder == b.EndOrder && a.EndDay == b.EndDay &&
           a.EndMonth == b.EndMonth;
}

// The shift as the display applies it: rounded to whole hours, halves away from zero.
bool ShiftsNoHour(double shift) {
    return std::fabs(shift) < 0.5;
}

// Only the begin half's order is tested for "No DST". All six words are cleared then, so no part
// of an earlier rule stays in the record.
void SetRule(TLocation& record, const LocationForm& form) {
    if (form.begin.order == kOrderNoDst) {
        record.BeginOrder = record.BeginDay = record.BeginMonth = 0;
        record.EndOrder = record.EndDay = record.EndMonth = 0;
        return;
    }
    RuleHalfCodes begin = CodesOfHalf(form.begin);
    RuleHalfCodes end = CodesOfHalf(form.end);
    record.BeginOrder = begin.order;
    record.BeginDay = begin.day;
    record.BeginMonth = begin.month;
    record.EndOrder = end.order;
    record.EndDay = end.day;
    record.EndMonth = end.month;
}

// The zone `edited` (made from `form` over `stored`) follows: the form's while its
// box is ticked, none once the user changed its offset or rule (their choice wins
// over the zone's).
std::string ZoneAfterEdit(const LocationForm& form, const TLocation& stored,
                          const TLocation& edited) {
    // Compares the records rather than the boxes, so choosing another entry with the same offset
    // does not end the following.
    if (!form.follow || edited.ZoneOffset != stored.ZoneOffset || !SameRule(edited, stored))
        return {};
    return form.followZone;
}
} // namespace

TLocation RecordFromForm(const LocationForm& form, const TLocation* stored) {
    TLocation record;
    // Starting from the stored record is what keeps the fields the form does not carry.
    if (stored != nullptr)
        record = *stored;
    CopyTextArea(record.Name, kLocationNameSize, form.name.c_str());
    CopyTextArea(record.Region, kLocationRegionSize, form.region.c_str());
    CopyTextArea(record.Code, kLocationCodeSize, form.code.c_str());
    // With neither a zone nor an own offset, the offset already in the record stands: the stored
    // one, or a new record's default.
    if (form.zone >= 0)
        record.ZoneOffset = OffsetOfZone(form.zone);
    else if (form.ownOffset)
        record.ZoneOffset = *form.ownOffset;
    SetRule(record, form);
    if (stored == nullptr) {
        record.DSTShift = HasRule(record) ? 1 : 0;
    } else if (HasRule(record) && !HasRule(*stored) && ShiftsNoHour(stored->DSTShift)) {
        // A stored shift of 0.4 rounds to no hour and becomes 1, while 0.5 or -1 is kept.
        record.DSTShift = 1;
    }
    return record;
}

bool FormDiffersFromList(const LocationForm& form, const LocationBook& book) {
    if (!book.List())
        return true;
    const TLocationCollection& list = *book.List();
    int index = FindLocationByName(list, form.name);
    if (index < 0)
        return true;
    const TLocation& stored = *list.At(index);
    // A form that fails its checks counts as different, so it is never taken for one with nothing
    // to apply.
    if (!CheckLocationForm(form, list).ok)
        return true;
    TLocation edited = RecordFromForm(form, &stored);
    // The texts are compared as strings because the record's fields are character arrays, which
    // would otherwise compare by address.
    return std::string(edited.Name) != stored.Name || std::string(edited.Region) != stored.Region ||
           std::string(edited.Code) != stored.Code || edited.ZoneOffset != stored.ZoneOffset ||
           !SameRule(edited, stored) || edited.DSTShift != stored.DSTShift ||
           ZoneAfterEdit(form, stored, edited) != book.FactsAt(index).zone;
}

LocationEdit ApplyLocationForm(const LocationForm& form, LocationBook& book) {
    LocationEdit edit;
    if (!book.List())
        return edit;
    const TLocationCollection& list = *book.List();
    edit.check = CheckLocationForm(form, list);
    if (!edit.check.ok)
        return edit;
    int index = FindLocationByName(list, form.name);
    if (index >= 0) {
        const TLocation& stored = *list.At(index);
        if (!FormDiffersFromList(form, book)) {
            edit.result = EditResult::Unchanged;
        } else {
            // Equal under the comparison, so the record keeps its place in the list,
            // and its place facts go with it under its new spelling and region.
            const TLocation edited = RecordFromForm(form, &stored);
            // Worked out before Change, since `stored` refers to the record in the list that
            // Change is about to replace or alter.
            const std::string zone = ZoneAfterEdit(form, stored, edited);
            // The link is made at the index Change returns, which is also the one reported to the
            // caller.
            index = book.Change(index, edited);
            book.Link(index, zone);
            edit.result = EditResult::Changed;
        }
        edit.index = index;
        return edit;
    }
    edit.index = book.Add(std::make_unique<TLocation>(RecordFromForm(form, nullptr)));
    // Nothing was inserted, so the result keeps its default, Refused; the failed check gives the
    // caller a field and a text to show.
    if (edit.index < 0) {
        edit.check = FormCheck::Failed(
            FormField::Name, Translated("City / Country Name: the database could not take "
                                        "another location."));
        return edit;
    }
    edit.result = EditResult::Inserted; // an added location follows none
    return edit;
}

bool RemoveLocation(LocationBook& book, int index) {
    return book.Remove(index);
}
