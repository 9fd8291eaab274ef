#include "platform/zones/geonames_cities.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/zones/geonames_library.h"
#include "platform/zones/geonames_record.h"

namespace {

const char* Text(const char* text) {
    return text ? text : "";
}

class CityReader {
  public:
    CityReader(const GeonamesLibrary& lib, bool translating)
        : lib_(lib), translating_(translating) {}

    // The city at `index` added to `part`, unless the library does not give it
    // or it cannot be added.
    void AddCity(int index, bool readRecords, CityPartBuilder& part) {
        GeonamesCity* city = lib_.getCity(index);
        if (!city)
            return;
        const std::optional<GeonamesRecord> r =
            readRecords ? ReadRecordBytes(lib_, city) : std::nullopt;
        if (r)
            AddRecord(*r, part);
        else
            AddThroughAccessors(city, part);
        lib_.freeCity(city);
    }

    // Whether the cities are of the record type and the records read say what
    // the library's accessors say, tried on the first, middle and last city: a
    // list of another type, or whose records mean something else under the same
    // type, is read through its accessors, at some ten times the cost. The suite
    // compares every record (gazetteer_check.h).
    bool ReadsRecords(int count) const {
        for (int i : {0, count / 2, count - 1}) {
            GeonamesCity* city = lib_.getCity(i);
            if (!city)
                return false;
            const bool record = IsCityRecord(lib_, city);
            const std::optional<GeonamesRecord> r =
                record ? ReadRecordBytes(lib_, city) : std::nullopt;
            const bool agrees = record && (!r || RecordAgrees(lib_, city, *r, translating_));
            lib_.freeCity(city);
            if (!agrees)
                return false;
        }
        return true;
    }

  private:
    // As the library's accessors name the city, its state and country: the
    // catalogs' text for the key, else the English one.
    void AddRecord(const GeonamesRecord& r, CityPartBuilder& part) {
        CityTexts t;
        t.englishName = r.name;
        t.englishState = r.state;
        t.englishCountry = r.country;
        t.countryCode = r.countryCode;
        t.zone = r.zone;
        t.id = r.id;
        t.adminCode = r.adminCode;
        t.name = r.name;
        t.state = r.state;
        t.country = r.country;
        if (translating_) {
            if (const char* local = CatalogCityName(r.id.data()))
                t.name = local;
            // A country's cities come together: most keys are the last city's.
            if (r.countryCode != lastCountryCode_ || r.adminCode != lastAdminCode_) {
                lastState_ = Shown(GeonamesStateKey(r.countryCode, r.adminCode));
                if (r.countryCode != lastCountryCode_)
                    lastCountry_ = Shown(std::string(r.countryCode));
                lastCountryCode_ = r.countryCode;
                lastAdminCode_ = r.adminCode;
            }
            t.state = lastState_ ? std::string_view(lastState_) : r.state;
            t.country = lastCountry_ ? std::string_view(lastCountry_) : r.country;
        }
        // The record's texts lie back to back, from its id to its zone.
        const std::string_view block(
            r.id.data(), static_cast<std::size_t>(r.zone.data() + r.zone.size() - r.id.data()));
        part.Add(t, r.population, r.latitude, r.longitude, block);
    }

    void AddThroughAccessors(GeonamesCity* city, CityPartBuilder& part) const {
        CityTexts t;
        t.name = Text(lib_.name(city));
        t.state = Text(lib_.state(city));
        t.country = Text(lib_.country(city));
        t.countryCode = Text(lib_.countryCode(city));
        t.zone = Text(lib_.zone(city));
        // A city of another layout has only the names the library gives.
        const bool record = IsCityRecord(lib_, city);
        t.englishName = record ? RecordText(lib_, city, 1) : t.name;
        t.englishState = record ? RecordText(lib_, city, 3) : t.state;
        t.englishCountry = record ? RecordText(lib_, city, 5) : t.country;
        t.id = record ? RecordText(lib_, city, 0) : "";
        t.adminCode = record ? RecordText(lib_, city, 2) : "";
        part.Add(t, lib_.population(city), lib_.latitude(city), lib_.longitude(city));
    }

    // The catalogs' text for a state's or a country's key, or nullptr, looked
    // up once per key.
    const char* Shown(const std::string& key) {
        auto [at, added] = shown_.try_emplace(key, nullptr);
        if (added)
            at->second = CatalogText(key.c_str());
        return at->second;
    }

    const GeonamesLibrary& lib_;
    bool translating_;
    std::unordered_map<std::string, const char*> shown_;
    // The last city's codes and the catalogs' texts for them.
    std::string lastCountryCode_, lastAdminCode_;
    const char* lastState_ = nullptr;
    const char* lastCountry_ = nullptr;
};

} // namespace

Result ReadGeonamesCities(const char* file, std::size_t partSize,
                          const std::function<bool(const CityPartBuilder&, std::size_t)>& take) {
    PrepareGeonamesCatalogs();
    ResultOf<GeonamesLibrary> loaded = LoadGeonamesLibrary(file);
    if (loaded.HasError())
        return loaded.result();
    const GeonamesLibrary& lib = loaded.value();
    const Result empty =
        Result::Failed(0, std::string("Cannot load ") + file + ": it holds no cities");
    // The list first: a library binds its catalogs, if it binds them itself,
    // when its list is first asked for.
    const int count = lib.countCities();
    if (count <= 0)
        return empty;
    // Without a catalog for the locale's language every name is the English
    // one, and none is looked up.
    CityReader reader(lib, GeonamesCatalogsTranslate());
    const bool readRecords = reader.ReadsRecords(count);
    const std::size_t size = std::max<std::size_t>(partSize, 1);
    std::size_t taken = 0;
    CityPartBuilder part;
    // More than a city's texts take: untouched room costs nothing.
    part.Reserve(size, size * 64);
    const auto handOver = [&] {
        taken += part.size();
        const bool took = take(part, static_cast<std::size_t>(count));
        part.Clear();
        return took;
    };
    const Result refused = Result::Failed(0, std::string("Cannot hand over the cities of ") + file);
    for (int i = 0; i < count; ++i) {
        reader.AddCity(i, readRecords, part);
        if (part.size() == size && !handOver())
            return refused;
    }
    if (part.size() > 0 && !handOver())
        return refused;
    return taken > 0 ? Result::Done() : empty;
}
