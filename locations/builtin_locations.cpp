/*
 * Builds the built-in location list by joining each table row with its begin and end rule, either
 * for the caller to own or as the new global list.
 */
#include "locations/builtin_locations.h"

#include <memory>

#include "locations/builtin_rows.h"

std::unique_ptr<TLocationCollection> MakeBuiltinLocations() {
    auto list = std::make_unique<TLocationCollection>(250, 1);
    for (const BuiltinRow& row : kBuiltinRows) {
        // The begin and end dates come from the rule, but the shift is the row's own.
        const BuiltinRule& rule = BuiltinRuleFor(row.rule);
        // Positions are never read; zero serves.
        list->Insert(std::make_unique<TLocation>(
            row.name, row.zoneOffset, row.flag1, row.flag2, 0.0, 0.0, rule.beginOrder,
            rule.beginDay, rule.beginMonth, rule.endOrder, rule.endDay, rule.endMonth, row.dstShift,
            row.region, row.code));
    }
    return list;
}

void BuildBuiltinLocations() {
    // Lets go of the old list first, so LocationList is null during the rebuild and stays null if
    // that throws.
    LocationList.reset();
    LocationList = MakeBuiltinLocations();
}
