/*
 * Turns a gazetteer city or a zone's place into the texts of a list entry. NamesOfCity and
 * NamesOfZonePlace first bring the name, state and country into code page 1252 through Storable,
 * then settle the region and what tells the place apart, and pass each candidate name to Fitted,
 * which cuts it to the record's areas. One transliterated flag runs through all conversions of a
 * call, so it marks each name of the result, even one that does not contain the replaced text.
 * Neither function returns an empty list.
 */
#include "locations/place_naming.h"

#include <algorithm>
#include <iterator>

#include "locations/city_location.h"
#include "locations/cp1252_text.h"
#include "locations/dialling_codes.h"
#include "locations/location.h"
#include "platform/core/cp1252.h"
#include "platform/core/search_fold.h"
#include "platform/zones/local_zone_place.h"

namespace {

// A state may stand in two rows under two names: "Yukon" and "Yukon Territory" both give "YT".
struct Abbreviation {
    const char* country;
    const char* state; // the gazetteer's English name
    const char* abbreviation;
};

// How the built-in rows tell a town's state or province: the postal codes of
// the United States, Canada's as the rows write them (PQ, NF), Australia's
// common ones.
// clang-format off
constexpr Abbreviation kStateAbbreviations[] = {
    {"AU", "Australian Capital Territory", "ACT"}, {"AU", "New South Wales", "NSW"},
    {"AU", "Northern Territory", "NT"}, {"AU", "Queensland", "QLD"},
    {"AU", "South Australia", "SA"}, {"AU", "Tasmania", "TAS"}, {"AU", "Victoria", "VIC"},
    {"AU", "Western Australia", "WA"},
    {"CA", "Alberta", "AB"}, {"CA", "British Columbia", "BC"}, {"CA", "Manitoba", "MB"},
    {"CA", "New Brunswick", "NB"}, {"CA", "Newfoundland and Labrador", "NF"},
    {"CA", "Northwest Territories", "NT"}, {"CA", "Nova Scotia", "NS"}, {"CA", "Nunavut", "NU"},
    {"CA", "Ontario", "ON"}, {"CA", "Prince Edward Island", "PE"}, {"CA", "Quebec", "PQ"},
    {"CA", "Saskatchewan", "SK"}, {"CA", "Yukon", "YT"}, {"CA", "Yukon Territory", "YT"},
    {"US", "Alabama", "AL"}, {"US", "Alaska", "AK"}, {"US", "Arizona", "AZ"},
    {"US", "Arkansas", "AR"}, {"US", "California", "CA"}, {"US", "Colorado", "CO"},
    {"US", "Connecticut", "CT"}, {"US", "Delaware", "DE"}, {"US", "District of Columbia", "DC"},
    {"US", "Florida", "FL"}, {"US", "Georgia", "GA"}, {"US", "Hawaii", "HI"}, {"US", "Idaho", "ID"},
    {"US", "Illinois", "IL"}, {"US", "Indiana", "IN"}, {"US", "Iowa", "IA"}, {"US", "Kansas", "KS"},
    {"US", "Kentucky", "KY"}, {"US", "Louisiana", "LA"}, {"US", "Maine", "ME"},
    {"US", "Maryland", "MD"}, {"US", "Massachusetts", "MA"}, {"US", "Michigan", "MI"},
    {"US", "Minnesota", "MN"}, {"US", "Mississippi", "MS"}, {"US", "Missouri", "MO"},
    {"US", "Montana", "MT"}, {"US", "Nebraska", "NE"}, {"US", "Nevada", "NV"},
    {"US", "New Hampshire", "NH"}, {"US", "New Jersey", "NJ"}, {"US", "New Mexico", "NM"},
    {"US", "New York", "NY"}, {"US", "North Carolina", "NC"}, {"US", "North Dakota", "ND"},
    {"US", "Ohio", "OH"}, {"US", "Oklahoma", "OK"}, {"US", "Oregon", "OR"},
    {"US", "Pennsylvania", "PA"}, {"US", "Rhode Island", "RI"}, {"US", "South Carolina", "SC"},
    {"US", "South Dakota", "SD"}, {"US", "Tennessee", "TN"}, {"US", "Texas", "TX"},
    {"US", "Utah", "UT"}, {"US", "Vermont", "VT"}, {"US", "Virginia", "VA"},
    {"US", "Washington", "WA"}, {"US", "Washington, D.C.", "DC"}, {"US", "West Virginia", "WV"},
    {"US", "Wisconsin", "WI"}, {"US", "Wyoming", "WY"},
};

// Countries whose name in the zone data is not the one people use.
constexpr struct {
    const char* code;
    // UTF-8, so it has to pass through Storable before it goes into a PlaceName.
    const char* name;
} kCommonCountryNames[] = {
    {"AG", "Antigua and Barbuda"}, {"AS", "American Samoa"}, {"BA", "Bosnia and Herzegovina"},
    {"BL", "Saint Barthelemy"}, {"CC", "Cocos Islands"}, {"CD", "DR Congo"},
    {"CG", "Republic of the Congo"}, {"CI", "Ivory Coast"}, {"GB", "United Kingdom"},
    {"GS", "South Georgia"}, {"HM", "Heard Island and McDonald Islands"},
    {"KN", "Saint Kitts and Nevis"}, {"KP", "North Korea"}, {"KR", "South Korea"},
    {"LC", "Saint Lucia"}, {"MF", "Saint Martin"}, {"MM", "Myanmar"},
    {"PM", "Saint Pierre and Miquelon"}, {"SH", "Saint Helena"}, {"SJ", "Svalbard and Jan Mayen"},
    {"ST", "S\xC3\xA3o Tom\xC3\xA9 and Pr\xC3\xADncipe"}, {"SX", "Sint Maarten"}, {"SZ", "Eswatini"},
    {"TC", "Turks and Caicos Islands"}, {"TT", "Trinidad and Tobago"},
    {"VC", "Saint Vincent and the Grenadines"}, {"VG", "British Virgin Islands"},
    {"VI", "U.S. Virgin Islands"}, {"WF", "Wallis and Futuna"}, {"WS", "Samoa"},
};

// clang-format on

bool StatesTell(std::string_view country) {
    // The same countries as in kStateAbbreviations. One added here alone gets its states written
    // in full; one added to the table alone keeps the country as its region, and NamesOfCity does
    // not use its abbreviations.
    return country == "US" || country == "CA" || country == "AU";
}

const char* AbbreviationOf(std::string_view country, std::string_view state) {
    // Both parts must match exactly, case included, so the state has to be the English name with
    // "State of " already taken off.
    for (const Abbreviation& a : kStateAbbreviations)
        if (country == a.country && state == a.state)
            return a.abbreviation;
    return nullptr;
}

// "State of Maine" is Maine.
std::string PlainState(std::string state) {
    // rfind with position 0 tests the start of the text only; 9 is the length of "State of ".
    if (state.rfind("State of ", 0) == 0)
        state.erase(0, 9);
    return state;
}

std::string Folded(std::string_view utf8) {
    std::string folded;
    SearchFoldUtf8(utf8, folded);
    return folded;
}

bool SamePlace(const GazetteerCity& a, const GazetteerCity& b) {
    // An id on either side decides alone, so a city with an id never equals one without. Name and
    // exact coordinates count only when both ids are 0.
    if (a.id != 0 || b.id != 0)
        return a.id == b.id;
    return a.englishName == b.englishName && a.latitude == b.latitude && a.longitude == b.longitude;
}

// `utf8` in code page 1252, noting a replacement.
std::string Storable(const std::string& local, const std::string& english, bool* transliterated) {
    std::string out;
    // The local text is taken only if the conversion replaced nothing. Otherwise the English text
    // is transliterated, or the local one when there is no English. The flag is only ever set,
    // never cleared, so a caller can gather several conversions in one.
    if (!local.empty() && Utf8ToCp1252(local, out) == 0)
        return out;
    if (TransliterateToCp1252(english.empty() ? local : english, &out))
        *transliterated = true;
    return out;
}

// A place's name and region fitted: each to its area, then the region so far
// that both fit the search field, where that leaves it a word or more.
PlaceName Fitted(std::string name, std::string region, std::string code, bool transliterated) {
    PlaceName p;
    p.transliterated = transliterated;
    p.shortened = FitText(&name, kLocationNameSize - 1);
    // FitText stands on the left of the || so that it runs even when the name was already cut; the
    // other way round, a long region would stay uncut.
    p.shortened = FitText(&region, kLocationRegionSize - 1) || p.shortened;
    // "Kingstown" (9) with "Saint Vincent and the Grenadines" (32) makes 9 + 2 + 32 = 43, over 39,
    // so the region is tried at 39 - 9 - 2 = 28 characters. A name of 37 or more leaves no room:
    // the second test keeps the unsigned subtraction below from reaching zero or wrapping round.
    if (name.size() + 2 + region.size() > kSearchFieldCharacters &&
        name.size() + 2 < kSearchFieldCharacters) {
        std::string cut = region;
        FitText(&cut, kSearchFieldCharacters - name.size() - 2);
        // A cut that ends on a joining word says less than it seems to.
        for (const char* joining : {" and the", " and", " of the", " of", " the"}) {
            // The longer phrases must come before " the": a cut "Saint Vincent and the" loses "
            // and the" at once, where " the" alone would leave "Saint Vincent and".
            const std::size_t n = std::char_traits<char>::length(joining);
            if (cut.size() > n && cut.compare(cut.size() - n, n, joining) == 0)
                cut.resize(cut.size() - n);
        }
        // Only a cut that still holds a space, so at least two words, replaces the region. One
        // word could mislead, and then the region stays whole although it overruns the search
        // field.
        if (!cut.empty() && cut.find(' ') != std::string::npos) {
            region = cut;
            p.shortened = true;
        }
    }
    p.name = std::move(name);
    p.region = std::move(region);
    p.code = std::move(code);
    return p;
}

} // namespace

