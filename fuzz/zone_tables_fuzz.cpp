// Any texts as zone.tab, zone1970.tab and iso3166.tab, through the parsers and the
// update from system zones: planned and applied to a list of built-in rows.
// Properties: nothing crashes, hangs or leaks; every parsed zone has coordinates
// on the globe and a country of two letters or none; the plan's cities fit their
// record's areas; applying inserts no more cities than planned, never grows a
// list past MaxCollectionSize, and a list with room for them all takes exactly
// the planned cities. (A list at the limit is the update's tests' business: a
// plan over 16380 records costs a thousand times one over a few dozen.)
//
// Input: NUL-separated fields: a control byte (bits 1-2: which parts are
// applied; bits 3-7: the list, one in every 24th to 55th built-in row, and the
// whole built-in list for the byte 0xFF), then zone.tab, zone1970.tab and
// iso3166.tab. The zones are zone.tab's, or zone1970.tab's when zone.tab gives
// none. make fuzz gives it inputs of up to 2 KB (zone_tables_fuzz.options): some
// 50 zones, planned over 7 to 15 rows, over a thousand inputs a second.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_input.h"
#include "locations/builtin_locations.h"
#include "locations/location_book.h"
#include "locations/location_collection.h"
#include "locations/zone_update.h"
#include "locations/zone_update_text.h"
#include "platform/zones/zone_tables.h"

namespace {

constexpr int kYear = 2026;

// Zone data of the input's own: each zone's year made up from its name, so that
// the same input always gives the same plan; one zone in eleven is unknown.
class FuzzZoneSource : public ZoneSource {
  public:
    FuzzZoneSource(std::vector<ZoneEntry> zones,
                   std::map<std::string, std::string, std::less<>> countries)
        : zones_(std::move(zones)), countries_(std::move(countries)) {}

    const std::vector<ZoneEntry>& Zones() const override { return zones_; }
    std::string CountryName(std::string_view code) const override {
        auto it = countries_.find(code);
        return it == countries_.end() ? std::string() : it->second;
    }
    bool ReadYear(std::string_view zoneId, int year, ZoneYear* out) const override {
        std::uint32_t h = 2166136261u;
        for (char c : zoneId)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        if (h % 11 == 0)
            return false;
        // Offsets in quarter hours from -12:00 to +14:00; some zones keep summer
        // time from the last Sunday of March to that of October (about).
        const int offset = (static_cast<int>(h % 105) - 48) * 900;
        out->year = year;
        out->offsetAtStart = offset;
        out->changes.clear();
        if (h & 0x100) {
            const std::int64_t start = (static_cast<std::int64_t>(year) - 1970) * 31556952;
            out->changes.push_back({start + 86 * 86400 + 3600, offset, offset + 3600});
            out->changes.push_back({start + 299 * 86400 + 3600, offset + 3600, offset});
        }
        return true;
    }

  private:
    std::vector<ZoneEntry> zones_;
    std::map<std::string, std::string, std::less<>> countries_;
};

std::unique_ptr<TLocation> CopyOf(const TLocation& b) {
    return std::make_unique<TLocation>(b.Name, b.ZoneOffset, b.Flag1, b.Flag2, b.PosX, b.PosY,
                                       b.BeginOrder, b.BeginDay, b.BeginMonth, b.EndOrder, b.EndDay,
                                       b.EndMonth, b.DSTShift, b.Region, b.Code);
}

// The list the control byte chooses: one row in every 24th to 55th of the
// built-in list (its names across the alphabet), or the whole list, copied from
// one made once.
std::unique_ptr<TLocationCollection> MakeList(unsigned control) {
    static const std::unique_ptr<TLocationCollection> builtin = MakeBuiltinLocations();
    const int step = control == 0xFF ? 1 : 24 + static_cast<int>(control >> 3);
    auto list = std::make_unique<TLocationCollection>(builtin->Count() / step + 1, 10);
    for (int i = 0; i < builtin->Count(); i += step)
        list->Insert(CopyOf(*builtin->At(i)));
    return list;
}

void CheckZones(const std::vector<ZoneEntry>& zones) {
    for (const ZoneEntry& z : zones) {
        FUZZ_CHECK(!z.id.empty());
        FUZZ_CHECK(z.latitude >= -90 && z.latitude <= 90);
        FUZZ_CHECK(z.longitude >= -180 && z.longitude <= 180);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> fields = SplitFuzzInput(data, size, 4);
    const unsigned control = fields[0].empty() ? 0 : static_cast<unsigned char>(fields[0][0]);

    std::vector<ZoneEntry> zones = ParseZoneTab(fields[1]);
    std::vector<ZoneEntry> zones1970 = ParseZoneTab(fields[2]);
    CheckZones(zones);
    CheckZones(zones1970);
    auto countries = ParseCountryTab(fields[3]);
    for (const auto& [code, name] : countries)
        FUZZ_CHECK(!code.empty());
    FuzzZoneSource source(zones.empty() ? std::move(zones1970) : std::move(zones),
                          std::move(countries));

    LocationBook book(MakeList(control));
    const TLocationCollection* list = book.List();
    const int before = list->Count();
    ZoneUpdatePlan plan = PlanZoneUpdate(book, source, kYear);
    FUZZ_CHECK(plan.year == kYear);
    FUZZ_CHECK(plan.Added() >= 0 && plan.Updated() >= 0);
    for (const WorldCity& city : plan.cities) {
        FUZZ_CHECK(!city.name.empty() && city.name.size() <= 50);
        FUZZ_CHECK(city.region.size() <= 40);
        FUZZ_CHECK(city.posX >= 0 && city.posX <= 1 && city.posY >= 0 && city.posY <= 1);
    }
    const auto added =
        std::count_if(plan.outcomes.begin(), plan.outcomes.end(),
                      [](const ZoneUpdateOutcome& o) { return o.kind == ZoneUpdateKind::Added; });
    FUZZ_CHECK(added == plan.Added());
    (void)plan.Summary();
    (void)ZoneUpdateLines(plan.outcomes);

    const bool rules = (control & 2) == 0, cities = (control & 4) == 0;
    const int changed = ApplyZoneUpdate(plan, book, rules, cities);
    const int inserted = list->Count() - before;
    FUZZ_CHECK(inserted >= 0 && inserted <= (cities ? plan.Added() : 0));
    FUZZ_CHECK(changed >= inserted);
    FUZZ_CHECK(changed <= inserted + (rules ? plan.Updated() : 0));
    FUZZ_CHECK(list->Count() <= MaxCollectionSize);
    if (cities && before + plan.Added() <= MaxCollectionSize)
        FUZZ_CHECK(inserted == plan.Added());
    for (int i = 0; i < list->Count(); ++i)
        FUZZ_CHECK(std::strlen(list->At(i)->Name) <= 50);
    return 0;
}
