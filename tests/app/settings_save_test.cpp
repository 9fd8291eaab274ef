// The settings save as one replace of ORBIS.INI: every key of the batch lands
// together with the lines of others kept, and a file that cannot be written is
// refused whole, with the reason, the old file as it was and nothing left beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "clock/settings.h"
#include "platform/core/file.h"
#include "tests/support/scratch_dir.h"
#include "timecalc/local_settings.h"

namespace {

using Op = FileFaultPlan::Op;

// Left stands in two sections, so a write that ignored the section would show. The comment line
// and OwnKey are in no batch and have to survive a save.
const std::string kOldFile = "; mine\r\n[Other]\r\nLeft=1\r\n[ORBIS]\r\nLeft=9\r\nOwnKey=yes\r\n";

TEST(SettingsSave, AllKeysAndOtherSectionsGoInOneReplaceKeepingForeignLines) {
    ScratchDir dir;
    dir.Write("ORBIS.INI", kOldFile);
    // SettingsWrites takes these globals along with its argument, so they are set here to keep the
    // expected text fixed: GMTAdjust of -1 becomes GMTAdjustKey=-1.
    SystemZone = SystemRules = DSTActive = WinOnTop = false;
    GMTAdjust = -1;
    GMTAdjustMinutes = 0;
    std::vector<ProfileKeyWrite> writes = SettingsWrites({false, {50, 60, 70, 80}, 3});
    // Another window's section joins the same save.
    writes.push_back({"WorldView", "Pin1", std::string("518")});
    // A write without a value removes the key: Left=1 goes from [Other], while the section's
    // header stays.
    writes.push_back({"Other", "Left", std::nullopt});
    // A second rename would fail: the save makes exactly one.
    FileFaultPlan::FailNth(Op::Rename, 2, EIO);
    const Result saved = SaveSettingsFile(writes);
    FileFaultPlan::Clear();
    EXPECT_FALSE(saved.HasError());
    EXPECT_EQ(saved.ErrorString(), "");
    // Left changes from 9 to 50 in its old place. Keys the section lacked follow its last line,
    // OwnKey, in batch order, and the new section [WorldView] comes at the end of the file.
    EXPECT_EQ(dir.Read("ORBIS.INI"),
              "; mine\r\n[Other]\r\n[ORBIS]\r\nLeft=50\r\nOwnKey=yes\r\nDSTActiveKey=0\r\n"
              "GMTAdjustKey=-1\r\nGMTAdjustMinutesKey=0\r\nWinOnTop=0\r\nTop=60\r\nRight=70\r\n"
              "Bottom=80\r\nLastSelection=3\r\nSystemZone=0\r\nSystemRules=0\r\n[WorldView]\r\n"
              "Pin1=518\r\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"ORBIS.INI"});
}

// How a case makes ORBIS.INI (in the profile folder `ini`) unwritable.
struct SaveFailure {
    const char* name;
    // Runs before the test records the folder's state, so whatever it creates or changes counts as
    // the state to be kept.
    void (*arrange)(const ScratchDir& dir);
    // The exact text expected from Cause(); for a planned fault it is the system's message for the
    // errno given.
    const char* reason;
};
void PrintTo(const SaveFailure& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    // Directory iteration has no set order; without sorting, two equal listings could compare as
    // different.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Ini(const ScratchDir& dir) {
    return dir.Profile() + "/ORBIS.INI";
}
void OldFile(const ScratchDir& dir) {
    ScratchDir::WriteFile(Ini(dir), kOldFile);
}

const SaveFailure kFailures[] = {
    {"read_only_file",
     [](const ScratchDir& dir) {
         OldFile(dir);
         // Set after the content is written, as an ordinary user could not write it afterwards. A
         // rename asks for write permission on the folder, not on the file it replaces, so this
         // refusal has to come from the file's own mode.
         chmod(Ini(dir).c_str(), 0444);
     },
     "The file is read-only"},
    {"read_only_folder",
     [](const ScratchDir& dir) {
         OldFile(dir);
         // 0500 still allows listing the folder and reading the old file, but an ordinary user can
         // create nothing in it.
         chmod(dir.Profile().c_str(), 0500);
         // Root may create in any folder: the refusal a user gets is planned.
         if (geteuid() == 0)
             FileFaultPlan::FailNth(Op::Open, 2, EACCES);
     },
     "Permission denied"},
    {"read_only_file_system",
     [](const ScratchDir& dir) {
         OldFile(dir);
         FileFaultPlan::FailNth(Op::Open, 2, EROFS);
     },
     "Read-only file system"},
    {"fifo", [](const ScratchDir& dir) { mkfifo(Ini(dir).c_str(), 0600); }, "Not a regular file"},
    {"link_to_dev_zero", [](const ScratchDir& dir) { symlink("/dev/zero", Ini(dir).c_str()); },
     "Not a regular file"},
    {"directory", [](const ScratchDir& dir) { std::filesystem::create_directory(Ini(dir)); },
     "Not a regular file"},
    {"too_large_to_keep_whole",
     [](const ScratchDir& dir) {
         // The padding alone has the length of the limit, so the old text in front takes the file
         // over it.
         ScratchDir::WriteFile(Ini(dir), kOldFile + std::string(kMaxProfileFileSize, ';'));
     },
     "File too large"},
    {"disk_full",
     [](const ScratchDir& dir) {
         OldFile(dir);
         FileFaultPlan::FailNth(Op::Write, 1, ENOSPC, true);
     },
     "No space left on device"},
    {"disk_full_new_file",
     [](const ScratchDir&) { FileFaultPlan::FailNth(Op::Write, 1, ENOSPC, true); },
     "No space left on device"},
    {"write_refused",
     [](const ScratchDir& dir) {
         OldFile(dir);
         FileFaultPlan::FailNth(Op::Write, 1, EIO);
     },
     "Input/output error"},
    {"flush_refused",
     [](const ScratchDir& dir) {
         OldFile(dir);
         // The write itself succeeds here; data that could not be flushed must not replace the old
         // file.
         FileFaultPlan::FailNth(Op::Sync, 1, EDQUOT);
     },
     "Disk quota exceeded"},
    {"rename_refused",
     [](const ScratchDir& dir) {
         OldFile(dir);
         // Fails at the replacing step, when the new content is already written: the old file must
         // stay and the new one must not be left beside it.
         FileFaultPlan::FailNth(Op::Rename, 1, EBUSY);
     },
     "Device or resource busy"},
};

class SettingsSaveFailure : public ::testing::TestWithParam<SaveFailure> {
  protected:
    // The fault plan is shared by the whole process, so one left set would fail file operations in
    // a later test.
    void TearDown() override { FileFaultPlan::Clear(); }
};

TEST_P(SettingsSaveFailure, IsRefusedWholeWithTheReasonAndChangesNothing) {
    ScratchDir dir("ini");
    GetParam().arrange(dir);
    struct stat was {};
    // lstat looks at a link itself, not at /dev/zero behind it. Where no file exists the call
    // fails and st_mode stays 0, which the later comparison then expects again.
    lstat(Ini(dir).c_str(), &was);
    // Only a regular file is read here: a FIFO would block the test.
    const std::vector<std::uint8_t> before =
        S_ISREG(was.st_mode) ? ScratchDir::ReadBytes(Ini(dir)) : std::vector<std::uint8_t>{};
    const std::vector<std::string> names = Names(dir.Profile());

    const Result saved = WriteSettings({false, {1, 2, 3, 4}, 5});
    // Cleared before the checks, so that a fault not yet used up cannot strike them.
    FileFaultPlan::Clear();
    EXPECT_TRUE(saved.HasError());
    EXPECT_EQ(saved.Cause(), GetParam().reason);
    EXPECT_NE(saved.ErrorString().find("ORBIS.INI"), std::string::npos) << saved.ErrorString();
    EXPECT_EQ(SettingsSaveErrorText(saved),
              std::string("The settings could not be saved to ORBIS.INI: ") + GetParam().reason +
                  ".");

    // Undoes the read-only folder case: in a 0500 folder an ordinary user could not remove the
    // files.
    chmod(dir.Profile().c_str(), 0700);
    struct stat now {};
    lstat(Ini(dir).c_str(), &now);
    // st_mode holds both kind and permissions, so this also catches a FIFO, link or directory
    // replaced by a regular file, or a file appearing where none was.
    EXPECT_EQ(now.st_mode, was.st_mode) << "the file's kind or mode changed";
    if (S_ISREG(was.st_mode)) {
        EXPECT_EQ(ScratchDir::ReadBytes(Ini(dir)), before);
    }
    EXPECT_EQ(Names(dir.Profile()), names) << "a file was left or lost beside ORBIS.INI";
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsSaveFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& case_info) { return std::string(case_info.param.name); });

} // namespace
