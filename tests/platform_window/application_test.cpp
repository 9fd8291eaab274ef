// The application object: main window made and shown with the start-up show
// command, the loop ending when the main window goes, modal dialogs run and
// deleted, exit handlers in reverse order.
#include <cstdlib>

#include "window_fixture.h"

using namespace fixture;

namespace {

// Stands in for a real program. With makeWindow false no main window is made, so a test can build
// the object just to read nCmdShow or to see what GetApplication() returns.
class OneWindowApp : public TApplication {
  public:
    OneWindowApp(std::vector<Note>* log, bool makeWindow)
        : TApplication("SECOND"), log_(log), makeWindow_(makeWindow) {}
    void InitMainWindow() override {
        if (makeWindow_) {
            auto* w = new RecordingWindow(nullptr, "TestPlain", log_);
            // FindWindow looks the window up by this name in the tests, so the two strings must
            // stay the same.
            w->className = "APPTEST";
            MainWindow = w;
        }
    }

  private:
    std::vector<Note>* log_;
    bool makeWindow_;
};

class ApplicationTest : public WindowTest {
  protected:
    // The environment belongs to the whole process: a value left behind would set the show command
    // of applications built by later tests.
    void TearDown() override {
        unsetenv("HORALUX_SHOW");
        WindowTest::TearDown();
    }
};

TEST_F(ApplicationTest, LoopRunsUntilTheMainWindowIsDestroyed) {
    OneWindowApp app(&log, true);
    bool sawWindow = false;
    // Queued before Run, because Run comes back only after the loop has ended. The captured locals
    // are still alive when the callback runs inside it.
    TestSupport::RunLater(0, [&] {
        HWND main = FindWindow("APPTEST", nullptr);
        sawWindow = main && IsWindowVisible(main) && !IsIconic(main);
        PostMessage(main, WM_CLOSE, 0, 0); // CanClose allows: the window goes
    });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(sawWindow);
    EXPECT_EQ(app.MainWindow, nullptr);
    EXPECT_EQ(FindWindow("APPTEST", nullptr), nullptr);
    // The log belongs to the fixture and not to the window, so it can still be read after the
    // window is gone.
    EXPECT_EQ(Only(log, WM_CLOSE).size(), 1u);
}

TEST_F(ApplicationTest, StartUpShowCommandComesFromTheEnvironment) {
    // Has to come before the constructor: nCmdShow is checked right after it, before Run.
    setenv("HORALUX_SHOW", "minimized", 1);
    OneWindowApp app(&log, true);
    EXPECT_EQ(app.nCmdShow, SW_SHOWMINIMIZED);
    bool iconic = false;
    TestSupport::RunLater(0, [&] {
        HWND main = FindWindow("APPTEST", nullptr);
        iconic = IsIconic(main);
        // Ends the loop. If the window stayed, Run would not return.
        DestroyWindow(main);
    });
    app.Run();
    EXPECT_TRUE(iconic);
    // A single size note means that the window came up minimized directly, without being shown at
    // its normal size first.
    EXPECT_EQ(Only(log, WM_SIZE).size(), 1u);
    EXPECT_EQ(Only(log, WM_SIZE)[0].wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
}

TEST_F(ApplicationTest, ShowCommandNames) {
    struct Case {
        const char* value;
        int command;
    };
    // A number is taken as the command itself (7 is SW_SHOWMINNOACTIVE), and names match in either
    // spelling and with a capital. Empty text, a number out of range (99) and an unknown word all
    // fall back to SW_SHOWNORMAL.
    const Case cases[] = {
        {"", SW_SHOWNORMAL}, {"7", SW_SHOWMINNOACTIVE}, {"Minimised", SW_SHOWMINIMIZED},
        {"hide", SW_HIDE},   {"99", SW_SHOWNORMAL},     {"sideways", SW_SHOWNORMAL}};
    for (const Case& c : cases) {
        setenv("HORALUX_SHOW", c.value, 1);
        // Each row needs a new object, since the command is settled during construction. Run is
        // not called, so nothing is shown.
        OneWindowApp app(&log, false);
        EXPECT_EQ(app.nCmdShow, c.command) << c.value;
    }
}

TEST_F(ApplicationTest, NoMainWindowSkipsTheLoop) {
    OneWindowApp app(&log, false);
    EXPECT_EQ(app.Run(), 0); // returns at once
    EXPECT_EQ(app.MainWindow, nullptr);
}

TEST_F(ApplicationTest, GetApplicationIsTheNewestObject) {
    TApplication* first = GetApplication();
    {
        // The inner block destroys app before the last check, which shows that the destructor puts
        // the former application back.
        OneWindowApp app(&log, false);
        EXPECT_EQ(GetApplication(), &app);
    }
    EXPECT_EQ(GetApplication(), first);
}

// The handlers are lambdas without captures, so what they write to must have static storage.
std::vector<int> g_exits;

TEST_F(ApplicationTest, ExitHandlersRunInReverseOrderOnce) {
    g_exits.clear();
    InstallExitHandler([] { g_exits.push_back(1); });
    InstallExitHandler([] { g_exits.push_back(2); });
    InstallExitHandler([] { g_exits.push_back(3); });
    RunExitHandlers();
    // The second call must find nothing left to run, otherwise g_exits would hold 3, 2, 1, 3, 2,
    // 1.
    RunExitHandlers();
    EXPECT_EQ(g_exits, (std::vector<int>{3, 2, 1}));
}

int g_destroyed = 0;
class Counted : public RecordingDialog {
  public:
    using RecordingDialog::RecordingDialog;
    ~Counted() override { ++g_destroyed; }
};

TEST_F(ApplicationTest, ExecDialogDeletesTheObjectAndFreesTheOwner) {
    auto* owner = Open(new RecordingWindow(nullptr, "TestPlain", &log));
    g_destroyed = 0;
    std::vector<Note> dialogLog;
    bool ownerBlocked = false;
    // ExecDialog blocks until the dialog ends, so the callback that ends it is queued first. The
    // 42 given to EndDialog must come back as the result of ExecDialog.
    TestSupport::RunLater(0, [&] {
        ownerBlocked = GetActiveWindow() != owner->HWindow;
        EndDialog(TestSupport::CurrentModalWindow(), 42);
    });
    EXPECT_EQ(GetApplication()->ExecDialog(new Counted(owner, "TESTFULL", &dialogLog)), 42);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_TRUE(ownerBlocked);
    EXPECT_EQ(TestSupport::CurrentModalWindow(), nullptr);
    TestSupport::ProcessEvents();
    EXPECT_TRUE(IsWindow(owner->HWindow));
    // The owner is active again, so its keys and the task's hook reach it at once.
    EXPECT_EQ(GetActiveWindow(), owner->HWindow);
}

TEST_F(ApplicationTest, DialogEndedInItsSetupNeverRuns) {
    // Ends itself while it is being set up. No callback is queued to close it, so the test would
    // hang if ExecDialog went on to wait for the user.
    struct Quick : RecordingDialog {
        using RecordingDialog::RecordingDialog;
        void SetupWindow() override {
            RecordingDialog::SetupWindow();
            EndDlg(5);
        }
    };
    std::vector<Note> dialogLog;
    EXPECT_EQ(GetApplication()->ExecDialog(new Quick(nullptr, "TESTFULL", &dialogLog)), 5);
}

TEST_F(ApplicationTest, ChildObjectsAreBoundAndDeletedWithTheirWindow) {
    // Static because the member functions of a local struct cannot use the automatic variables of
    // the function around it.
    static int alive = 0;
    struct Counting : TStatic {
        Counting(TWindowsObject* parent, int id) : TStatic(parent, id, 10) { ++alive; }
        ~Counting() override { --alive; }
    };
    alive = 0;
    auto* w = new RecordingWindow(nullptr, "TESTFULL", &log);
    auto* text = new Counting(w, kText);
    // No control has this id, so the object stays unbound with a null HWindow, yet it is still a
    // child of w.
    auto* missing = new Counting(w, 999);
    Open(w);
    EXPECT_EQ(text->HWindow, GetDlgItem(w->HWindow, kText));
    EXPECT_EQ(missing->HWindow, nullptr);
    char buffer[32];
    text->GetText(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Type & find");
    EXPECT_EQ(w->ChildWithId(kText), text);
    EXPECT_EQ(alive, 2);
    Forget(w);
    // Only w is deleted by hand. The count falling from 2 to 0 shows that the window deletes both
    // children, the unbound one included.
    delete w;
    EXPECT_EQ(alive, 0);
}

} // namespace
