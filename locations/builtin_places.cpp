#include "locations/builtin_places.h"

#include "locations/location_collection.h"

namespace {

struct BuiltinPlace {
    const char* name;
    double latitude, longitude;
};

// An island territory stands at its main town, as the zone list places its
// zone; an island group spread wider than a town at its middle.
// clang-format off
constexpr BuiltinPlace kBuiltinPlaces[] = {
    {"Bombay, India",          19.07,   72.88},  // now Mumbai
    {"Cape Verde Island",      14.92,  -23.51},  // Praia
    {"Cayman Islands",         19.30,  -81.38},  // George Town
    {"Chatham Island, N.Z.",  -43.95, -176.56},  // Waitangi
    {"Christmas Is., Austl.", -10.42,  105.68},  // Flying Fish Cove
    {"Cocos Is., Austl.",     -12.19,   96.83},  // West Island
    {"Cook Island, N.Z.",     -21.21, -159.78},  // Avarua, Rarotonga
    {"Easter Island, Chile",  -27.15, -109.43},  // Hanga Roa
    {"Faeroe Is., Den.",       62.01,   -6.77},  // Torshavn
    {"Falkland Is., U.K.",    -51.69,  -57.86},  // Stanley
    {"Frobisher Bay, NT",      63.75,  -68.52},  // now Iqaluit
    {"Ft. Lauderdale, FL",     26.12,  -80.14},  // Fort Lauderdale
    {"Godthaab, Grnld.",       64.18,  -51.72},  // now Nuuk
    {"Madeira Is., Port.",     32.65,  -16.91},  // Funchal
    {"Marquesas Islands, Fr.", -9.00, -139.50},  // the group's middle
    {"Mecca, Sau. Ar.",        21.43,   39.83},  // Makkah
    {"Midway Island, U.S.A.",  28.21, -177.37},
    {"Pitcairn Island, U.K.", -25.07, -130.10},  // Adamstown
    {"Reunion Island",        -20.88,   55.45},  // Saint-Denis
    {"San Jose, C.R.",          9.93,  -84.08},  // San José, Costa Rica
    {"St. Kitts and Nevis",    17.30,  -62.72},  // Basseterre
    {"St. Pierre & Miquelon",  46.78,  -56.18},  // Saint-Pierre
    {"Virgin Islands, U.S.A",  18.34,  -64.93},  // Charlotte Amalie
};
// clang-format on

} // namespace

bool BuiltinPlaceOf(const char* name, double* latitude, double* longitude) {
    for (const BuiltinPlace& place : kBuiltinPlaces)
        if (CompareLocationNames(place.name, name) == 0) {
            *latitude = place.latitude;
            *longitude = place.longitude;
            return true;
        }
    return false;
}
