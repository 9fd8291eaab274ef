// The whole saving close (ORBIS.INI, then ZONEBOOK.DTA and ZONEBOOK.TZ as one)
// stopped at each of its file operations in turn: a child killed by SIGKILL
// there (each open, read, write, flush and rename, until one comes that the
// close never makes), and the same operations failing in this process. After
// each, a start must find the old pair or the new pair of database and links,
// never the database of one with the links of the other, and the old or the
// whole new settings, with nothing to tell of the links and nothing left beside
// the files; a failure is one message naming the file and the cause.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "clock/saving_close.h"
#include "closing_child.h"
#include "closing_session.h"
#include "locations/location_files.h"
#include "platform/core/clock.h"
#include "platform/core/file.h"
#include "platform/core/message_box.h"
#include "program_run.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using Op = FileFaultPlan::Op;

// The files a start may find beside each other; anything else was left behind.
const std::vector<std::string> kKnownFiles = {"ORBIS.INI", "ZONEBOOK.BAK", "ZONEBOOK.DTA",
                                              "ZONEBOOK.TZ", "ZONEBOOK.TZ.BAK"};

enum class Before { SavedPair, TodaysFormat, FirstStart };
struct Start {
    const char* name;
    Before before;
};
void PrintTo(const Start& s, std::ostream* os) {
    *os << s.name;
}

class SavingCloseSweep : public ::testing::TestWithParam<Start> {
  protected:
    void SetUp() override {
        SetSessionClock();
        MessageBoxResponder::Clear();
        FileFaultPlan::Clear();
        fs::create_directory(work_);
        fs::current_path(work_);
        setenv("HORALUX_WINDIR", work_.c_str(), 1);
        // The files before the close: those of a saving close with no edits, in
        // today's format (the links without the database's line), or none.
        if (GetParam().before != Before::FirstStart) {
            ClockData data;
            StartSession(data);
            ASSERT_FALSE(SaveClosingSession(data, SessionSnapshot()).locations.HasError());
            for (const auto& entry : fs::directory_iterator(work_))
                old_[entry.path().filename().string()] =
                    ScratchDir::ReadBytes(entry.path().string());
            if (GetParam().before == Before::TodaysFormat) {
                std::vector<std::uint8_t>& links = old_["ZONEBOOK.TZ"];
                ASSERT_EQ(links.front(), '#');
                links.erase(links.begin(),
                            std::find(links.begin(), links.end(), std::uint8_t{'\n'}) + 1);
            }
        }
        Arrange();
        oldState_ = StartAndRead();
        ASSERT_EQ(oldState_.notice, "");
    }
    void TearDown() override {
        FileFaultPlan::Clear();
        ClearTestClock();
    }

    // The directory as the close finds it.
    void Arrange() {
        for (const auto& entry : fs::directory_iterator(work_))
            fs::remove_all(entry.path());
        for (const auto& [name, bytes] : old_)
            ScratchDir::WriteBytes(work_ + "/" + name, bytes);
    }
    std::vector<std::string> Left() const {
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(work_)) {
            const std::string name = entry.path().filename().string();
            if (std::find(kKnownFiles.begin(), kKnownFiles.end(), name) == kKnownFiles.end())
                left.push_back(name);
        }
        return left;
    }
    ProgramRun Close(Op op, int nth) {
        return RunThisProgram(
            {kClosingChildFlag, work_, std::to_string(static_cast<int>(op)), std::to_string(nth)},
            dir_.Path() + "/child", 60);
    }
    // Which pair a start finds: 'o'ld, 'n'ew or 'm'ixed; the settings must be
    // old or new whole, and there must be nothing to tell of the links.
    char Found(const StartedState& now, const StartedState& fresh) {
        EXPECT_TRUE(now.settings == oldState_.settings || now.settings == fresh.settings)
            << now.settings;
        EXPECT_EQ(now.notice, "");
        EXPECT_EQ(Left(), std::vector<std::string>{});
        if (now.database == oldState_.database && now.links == oldState_.links)
            return 'o';
        if (now.database == fresh.database && now.links == fresh.links)
            return 'n';
        return 'm';
    }
    // The close without a fault, and what the next start finds.
    StartedState Whole() {
        Arrange();
        ProgramRun whole = Close(Op::Open, 0);
        EXPECT_TRUE(whole.status && WIFEXITED(*whole.status) && WEXITSTATUS(*whole.status) == 0)
            << whole.err;
        StartedState fresh = StartAndRead();
        EXPECT_NE(fresh.database, oldState_.database);
        EXPECT_NE(fresh.links, oldState_.links);
        return fresh;
    }

    ScratchDir dir_;
    const std::string work_ = dir_.Path() + "/data";
    std::map<std::string, std::vector<std::uint8_t>> old_;
    StartedState oldState_;
};

