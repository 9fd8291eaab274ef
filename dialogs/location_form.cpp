/*
 * Converts a record's offset and rule codes into what the editor's boxes show. FormFromLocation
 * and FormWithRule both go through SetOffset and SetRule, so a stored record and a zone's rule
 * appear in the same way. The offset lookups read ZoneList at each call and cope with its absence.
 */
#include "dialogs/location_form.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "dialogs/rule_names.h"
#include "locations/real6.h"
#include "locations/time_zone.h"
#include "locations/zone_mapping.h"
#include "platform/core/translation.h"

namespace {
RuleHalfForm HalfFromRule(std::int16_t order, std::int16_t day, std::int16_t month) {
    RuleHalfForm half;
    if (order >= kOrderActualDate && order <= kOrderLast)
        half.order = order;
    // Month codes count from 1 and positions from 0: code 3 gives position 2, March.
    if (month >= 1 && month <= kMonthNameCount)
        half.month = month - 1;
    // The order decides what the day code means: 1 is the first of the month with an actual date,
    // but Sunday with "Last".
    if (order == kOrderActualDate) {
        if (day >= 1 && day <= 31)
            half.day = std::to_string(day);
    } else if (day >= 1 && day <= kDayNameCount) {
        half.day = Translated(DayNames[day - 1]); // as the day box shows it
    }
    return half;
}

// The zone box's choice for a record's offset.
void SetOffset(LocationForm& form, double zoneOffset) {
    form.zone = ZoneForOffset(zoneOffset);
    // FormWithRule passes a form already filled in, so an earlier own offset must go before a
    // listed zone is shown.
    form.ownOffset.reset();
    if (form.zone < 0)
        form.ownOffset = zoneOffset;
}

void SetRule(LocationForm& form, std::int16_t beginOrder, std::int16_t beginDay,
             std::int16_t beginMonth, std::int16_t endOrder, std::int16_t endDay,
             std::int16_t endMonth) {
    if (beginMonth == 0) {
        form.begin = {};
        form.end = {};
        form.begin.order = kOrderNoDst;
        form.end.order = kOrderNoDst;
    } else {
        form.begin = HalfFromRule(beginOrder, beginDay, beginMonth);
        form.end = HalfFromRule(endOrder, endDay, endMonth);
    }
}
} // namespace

LocationForm BlankLocationForm() {
    LocationForm form;
    form.begin.order = kOrderNoDst;
    form.end.order = kOrderNoDst;
    return form;
}

double OffsetOfZone(int zone) {
    if (!ZoneList || zone < 0 || zone >= ZoneList->Count())
        return 0;
    const TTimeZone& z = *ZoneList->At(zone);
    // The list's sign is opposite to the record's: Hours 3 and Minutes 30 give -3.5.
    double offset = -(z.Hours + z.Minutes / 60.0);
    double stored = 0;
    // Rounded as a record stores it, so that ZoneForOffset can compare with ==.
    return RoundToReal6(offset, stored) ? stored : 0;
}

int ZoneForOffset(double zoneOffset) {
    if (!ZoneList)
        return -1;
    // Where several zones share an offset, the first in the list is chosen.
    for (int i = 0; i < ZoneList->Count(); ++i)
        if (OffsetOfZone(i) == zoneOffset)
            return i;
    return -1;
}

std::string OwnOffsetName(double zoneOffset) {
    // Rounding to whole minutes before splitting keeps the minutes below 60: 5.75 gives 345, shown
    // as 5:45, and 5.999 gives 360, shown as 6.
    const long minutes = std::lround(std::fabs(zoneOffset) * 60);
    std::string name =
        std::string("GMT") + (zoneOffset < 0 ? "-" : "+") + std::to_string(minutes / 60);
    if (minutes % 60 != 0)
        name += (minutes % 60 < 10 ? ":0" : ":") + std::to_string(minutes % 60);
    return name;
}

LocationForm FormFromLocation(const TLocation& record, const PlaceFacts& place) {
    LocationForm form;
    form.name = record.Name;
    form.region = record.Region;
    form.code = record.Code;
    SetOffset(form, record.ZoneOffset);
    SetRule(form, record.BeginOrder, record.BeginDay, record.BeginMonth, record.EndOrder,
            record.EndDay, record.EndMonth);
    const char* followed = place.zone.empty() ? nullptr : place.zone.c_str();
    // A zone from the mapping table is only offered: followZone is filled in but follow stays
    // false.
    const char* zone = followed != nullptr ? followed : BuiltinZoneFor(record.Name);
    form.followZone = zone != nullptr ? zone : "";
    form.follow = followed != nullptr;
    return form;
}

LocationForm FormWithRule(LocationForm form, const ZoneRule& rule) {
    SetOffset(form, rule.zoneOffset);
    SetRule(form, rule.beginOrder, rule.beginDay, rule.beginMonth, rule.endOrder, rule.endDay,
            rule.endMonth);
    return form;
}