std::string CountryCommonName(std::string_view code, const ZoneSource* zones) {
    // The table goes before the zone data, so "GB" gives "United Kingdom" even with null `zones`;
    // a code outside the table then comes back as it is.
    for (const auto& c : kCommonCountryNames)
        if (code == c.code)
            return c.name;
    std::string name = zones ? zones->CountryName(code) : "";
    return name.empty() ? std::string(code) : name;
}

const char* StateAbbreviation(std::string_view country, std::string_view englishState) {
    return AbbreviationOf(country, PlainState(std::string(englishState)));
}

std::vector<PlaceName> NamesOfCity(const GazetteerCity& city,
                                   const std::vector<GazetteerCity>& sameName) {
    bool transliterated = false;
    const std::string own = Storable(city.name, city.englishName, &transliterated);
    // Kept in English beside the local form below, because the abbreviations are found by English
    // name only.
    const std::string englishState = PlainState(city.englishState);
    const std::string state = Storable(PlainState(city.state), englishState, &transliterated);
    const std::string country = Storable(city.country, city.englishCountry, &transliterated);
    const std::string code = DiallingCodeFor(city.countryCode);
    const bool statesTell = StatesTell(city.countryCode);
    // A city without a state falls back to its country, so the region is not left blank.
    const std::string region = statesTell && !state.empty() ? state : country;

    // What tells the city apart from the others of its name.
    std::string apart;
    if (statesTell) {
        const char* abbreviation = AbbreviationOf(city.countryCode, englishState);
        apart = abbreviation ? abbreviation : state;
    } else if (city.countryCode == "GB" && !state.empty()) {
        apart = state; // England, Scotland, Wales, Northern Ireland
    } else {
        // The country is enough while no other city of the name shares it. With a second one in
        // the same country, "name, country" would fit both, so the state takes its place.
        apart = country;
        // Another of the name in the same country: its state tells them apart.
        for (const GazetteerCity& other : sameName)
            if (!SamePlace(other, city) && other.countryCode == city.countryCode && !state.empty())
                apart = state;
    }
    // Relies on `sameName` being in order of population; an empty list also lets the city have the
    // plain name.
    const bool first = sameName.empty() || SamePlace(sameName.front(), city);
    std::vector<PlaceName> names;
    if (first)
        names.push_back(Fitted(own, region, code, transliterated));
    // A Springfield in Illinois that is not the first of its name gets "Springfield, IL" here and
    // "Springfield, Illinois, United States" below, both with the region "Illinois". Were it the
    // first, "Springfield" would stand before them.
    if (!apart.empty())
        names.push_back(Fitted(own + ", " + apart, region, code, transliterated));
    if (!state.empty())
        names.push_back(Fitted(own + ", " + state + ", " + country, region, code, transliterated));
    // Reached by a city that is not the first of its name and has nothing to tell it apart, such
    // as one in the United States without a state. Callers can so count on at least one name.
    if (names.empty())
        names.push_back(Fitted(own + ", " + country, region, code, transliterated));
    return names;
}

