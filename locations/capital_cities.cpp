/*
 * Maps two-letter country codes to the name of the capital, from one table fixed at compile time.
 * The rows stand in ascending order of code, and CapitalOf relies on that: it halves the table
 * instead of walking it, so a row put out of order could silently hide itself or its neighbours.
 * CapitalCities hands out the same rows whole, for going through them one by one. Nothing here is
 * allocated or changed at run time, so the two functions need no setup and no order of calls, and
 * what they return stays valid as long as the program runs.
 */
#include "locations/capital_cities.h"

#include <algorithm>
#include <iterator>

namespace {

// Each country's seat of government as the gazetteer spells it (UTF-8), by ISO
// 3166 alpha-2 code; a country whose capital the gazetteer does not list by
// that name finds it among the zone tables' cities, if at all.
// clang-format off
constexpr CapitalCity kCapitals[] = {
    {"AD", "Andorra la Vella"}, {"AF", "Kabul"}, {"AG", "St John's"}, {"AI", "The Valley"},
    {"AL", "Tirana"}, {"AM", "Yerevan"}, {"AO", "Luanda"}, {"AR", "Buenos Aires"},
    {"AS", "Pago Pago"}, {"AT", "Vienna"}, {"AU", "Canberra"}, {"AW", "Oranjestad"},
    {"AX", "Mariehamn"}, {"AZ", "Baku"}, {"BA", "Sarajevo"}, {"BB", "Bridgetown"},
    {"BD", "Dhaka"}, {"BE", "Brussels"}, {"BF", "Ouagadougou"}, {"BG", "Sofia"}, {"BH", "Manama"},
    {"BI", "Gitega"}, {"BJ", "Porto-Novo"}, {"BL", "Gustavia"}, {"BM", "Hamilton"},
    {"BN", "Bandar Seri Begawan"}, {"BO", "Sucre"}, {"BQ", "Kralendijk"}, {"BR", "Brasília"},
    {"BS", "Nassau"}, {"BT", "Thimphu"}, {"BW", "Gaborone"}, {"BY", "Minsk"}, {"BZ", "Belmopan"},
    {"CA", "Ottawa"}, {"CC", "West Island"}, {"CD", "Kinshasa"}, {"CF", "Bangui"},
    {"CG", "Brazzaville"}, {"CH", "Bern"}, {"CI", "Yamoussoukro"}, {"CK", "Avarua"},
    {"CL", "Santiago"}, {"CM", "Yaoundé"}, {"CN", "Beijing"}, {"CO", "Bogotá"},
    {"CR", "San José"}, {"CU", "Havana"}, {"CV", "Praia"}, {"CW", "Willemstad"},
    {"CX", "Flying Fish Cove"}, {"CY", "Nicosia"}, {"CZ", "Prague"}, {"DE", "Berlin"},
    {"DJ", "Djibouti"}, {"DK", "Copenhagen"}, {"DM", "Roseau"}, {"DO", "Santo Domingo"},
    {"DZ", "Algiers"}, {"EC", "Quito"}, {"EE", "Tallinn"}, {"EG", "Cairo"}, {"EH", "El Aaiún"},
    {"ER", "Asmara"}, {"ES", "Madrid"}, {"ET", "Addis Ababa"}, {"FI", "Helsinki"}, {"FJ", "Suva"},
    {"FK", "Stanley"}, {"FM", "Palikir"}, {"FO", "Tórshavn"}, {"FR", "Paris"},
    {"GA", "Libreville"}, {"GB", "London"}, {"GD", "St. George's"}, {"GE", "Tbilisi"},
    {"GF", "Cayenne"}, {"GG", "St Peter Port"}, {"GH", "Accra"}, {"GI", "Gibraltar"},
    {"GL", "Nuuk"}, {"GM", "Banjul"}, {"GN", "Conakry"}, {"GP", "Basse-Terre"}, {"GQ", "Malabo"},
    {"GR", "Athens"}, {"GT", "Guatemala City"}, {"GU", "Hagåtña"}, {"GW", "Bissau"},
    {"GY", "Georgetown"}, {"HK", "Hong Kong"}, {"HN", "Tegucigalpa"}, {"HR", "Zagreb"},
    {"HT", "Port-au-Prince"}, {"HU", "Budapest"}, {"ID", "Jakarta"}, {"IE", "Dublin"},
    {"IL", "Jerusalem"}, {"IM", "Douglas"}, {"IN", "New Delhi"}, {"IQ", "Baghdad"},
    {"IR", "Tehran"}, {"IS", "Reykjavík"}, {"IT", "Rome"}, {"JE", "Saint Helier"},
    {"JM", "Kingston"}, {"JO", "Amman"}, {"JP", "Tokyo"}, {"KE", "Nairobi"}, {"KG", "Bishkek"},
    {"KH", "Phnom Penh"}, {"KI", "Tarawa"}, {"KM", "Moroni"}, {"KN", "Basseterre"},
    {"KP", "Pyongyang"}, {"KR", "Seoul"}, {"KW", "Kuwait City"}, {"KY", "George Town"},
    {"KZ", "Nur-Sultan"}, {"LA", "Vientiane"}, {"LB", "Beirut"}, {"LC", "Castries"},
    {"LI", "Vaduz"}, {"LK", "Sri Jayewardenepura Kotte"}, {"LR", "Monrovia"}, {"LS", "Maseru"},
    {"LT", "Vilnius"}, {"LU", "Luxembourg"}, {"LV", "Riga"}, {"LY", "Tripoli"}, {"MA", "Rabat"},
    {"MC", "Monaco"}, {"MD", "Chișinău"}, {"ME", "Podgorica"}, {"MF", "Marigot"},
    {"MG", "Antananarivo"}, {"MH", "Majuro"}, {"MK", "Skopje"}, {"ML", "Bamako"},
    {"MM", "Nay Pyi Taw"}, {"MN", "Ulaanbaatar"}, {"MO", "Macau"}, {"MP", "Saipan"},
    {"MQ", "Fort-de-France"}, {"MR", "Nouakchott"}, {"MS", "Plymouth"}, {"MT", "Valletta"},
    {"MU", "Port Louis"}, {"MV", "Malé"}, {"MW", "Lilongwe"}, {"MX", "Mexico City"},
    {"MY", "Kuala Lumpur"}, {"MZ", "Maputo"}, {"NA", "Windhoek"}, {"NC", "Nouméa"},
    {"NE", "Niamey"}, {"NF", "Kingston"}, {"NG", "Abuja"}, {"NI", "Managua"}, {"NL", "Amsterdam"},
    {"NO", "Oslo"}, {"NP", "Kathmandu"}, {"NR", "Yaren"}, {"NU", "Alofi"}, {"NZ", "Wellington"},
    {"OM", "Muscat"}, {"PA", "Panama City"}, {"PE", "Lima"}, {"PF", "Papeete"},
    {"PG", "Port Moresby"}, {"PH", "Manila"}, {"PK", "Islamabad"}, {"PL", "Warsaw"},
    {"PM", "Saint-Pierre"}, {"PN", "Adamstown"}, {"PR", "San Juan"}, {"PS", "Ramallah"},
    {"PT", "Lisbon"}, {"PW", "Ngerulmud"}, {"PY", "Asunción"}, {"QA", "Doha"},
    {"RE", "Saint-Denis"}, {"RO", "Bucharest"}, {"RS", "Belgrade"}, {"RU", "Moscow"},
    {"RW", "Kigali"}, {"SA", "Riyadh"}, {"SB", "Honiara"}, {"SC", "Victoria"}, {"SD", "Khartoum"},
    {"SE", "Stockholm"}, {"SG", "Singapore"}, {"SH", "Jamestown"}, {"SI", "Ljubljana"},
    {"SK", "Bratislava"}, {"SL", "Freetown"}, {"SM", "San Marino"}, {"SN", "Dakar"},
    {"SO", "Mogadishu"}, {"SR", "Paramaribo"}, {"SS", "Juba"}, {"ST", "São Tomé"},
    {"SV", "San Salvador"}, {"SX", "Philipsburg"}, {"SY", "Damascus"}, {"SZ", "Mbabane"},
    {"TC", "Cockburn Town"}, {"TD", "N'Djamena"}, {"TG", "Lomé"}, {"TH", "Bangkok"},
    {"TJ", "Dushanbe"}, {"TK", "Nukunonu"}, {"TL", "Dili"}, {"TM", "Ashgabat"}, {"TN", "Tunis"},
    {"TO", "Nuku'alofa"}, {"TR", "Ankara"}, {"TT", "Port of Spain"}, {"TV", "Funafuti"},
    {"TW", "Taipei"}, {"TZ", "Dodoma"}, {"UA", "Kyiv"}, {"UG", "Kampala"}, {"US", "Washington"},
    {"UY", "Montevideo"}, {"UZ", "Tashkent"}, {"VA", "Vatican City"}, {"VC", "Kingstown"},
    {"VE", "Caracas"}, {"VG", "Road Town"}, {"VI", "Charlotte Amalie"}, {"VN", "Hanoi"},
    {"VU", "Port Vila"}, {"WF", "Mata-Utu"}, {"WS", "Apia"}, {"YE", "Sanaa"}, {"YT", "Mamoudzou"},
    {"ZA", "Pretoria"}, {"ZM", "Lusaka"}, {"ZW", "Harare"},
};
// clang-format on

} // namespace

// The view points at the table itself, so it costs no copy and the caller has nothing to free. A
// name alone does not identify a row: "Kingston" stands under both JM and NF, so keep the country
// code beside it when matching cities.
std::span<const CapitalCity> CapitalCities() {
    // The span takes its length from the array type, so a row added to the table is counted
    // without a number to update here.
    return kCapitals;
}

// The code must be given in capitals, as the table has it: "us" sorts after "ZW" and finds
// nothing. The code need not end in a null character, since it is compared by its length, but the
// name given back does, being a string literal.
const char* CapitalOf(std::string_view country) {
    // Finds the first row whose code is not less than the key, in about eight comparisons. The
    // comparison must agree with the order of the rows: both go by byte value, so a new row
    // belongs at its alphabetical place, not at the end.
    const auto found = std::lower_bound(
        std::begin(kCapitals), std::end(kCapitals), country,
        [](const CapitalCity& c, std::string_view key) { return c.country < key; });
    // The search gives a place, not a match, so the code there is compared again. "BK" lands on
    // the row of BL and gives nullptr, as does an empty key, which lands on AD. "ZZ" runs past the
    // last row, which is why the end is tested before the row is read.
    return found != std::end(kCapitals) && found->country == country ? found->name : nullptr;
}
