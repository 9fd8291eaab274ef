// Crash safety of the save: a child process saves the largest list again and
// again, the two editions by turns, and is killed with SIGKILL at 100 moments
// spread over two saves. After every kill ZONEBOOK.DTA must load and be, byte for
// byte, the whole file of one edition: the one before the interrupted save or the
// one that save wrote. The 100 moments are split among shards that CTest runs side
// by side: shard k takes every kShards-th step (k, k + kShards, ...), so each
// shard's moments still span both saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "largest_list.h"
#include "locations/database_file.h"
#include "platform/core/file.h"
#include "program_run.h"
#include "save_child.h"
#include "tests/support/scratch_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

constexpr int kTrials = 100;
constexpr int kShards = 10;
static_assert(kTrials % kShards == 0);
constexpr int kShardTrials = kTrials / kShards;
constexpr int kChildFd = 100; // where the child finds the write end of its pipe

// One save child, killed at the latest when the object goes.
class SaveChild {
  public:
    SaveChild(const std::string& dir, int firstEdition) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        readFd_ = fds[0];
        const std::string program = ThisProgram();
        const std::string first = std::to_string(firstEdition);
        const std::string fd = std::to_string(kChildFd);
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(kSaveChildFlag),
                        const_cast<char*>(dir.c_str()),     const_cast<char*>(first.c_str()),
                        const_cast<char*>(fd.c_str()),      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], kChildFd);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
    }
    ~SaveChild() {
        Kill();
        if (readFd_ >= 0)
            close(readFd_);
    }
    SaveChild(const SaveChild&) = delete;
    SaveChild& operator=(const SaveChild&) = delete;

    bool Started() const { return pid_ > 0 && readFd_ >= 0; }

    // The next mark the child writes, or 0 when none comes within the time (or
    // the child ended).
    char NextMark(int timeoutMs = 60000) {
        pollfd p{readFd_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) != 1)
            return 0;
        char mark = 0;
        return read(readFd_, &mark, 1) == 1 ? mark : 0;
    }

    // SIGKILL and wait; true when the kill ended it (and it had not ended itself).
    bool Kill() {
        if (pid_ <= 0)
            return false;
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // After the child is gone: the marks it wrote that were not read yet; the
    // last of them tells where the kill found it.
    std::string RestOfMarks() {
        std::string marks;
        char buffer[256];
        ssize_t n;
        while ((n = read(readFd_, buffer, sizeof buffer)) > 0)
            marks.append(buffer, static_cast<std::size_t>(n));
        return marks;
    }

  private:
    pid_t pid_ = -1;
    int readFd_ = -1;
};

class CrashSafetyTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        editions_[0] = DatabaseBytes(*LargestListEdition(0));
        editions_[1] = DatabaseBytes(*LargestListEdition(1));
        ASSERT_EQ(editions_[0].size(), kMaxDatabaseFileSize);
        ASSERT_NE(editions_[0], editions_[1]);
        // Edition 0 is on disk to begin with.
        LocationList = LargestListEdition(0);
        EXPECT_FALSE(SaveLocations().HasError());
        LocationList.reset();
        ASSERT_EQ(ScratchDir::ReadBytes(kDatabaseFileName), editions_[0]);
    }
    void TearDown() override { LocationList.reset(); }

    // The edition the file on disk is, whole and loadable, or -1.
    int EditionOnDisk() {
        const Bytes file = ScratchDir::ReadBytes(kDatabaseFileName);
        int edition = file == editions_[0] ? 0 : file == editions_[1] ? 1 : -1;
        if (edition >= 0 &&
            !(!LoadLocations().HasError() && LocationList->Count() == MaxCollectionSize))
            edition = -1;
        LocationList.reset();
        return edition;
    }

    ScratchDir dir_;
    Bytes editions_[2];
};

