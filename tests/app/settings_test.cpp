// The settings file: defaults, the reading of odd values, the order and form of
// what is written, and what a save keeps for the next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "clock/settings.h"
#include "tests/support/scratch_dir.h"
#include "timecalc/local_settings.h"

namespace {

// Runs LoadSettings and WriteSettings on an ORBIS.INI in a scratch folder and checks the global
// settings both of them work on. Load tests first spoil the globals, so a value the load fails to
// set shows up, then compare them with a Loaded record. SystemZone and SystemRules have suites of
// their own because their default depends on which other keys the file has. Write tests set the
// globals, save, and look at the lines of the file or load it again. Each test has its ScratchDir
// in place before the first load or save.
struct Loaded {
    bool dst;
    int gmtAdjust;
    int gmtMinutes;
    bool onTop;
    int left, top, right, bottom;
    int selection;
};

// The values are matched to Loaded by position, so a field added or moved there must be added or
// moved here too. SystemZone and SystemRules are not part of the snapshot.
Loaded Current() {
    return {DSTActive,      GMTAdjust,        GMTAdjustMinutes,  WinOnTop,     WindowRect.left,
            WindowRect.top, WindowRect.right, WindowRect.bottom, LastSelection};
}

// Each value differs from its default in kDefaults, so a setting that LoadSettings leaves
// untouched cannot pass for a default.
void Garble() {
    DSTActive = true;
    GMTAdjust = 99;
    GMTAdjustMinutes = 99;
    WinOnTop = true;
    WindowRect = {1, 2, 3, 4};
    LastSelection = 77;
}

// Compares field by field so that a failure names the setting that is wrong.
void ExpectLoaded(const Loaded& want) {
    Loaded got = Current();
    EXPECT_EQ(got.dst, want.dst);
    EXPECT_EQ(got.gmtAdjust, want.gmtAdjust);
    EXPECT_EQ(got.gmtMinutes, want.gmtMinutes);
    EXPECT_EQ(got.onTop, want.onTop);
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
    EXPECT_EQ(got.selection, want.selection);
}

// The key=value lines of the file, in file order, without line ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    // getline splits at the line feed only, so the carriage return of a CRLF line is still there
    // and is taken off below. Section headings and comment lines are returned as well; just the
    // blank ones are dropped.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// The default rectangle has its right and bottom equal to its left and top, so it has no size, yet
// it is not the all-zero rectangle that a minimised save writes.
constexpr Loaded kDefaults{false, 8, 0, false, 200, 100, 200, 100, 0};

TEST(SettingsLoad, MissingFileGivesEveryDefault) {
    ScratchDir dir;
    Garble();
    LoadSettings();
    ExpectLoaded(kDefaults);
}

TEST(SettingsLoad, MissingSectionGivesEveryDefault) {
    ScratchDir dir;
    // Both names are also keys of [ORBIS]. A reader that ignored the section would give 3 and 5
    // here in place of 8 and 200.
    dir.Write("ORBIS.INI", "[Other]\nGMTAdjustKey=3\nLeft=5\n");
    Garble();
    LoadSettings();
    ExpectLoaded(kDefaults);
}

struct LoadCase {
    const char* name;
    const char* file;
    // Holds the full expected state: keys that the file leaves out are listed with their defaults.
    Loaded want;
};
// Test names and failure messages show the case by its name, not its bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsLoadCases : public ::testing::TestWithParam<LoadCase> {};

TEST_P(SettingsLoadCases, ReadsWhatTheFileSays) {
    ScratchDir dir;
    dir.Write("ORBIS.INI", GetParam().file);
    // Must come before the load, since most of these files leave keys out and the globals may
    // still hold the values of the previous case.
    Garble();
    LoadSettings();
    ExpectLoaded(GetParam().want);
}

// Flags show their low byte: 256 is 0x100 and gives 0, 257 is 0x101 and gives 1, and -1 has all
// bits set. Hours and edges must fit -32768 to 32767, so 40000 falls back to 8 for GMTAdjustKey,
// while LastSelection keeps 40000. Its last valid index is 49139, one less than the 49,140
// entries, because counting starts at 0. Text such as 12x is rejected as a whole and not read as
// 12.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsLoadCases,
    ::testing::Values(
        LoadCase{"all_keys",
                 "[ORBIS]\nDSTActiveKey=1\nGMTAdjustKey=-1\nGMTAdjustMinutesKey=0\nWinOnTop=1\n"
                 "Left=10\nTop=20\nRight=300\nBottom=220\nLastSelection=5\n",
                 {true, -1, 0, true, 10, 20, 300, 220, 5}},
        // Only the low byte of a flag counts: 256 is off, 257 and -1 are on.
        LoadCase{"flag_low_byte_clear", "[ORBIS]\nDSTActiveKey=256\nWinOnTop=512\n", kDefaults},
        LoadCase{"flag_low_byte_set",
                 "[ORBIS]\nDSTActiveKey=257\nWinOnTop=-1\n",
                 {true, 8, 0, true, 200, 100, 200, 100, 0}},
        // Names match without regard to case.
        LoadCase{"names_any_case",
                 "[orbis]\ngmtadjustkey=5\nlastselection=-1\n",
                 {false, 5, 0, false, 200, 100, 200, 100, -1}},
        // A half-hour zone keeps its minutes; a file without the key reads whole hours.
        LoadCase{"india_with_minutes",
                 "[ORBIS]\nGMTAdjustKey=-5\nGMTAdjustMinutesKey=-30\n",
                 {false, -5, -30, false, 200, 100, 200, 100, 0}},
        LoadCase{"india_without_minutes_key",
                 "[ORBIS]\nGMTAdjustKey=-5\n",
                 {false, -5, 0, false, 200, 100, 200, 100, 0}},
        LoadCase{"minutes_beyond_an_hour_read_as_default",
                 "[ORBIS]\nGMTAdjustKey=3\nGMTAdjustMinutesKey=75\n",
                 {false, 3, 0, false, 200, 100, 200, 100, 0}},
        // Values that are no decimal integer read as the key's default.
        LoadCase{"garbage_values", "[ORBIS]\nGMTAdjustKey=abc\nLeft=12x\nTop=\nLastSelection=two\n",
                 kDefaults},
        LoadCase{"out_of_16_bit_range", "[ORBIS]\nGMTAdjustKey=40000\nLeft=-40000\n", kDefaults},
        // A full database has 49,140 entries: a selection past 32767 is kept. A
        // number that names no entry of any list selects nothing; text that is
        // no number at all reads as the default.
        LoadCase{"selection_beyond_16_bits",
                 "[ORBIS]\nLastSelection=40000\n",
                 {false, 8, 0, false, 200, 100, 200, 100, 40000}},
        LoadCase{"selection_last_of_largest_list",
                 "[ORBIS]\nLastSelection=49139\n",
                 {false, 8, 0, false, 200, 100, 200, 100, 49139}},
        LoadCase{"selection_past_largest_list",
                 "[ORBIS]\nLastSelection=49140\n",
                 {false, 8, 0, false, 200, 100, 200, 100, -1}},
        LoadCase{"selection_past_any_integer",
                 "[ORBIS]\nLastSelection=-99999999999\n",
                 {false, 8, 0, false, 200, 100, 200, 100, -1}},
        LoadCase{"selection_below_none",
                 "[ORBIS]\nLastSelection=-2\n",
                 {false, 8, 0, false, 200, 100, 200, 100, -1}},
        LoadCase{"selection_not_a_number", "[ORBIS]\nLastSelection=-x\n", kDefaults}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

struct FollowCase {
    const char* name;
    const char* file; // nullptr: no settings file
    // The expected flag after the load. The SystemRules suite uses this same field for its own
    // flag.
    bool systemZone;
};
// Test names and failure messages show the case by its name, not its bytes.
void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingsSystemZone : public ::testing::TestWithParam<FollowCase> {};

// Without the key, a file that already says where the PC is keeps that meaning;
// only a first start follows the system.
TEST_P(SettingsSystemZone, ReadsTheKeyOrDecidesByTheOlderKeys) {
    ScratchDir dir;
    if (GetParam().file)
        dir.Write("ORBIS.INI", GetParam().file);
    // Loading from both starting values shows that the result comes from the file alone; a load
    // that left the flag untouched would fail in one of the two rounds.
    for (bool before : {false, true}) {
        SystemZone = before;
        LoadSettings();
        EXPECT_EQ(SystemZone, GetParam().systemZone) << "SystemZone was " << before;
    }
}

// What counts is that GMTAdjustKey or DSTActiveKey is present, not what it holds: an empty
// GMTAdjustKey still gives false. The minutes key and the window keys do not count. An unreadable
// SystemZone is treated like an absent one, so "yes" gives true on its own and false beside
// GMTAdjustKey=5.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsSystemZone,
    ::testing::Values(
        FollowCase{"no_file", nullptr, true},
        FollowCase{"no_section", "[Other]\nGMTAdjustKey=3\n", true},
        FollowCase{"window_keys_only", "[ORBIS]\nWinOnTop=1\nLeft=10\nLastSelection=4\n", true},
        FollowCase{"minutes_key_only", "[ORBIS]\nGMTAdjustMinutesKey=-30\n", true},
        FollowCase{"zone_key", "[ORBIS]\nGMTAdjustKey=8\n", false},
        FollowCase{"daylight_key", "[ORBIS]\nDSTActiveKey=0\n", false},
        FollowCase{"zone_key_without_value", "[ORBIS]\nGMTAdjustKey=\n", false},
        FollowCase{"on_with_older_keys", "[ORBIS]\nDSTActiveKey=1\nGMTAdjustKey=-1\nSystemZone=1\n",
                   true},
        FollowCase{"off_without_older_keys", "[ORBIS]\nSystemZone=0\n", false},
        FollowCase{"on_without_older_keys", "[ORBIS]\nsystemzone=1\n", true},
        FollowCase{"low_byte_clear", "[ORBIS]\nSystemZone=256\n", false},
        FollowCase{"garbage_first_start", "[ORBIS]\nSystemZone=yes\n", true},
        FollowCase{"garbage_older_keys", "[ORBIS]\nGMTAdjustKey=5\nSystemZone=yes\n", false}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

class SettingsSystemRules : public ::testing::TestWithParam<FollowCase> {};

// SystemRules takes the same default as SystemZone, and its own key wins.
TEST_P(SettingsSystemRules, ReadsTheKeyOrDecidesByTheOlderKeys) {
    ScratchDir dir;
    if (GetParam().file)
        dir.Write("ORBIS.INI", GetParam().file);
    // Both starting values are tried for the same reason as with SystemZone.
    for (bool before : {false, true}) {
        SystemRules = before;
        LoadSettings();
        EXPECT_EQ(SystemRules, GetParam().systemZone) << "SystemRules was " << before;
    }
}

// The last case shows that the two flags are independent: SystemZone=1 in the file does not switch
// SystemRules on when its own key says 0.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsSystemRules,
    ::testing::Values(
        FollowCase{"no_file", nullptr, true},
        FollowCase{"window_keys_only", "[ORBIS]\nWinOnTop=1\n", true},
        FollowCase{"zone_key", "[ORBIS]\nGMTAdjustKey=8\n", false},
        FollowCase{"daylight_key", "[ORBIS]\nDSTActiveKey=0\n", false},
        FollowCase{"on_with_older_keys", "[ORBIS]\nGMTAdjustKey=8\nSystemRules=1\n", true},
        FollowCase{"off_without_older_keys", "[ORBIS]\nSystemRules=0\n", false},
        FollowCase{"zone_followed_rules_not", "[ORBIS]\nSystemZone=1\nSystemRules=0\n", false}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

// The notice of "Follow System Rules" is due once, for a file of an older
// program: the local zone's keys, no SystemRules, and no record of the notice.
TEST(SettingsSystemRulesNotice, DueForAnOlderFileUntilSaid) {
    const struct {
        const char* file; // nullptr: none
        bool due;
    } cases[] = {
        {nullptr, false},                                          // a first start follows
        {"[ORBIS]\nWinOnTop=1\n", false},                          // so does this one
        {"[ORBIS]\nGMTAdjustKey=8\n", true},                       // the older program's
        {"[ORBIS]\nDSTActiveKey=1\nGMTAdjustKey=5\n", true},       // the same
        {"[ORBIS]\nGMTAdjustKey=8\nSystemRules=0\n", false},       // this program's, off
        {"[ORBIS]\nGMTAdjustKey=8\nSystemRules=1\n", false},       // this program's, on
        {"[ORBIS]\nGMTAdjustKey=8\nSystemRulesNotice=1\n", false}, // said already
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        if (c.file)
            dir.Write("ORBIS.INI", c.file);
        SystemRulesNoticeDue = !c.due;
        LoadSettings();
        EXPECT_EQ(SystemRulesNoticeDue, c.due) << (c.file ? c.file : "no file");
        EXPECT_EQ(SystemRulesNoticeSaid,
                  c.file && std::string(c.file).find("SystemRulesNotice=1") != std::string::npos);
    }
    SystemRulesNoticeDue = SystemRulesNoticeSaid = false;
}

class SettingsWrite : public ::testing::Test {
  protected:
    void SetUp() override {
        DSTActive = false;
        GMTAdjust = 8;
        GMTAdjustMinutes = 0;
        WinOnTop = false;
        WindowRect = {};
        LastSelection = 0;
        SystemZone = false;
        SystemRules = false;
        SystemRulesNoticeSaid = false;
    }
    ScratchDir dir;
};

TEST_F(SettingsWrite, WritesTheKeysInOrder) {
    SystemZone = true;
    DSTActive = true;
    GMTAdjust = -1;
    GMTAdjustMinutes = 0;
    WinOnTop = true;
    ASSERT_FALSE(WriteSettings({false, {-5, 30, 400, 250}, 17}).HasError());
    EXPECT_EQ(Lines(dir.Read("ORBIS.INI")),
              (std::vector<std::string>{"[ORBIS]", "DSTActiveKey=1", "GMTAdjustKey=-1",
                                        "GMTAdjustMinutesKey=0", "WinOnTop=1", "Left=-5", "Top=30",
                                        "Right=400", "Bottom=250", "LastSelection=17",
                                        "SystemZone=1", "SystemRules=0"}));
    EXPECT_EQ(WindowRect.left, -5);
    EXPECT_EQ(WindowRect.bottom, 250);
    EXPECT_EQ(LastSelection, 17);
}

// Once said, the notice is recorded after the other keys, and stays recorded.
TEST_F(SettingsWrite, TheSaidNoticeIsWrittenLast) {
    SystemRulesNoticeSaid = true;
    ASSERT_FALSE(WriteSettings({false, {-5, 30, 400, 250}, 17}).HasError());
    const std::vector<std::string> lines = Lines(dir.Read("ORBIS.INI"));
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[11], "SystemRules=0");
    EXPECT_EQ(lines[12], "SystemRulesNotice=1");
    LoadSettings();
    EXPECT_TRUE(SystemRulesNoticeSaid);
    EXPECT_FALSE(SystemRulesNoticeDue);
    SystemRulesNoticeSaid = false;
}

TEST_F(SettingsWrite, MinimisedWritesZeroRectangleAndNoSelectionWritesMinusOne) {
    ASSERT_FALSE(WriteSettings({true, {10, 20, 30, 40}, -1}).HasError());
    auto lines = Lines(dir.Read("ORBIS.INI"));
    for (const char* want : {"Left=0", "Top=0", "Right=0", "Bottom=0", "LastSelection=-1"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << want;
    EXPECT_TRUE(WindowRect.AllZero());
    LoadSettings();
    EXPECT_TRUE(WindowRect.AllZero());
    EXPECT_EQ(LastSelection, -1);
}

TEST_F(SettingsWrite, ReplacesOnlyItsOwnKeys) {
    dir.Write("ORBIS.INI", "; kept "
                           "comment\n[Extra]\nLeft=1\n[ORBIS]"
                           "\nLeft=9\nOwnKey=yes\n");
    ASSERT_FALSE(WriteSettings({false, {50, 60, 70, 80}, 3}).HasError());
    std::string text = dir.Read("ORBIS.INI");
    auto lines = Lines(text);
    EXPECT_EQ(lines[0], "; kept comment");
    EXPECT_EQ(lines[1], "[Extra]");
    EXPECT_EQ(lines[2], "Left=1");
    EXPECT_NE(text.find("OwnKey=yes"), std::string::npos);
    EXPECT_EQ(text.find("Left=9"), std::string::npos);
    EXPECT_NE(text.find("Left=50"), std::string::npos);
}

// Hours and minutes are what must be added to local time to reach UTC, so places west of Greenwich
// are positive and both parts carry the same sign. India, at UTC+5:30, is -5 and -30;
// Newfoundland, at UTC-3:30, is 3 and 30.
struct ZoneRoundTrip {
    const char* name;
    int hours;
    int minutes;
};
// Test names and failure messages show the case by
// its name, not its bytes.
void PrintTo(const ZoneRoundTrip& c, std::ostream* os) {
    *os << c.name;
}

class SettingsZoneRoundTrip : public ::testing::TestWithParam<ZoneRoundTrip> {};

TEST_P(SettingsZoneRoundTrip, SavedZoneComesBackWhole) {
    ScratchDir dir;
    GMTAdjust = static_cast<std::int16_t>(GetParam().hours);
    GMTAdjustMinutes = static_cast<std::int16_t>(GetParam().minutes);
    ASSERT_FALSE(WriteSettings({false, {200, 100, 500, 400}, 0}).HasError());
    GMTAdjust = 0;
    GMTAdjustMinutes = 0;
    LoadSettings();
    EXPECT_EQ(GMTAdjust, GetParam().hours);
    EXPECT_EQ(GMTAdjustMinutes, GetParam().minutes);
}

// Covers whole and broken hours on both sides of Greenwich. Chatham, at UTC+12:45, adds minutes
// other than 30 and a two-digit hour with a minus sign.
INSTANTIATE_TEST_SUITE_P(Zones, SettingsZoneRoundTrip,
                         ::testing::Values(ZoneRoundTrip{"pacific", 8, 0},
                                           ZoneRoundTrip{"central_europe", -1, 0},
                                           ZoneRoundTrip{"india", -5, -30},
                                           ZoneRoundTrip{"newfoundland", 3, 30},
                                           ZoneRoundTrip{"chatham", -12, -45}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

} // namespace
