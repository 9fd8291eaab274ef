// The WIN.INI watch: a changed section reaches the top-level windows as
// WM_WININICHANGE naming it, once; a rewrite that changes nothing sends nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/profile.h"
#include "platform/window/test_support.h"
#include "platform/window/winini_watch.h"
#include "test_window.h"
#include "tests/support/scratch_dir.h"

namespace {

using Names = std::vector<std::string>;

constexpr const char* kStart = "[windows]\nbeep=yes\n\n[intl]\niTime=0\nsTime=:\n";

class WinIniWatch : public ::testing::Test {
  protected:
    void SetUp() override {
        winIni_ = temp_.Profile() + "/WIN.INI";
        ScratchDir::WriteFile(winIni_, kStart);
        StartWinIniWatch(); // the profile directory of this test
        window_.reset(MakeTestWindow("SVCWATCH"));
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        window_.reset();
        StopWinIniWatch();
    }

    // As editors and the profile writer save: a new file renamed over the old.
    void Replace(const std::string& text) {
        ScratchDir::WriteFile(winIni_ + ".new", text);
        std::filesystem::rename(winIni_ + ".new", winIni_);
    }

    // Waits until `window` has received `count` notices (or a while has passed).
    static void WaitForChanges(const TestWindow& window, size_t count) {
        for (int i = 0; i < 300 && window.changes.size() < count; ++i)
            TestSupport::ProcessEventsFor(10);
    }

    ScratchDir temp_{"profile"};
    std::string winIni_;
    std::unique_ptr<TestWindow> window_;
};

TEST_F(WinIniWatch, ChangedSectionIsNamedOnceWhicheverWayTheFileIsWritten) {
    Replace("[windows]\nbeep=yes\n\n[intl]\niTime=1\nsTime=:\n");
    WaitForChanges(*window_, 1);
    EXPECT_EQ(window_->changes, Names{"intl"});

    // Written in place (cut and rewritten) rather than replaced.
    ScratchDir::WriteFile(winIni_, "[windows]\nbeep=no\n\n[intl]\niTime=1\nsTime=:\n");
    WaitForChanges(*window_, 2);
    EXPECT_EQ(window_->changes, (Names{"intl", "windows"}));

    // Through the program's own profile writer.
    ASSERT_FALSE(WriteProfileString("intl", "s1159", "AM").HasError());
    WaitForChanges(*window_, 3);
    EXPECT_EQ(window_->changes, (Names{"intl", "windows", "intl"}));
    TestSupport::ProcessEventsFor(200); // and no second notice for the same save
    EXPECT_EQ(window_->changes.size(), 3u);
}

TEST_F(WinIniWatch, RewriteThatChangesNothingSendsNothing) {
    // Each rewrite on its own, so that each is compared with the state before it.
    Replace("; rewritten\n[Windows]\n beep = yes\n[INTL]\nsTime=:\niTime=0\n");
    TestSupport::ProcessEventsFor(200);
    ScratchDir::WriteFile(winIni_, kStart);
    TestSupport::ProcessEventsFor(200);
    EXPECT_EQ(window_->changes, Names{});
    // A change after them shows that the watch was looking all along.
    Replace(std::string(kStart) + "[fonts]\nsmall=1\n");
    WaitForChanges(*window_, 1);
    TestSupport::ProcessEventsFor(200);
    EXPECT_EQ(window_->changes, Names{"fonts"});
}

TEST_F(WinIniWatch, EveryTopLevelWindowHearsOfEachChangedSection) {
    std::unique_ptr<TestWindow> second(MakeTestWindow("SVCWATCH2"));
    ASSERT_NE(second, nullptr);
    Replace("[windows]\nbeep=no\n\n[intl]\niTime=1\nsTime=:\n");
    WaitForChanges(*window_, 2);
    WaitForChanges(*second, 2);
    TestSupport::ProcessEventsFor(100);
    EXPECT_EQ(window_->changes, (Names{"windows", "intl"}));
    EXPECT_EQ(second->changes, (Names{"windows", "intl"}));
}

TEST_F(WinIniWatch, FileRemovedAndMadeAgain) {
    std::filesystem::remove(winIni_);
    WaitForChanges(*window_, 2);
    EXPECT_EQ(window_->changes, (Names{"windows", "intl"}));
    window_->changes.clear();
    ScratchDir::WriteFile(winIni_, "[intl]\niTime=0\nsTime=:\n");
    WaitForChanges(*window_, 1);
    EXPECT_EQ(window_->changes, Names{"intl"});
}

TEST(WinIniWatchStart, ProfileDirectoryMadeAfterTheWatchStarted) {
    ScratchDir temp{"profile"};
    std::string dir = temp.Path() + "/later";
    setenv("HORALUX_WINDIR", dir.c_str(), 1);
    StartWinIniWatch();
    std::unique_ptr<TestWindow> window(MakeTestWindow("SVCWATCH"));
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(WriteProfileString("intl", "iTime", "1").HasError()); // makes the directory
    for (int i = 0; i < 300 && window->changes.empty(); ++i)
        TestSupport::ProcessEventsFor(10);
    EXPECT_EQ(window->changes, Names{"intl"});
    StopWinIniWatch();
}

} // namespace
