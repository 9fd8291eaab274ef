// The front program follows the system's zone as the window does: a first start
// takes the local zone from TZ, a settings file that holds a zone keeps it unless
// it says SystemZone=1.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/child_process.h"
#include "tests/support/scratch_dir.h"

namespace {

const std::string kFront = std::string(HORALUX_BINARY_DIR) + "/front/horalux";

struct FollowCase {
    const char* name;
    const char* settings; // ORBIS.INI, nullptr for none
    const char* line;
};

TEST(FrontFollowsTheSystemZone, AsTheWindowDoes) {
    ASSERT_EQ(access(kFront.c_str(), X_OK), 0) << kFront << " is not built";
    // Kathmandu 17:45 is Greenwich 12:00. A first start follows Albany's zone
    // (daylight saving since 14 March); a file with the older keys keeps the
    // built-in rule (standard time on 20 March).
    const FollowCase cases[] = {
        {"first start", nullptr, "The time in Albany, NY is 8:00AM"},
        {"following saved", "[ORBIS]\nGMTAdjustKey=8\nSystemZone=1\n",
         "The time in Albany, NY is 7:00AM"},
        // U.S. Pacific as the user chose it: Greenwich 01:45 the next day.
        {"an older file", "[ORBIS]\nGMTAdjustKey=8\n", "The time in Albany, NY is 8:45PM"},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        if (c.settings)
            dir.Write("ORBIS.INI", c.settings);
        ChildProcess front(
            {kFront, "--time", "Albany, NY"},
            {{"TZ", "Asia/Kathmandu"},
             {"HORALUX_TEST_CLOCK", "2027-03-20 17:45:00"},
             {"HORALUX_WINDIR", dir.Path()},
             {"HOME", dir.File("home")}},
            {"DISPLAY", "WAYLAND_DISPLAY", "HORALUX_DATA_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME"},
            dir.Path(), "front");
        const auto status = front.Wait(60);
        ASSERT_TRUE(status.has_value()) << "the front program did not end";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << front.Err();
        EXPECT_EQ(front.Out(), std::string(c.line) + "\n");
    }
}

} // namespace
