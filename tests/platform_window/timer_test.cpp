// Timers deliver WM_TIMER to their window, also while a modal dialog or a message
// box runs its own loop; killing and destroying stop them.
#include "window_fixture.h"

using namespace fixture;

namespace {

// Sets timers of a few milliseconds, runs an event loop for longer than that and counts what
// arrived. The counts are checked against low minimums, because a busy machine may deliver far
// fewer ticks than the interval allows.
class TimerTest : public WindowTest {
  protected:
    // Counts from the start of the test, so a test that wants the ticks of one stretch subtracts
    // an earlier count.
    int Ticks() const { return static_cast<int>(Only(log, WM_TIMER).size()); }
};

TEST_F(TimerTest, TicksUntilKilled) {
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    EXPECT_EQ(SetTimer(w->HWindow, 1, 5, nullptr), 1u);
    TestSupport::ProcessEventsFor(60);
    int ticks = Ticks();
    EXPECT_GE(ticks, 2);
    EXPECT_EQ(Only(log, WM_TIMER)[0].wParam, 1u);
    EXPECT_TRUE(KillTimer(w->HWindow, 1));
    // The result tells whether there was a timer to kill, so the second call fails.
    EXPECT_FALSE(KillTimer(w->HWindow, 1));
    TestSupport::ProcessEventsFor(30);
    EXPECT_EQ(Ticks(), ticks);
}

TEST_F(TimerTest, TicksDuringAModalDialog) {
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    SetTimer(w->HWindow, 1, 5, nullptr);
    // The dialog gets its own log, so Ticks counts only what reached the window behind it.
    std::vector<Note> dialogLog;
    int ticksBefore = -1;
    // Queued now but run by the dialog's own loop, so the difference below covers only ticks
    // delivered while the dialog was up. The -1 would remain if it never ran.
    TestSupport::RunLater(0, [&] { ticksBefore = Ticks(); });
    // ExecDialog does not return until this ends the dialog; 7 is the result it hands back.
    TestSupport::RunLater(80, [] { EndDialog(TestSupport::CurrentModalWindow(), 7); });
    EXPECT_EQ(GetApplication()->ExecDialog(new RecordingDialog(w, "TESTFULL", &dialogLog)), 7);
    EXPECT_GE(ticksBefore, 0);
    EXPECT_GE(Ticks() - ticksBefore, 2);
}

TEST_F(TimerTest, TicksDuringAMessageBox) {
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    SetTimer(w->HWindow, 3, 5, nullptr);
    int ticksBefore = -1;
    TestSupport::RunLater(0, [&] { ticksBefore = Ticks(); });
    // Return presses OK, which ends the box and lets MessageBox return.
    TestSupport::RunLater(
        80, [] { TestSupport::PressKey(TestSupport::CurrentModalWindow(), VK_RETURN); });
    EXPECT_EQ(MessageBox(w->HWindow, "Wait", "", MB_OK), IDOK);
    EXPECT_GE(Ticks() - ticksBefore, 2);
}

TEST_F(TimerTest, SettingAgainRestartsAndDestroyingStops) {
    auto* w = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    HWND h = w->HWindow;
    SetTimer(h, 1, 10000, nullptr);
    // If the interval of 10000 had stayed in force, no tick could arrive within the 40 ms below.
    SetTimer(h, 1, 5, nullptr); // the same timer, now quick
    TestSupport::ProcessEventsFor(40);
    EXPECT_GE(Ticks(), 2);
    // Must precede the delete, or TearDown would delete the window a second time.
    Forget(w);
    delete w;
    EXPECT_FALSE(KillTimer(h, 1)); // went with its window
}

TEST_F(TimerTest, ProcedureTimer) {
    // Static because a lambda passed as a plain function pointer cannot capture a local; it is
    // reset below in case the test runs again in the same process.
    static int calls = 0;
    calls = 0;
    // With no window the identifier passed in does not count: the returned one is needed to kill
    // the timer.
    unsigned id = SetTimer(nullptr, 0, 5, [](HWND, unsigned message, unsigned, std::uint32_t) {
        if (message == WM_TIMER)
            ++calls;
    });
    ASSERT_NE(id, 0u);
    TestSupport::ProcessEventsFor(40);
    EXPECT_GE(calls, 2);
    EXPECT_TRUE(KillTimer(nullptr, id));
}

} // namespace
