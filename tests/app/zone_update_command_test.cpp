// Update From System Zones from the clock window's menu through a saving close
// and the next start.
#include <gtest/gtest.h>

#include "clock_fixture.h"
#include "dialogs/zone_update_dialog.h"
#include "platform/zones/system_zones.h"

namespace {

class ZoneUpdateCommandTest : public ClockWindowTest {
  protected:
    void SetUp() override {
        ClockWindowTest::SetUp();
        ASSERT_NE(OpenSystemZones(), nullptr) << "no tzdata in " << ZoneDataDirectory();
        // 20 March 2027, 05:00 on a PC on U.S. Pacific standard time: 13:00 Greenwich,
        // 09:00 in New York, which went on daylight time on 14 March.
        SetTestClock(At(2027, 3, 20, 5, 0));
    }

    // Replaces the search text, as the user erasing it and typing anew.
    void TypeAnew(const char* text) {
        for (std::size_t n = EditText().size(); n > 0; --n)
            TestSupport::PressKey(SearchList(), VK_BACK);
        Type(text);
    }

    // Chooses the command and presses OK in its dialog.
    void UpdateFromSystemZones() {
        bool pressed = false;
        TestSupport::RunLater(0, [&] {
            HWND dialog = TestSupport::CurrentModalWindow();
            if (!dialog)
                return;
            pressed = TestSupport::WindowText(dialog) == kZoneUpdateCaption;
            TestSupport::Click(GetDlgItem(dialog, IDOK));
        });
        SysCommand(cm_UpdateFromSystemZones);
        EXPECT_TRUE(pressed);
        EXPECT_EQ(TestSupport::CurrentModalWindow(), nullptr);
    }
};

TEST_F(ZoneUpdateCommandTest, TheUpdateShowsAtOnceAndASavingCloseKeepsItForTheNextStart) {
    Start();
    SystemRules = false; // what the records hold is shown
    Type("Albany, NY");
    EXPECT_EQ(Line(), "The time in Albany, NY is 8:00AM"); // the rule of 1995
    UpdateFromSystemZones();
    EXPECT_EQ(EditText().rfind("Albany, NY", 0), 0u) << EditText();
    EXPECT_EQ(Line(), "The time in Albany, NY is 9:00AM");
    const int count = data_.book.Count();
    ASSERT_GT(count, 340);
    TypeAnew("Tokyo");
    EXPECT_EQ(Line(), "The time in Tokyo is 10:00PM");

    MessageBoxResponder::Answer({IDYES});
    TestSupport::PressKey(SearchList(), VK_ESCAPE);
    TestSupport::ProcessEvents();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(dir_.Read("ZONEBOOK.DTA").size(), 9u + 156u * static_cast<unsigned>(count));

    Start();
    EXPECT_EQ(data_.book.Count(), count);
    Type("Tokyo");
    EXPECT_EQ(Line(), "The time in Tokyo is 10:00PM");
    TypeAnew("Albany, NY");
    EXPECT_EQ(Line(), "The time in Albany, NY is 9:00AM");
}

TEST_F(ZoneUpdateCommandTest, ANoAtCloseLeavesTheDatabaseUnwritten) {
    Start();
    UpdateFromSystemZones();
    MessageBoxResponder::Answer({IDNO});
    TestSupport::PressKey(SearchList(), VK_ESCAPE);
    TestSupport::ProcessEvents();
    ASSERT_TRUE(Closed());
    EXPECT_FALSE(dir_.Exists("ZONEBOOK.DTA"));
}

} // namespace