TEST_P(SavingCloseSweep, KilledAtEachOperationAStartFindsTheOldPairOrTheNew) {
    const StartedState fresh = Whole();
    int kills = 0, olds = 0, news = 0, mixed = 0;
    for (Op op : {Op::Open, Op::Read, Op::Write, Op::Sync, Op::Rename}) {
        for (int nth = 1; nth <= 200; ++nth) {
            SCOPED_TRACE("killed at operation " + std::to_string(nth) + " of kind " +
                         std::to_string(static_cast<int>(op)));
            Arrange();
            ProgramRun run = Close(op, nth);
            ASSERT_TRUE(run.status) << "the closing child hung";
            if (!(WIFSIGNALED(*run.status) && WTERMSIG(*run.status) == SIGKILL)) {
                // The close makes fewer operations of this kind: it ran to its end.
                EXPECT_TRUE(WIFEXITED(*run.status) && WEXITSTATUS(*run.status) == 0) << run.err;
                EXPECT_EQ(Found(StartAndRead(), fresh), 'n');
                break;
            }
            ++kills;
            const char found = Found(StartAndRead(), fresh);
            olds += found == 'o';
            news += found == 'n';
            mixed += found == 'm';
            EXPECT_NE(found, 'm') << "the database of one pair with the links of the other";
        }
    }
    std::printf("%s: saving close kills: %d, old pair: %d, new pair: %d, mixed: %d\n",
                GetParam().name, kills, olds, news, mixed);
    RecordProperty("kills", kills);
    EXPECT_EQ(mixed, 0);
    // Kills before the database's rename keep the old pair, kills after it roll
    // the new one forward.
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 0);
}

TEST_P(SavingCloseSweep, EachFailureIsOneMessageAndAStartFindsTheOldPairOrTheNew) {
    const StartedState fresh = Whole();
    struct Fault {
        Op op;
        int error;
        bool shortWrite;
    };
    const Fault faults[] = {{Op::Open, EACCES, false}, {Op::Read, EIO, false},
                            {Op::Write, EIO, false},   {Op::Write, ENOSPC, true},
                            {Op::Sync, EIO, false},    {Op::Rename, EIO, false}};
    const std::regex files("ZONEBOOK\\.(DTA|BAK|TZ|TZ\\.BAK)");
    int injected = 0, failedPairs = 0, mixed = 0;
    for (const Fault& f : faults) {
        for (int nth = 1; nth <= 200; ++nth) {
            SCOPED_TRACE("operation " + std::to_string(nth) + " of kind " +
                         std::to_string(static_cast<int>(f.op)) + " fails with " +
                         std::strerror(f.error));
            Arrange();
            ClockData data;
            StartSession(data);
            EditSession(data);
            FileFaultPlan::FailNth(f.op, nth, f.error, f.shortWrite);
            const SavingClose saved = SaveClosingSession(data, SessionSnapshot());
            const bool fired = FileFaultPlan::Fired();
            FileFaultPlan::Clear();
            if (!fired) {
                EXPECT_FALSE(saved.settings.HasError() || saved.locations.HasError());
                break;
            }
            ++injected;
            if (saved.locations.HasError()) {
                ++failedPairs;
                // The status's text, then the file and the cause.
                const std::string text = LocationSaveErrorText(saved.locations);
                EXPECT_TRUE(std::regex_match(saved.locations.Path(), files)) << text;
                const std::string tail =
                    " (" + saved.locations.Path() + ": " + std::strerror(f.error) + ")";
                EXPECT_TRUE(text == "Stream error" + tail || text == "Stream init error" + tail ||
                            text == "Data stream write error" + tail)
                    << text;
                // What a failed save made is gone with it.
                EXPECT_EQ(Left(), std::vector<std::string>{});
            }
            const StartedState now = StartAndRead();
            EXPECT_EQ(now.settings,
                      saved.settings.HasError() ? oldState_.settings : fresh.settings);
            const char found = Found(now, fresh);
            mixed += found == 'm';
            EXPECT_EQ(found, saved.locations.HasError() ? 'o' : 'n');
        }
    }
    std::printf("%s: saving close faults: %d, database and links not saved: %d, mixed: %d\n",
                GetParam().name, injected, failedPairs, mixed);
    RecordProperty("faults", injected);
    EXPECT_EQ(mixed, 0);
    EXPECT_GT(failedPairs, 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, SavingCloseSweep,
                         ::testing::Values(Start{"saved_pair", Before::SavedPair},
                                           Start{"todays_format", Before::TodaysFormat},
                                           Start{"first_start", Before::FirstStart}),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

} // namespace
