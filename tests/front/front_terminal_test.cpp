// What the front program prints, as a process, over every way out: the answers
// of --time, --list, --find and --world and the messages on standard error show
// control bytes as '?' whatever their source (the database, the city list's
// catalog, WIN.INI's time format, the user's arguments); texts that are not
// UTF-8, years beyond the calendar and the zone links beside the database are
// told in words of their own.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "locations/database_file.h"
#include "locations/location_book.h"
#include "locations/location_collection.h"
#include "locations/location_files.h"
#include "platform/zones/gazetteer.h"
#include "tests/app/child_process.h"
#include "tests/support/fixture_zones.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kFront = std::string(HORALUX_BINARY_DIR) + "/front/horalux";
// A name with a terminal title sequence, and code page 1252's undefined bytes,
// which convert to C1 controls.
const char* const kEvilName = "Evil\x1B]0;owned\x07\x81\x9D";
const char* const kEvilShown = "Evil?]0;owned???";

struct Ran {
    int status = -1;
    std::string out, err;
};

// Whether `text` holds a byte that could steer a terminal: C0 but tab and line
// feed, DEL, or a C1 control in UTF-8 (C2 80 to C2 9F).
bool HasControls(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7F)
            return true;
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

// A message catalog (GNU .mo) of one translation, for the city list's text domain.
std::string Catalog(const std::string& id, const std::string& text) {
    const std::string header = "Content-Type: text/plain; charset=UTF-8\n";
    const std::vector<std::pair<std::string, std::string>> entries = {{"", header}, {id, text}};
    std::string mo;
    auto u32 = [&mo](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            mo.push_back(static_cast<char>(v >> (8 * i)));
    };
    const std::uint32_t n = 2, originals = 28, translations = originals + 8 * n;
    std::uint32_t strings = translations + 8 * n;
    u32(0x950412de);
    u32(0);
    u32(n);
    u32(originals);
    u32(translations);
    u32(0);
    u32(strings);
    std::string data;
    std::vector<std::uint32_t> table;
    for (int part = 0; part < 2; ++part)
        for (const auto& [msgid, msgstr] : entries) {
            const std::string& s = part == 0 ? msgid : msgstr;
            table.push_back(static_cast<std::uint32_t>(s.size()));
            table.push_back(strings + static_cast<std::uint32_t>(data.size()));
            data += s;
            data.push_back('\0');
        }
    for (std::uint32_t v : table)
        u32(v);
    return mo + data;
}

class FrontTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(access(kFront.c_str(), X_OK), 0) << kFront << " is not built";
        dir_.Write("ORBIS.INI", "[ORBIS]\nGMTAdjustKey=5\nDSTActiveKey=1\nSystemRules=1\n"
                                "[WorldView]\nCount=1\nPin1=" +
                                    std::string(kEvilName) + "\tRegion\n");
        auto list = std::make_unique<TLocationCollection>(10, 10);
        list->Insert(std::make_unique<TLocation>(kEvilName, -5.0, 0, 0, 0.0, 0.0, 0, 0, 0, 0, 0, 0,
                                                 0.0, "Region", "1"));
        list->Insert(std::make_unique<TLocation>("Albany, NY", -5.0, 0, 0, 0.0, 0.0, 0, 0, 0, 0, 0,
                                                 0, 0.0, "New York", "518"));
        book_.Replace(std::move(list));
        ASSERT_FALSE(SaveLocationFiles(book_, dir_.File("ZONEBOOK.DTA")).HasError());
    }

    Ran Front(const std::vector<std::string>& args, std::map<std::string, std::string> env = {}) {
        std::vector<std::string> argv = {kFront};
        argv.insert(argv.end(), args.begin(), args.end());
        env.emplace("HORALUX_WINDIR", dir_.Path());
        env.emplace("HORALUX_DATA_DIR", dir_.Path());
        env.emplace("HORALUX_TEST_CLOCK", "1995-07-04 10:00:00");
        env.emplace("HOME", dir_.Path());
        env.emplace("TZDIR", FixtureZoneDirectory());
        env.emplace("TZ", "America/New_York");
        env.emplace("LANG", "C.UTF-8");
        Ran run;
        ChildProcess child(
            argv, env, {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "XDG_DATA_HOME", "XDG_CONFIG_HOME"},
            out_.Path(), "run" + std::to_string(++runs_));
        auto status = child.Wait(60);
        if (status && WIFEXITED(*status))
            run.status = WEXITSTATUS(*status);
        run.out = child.Out();
        run.err = child.Err();
        return run;
    }

    ScratchDir dir_, out_;
    LocationBook book_;
    int runs_ = 0;
};

