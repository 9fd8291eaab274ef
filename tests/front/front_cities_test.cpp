// The front program's answers from the gazetteer, as a process: --find, --time
// and --sun falling back to the first city when no location begins with the text, the
// names in the language of the locale's messages, and the exit statuses.
// Zone data and cities: the suite's own (TZDIR; the fixture gazetteer, found
// first on LD_LIBRARY_PATH); the clock: 4 July 1995, 10:00 in a zone of GMT-5
// with daylight saving (the settings of the test's profile).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/app/child_process.h"
#include "tests/support/fixture_gazetteer.h"
#include "tests/support/fixture_zones.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kFront = std::string(HORALUX_BINARY_DIR) + "/front/horalux";

struct CityRun {
    // Stays -1 when the child did not end in time or was ended by a signal, so it matches no real
    // exit status.
    int status = -1;
    std::string out, err;
};

class FrontCities : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(access(kFront.c_str(), X_OK), 0) << kFront << " is not built";
        dir_.Write("ORBIS.INI", "[ORBIS]\nGMTAdjustKey=5\nDSTActiveKey=1\n");
    }

    CityRun Front(const std::vector<std::string>& args,
                  std::map<std::string, std::string> env = {}) {
        std::vector<std::string> argv = {kFront};
        argv.insert(argv.end(), args.begin(), args.end());
        // emplace keeps a key that is already there, so what the caller passed in env wins over
        // these defaults.
        env.emplace("HORALUX_WINDIR", dir_.Path());
        env.emplace("HORALUX_DATA_DIR", dir_.Path());
        env.emplace("HORALUX_TEST_CLOCK", "1995-07-04 10:00:00");
        env.emplace("HOME", dir_.Path());
        env.emplace("TZDIR", FixtureZoneDirectory());
        env.emplace("TZ", "America/New_York");
        // A number for each run, so that two runs in one test do not share the names of their
        // output.
        const std::string tag = "run" + std::to_string(++runs_);
        CityRun run;
        {
            ChildProcess child(argv, env,
                               {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "XDG_DATA_HOME",
                                "XDG_CONFIG_HOME", "DISPLAY", "WAYLAND_DISPLAY"},
                               out_.Path(), tag);
            auto status = child.Wait(60);
            // WEXITSTATUS has a meaning only after a normal exit, so that is tested first.
            if (status && WIFEXITED(*status))
                run.status = WEXITSTATUS(*status);
            // Read after the wait, when the output is complete, and before the child object goes
            // at the end of this block.
            run.out = child.Out();
            run.err = child.Err();
        }
        return run;
    }

    // The environment of a locale generated into the build tree, or empty when
    // it could not be generated there.
    static std::map<std::string, std::string> Locale(const std::string& name) {
        const std::string dir = HORALUX_TEST_LOCALES;
        if (!fs::exists(dir + "/" + name))
            return {};
        // LOCPATH makes the C library look for locales in this directory instead of the system's.
        return {{"LOCPATH", dir}, {"LANG", name}};
    }

    // The output has a directory of its own, apart from the one that serves as profile, data and
    // home directory.
    ScratchDir dir_, out_;
    int runs_ = 0;
};

