// Crash safety of the settings save: a child saves every key of the window
// settings and is killed by SIGKILL at each file operation of the save in turn
// (each open, read, write, flush and rename, until one comes that the save never
// makes). After every kill ORBIS.INI is the old file or the whole new one, never a
// mix of old and new keys; a first start leaves no file or the whole new one.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>

#include "platform/core/file.h"
#include "program_run.h"
#include "settings_child.h"
#include "tests/support/scratch_dir.h"

namespace {

using Op = FileFaultPlan::Op;

struct Start {
    const char* name;
    std::optional<std::string> file; // ORBIS.INI before the save; nothing: no file
};
void PrintTo(const Start& c, std::ostream* os) {
    *os << c.name;
}

class SettingsKill : public ::testing::TestWithParam<Start> {
  protected:
    void Arrange() {
        std::filesystem::remove(dir_.File("ORBIS.INI"));
        if (GetParam().file)
            dir_.Write("ORBIS.INI", *GetParam().file);
    }
    // The child's run, killed at the nth operation of `op` (0: never).
    ProgramRun Save(Op op, int nth) {
        return RunThisProgram({kSettingsChildFlag, dir_.Path(),
                               std::to_string(static_cast<int>(op)), std::to_string(nth)},
                              dir_.Path() + "/child", 30);
    }

    ScratchDir dir_;
};

TEST_P(SettingsKill, KilledAtEachOperationTheFileIsOldOrNew) {
    Arrange();
    ProgramRun whole = Save(Op::Open, 0);
    ASSERT_TRUE(whole.status && WIFEXITED(*whole.status) && WEXITSTATUS(*whole.status) == 0)
        << whole.err;
    const std::string newFile = dir_.Read("ORBIS.INI");
    for (const char* key : {"GMTAdjustKey=-5", "SystemZone=1", "LastSelection=55"})
        ASSERT_NE(newFile.find(key), std::string::npos) << key << " in\n" << newFile;

    int kills = 0, oldKept = 0, newWhole = 0, mixed = 0;
    for (Op op : {Op::Open, Op::Read, Op::Write, Op::Sync, Op::Rename}) {
        for (int nth = 1; nth <= 20; ++nth) {
            SCOPED_TRACE("kill at operation " + std::to_string(nth) + " of kind " +
                         std::to_string(static_cast<int>(op)));
            Arrange();
            ProgramRun run = Save(op, nth);
            ASSERT_TRUE(run.status) << "the settings child hung";
            const bool killed = WIFSIGNALED(*run.status) && WTERMSIG(*run.status) == SIGKILL;
            const std::optional<std::string> now =
                dir_.Exists("ORBIS.INI") ? std::optional<std::string>(dir_.Read("ORBIS.INI"))
                                         : std::nullopt;
            if (!killed) {
                // The save makes fewer operations of this kind: it ran to its end.
                EXPECT_TRUE(WIFEXITED(*run.status) && WEXITSTATUS(*run.status) == 0) << run.err;
                EXPECT_EQ(now, newFile);
                break;
            }
            ++kills;
            if (now == GetParam().file)
                ++oldKept;
            else if (now == newFile)
                ++newWhole;
            else
                ++mixed;
            EXPECT_TRUE(now == GetParam().file || now == newFile) << "neither old nor new:\n"
                                                                  << now.value_or("(no file)");
            // What a killed save leaves beside the file is the start's to clear.
            for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
                if (IsFileBesideName("ORBIS.INI", entry.path().filename().string()))
                    std::filesystem::remove(entry.path());
        }
    }
    std::printf("%s: settings save kills: %d, old file kept: %d, new file whole: %d, mixed: %d\n",
                GetParam().name, kills, oldKept, newWhole, mixed);
    RecordProperty("kills", kills);
    EXPECT_EQ(mixed, 0);
    EXPECT_GT(oldKept, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SettingsKill,
    ::testing::Values(Start{"existing_file", std::string("; mine\r\n[Other]\r\nx=1\r\n[ORBIS]\r\n"
                                                         "DSTActiveKey=0\r\nGMTAdjustKey=8\r\n"
                                                         "Left=200\r\nSystemZone=0\r\n")},
                      Start{"first_start", std::nullopt}),
    [](const auto& case_info) { return std::string(case_info.param.name); });

} // namespace
