#pragma once
// The suite's own gazetteer (tests/citydata, built by tests/CMakeLists.txt): a
// libgeonames of a few cities with the names, states, countries, zones,
// positions and populations the tests name, and their names in German, French,
// Spanish, Czech and Polish. Every test program runs with it (the environment in
// fixture_gazetteer_environment.cpp loads it in the program and puts it first
// on LD_LIBRARY_PATH for the programs the tests start), so that what a test
// expects of a city is what tests/citydata says, whatever the machine's city
// data. A test that compares the program with the machine's own data holds a
// MachineGazetteer. The gazetteer's cache files go to a directory of the test
// program's own (XDG_CACHE_HOME), removed at its end.

#include <libintl.h>
#include <string>

#include "platform/zones/gazetteer.h"

inline std::string FixtureGazetteerDirectory() {
    return HORALUX_FIXTURE_GAZETTEER_DIR;
}
inline std::string FixtureGazetteerLibrary() {
    return FixtureGazetteerDirectory() + "/libgeonames-fixture.so";
}
// The same cities, one record of which (Munich's) carries bytes that the
// gazetteer's reader refuses and GLib reads past.
inline std::string PaddedGazetteerLibrary() {
    return FixtureGazetteerDirectory() + "/libgeonames-fixture-padded.so";
}
// The same cities in a library damaged as `damage` says ("missing-data",
// "cut-data", "endless": fixture_geonames.cpp), which ends or stops the process
// that asks for its list.
inline std::string DamagedGazetteerLibrary(const std::string& damage) {
    return FixtureGazetteerDirectory() + "/libgeonames-fixture-" + damage + ".so";
}
// The language of the fixture's damaged catalog, a copy of the German one whose
// city names lie past its end: the C library opens it and faults on the first
// city it looks up.
inline constexpr const char* kDamagedCatalogLanguage = "x-damaged";
// The machine's libgeonames, by its path: the fixture answers to the library's
// name in the programs the tests start.
inline std::string MachineGazetteerLibrary() {
    return HORALUX_MACHINE_GAZETTEER;
}

// Where the C library looks for the catalogs of the cities' names: the fixture's
// beside it, the machine's as the test program found it at its start.
inline std::string FixtureCatalogDirectory() {
    return FixtureGazetteerDirectory() + "/locale";
}
const std::string& MachineCatalogDirectory();
inline void UseGazetteerCatalogs(const std::string& directory) {
    bindtextdomain("geonames", directory.c_str());
}

// The gazetteer loaded from `library`, with its names from `catalogs`, for the
// life of the object; then the suite's again.
class ScopedGazetteer {
  public:
    explicit ScopedGazetteer(const std::string& library,
                             const std::string& catalogs = FixtureCatalogDirectory()) {
        UseGazetteerCatalogs(catalogs);
        SetGazetteerLibrary(library.c_str());
    }
    ~ScopedGazetteer() {
        UseGazetteerCatalogs(FixtureCatalogDirectory());
        SetGazetteerLibrary(FixtureGazetteerLibrary().c_str());
    }
    ScopedGazetteer(const ScopedGazetteer&) = delete;
    ScopedGazetteer& operator=(const ScopedGazetteer&) = delete;
};

class MachineGazetteer : public ScopedGazetteer {
  public:
    MachineGazetteer() : ScopedGazetteer(MachineGazetteerLibrary(), MachineCatalogDirectory()) {}
};
