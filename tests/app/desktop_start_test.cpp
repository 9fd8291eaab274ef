// The real program on a real X server with a window manager: started with the
// minimised show command it stays minimised (a window shown and activated on the
// way would be restored by the window manager again).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "child_process.h"
#include "platform/window/instance_link.h"
#include "tests/support/scratch_dir.h"

namespace {

const std::string kProgram = std::string(HORALUX_BINARY_DIR) + "/app/horalux";
const char* const kXvfb = "/usr/bin/Xvfb";
const char* const kOpenbox = "/usr/bin/openbox";

class DesktopStart : public ::testing::Test {
  protected:
    void SetUp() override {
        if (access(kXvfb, X_OK) != 0 || access(kOpenbox, X_OK) != 0)
            GTEST_SKIP() << "needs Xvfb and openbox (scripts/install-deps.sh installs them)";
        ASSERT_EQ(access(kProgram.c_str(), X_OK), 0) << kProgram << " is not built";
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        savedRuntime_ = runtime ? runtime : "";
        setenv("XDG_RUNTIME_DIR", dir_.Path().c_str(), 1);
        // Xvfb picks a free display and writes its number to standard output.
        server_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{kXvfb, "-displayfd", "1", "-screen", "0", "1024x768x24",
                                     "-nolisten", "tcp"},
            std::map<std::string, std::string>{}, std::vector<std::string>{}, dir_.Path(), "xvfb");
        for (int i = 0; i < 500 && display_.empty() && server_->Running(); ++i) {
            const std::string out = server_->Out();
            if (out.find('\n') != std::string::npos)
                display_ = ":" + out.substr(0, out.find('\n'));
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ASSERT_FALSE(display_.empty()) << "Xvfb did not start: " << server_->Err();
        manager_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{kOpenbox},
            std::map<std::string, std::string>{{"DISPLAY", display_}}, std::vector<std::string>{},
            dir_.Path(), "openbox");
        // openbox has taken the screen once it has said nothing for a while and
        // runs on; it prints nothing when all is well.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ASSERT_TRUE(manager_->Running()) << manager_->Err();
    }
    void TearDown() override {
        if (manager_)
            manager_->Stop();
        if (server_)
            server_->Stop();
        if (!savedRuntime_.empty())
            setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
    }

    ScratchDir dir_;
    std::string savedRuntime_;
    std::string display_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> manager_;
};

TEST_F(DesktopStart, MinimisedShowCommandStaysMinimised) {
    dir_.Write("ORBIS.INI", "[ORBIS]\nLeft=200\nTop=100\nRight=630\nBottom=400\nLastSelection=5\n");
    // The X keyboard library reads its strings past their end as the strict
    // string checks of a sanitizer build count it; that is not ours to fix.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions = std::string(asan ? asan : "") + ":strict_string_checks=0";
    ChildProcess program({kProgram},
                         {{"DISPLAY", display_},
                          {"ASAN_OPTIONS", asanOptions},
                          {"QT_QPA_PLATFORM", "xcb"},
                          {"HORALUX_WINDIR", dir_.Path()},
                          {"XDG_RUNTIME_DIR", dir_.Path()},
                          {"HORALUX_SHOW", "minimized"}},
                         {"WAYLAND_DISPLAY"}, dir_.Path(), "program");
    std::unique_ptr<InstanceRemote> remote;
    for (int i = 0; i < 1500 && !remote && program.Running(); ++i) {
        remote = FindInstance("ORBIS");
        if (!remote)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_NE(remote, nullptr) << program.Err();
    // The window manager answers the window's requests over the next moments:
    // the window is to be minimised all along.
    int iconic = 0, samples = 0;
    for (; samples < 30; ++samples) {
        iconic += remote->IsIconic() ? 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(remote->IsIconic());
    EXPECT_GE(iconic, samples - 5) << "restored by the window manager";
    program.Stop();
}

} // namespace