std::vector<PlaceName> NamesOfCity(const GazetteerCity& city) {
    const ResultOf<std::vector<GazetteerCity>> sameName = FindCitiesNamed(city.englishName);
    return NamesOfCity(city, sameName.value());
}

std::vector<PlaceName> NamesOfZonePlace(const ZoneEntry& zone, const ZoneSource& zones) {
    bool transliterated = false;
    const std::string cityUtf8 = ZoneCityName(zone.id);
    const std::string city = Storable("", cityUtf8, &transliterated);
    // A zone may list several countries; the first code gives both the country and the dialling
    // code.
    const std::string country =
        Storable("", CountryCommonName(zone.country.substr(0, 2), &zones), &transliterated);
    const std::string code = DiallingCodeFor(zone.country.substr(0, 2));
    std::vector<PlaceName> names;
    // A more populous place of the gazetteer has the name: the country tells
    // them apart. A city that is its country ("Singapore") is named once.
    const ResultOf<std::vector<GazetteerCity>> sameName = FindCitiesNamed(cityUtf8);
    // One of the two tests holds in each case. A city named as its country gets the plain name
    // alone; another gets the plain name and "city, country" when the gazetteer has none of its
    // name, else only the form with the country.
    if (sameName.value().empty() || Folded(cityUtf8) == Folded(country))
        names.push_back(Fitted(city, country, code, transliterated));
    if (Folded(cityUtf8) != Folded(country))
        names.push_back(Fitted(city + ", " + country, country, code, transliterated));
    return names;
}