TEST_F(FrontTerminal, ControlBytesFromTheDatabaseAndTheSettingsAreShownAsQuestionMarks) {
    // WIN.INI's separator of hours and minutes is a setting like any other.
    dir_.Write("WIN.INI", "[intl]\nsTime=\x1B\n");
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string shown; // what the output holds
    } cases[] = {
        {"--time", {"--time", "Evil"}, std::string("The time in ") + kEvilShown + " is 9?00AM\n"},
        {"--time --caption", {"--time", "Evil", "--caption"}, std::string(kEvilShown) + " 9?00AM"},
        {"--list", {"--list", "Evil"}, std::string(kEvilShown) + ", Region (1)  9?00AM\n"},
        {"--world", {"--world"}, std::string(kEvilShown) + ", Region\t9?00AM\tToday\t"},
    };
    for (const auto& c : cases) {
        const Ran run = Front(c.args);
        EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
        EXPECT_FALSE(HasControls(run.out)) << c.what << ": " << run.out;
        EXPECT_NE(run.out.find(c.shown), std::string::npos) << c.what << ": " << run.out;
    }
}

TEST_F(FrontTerminal, ControlBytesInMessagesAreShownAsQuestionMarks) {
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::string err;
        int status;
    } cases[] = {
        {"an unknown argument",
         {"--x\x1B[2J"},
         "horalux: unknown argument '--x?[2J' (horalux --help lists the options)\n",
         2},
        {"no location",
         {"--list", "Zz\x1B]0;x\x07"},
         "horalux: no location begins with \"Zz?]0;x?\"\n",
         1},
        {"no city", {"--find", "Zz\x1B]0;x\x07"}, "horalux: no city begins with \"Zz?]0;x?\"\n", 1},
        {"a C1 control", {"--find", "Zz\xC2\x9B"}, "horalux: no city begins with \"Zz?\"\n", 1},
    };
    for (const auto& c : cases) {
        const Ran run = Front(c.args);
        EXPECT_EQ(run.status, c.status) << c.what;
        EXPECT_EQ(run.err, c.err) << c.what;
        EXPECT_FALSE(HasControls(run.err)) << c.what;
    }
    // The database's own path, named in a message, is filtered too.
    const std::string evilDir = dir_.File("data\x1B[2J");
    fs::create_directory(evilDir);
    ScratchDir::WriteFile(evilDir + "/ZONEBOOK.DTA", "not a database");
    const Ran damaged = Front({"--time", "Albany, NY"}, {{"HORALUX_DATA_DIR", evilDir}});
    EXPECT_EQ(damaged.status, 0);
    EXPECT_EQ(damaged.err, "horalux: " + dir_.File("data?[2J") +
                               "/ZONEBOOK.DTA is damaged (Stream get error); answering from "
                               "the built-in list\n");
}

