#include "locations/city_location.h"

#include "locations/cp1252_text.h"
#include "locations/dialling_codes.h"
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

CityRecord CityRecordOf(const GazetteerCity& city, const ZoneSource* zones, std::int64_t fromUtc,
                        bool alternative) {
    CityRecord r;
    const std::string name = StorableCityText(city.name, city.englishName);
    const std::string country = StorableCityText(city.country, city.englishCountry);
    const std::string state = StorableCityText(city.state, city.englishState);
    r.region = state.empty() ? country : state;
    FitText(&r.region, kLocationRegionSize - 1);
    r.name = alternative && !state.empty() ? name + ", " + state + ", " + country
                                           : name + ", " + country;
    FitText(&r.name, kLocationNameSize - 1);
    r.code = DiallingCodeFor(city.countryCode);
    r.zone = city.zone;
    if (zones)
        r.rule = ComingZoneRule(*zones, city.zone, fromUtc);
    if (!r.rule.representable && !r.rule.nearest) {
        // The location shows its zone's time all the same; the file keeps the
        // offset of this moment without a rule.
        int offset = 0;
        r.rule = ZoneRule{};
        if (ZoneOffsetAt(city.zone, fromUtc, &offset))
            r.rule.zoneOffset = offset / 3600.0;
    }
    MapPosition(city.latitude, city.longitude, &r.posX, &r.posY);
    return r;
}

CityAdd AddCity(LocationBook& book, const GazetteerCity& city, const ZoneSource* zones,
                std::int64_t fromUtc) {
    CityAdd add;
    const TLocationCollection* list = book.List();
    if (!list)
        return add;
    for (bool alternative : {false, true}) {
        const CityRecord r = CityRecordOf(city, zones, fromUtc, alternative);
        add.name = r.name;
        int at = 0;
        if (list->Search(r.name.c_str(), at)) {
            if (CompareLocationNames(list->At(at)->Region, r.region.c_str()) == 0) {
                add.result = CityAddResult::Existing;
                add.index = at;
                return add;
            }
            continue; // another place of the same name: try the longer one
        }
        if (list->Count() >= MaxCollectionSize) {
            add.result = CityAddResult::Full;
            return add;
        }
        const ZoneRule& z = r.rule;
        auto record = std::make_unique<TLocation>(r.name.c_str(), z.zoneOffset, 0, 0, r.posX,
                                                  r.posY, z.beginOrder, z.beginDay, z.beginMonth,
                                                  z.endOrder, z.endDay, z.endMonth, z.dstShift,
                                                  r.region.c_str(), r.code.c_str());
        add.index = book.Add(std::move(record), PlaceFacts{r.zone});
        add.result = add.index >= 0 ? CityAddResult::Added : CityAddResult::Full;
        return add;
    }
    add.result = CityAddResult::Taken;
    return add;
}