TEST_P(CrashSafetyTest, KilledAtAnyMomentOfTheSaveTheFileIsOldOrNewAndWhole) {
    const int shard = GetParam();
    // How long one save takes here: the median of four, from mark to mark.
    double saveSeconds = 0;
    int onDisk = 0;
    {
        SaveChild child(dir_.Path(), 1);
        ASSERT_TRUE(child.Started());
        std::vector<double> durations;
        Clock::time_point begun{};
        while (durations.size() < 4) {
            char mark = child.NextMark();
            ASSERT_NE(mark, 0) << "the save child stopped";
            ASSERT_NE(mark, 'X') << "the save child's save failed";
            if (mark >= 'a')
                begun = Clock::now();
            else
                durations.push_back(std::chrono::duration<double>(Clock::now() - begun).count());
        }
        child.Kill();
        std::sort(durations.begin(), durations.end());
        saveSeconds = (durations[1] + durations[2]) / 2;
        onDisk = EditionOnDisk();
        ASSERT_GE(onDisk, 0);
    }

    // Kill moments spread evenly, with a random place in each step, over the
    // first two saves of each child: both directions are interrupted. This
    // shard's steps, in random order.
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::vector<double> delays;
    for (int i = shard; i < kTrials; i += kShards)
        delays.push_back(2 * saveSeconds * (i + std::uniform_real_distribution<>(0, 1)(random)) /
                         kTrials);
    std::shuffle(delays.begin(), delays.end(), random);

    int killed = 0, insideSave = 0, previousKept = 0, alreadyReplaced = 0, betweenSaves = 0;
    int temporaryLeft = 0, lost = 0;
    for (int trial = 0; trial < kShardTrials; ++trial) {
        SCOPED_TRACE("shard " + std::to_string(shard) + ", trial " + std::to_string(trial) +
                     ", seed " + std::to_string(seed));
        const int before = onDisk;
        SaveChild child(dir_.Path(), 1 - before);
        ASSERT_TRUE(child.Started());
        const char first = child.NextMark();
        ASSERT_EQ(first, 'a' + (1 - before)) << "the save child did not start its save";
        std::this_thread::sleep_for(std::chrono::duration<double>(delays[trial]));
        killed += child.Kill() ? 1 : 0;
        const std::string marks = first + child.RestOfMarks();
        ASSERT_EQ(marks.find('X'), std::string::npos) << "a save of the child failed";

        // The last mark: inside the save of an edition (lower case) or after it.
        const char last = marks.back();
        const bool inside = last >= 'a';
        const int saving = inside ? last - 'a' : last - 'A';
        const int found = EditionOnDisk();
        if (found < 0) {
            ++lost;
            ADD_FAILURE() << "after the kill the file is no whole edition (marks " << marks << ")";
            break;
        }
        if (inside) {
            ++insideSave;
            if (found == saving)
                ++alreadyReplaced;
            else
                ++previousKept;
        } else {
            ++betweenSaves;
            EXPECT_EQ(found, saving) << "a finished save is not on disk";
        }
        // A killed save leaves its own file beside the database (each save has a name
        // of its own, so none blocks the next); counted, then cleared away.
        for (const auto& entry : std::filesystem::directory_iterator(dir_.Path())) {
            if (IsFileBesideName(kDatabaseFileName, entry.path().filename().string())) {
                ++temporaryLeft;
                std::filesystem::remove(entry.path());
            }
        }
        EXPECT_FALSE(FileExists(DatabaseBackupPath(kDatabaseFileName)));
        onDisk = found;
    }

    std::printf("shard %d of %d, one save: %.1f ms; crash trials: %d, killed: %d, inside a "
                "save: %d (previous file kept: %d, already replaced: %d), between saves: %d, "
                "temporary files left: %d, files lost: %d\n",
                shard, kShards, saveSeconds * 1000, kShardTrials, killed, insideSave, previousKept,
                alreadyReplaced, betweenSaves, temporaryLeft, lost);
    RecordProperty("crash_trials", kShardTrials);
    RecordProperty("files_lost", lost);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(killed, kShardTrials); // every child was still saving when it was killed
    // The moments really fell inside the saves, in both directions.
    EXPECT_GE(insideSave, kShardTrials * 9 / 10);
    EXPECT_GT(previousKept, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, CrashSafetyTest, ::testing::Range(0, kShards));

} // namespace
