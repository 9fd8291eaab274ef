// Every test program starts on the suite's own gazetteer (fixture_gazetteer.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fixture_gazetteer.h"

const std::string& MachineCatalogDirectory() {
    static const std::string machine = bindtextdomain("geonames", nullptr);
    return machine;
}

namespace {

class FixtureGazetteerEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        MachineCatalogDirectory();
        UseGazetteerCatalogs(FixtureCatalogDirectory());
        SetGazetteerLibrary(FixtureGazetteerLibrary().c_str());
        // The loader reads LD_LIBRARY_PATH when a program starts: this one has
        // started, the programs it starts will find the fixture first.
        std::string path = FixtureGazetteerDirectory();
        if (const char* outer = std::getenv("LD_LIBRARY_PATH"); outer && *outer)
            path += std::string(":") + outer;
        setenv("LD_LIBRARY_PATH", path.c_str(), 1);
    }
};

// Registered before main runs the tests, in every test program.
[[maybe_unused]] ::testing::Environment* const kFixtureGazetteer =
    ::testing::AddGlobalTestEnvironment(new FixtureGazetteerEnvironment);

} // namespace