// City names come from the gazetteer (the suite's, on LD_LIBRARY_PATH) and its
// catalog for the language of the messages, which LANGUAGE can point anywhere.
TEST_F(FrontTerminal, ControlBytesFromTheCitiesCatalogAreShownAsQuestionMarks) {
    ASSERT_FALSE(LoadGazetteer().HasError());
    const std::string catalogs = dir_.File("catalog");
    fs::create_directories(catalogs + "/LC_MESSAGES");
    // Berlin, id 900009 of the suite's city list.
    dir_.Write("catalog/LC_MESSAGES/geonames.mo",
               Catalog("900009", "Berlin\x1B]0;owned\x07\xC2\x9B"));
    // Up from wherever the catalogs are looked for, past the root, then down.
    std::string language;
    for (int i = 0; i < 16; ++i)
        language += "../";
    language += catalogs.substr(1);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--find", "Berlin"}, {"--time", "Berlin"}}) {
        const Ran run = Front(args, {{"LANGUAGE", language}});
        EXPECT_EQ(run.status, 0) << args[0] << ": " << run.err;
        EXPECT_NE(run.out.find("Berlin?]0;owned??"), std::string::npos)
            << args[0] << ": " << run.out;
        EXPECT_FALSE(HasControls(run.out)) << args[0] << ": " << run.out;
    }
}

TEST_F(FrontTerminal, TextsThatAreNotUtf8AndYearsBeyondTheCalendarAreToldSo) {
    for (const char* option : {"--time", "--list", "--find"}) {
        const Ran run = Front({option, "\xFF\xFE"});
        EXPECT_EQ(run.status, 1) << option;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "horalux: \"??\" is not text in the system's character set\n") << option;
    }
    for (const char* at : {"4000-01-01 09:00", "1599-12-31 23:59", "99999-01-01 00:00"}) {
        const Ran run = Front({"--world", "--at", at});
        EXPECT_EQ(run.status, 2) << at;
        const std::string year = std::string(at).substr(0, std::string(at).find('-'));
        EXPECT_EQ(run.err, "horalux: --at takes a year from 1600 to 3999, the calendar's range; " +
                               year + " is outside it (horalux --help lists the options)\n")
            << at;
    }
    const Ran last = Front({"--world", "--at", "3999-12-31 23:59"});
    EXPECT_EQ(last.status, 0) << last.err;
    const Ran other = Front({"--world", "--at", "2027-13-01 09:00"});
    EXPECT_EQ(other.status, 2);
    EXPECT_NE(other.err.find("--at needs a local date and time"), std::string::npos) << other.err;
}

// The terminal reads the zone links as the window does but changes nothing: a
// save's pending links are taken with their database and left where they are;
// a links file that cannot be read is said.
TEST_F(FrontTerminal, TheZoneLinksAreReadAsTheWindowReadsThemAndNothingIsWritten) {
    const std::string before = dir_.Read("ZONEBOOK.TZ");
    // A save stopped after the database moved: its links wait as ZONEBOOK.TZ.NEW.
    ASSERT_TRUE(book_.Link(0, "Asia/Tokyo")); // Albany, NY
    ASSERT_FALSE(SaveLocationFiles(book_, dir_.File("ZONEBOOK.DTA")).HasError());
    fs::rename(dir_.File("ZONEBOOK.TZ"), dir_.File("ZONEBOOK.TZ.NEW"));
    dir_.Write("ZONEBOOK.TZ", before);
    Ran run = Front({"--time", "Albany, NY"});
    EXPECT_EQ(run.out, "The time in Albany, NY is 11:00PM\n") << run.err; // Tokyo's time
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(dir_.Read("ZONEBOOK.TZ"), before);
    EXPECT_TRUE(dir_.Exists("ZONEBOOK.TZ.NEW"));

    fs::remove(dir_.File("ZONEBOOK.TZ.NEW"));
    fs::remove(dir_.File("ZONEBOOK.TZ"));
    ASSERT_EQ(mkfifo(dir_.File("ZONEBOOK.TZ").c_str(), 0600), 0);
    run = Front({"--time", "Albany, NY"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "The time in Albany, NY is 9:00AM\n");
    EXPECT_EQ(run.err, "horalux: " + dir_.File("ZONEBOOK.TZ") +
                           " could not be read: not a regular file. Zone links are kept as they "
                           "are; the file will not be replaced.\n");
}

} // namespace
