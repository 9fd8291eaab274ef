/*
 * Turns a gazetteer city into a location of the list. AddCity gathers the city's candidate names,
 * its place facts and the clock rule to store, and passes them to AddPlace, which first looks for
 * a location already standing for the place and then tries the names in turn. The book and the
 * place index must stay in step, so a successful addition goes into both. CityRecordOf builds a
 * plain record without touching a book.
 */
#include "locations/city_location.h"

#include "locations/cp1252_text.h"
#include "locations/zone_update.h"
#include "platform/core/cp1252.h"
#include "platform/zones/zone_clock.h"

std::string StorableCityText(const std::string& local, const std::string& english) {
    std::string out;
    if (!local.empty() && Utf8ToCp1252(local, out) == 0)
        return out;
    TransliterateToCp1252(english.empty() ? local : english, &out);
    return out;
}

ZoneRule StoredRuleOfZone(const ZoneSource* zones, const std::string& zone, std::int64_t fromUtc,
                          bool* known) {
    ZoneRule rule;
    if (zones)
        rule = ComingZoneRule(*zones, zone, fromUtc);
    if (known)
        *known = rule.representable || rule.nearest;
    if (!rule.representable && !rule.nearest) {
        // The location shows its zone's time all the same; the file keeps the
        // offset of this moment without a rule.
        int offset = 0;
        rule = ZoneRule{};
        // Dividing by a double keeps part hours: 19800 seconds become 5.5.
        const bool found = ZoneOffsetAt(zone, fromUtc, &offset);
        if (found)
            rule.zoneOffset = offset / 3600.0;
        // The bare offset counts as known only without zone data; with it, a zone that gave no
        // rule stays unknown.
        if (known && !zones)
            *known = found;
    }
    return rule;
}

PlaceFacts PlaceFactsOf(const GazetteerCity& city) {
    PlaceFacts facts;
    facts.zone = city.zone;
    facts.gazetteerId = city.id;
    facts.located = true;
    facts.latitude = city.latitude;
    facts.longitude = city.longitude;
    facts.country = city.countryCode;
    return facts;
}

CityRecord CityRecordOf(const GazetteerCity& city, const ZoneSource* zones, std::int64_t fromUtc) {
    CityRecord r;
    const PlaceName name = NamesOfCity(city).front();
    r.name = name.name;
    r.region = name.region;
    r.code = name.code;
    r.zone = city.zone;
    r.rule = StoredRuleOfZone(zones, city.zone, fromUtc);
    MapPosition(city.latitude, city.longitude, &r.posX, &r.posY);
    return r;
}

CityAdd AddPlace(LocationBook& book, PlaceIndex& index, const std::vector<PlaceName>& names,
                 const PlaceFacts& facts, const ZoneRule& rule) {
    CityAdd add;
    const TLocationCollection* list = book.List();
    if (!list)
        return add;
    // Looked up before the names and the limit, so a place already listed is found under whatever
    // name it has, even in a full list.
    if (const TLocation* there = index.Find(facts)) {
        add.result = CityAddResult::Existing;
        add.index = list->IndexOf(there);
        add.name = there->Name;
        return add;
    }
    for (const PlaceName& name : names) {
        add.name = name.name;
        int at = 0;
        if (list->Search(name.name.c_str(), at))
            continue; // another place has the name: try the next
        // Tested once a name is free: with every name in use, a full list gives Taken.
        if (list->Count() >= MaxCollectionSize) {
            add.result = CityAddResult::Full;
            return add;
        }
        double posX = 0, posY = 0;
        if (facts.located)
            MapPosition(facts.latitude, facts.longitude, &posX, &posY);
        const ZoneRule& z = rule;
        auto record = std::make_unique<TLocation>(name.name.c_str(), z.zoneOffset, 0, 0, posX, posY,
                                                  z.beginOrder, z.beginDay, z.beginMonth,
                                                  z.endOrder, z.endDay, z.endMonth, z.dstShift,
                                                  name.region.c_str(), name.code.c_str());
        // Kept because the move below empties `record`, while the index still needs the location.
        const TLocation* added = record.get();
        add.index = book.Add(std::move(record), facts);
        add.result = add.index >= 0 ? CityAddResult::Added : CityAddResult::Full;
        if (add.index >= 0)
            index.Add(*added, facts);
        return add;
    }
    // `name` now holds the last name tried.
    add.result = CityAddResult::Taken;
    return add;
}

CityAdd AddCity(LocationBook& book, const GazetteerCity& city, const ZoneSource* zones,
                std::int64_t fromUtc) {
    if (!book.List())
        return {};
    // Built from the book for this one call; for many places, share one index through AddPlace,
    // which adds each new location to it.
    PlaceIndex index(book);
    return AddPlace(book, index, NamesOfCity(city), PlaceFactsOf(city),
                    StoredRuleOfZone(zones, city.zone, fromUtc));
}
