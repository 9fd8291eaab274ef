// Every test program starts on the suite's own gazetteer (fixture_gazetteer.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
        // The gazetteer's cache files (cache_file.h) in a directory of this
        // program's, never the user's; the programs it starts keep theirs
        // there too.
        std::string cache =
            (std::filesystem::temp_directory_path() / "horalux-cache-XXXXXX").string();
        if (mkdtemp(cache.data())) {
            cache_ = cache;
            setenv("XDG_CACHE_HOME", cache_.c_str(), 1);
        }
    }
    void TearDown() override {
        if (!cache_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(cache_, ignored);
        }
    }

  private:
    std::string cache_;
};

// Registered before main runs the tests, in every test program.
[[maybe_unused]] ::testing::Environment* const kFixtureGazetteer =
    ::testing::AddGlobalTestEnvironment(new FixtureGazetteerEnvironment);

} // namespace