// Greenwich time is 14:00 (10:00 at GMT-5 less the daylight-saving hour).
TEST_F(FrontCities, FindListsTheMatchesMostPopulousFirstWithTheirTimes) {
    CityRun run = Front({"--find", "Mum"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Mumbai, Maharashtra, India  7:30PM\n"
                       "Mumbra, Maharashtra, India  7:30PM\n");
    EXPECT_EQ(run.err, "");
    CityRun accented = Front({"--find", "zürich"});
    EXPECT_EQ(accented.out, "Zurich, Canton of Zurich, Switzerland  4:00PM\n");
    // A city whose zone the zone data lacks is listed without a time.
    CityRun timeless = Front({"--find", "Milan"});
    EXPECT_EQ(timeless.status, 0) << timeless.err;
    EXPECT_EQ(timeless.out, "Milan, Lombardy, Italy\n");
}

TEST_F(FrontCities, AGazetteerThatCannotBeLoadedIsNotInstalled) {
    // The loader finds this file first by the library's name, and cannot load it.
    fs::create_directories(dir_.Path() + "/lib");
    dir_.Write("lib/libgeonames.so.0", "not a library\n");
    CityRun run = Front({"--find", "Mum"}, {{"LD_LIBRARY_PATH", dir_.Path() + "/lib"}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "horalux: the city list is not installed (Debian package libgeonames0)\n");
}

struct DamagedCityList {
    const char* what;
    std::string library; // found first by the system library's name, "" for the suite's own
    std::map<std::string, std::string> env;
};

// A library or catalog that ends the process reading it: --find, --time and
// --sun say that the list is damaged, with nothing of what the library printed,
// and the database answers as ever.
TEST_F(FrontCities, ADamagedCityListIsSaidToBeDamagedAndTheDatabaseStillAnswers) {
    const DamagedCityList cases[] = {
        {"the library aborts", DamagedGazetteerLibrary("missing-data"), {}},
        {"its list is cut short", DamagedGazetteerLibrary("cut-data"), {}},
        {"the catalog of the language faults",
         "",
         {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", kDamagedCatalogLanguage}}},
    };
    const std::string damaged = "horalux: the city list is damaged (package libgeonames0)\n";
    for (const DamagedCityList& c : cases) {
        std::map<std::string, std::string> env = c.env;
        if (!c.library.empty()) {
            const std::string lib = dir_.Path() + "/lib-" + std::to_string(runs_);
            fs::create_directories(lib);
            fs::create_symlink(c.library, lib + "/libgeonames.so.0");
            env["LD_LIBRARY_PATH"] = lib;
        }
        const CityRun find = Front({"--find", "Mum"}, env);
        EXPECT_EQ(find.status, 1) << c.what;
        EXPECT_EQ(find.out, "") << c.what;
        EXPECT_EQ(find.err, damaged) << c.what;
        const CityRun time = Front({"--time", "Mumbai"}, env);
        EXPECT_EQ(time.status, 1) << c.what;
        EXPECT_EQ(time.out, "") << c.what;
        EXPECT_EQ(time.err, "horalux: no location begins with \"Mumbai\"\n" + damaged) << c.what;
        const CityRun sun = Front({"--sun", "Mumbai"}, env);
        EXPECT_EQ(sun.status, 1) << c.what;
        EXPECT_EQ(sun.err, "horalux: no location begins with \"Mumbai\"\n" + damaged) << c.what;
        const CityRun database = Front({"--time", "Albany, NY"}, env);
        EXPECT_EQ(database.status, 0) << c.what << ": " << database.err;
        EXPECT_EQ(database.out, "The time in Albany, NY is 10:00AM\n") << c.what;
    }
}

TEST_F(FrontCities, TimeAnswersFromTheDatabaseFirstThenFromTheCityList) {
    CityRun database = Front({"--time", "Albany, NY"});
    EXPECT_EQ(database.status, 0) << database.err;
    EXPECT_EQ(database.out, "The time in Albany, NY is 10:00AM\n");
    CityRun city = Front({"--time", "Mumbai"});
    EXPECT_EQ(city.status, 0) << city.err;
    // --time names a city with its country alone, where --find also gives the region.
    EXPECT_EQ(city.out, "The time in Mumbai, India is 7:30PM\n");
    CityRun caption = Front({"--time", "mumbai", "--caption"});
    EXPECT_EQ(caption.out, "Mumbai, India 7:30PM\n");
}

// A first start (no database, the system's rules followed) answers from its
// whole list, the principal places beside the rows, as its window would.
TEST_F(FrontCities, AFirstStartAnswersFromThePrincipalPlacesToo) {
    std::filesystem::remove(dir_.File("ORBIS.INI"));
    const struct {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {{"--time", "Harare"}, "The time in Harare is 4:00PM\n"},
        {{"--time", "London, U"}, "The time in London is 3:00PM\n"},
        // The principal place of the name, not the row "Birmingham, AB" it begins.
        {{"--time", "Birmingham"}, "The time in Birmingham is 3:00PM\n"},
        {{"--time", "Albany, NY"}, "The time in Albany, NY is 10:00AM\n"},
        {{"--list", "Harare"}, "Harare, Zimbabwe (263)  4:00PM\n"},
        // The city list's answer where the list has none.
        {{"--time", "Mumbra"}, "The time in Mumbra, India is 7:30PM\n"},
    };
    for (const auto& c : cases) {
        CityRun run = Front(c.args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << c.args[1];
    }
    // A pin of a principal place stays pinned.
    dir_.Write("ORBIS.INI", "[WorldView]\nCount=2\nPin1=Harare\tZimbabwe\n"
                            "Pin2=Albany, NY\tNew York\n");
    CityRun world = Front({"--world"});
    EXPECT_EQ(world.status, 0) << world.err;
    EXPECT_EQ(world.out.rfind("Harare, Zimbabwe\t4:00PM\t", 0), 0u) << world.out;
    EXPECT_NE(world.out.find("\nAlbany, NY\t10:00AM\t"), std::string::npos) << world.out;
}

TEST_F(FrontCities, NeitherHavingItGivesStatusOne) {
    CityRun time = Front({"--time", "Xqzwv"});
    EXPECT_EQ(time.status, 1);
    EXPECT_EQ(time.out, "");
    EXPECT_EQ(time.err, "horalux: no location begins with \"Xqzwv\"\n");
    CityRun find = Front({"--find", "Xqzwv"});
    EXPECT_EQ(find.status, 1);
    EXPECT_EQ(find.err, "horalux: no city begins with \"Xqzwv\"\n");
    // Odd texts have to end as an ordinary miss with status 1; a crash would leave -1. The byte
    // 0xff occurs in no valid UTF-8.
    for (const std::string& bad : {std::string(""), std::string("\x01\x02"), std::string("\xff"),
                                   std::string(100000, 'a')}) { // an argument's most is 128 KiB
        CityRun r = Front({"--find", bad});
        EXPECT_EQ(r.status, 1) << r.err.substr(0, 80);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.find_first_of("\x01\x02"), std::string::npos) << "echoed as typed";
    }
}

// --sun answers from the city list as --time does: the city's day in its own
// time, on the day given or its day now; a date outside the calendar is refused.
TEST_F(FrontCities, SunAnswersForACityOfTheListOnItsOwnDay) {
    CityRun equinox = Front({"--sun", "Mumbai", "--at", "2027-03-20"});
    EXPECT_EQ(equinox.status, 0) << equinox.err;
    EXPECT_EQ(equinox.out, "Mumbai, India\t2027-03-20\t6:43AM\t6:49PM\t12:06\n");
    // 4 July 1995 at 19:30 in Mumbai.
    CityRun today = Front({"--sun=Mumbai"});
    EXPECT_EQ(today.status, 0) << today.err;
    EXPECT_EQ(today.out.substr(0, 25), "Mumbai, India\t1995-07-04\t");
    // Across the date line, fourteen hours ahead.
    CityRun dateLine = Front({"--sun", "Tabwakea", "--at=2027-06-21"});
    EXPECT_EQ(dateLine.out, "Tabwakea, Kiribati\t2027-06-21\t6:24AM\t6:39PM\t12:14\n");
    CityRun nothing = Front({"--sun", "Xqzwv"});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.err, "horalux: no location begins with \"Xqzwv\"\n");
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--sun", "Mumbai", "--at", "1599-12-31"},
          std::vector<std::string>{"--sun", "Mumbai", "--at", "4000-01-01"},
          std::vector<std::string>{"--sun", "Mumbai", "--at", "2027-02-30"},
          std::vector<std::string>{"--sun", "Mumbai", "--at", "2027-03-20 09:00"},
          std::vector<std::string>{"--sun"}, std::vector<std::string>{"--sun", "a", "--time", "b"},
          std::vector<std::string>{"--sun", "Mumbai", "--caption"},
          std::vector<std::string>{"--time", "Mumbai", "--at", "2027-03-20"}}) {
        CityRun refused = Front(bad);
        EXPECT_EQ(refused.status, 2) << bad.back();
        EXPECT_EQ(refused.out, "");
    }
    EXPECT_EQ(Front({"--sun", "Mumbai", "--at", "1599-12-31"}).err,
              "horalux: --at needs a date from 1600-01-01 to 3999-12-31, such as --at "
              "\"2027-03-09\" (horalux --help lists the options)\n");
}

// A built-in row of a list that never learned its rows' places (a first start
// here, where --sun adds no principal places for a row's whole name) learns its
// own for the answer; a row for a state has no point to learn.
TEST_F(FrontCities, SunFindsTheBuiltInRowsPlace) {
    CityRun albany = Front({"--sun", "Albany, NY", "--at", "2027-03-20"});
    EXPECT_EQ(albany.status, 0) << albany.err;
    EXPECT_EQ(albany.out.rfind("Albany, NY\t2027-03-20\t", 0), 0u) << albany.out;
    CityRun state = Front({"--sun", "Alabama"});
    EXPECT_EQ(state.status, 1);
    EXPECT_EQ(state.out, "");
    EXPECT_EQ(state.err, "horalux: no position for Alabama, (All Locations)\n");
}

struct LocaleCase {
    const char* locale;
    const char* query;
    // Where it ends in two spaces, the region and country are fixed too and just the time is left
    // open.
    const char* firstLine; // the beginning of the first line
};

TEST_F(FrontCities, NamesFollowTheLanguageOfTheLocalesMessages) {
    const LocaleCase cases[] = {
        {"de_DE.UTF-8", "M\u00fcnch", "M\u00fcnchen, Bayern, Deutschland  "},
        {"de_DE.UTF-8", "Mailand", "Mailand, "},
        {"fr_FR.UTF-8", "Londres", "Londres, "},
        {"es_ES.UTF-8", "Nueva York", "Nueva York, "},
    };
    // Missing locales are passed over one by one; the test is skipped only when none ran, and then
    // the LANGUAGE run below is left out as well.
    int ran = 0;
    for (const LocaleCase& c : cases) {
        std::map<std::string, std::string> env = Locale(c.locale);
        if (env.empty())
            continue;
        ++ran;
        CityRun run = Front({"--find", c.query}, env);
        EXPECT_EQ(run.status, 0) << c.locale << ": " << run.err;
        EXPECT_EQ(run.out.rfind(c.firstLine, 0), 0u) << c.locale << ": " << run.out;
    }
    if (ran == 0)
        GTEST_SKIP() << "no locale could be generated in " << HORALUX_TEST_LOCALES
                     << " (localedef and the package locales are needed)";
    // LANGUAGE chooses the language over LANG, as for every message.
    CityRun language = Front({"--time", "Londres"}, {{"LANG", "C.UTF-8"}, {"LANGUAGE", "fr"}});
    // London has summer time in July, so Greenwich 14:00 is 3:00PM.
    EXPECT_EQ(language.out, "The time in Londres, Royaume Uni is 3:00PM\n") << language.err;
}

TEST_F(FrontCities, HelpAndVersionSayWhatTheCityListIs) {
    CityRun help = Front({"--help"});
    EXPECT_NE(help.out.find("--find TEXT"), std::string::npos);
    // CC BY asks for credit to the source, so both outputs have to name it.
    EXPECT_NE(help.out.find("City data: GeoNames (geonames.org),"), std::string::npos);
    CityRun version = Front({"--version"});
    EXPECT_NE(version.out.find("GPL-3.0-or-later"), std::string::npos) << version.out;
    EXPECT_NE(version.out.find("City data: GeoNames (geonames.org), CC BY 4.0"), std::string::npos);
}

} // namespace
