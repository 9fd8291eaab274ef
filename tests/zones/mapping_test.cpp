// The table of which zone each built-in location follows, the dialling codes and
// the code page 1252 texts of the world cities.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "locations/builtin_rows.h"
#include "locations/cp1252_text.h"
#include "locations/dialling_codes.h"
#include "locations/location_collection.h"
#include "locations/zone_mapping.h"
#include "locations/zone_rule.h"
#include "platform/zones/system_zones.h"
#include "tests/support/fixture_zones.h"

namespace {

// Against the machine's own zone data: a zone a release moves out of its zone
// list stays known by its name (tzdata keeps old names as links), so each mapped
// zone must still name a zone there.
TEST(ZoneMapping, EveryBuiltInRowIsMappedOrUnmappedWithAReason) {
    const MachineZones machine;
    const auto zones = OpenSystemZones();
    ASSERT_NE(zones, nullptr);
    int mapped = 0, unmapped = 0;
    for (int i = 0; i < kBuiltinRowCount; ++i) {
        const LocationZone& entry = kBuiltinLocationZones[i];
        ASSERT_STREQ(entry.name, kBuiltinRows[i].name) << "row " << i;
        if (!entry.zone) {
            ASSERT_NE(entry.reason, nullptr) << entry.name;
            EXPECT_GT(std::string(entry.reason).size(), 10u) << entry.name;
            ++unmapped;
            continue;
        }
        ++mapped;
        EXPECT_EQ(entry.reason, nullptr) << entry.name;
        ZoneYear year;
        EXPECT_TRUE(zones->ReadYear(entry.zone, 2027, &year)) << entry.name << ": " << entry.zone;
        EXPECT_EQ(BuiltinZoneFor(entry.name), entry.zone);
    }
    EXPECT_EQ(mapped + unmapped, 340);
}

// A mapping to the wrong zone shows as a standard offset far from the row's own.
// The rows are of 1995: places have moved by up to an hour since (Nauru, Baku,
// Cook Islands, Nuuk, Iqaluit), and Samoa crossed the date line in 2011.
TEST(ZoneMapping, EachMappedZoneKeepsTheRowsOffsetWithinAnHour) {
    const MachineZones machine;
    const auto zones = OpenSystemZones();
    ASSERT_NE(zones, nullptr);
    for (int i = 0; i < kBuiltinRowCount; ++i) {
        const LocationZone& entry = kBuiltinLocationZones[i];
        if (!entry.zone)
            continue;
        ZoneYear year;
        ASSERT_TRUE(zones->ReadYear(entry.zone, 2027, &year)) << entry.zone;
        const ZoneRule rule = DeriveZoneRule(year);
        if (!rule.representable)
            continue;
        const double row = kBuiltinRows[i].zoneOffset;
        if (std::string(entry.name) == "Western Samoa") {
            EXPECT_EQ(rule.zoneOffset - row, 24);
            continue;
        }
        EXPECT_LE(std::fabs(rule.zoneOffset - row), 1.0)
            << entry.name << " -> " << entry.zone << ": " << rule.zoneOffset << " for " << row;
    }
}

TEST(ZoneMapping, NamesAreFoundLikeListKeysAndCitiesByTheirOwnZone) {
    EXPECT_STREQ(BuiltinZoneFor("Albany, NY"), "America/New_York");
    EXPECT_STREQ(BuiltinZoneFor("albany, ny"), "America/New_York");
    EXPECT_STREQ(BuiltinZoneFor("London, ON"), "America/Toronto");
    EXPECT_STREQ(BuiltinZoneFor("Adelaide, Austl."), "Australia/Adelaide");
    EXPECT_STREQ(BuiltinZoneFor("Zimbabwe"), "Africa/Harare");
    EXPECT_STREQ(BuiltinZoneFor("Phoenix, AZ"), "America/Phoenix");
    EXPECT_STREQ(BuiltinZoneFor("Indiana, (East)"), "America/Indiana/Indianapolis");
    // The islands' row keeps Alaska time (Unalaska's), not the western islands' Adak.
    EXPECT_STREQ(BuiltinZoneFor("Aleutian Is., AK"), "America/Nome");
    EXPECT_EQ(BuiltinZoneFor("Tokyo, Japan"), nullptr);
    EXPECT_EQ(BuiltinZoneFor(""), nullptr);
}

TEST(DiallingCodes, CountriesSharedCodesAndNone) {
    const struct {
        const char* country;
        const char* code;
    } cases[] = {{"GB", "44"},  {"JE", "44"},  {"US", "1"},   {"JM", "1"},
                 {"RU", "7"},   {"KZ", "7"},   {"JP", "81"},  {"NP", "977"},
                 {"AQ", "OPR"}, {"HM", "OPR"}, {"ZZ", "OPR"}, {"", "OPR"}};
    for (const auto& c : cases)
        EXPECT_STREQ(DiallingCodeFor(c.country), c.code) << c.country;
}

// The suite's zone list holds a country without a code (AQ) among ones with.
TEST(DiallingCodes, EveryCountryOfTheZoneListIsInTheTable) {
    const auto zones = OpenSystemZones();
    ASSERT_NE(zones, nullptr);
    for (const ZoneEntry& z : zones->Zones()) {
        const std::string code = DiallingCodeFor(z.country);
        if (code == kNoDiallingCode)
            EXPECT_TRUE(z.country == "AQ") << z.id << " in " << z.country;
        else
            EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << z.country;
    }
}

TEST(Cp1252Text, KeepsWhatTheCodePageHasAndReplacesTheRest) {
    const struct {
        const char* utf8;
        const char* cp1252;
        bool replaced;
    } cases[] = {
        {"Britain (UK)", "Britain (UK)", false},
        {"C\xC3\xB4te d'Ivoire", "C\xF4te d'Ivoire", false},
        {"\xC3\x85land Islands", "\xC5land Islands", false},
        {"\xE2\x82\xAC and \xC5\xA0", "\x80 and \x8A", false}, // the 0x80..0x9F row
        {"\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "L\xF3"
         "dz",
         true}, // Polish letters 1252 lacks
        {"\xC4\x9E\xC5\x9F", "Gs", true},
        {"Hu\xE1\xBA\xBF", "Hue", true},              // Vietnamese: ế is e
        {"Chi\xC8\x99in\xC4\x83u", "Chisinau", true}, // Romanian ș, ă
        {"Timi\xC8\x99oara", "Timisoara", true},
        {"Thu\xE1\xBA\xADn An", "Thuan An", true},
        {"Ta\xC5\x9Fk\xC3\xB6pr\xC3\xBC", "Task\xF6pr\xFC", true}, // 1252 keeps ö, ü
        {"e\xCC\x81", "e", true},                                  // a combining mark is left out
        {"\xE6\x9D\xB1\xE4\xBA\xAC", "", true},                    // no Latin letter
        {"bad \xC3", "bad ", true},                                // cut short
        {"bad \xC3\x28", "bad (", true},                           // not a continuation
        {"\xC0\xAF", "", true},                                    // overlong form
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(TransliterateToCp1252(c.utf8, &out), c.replaced) << c.utf8;
        EXPECT_EQ(out, c.cp1252) << c.utf8;
    }
}

TEST(Cp1252Text, FittingCutsAtAnAmpersandOrABlank) {
    const struct {
        const char* text;
        std::size_t capacity;
        const char* fitted;
    } cases[] = {
        {"South Georgia & the South Sandwich Islands", 40, "South Georgia"},
        {"King Edward Point, South Georgia & the South Sandwich Islands", 50,
         "King Edward Point, South Georgia"},
        {"Heard Island & McDonald Islands", 40, "Heard Island & McDonald Islands"},
        {"Alpha Beta Gamma", 12, "Alpha Beta"},
        {"Supercalifragilistic", 10, "Supercalif"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(FitText(&text, c.capacity), std::string(c.text) != c.fitted) << c.text;
        EXPECT_EQ(text, c.fitted);
        EXPECT_LE(text.size(), c.capacity);
    }
}

} // namespace
