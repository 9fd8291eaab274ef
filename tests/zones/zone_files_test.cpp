// The zone data directory's files read as every other file: regular, bounded,
// zone names checked before anything opens a zone by name.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "locations/builtin_locations.h"
#include "locations/location_book.h"
#include "locations/zone_update.h"
#include "platform/zones/system_zones.h"
#include "platform/zones/zone_files.h"
#include "tests/support/fixture_zones.h"
#include "tests/support/scratch_dir.h"

namespace {

// Each refused name breaks the grammar in one way: empty, absolute, a dot component, an empty
// component, a space or a control character. IsZoneName sees only the string, so no file has to
// exist for any of these.
TEST(ZoneNames, OnlyTheGrammarOfAZoneNameIsOpened) {
    const struct {
        const char* id;
        bool ok;
    } cases[] = {{"Asia/Tokyo", true},
                 {"America/Argentina/Buenos_Aires", true},
                 {"Etc/GMT+5", true},
                 {"America/Port-au-Prince", true},
                 {"UTC", true},
                 {"", false},
                 {"/etc/passwd", false},
                 {"../../../../tmp/x/fifo", false},
                 {"Asia/../../etc/passwd", false},
                 {"Asia/./Tokyo", false},
                 {"Asia//Tokyo", false},
                 {"Asia/Tokyo/", false},
                 {"Asia/To kyo", false},
                 {"Asia/Tokyo\n", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsZoneName(c.id), c.ok) << c.id;
    // Every character here is a permitted letter, so only the length of 256 can refuse it.
    EXPECT_FALSE(IsZoneName(std::string(256, 'a')));
}

// Each special file or size is refused at once (nothing waits on a FIFO, nothing
// reads /dev/zero), with a reason.
TEST(ZoneTables, SpecialFilesAndSizesAreRefusedWithAReason) {
    const struct {
        const char* name;
        bool (*make)(const std::string& path);
    } cases[] = {
        {"a FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }},
        {"a link to /dev/zero",
         [](const std::string& p) { return symlink("/dev/zero", p.c_str()) == 0; }},
        {"a directory", [](const std::string& p) { return mkdir(p.c_str(), 0700) == 0; }},
        {"over 4 MB",
         [](const std::string& p) { return truncate((p + "").c_str(), 0) == 0 || true; }},
    };
    // A fresh directory for each case, since mkfifo, symlink and mkdir fail when zone.tab already
    // exists.
    for (const auto& c : cases) {
        ScratchDir dir;
        const std::string path = dir.File("zone.tab");
        // The oversized file is written here, not by its make function: one byte over the limit
        // passed to the read below, so a bound off by one would show.
        if (std::string(c.name) == "over 4 MB")
            dir.Write("zone.tab", std::string(kZoneTableLimit + 1, '#'));
        else
            ASSERT_TRUE(c.make(path)) << c.name;
        const ResultOf<std::string> read = ReadZoneDataFile(path, kZoneTableLimit);
        EXPECT_TRUE(read.HasError()) << c.name;
        EXPECT_FALSE(read.result().Cause().empty()) << c.name;
        EXPECT_NE(read.result().ErrorString().find(path), std::string::npos) << c.name;
        // Without another list the directory holds no usable zone data, and says why.
        SetZoneDataDirectory(dir.Path().c_str());
        // From here to the reset the checks are EXPECT, not ASSERT: a fatal failure would return
        // with the directory still overridden.
        std::string problem;
        EXPECT_EQ(OpenSystemZones(&problem), nullptr) << c.name;
        EXPECT_NE(problem.find("zone.tab"), std::string::npos) << c.name << ": " << problem;
        // zone1970.tab serves when zone.tab is not a regular file.
        dir.Write("zone1970.tab", "JP\t+353916+1394441\tAsia/Tokyo\n");
        // The refused zone.tab is still in place, so this opens only if the one row of
        // zone1970.tab is used instead.
        EXPECT_NE(OpenSystemZones(), nullptr) << c.name;
        // OpenSystemZones takes no directory, so the override outlives this case and would point
        // later tests at a scratch directory.
        SetZoneDataDirectory(nullptr);
    }
}

// A zone file is opened only inside the zone directory, and only a compiled one.
TEST(ZoneFiles, AZoneFileIsOpenedOnlyInsideTheDirectory) {
    ScratchDir dir;
    const std::string zones = dir.File("zoneinfo");
    ASSERT_EQ(mkdir(zones.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((zones + "/Asia").c_str(), 0700), 0);
    // The link's target is the compiled zone accepted below under its own directory, so only lying
    // outside this one can refuse it.
    const std::string tokyo = std::string(FixtureZoneDirectory()) + "/Asia/Tokyo";
    ASSERT_EQ(symlink(tokyo.c_str(), (zones + "/Asia/Outside").c_str()), 0);
    dir.Write("zoneinfo/Asia/Text", "not a compiled zone");
    // Opening a FIFO for reading blocks until a writer comes, and none does: a check that opened
    // it that way would hang here.
    ASSERT_EQ(mkfifo((zones + "/Asia/Fifo").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", (zones + "/Asia/Zero").c_str()), 0);
    // Asia/None is never created and stands for a missing file. An empty path is the refusal.
    for (const char* id : {"Asia/Outside", "Asia/Text", "Asia/Fifo", "Asia/Zero", "Asia/None"})
        EXPECT_EQ(CheckedZoneFile(zones, id), "") << id;
    EXPECT_NE(CheckedZoneFile(FixtureZoneDirectory(), "Asia/Tokyo"), "");
    ZoneYear year;
    EXPECT_FALSE(ReadZoneYear(zones, "Asia/Outside", 2027, &year));
    EXPECT_TRUE(ReadZoneYear(FixtureZoneDirectory(), "Asia/Tokyo", 2027, &year));
    // Offsets are in seconds east of UTC: nine hours are 32400.
    EXPECT_EQ(year.offsetAtStart, 9 * 3600);
}

// The update promises only what the list can take.
TEST(ZoneUpdateLimit, AFullListIsPromisedNoCities) {
    const auto zones = OpenSystemZones();
    ASSERT_NE(zones, nullptr);
    LocationBook book(MakeBuiltinLocations());
    const ZoneUpdatePlan open = PlanComingZoneUpdate(book, *zones, 1798200000);
    // More than two cities must want to join, or the two places left free below would turn none
    // away.
    ASSERT_GT(open.Added(), 2);
    // Fills the list up to two free places. The count in each name grows with every Add, so the
    // fillers' names differ.
    while (book.Count() < MaxCollectionSize - 2)
        book.Add(std::make_unique<TLocation>(("Filler " + std::to_string(book.Count())).c_str(), 0,
                                             0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Nowhere", "OPR"));
    const ZoneUpdatePlan plan = PlanComingZoneUpdate(book, *zones, 1798200000);
    EXPECT_EQ(plan.Added(), 2);
    // Cities turned away are counted, not lost: if 12 could join an open list, 2 are added and 10
    // do not fit.
    EXPECT_EQ(plan.notFitting, open.Added() - 2);
    EXPECT_NE(plan.Summary().find("world cities do not fit: the database is full"),
              std::string::npos)
        << plan.Summary();
    // Rules are off and cities on, so the result counts the added cities alone.
    EXPECT_EQ(ApplyZoneUpdate(plan, book, false, true), 2);
    EXPECT_EQ(book.Count(), MaxCollectionSize);
}

} // namespace
