// The whole program in this process, offscreen, used as a person would: start,
// type, choose, the system menu commands with each dialog opened and closed, the
// help window, the publisher notice, the minute tick, a change of the time format
// in WIN.INI, minimise and restore, and closing with Yes. The application object,
// the message loop and the exit handlers are the program's own, so that at the
// end everything the program made is gone: built with the sanitizers, any leak or
// error report fails the run. A second test runs the session in a child process
// and reads its output, to say so in figures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/clock_app.h"
#include "app/clock_commands.h"
#include "app/clock_window.h"
#include "app/publisher_notice.h"
#include "dialogs/about_dialog.h"
#include "dialogs/find_city_dialog.h"
#include "dialogs/location_editor.h"
#include "dialogs/zone_dialog.h"
#include "locations/database_file.h"
#include "locations/location_collection.h"
#include "locations/time_zone.h"
#include "platform/core/clock.h"
#include "platform/core/message_box.h"
#include "platform/core/profile.h"
#include "platform/window/application.h"
#include "platform/window/help.h"
#include "platform/window/test_support.h"
#include "platform/window/window.h"
#include "program_run.h"
#include "tests/support/fixture_gazetteer.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/time_zone_env.h"
#include "timecalc/local_settings.h"

namespace {

using TestSupport::PressKey;
using TestSupport::WindowText;

PcClockReading At(int hours, int minutes) {
    PcClockReading r;
    r.year = 1995;
    r.month = 7;
    r.day = 4;
    r.hours = hours;
    r.minutes = minutes;
    return r;
}

// Runs `open`, which puts up a modal window (a dialog or a message box) and
// returns when it has closed; `steps` act on that window from inside its loop
// and must close it. A window still open after 30 seconds is closed by force,
// so that a failing session cannot hang.
void WithModal(const std::function<void()>& open, std::function<void(HWND)> steps) {
    struct State {
        bool open = true;
        bool stepped = false;
        std::function<void(HWND)> steps;
        // Runs the steps once the modal window is up (it may come up a little
        // after `open` started delivering events); looks again every 10 ms.
        static void Look(const std::shared_ptr<State>& state) {
            if (!state->open || state->stepped)
                return;
            HWND modal = TestSupport::CurrentModalWindow();
            if (modal == nullptr) {
                TestSupport::RunLater(10, [state] { Look(state); });
                return;
            }
            state->stepped = true;
            state->steps(modal);
        }
    };
    auto state = std::make_shared<State>();
    state->steps = std::move(steps);
    TestSupport::RunLater(0, [state] { State::Look(state); });
    TestSupport::RunLater(30000, [state] {
        HWND modal = TestSupport::CurrentModalWindow();
        if (!state->open || modal == nullptr)
            return;
        ADD_FAILURE() << "\"" << WindowText(modal) << "\" was still open after 30 s";
        if (TestSupport::IsMessageBoxWindow(modal))
            PressKey(modal, VK_ESCAPE);
        else
            EndDialog(modal, IDCANCEL);
    });
    open();
    state->open = false;
    EXPECT_TRUE(state->stepped) << "no modal window came up";
}

// The clock window as the session sees it, and what it saw on the way.
class Session {
  public:
    explicit Session(HWND window) : window_(window) {}

    HWND Window() const { return window_; }
    HWND SearchList() const { return GetDlgItem(window_, kSearchListId); }
    std::string Line() const { return WindowText(GetDlgItem(window_, kDisplayLineId)); }
    int Entries() const { return static_cast<int>(SendMessage(SearchList(), CB_GETCOUNT, 0, 0)); }
    int Selection() const {
        return static_cast<int>(SendMessage(SearchList(), CB_GETCURSEL, 0, 0));
    }
    int EntryPosition(const std::string& text) const {
        for (int i = 0; i < Entries(); ++i)
            if (TestSupport::ItemText(SearchList(), i) == text)
                return i;
        return -1;
    }
    bool Checked(unsigned id) const {
        int state = GetMenuState(GetSystemMenu(window_, false), id, MF_BYCOMMAND);
        return state >= 0 && (state & MF_CHECKED) != 0;
    }
    void Menu(unsigned id) {
        EXPECT_TRUE(TestSupport::ChooseSystemMenuItem(window_, id)) << "menu item " << id;
        TestSupport::ProcessEvents();
    }
    // Notes a text the user read at this point of the session.
    void Saw(const std::string& text) { seen.push_back(text); }

    std::vector<std::string> seen;

  private:
    HWND window_;
};

// Chooses the entry `text` of a combo box or list box as a click would.
void ChooseItem(HWND box, const std::string& text, bool listBox) {
    const int count = static_cast<int>(SendMessage(box, listBox ? LB_GETCOUNT : CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        if (TestSupport::ItemText(box, i) == text) {
            TestSupport::ClickItem(box, i);
            TestSupport::ProcessEvents();
            return;
        }
    ADD_FAILURE() << "no entry \"" << text << "\"";
}

void TypeInto(HWND dialog, int id, const char* text) {
    SetDlgItemText(dialog, id, "");
    TestSupport::TypeText(GetDlgItem(dialog, id), text);
    TestSupport::ProcessEvents();
}

// The user's session from the first look at the window to the saving close.
void UseTheProgram(Session& s, const LocationBook& book) {
    HWND w = s.Window();
    ASSERT_TRUE(IsWindow(w));
    s.Saw(WindowText(w));
    s.Saw(WindowText(GetDlgItem(w, kInstructionId)).substr(0, 11));
    // A first start: the built-in rows at once, the first of them shown; the
    // principal places join them once the window is drawn, and the line stays.
    const std::string line = s.Line();
    EXPECT_EQ(line.rfind("The time in ", 0), 0u) << line;
    for (int wait = 0; wait < 500 && book.Count() == 340; ++wait)
        TestSupport::ProcessEventsFor(10);
    const int first = book.Count();
    EXPECT_GT(first, 340);
    EXPECT_EQ(s.Entries(), 3 * first);
    EXPECT_EQ(s.Line(), line);

    // Typing jumps to the first match; choosing shows that location.
    TestSupport::TypeText(s.SearchList(), "Alb");
    TestSupport::ProcessEvents();
    s.Saw(s.Line());
    const int albany = s.EntryPosition("Albany, NY, New York (518)");
    ASSERT_GE(albany, 0);
    TestSupport::ClickItem(s.SearchList(), albany);
    TestSupport::ProcessEvents();
    s.Saw(s.Line());

    // Always on top, on and off again.
    s.Menu(cm_AlwaysOnTop);
    EXPECT_TRUE(TestSupport::IsTopmost(w));
    EXPECT_TRUE(s.Checked(cm_AlwaysOnTop));
    s.Menu(cm_AlwaysOnTop);
    EXPECT_FALSE(TestSupport::IsTopmost(w));
    EXPECT_FALSE(s.Checked(cm_AlwaysOnTop));

    // The local zone: India, confirmed with OK.
    WithModal([&] { s.Menu(cm_SelectTimeZone); },
              [&](HWND d) {
                  s.Saw(WindowText(d));
                  ChooseItem(GetDlgItem(d, kZoneListId), "GMT+5:30 India/Sri Lanka", true);
                  TestSupport::Click(GetDlgItem(d, IDOK));
              });
    EXPECT_EQ(GMTAdjust, -5);
    EXPECT_EQ(GMTAdjustMinutes, -30);
    s.Saw(s.Line());

    // The About box, closed with Enter.
    WithModal([&] { s.Menu(cm_About); },
              [&](HWND d) {
                  s.Saw(WindowText(d));
                  s.Saw(WindowText(GetDlgItem(d, kAboutTaglineId)));
                  PressKey(d, VK_RETURN);
              });

    // The location editor: a new location, added, then OK.
    WithModal([&] { s.Menu(cm_EditDatabase); },
              [&](HWND d) {
                  s.Saw(WindowText(d));
                  s.Saw(WindowText(GetDlgItem(d, kEditorNameBoxId)));
                  TypeInto(d, kEditorNameBoxId, "Aachen, Ger.");
                  TypeInto(d, kEditorRegionId, "Germany");
                  TypeInto(d, kEditorCodeId, "49");
                  ChooseItem(GetDlgItem(d, kEditorZoneBoxId), "GMT+1 Western/Central Europe",
                             false);
                  TestSupport::Click(GetDlgItem(d, kEditorUpdateButtonId));
                  TestSupport::ProcessEvents();
                  TestSupport::Click(GetDlgItem(d, IDOK));
              });
    EXPECT_EQ(book.Count(), first + 1);
    EXPECT_EQ(s.Entries(), 3 * (first + 1));
    EXPECT_GE(s.EntryPosition("Aachen, Ger., Germany (49)"), 0);
    s.Saw(s.Line());

    // F1 in the search field (the clock window is active again once the editor
    // has closed) opens the help window at its contents; Escape closes it.
    EXPECT_EQ(GetActiveWindow(), w);
    SetFocus(s.SearchList());
    TestSupport::ProcessEvents();
    PressKey(s.SearchList(), VK_F1);
    TestSupport::ProcessEvents();
    EXPECT_TRUE(HelpViewerProbe::IsOpen());
    EXPECT_FALSE(HelpViewerProbe::PageText().empty());
    EXPECT_EQ(HelpViewerProbe::CurrentRow(), 0);
    HelpViewerProbe::PressKey(VK_ESCAPE);
    TestSupport::ProcessEvents();
    EXPECT_FALSE(HelpViewerProbe::IsOpen());

    // Control with the keypad's multiply key: the publisher notice. The key comes
    // up while the box is shown (and the box ignores it); Enter closes the box.
    WithModal([&] { TestSupport::KeyDown(s.SearchList(), VK_MULTIPLY, TestSupport::kControl); },
              [&](HWND box) {
                  EXPECT_TRUE(TestSupport::IsMessageBoxWindow(box));
                  s.Saw(WindowText(box));
                  EXPECT_EQ(TestSupport::MessageBoxText(box), kPublisherNotice);
                  TestSupport::KeyUp(box, VK_MULTIPLY, TestSupport::kControl);
                  TestSupport::ProcessEvents();
                  EXPECT_EQ(TestSupport::CurrentModalWindow(), box) << "a second box came up";
                  PressKey(box, VK_RETURN);
              });

    // The minute tick.
    SetTestClock(At(10, 5));
    SendMessage(w, WM_TIMER, kRefreshTimerId, 0);
    TestSupport::ProcessEvents();
    s.Saw(s.Line());

    // A 24-hour clock with a leading zero in WIN.INI: the watch tells the window.
    ASSERT_FALSE(WriteProfileString("intl", "iTLZero", "1").HasError());
    ASSERT_FALSE(WriteProfileString("intl", "iTime", "1").HasError());
    ASSERT_FALSE(WriteProfileString("intl", "s1159", "").HasError());
    ASSERT_FALSE(WriteProfileString("intl", "s2359", "").HasError());
    for (int waited = 0; waited < 10000 && s.Line().find("00:35") == std::string::npos;
         waited += 50)
        TestSupport::ProcessEventsFor(50);
    s.Saw(s.Line());

    // Minimise: the caption carries the time; restore brings back the title.
    s.Menu(SC_MINIMIZE);
    EXPECT_TRUE(IsIconic(w));
    s.Saw(WindowText(w));
    s.Menu(SC_RESTORE);
    EXPECT_FALSE(IsIconic(w));
    s.Saw(WindowText(w));

    // The Close button asks; Enter answers Yes, the default.
    WithModal([&] { TestSupport::Click(GetDlgItem(w, IDCANCEL)); },
              [&](HWND box) {
                  EXPECT_TRUE(TestSupport::IsMessageBoxWindow(box));
                  s.Saw(WindowText(box));
                  s.Saw(TestSupport::MessageBoxText(box));
                  PressKey(box, VK_RETURN);
              });
    TestSupport::ProcessEvents();
    EXPECT_FALSE(IsWindow(w)) << "the window is still open after Yes";
}

class WholeProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        // The instance socket and every file of the run stay in the scratch directory.
        setenv("XDG_RUNTIME_DIR", dir_.Path().c_str(), 1);
        unsetenv("HORALUX_SHOW");
        unsetenv("HORALUX_EXIT_WHEN_SHOWN");
        SetTestClock(At(10, 0));
    }
    void TearDown() override { ClearTestClock(); }

    ScratchDir dir_;
    // The PC keeps U.S. Pacific standard time, which a first start follows.
    ScopedTimeZone tz_{kPacificStandardTz};
};

TEST_F(WholeProgram, SessionFromStartToSavingClose) {
    std::vector<std::string> seen;
    int status = -1;
    // As RunClockProgram does it: application, modules, message loop, exit handlers.
    {
        TClockApp app;
        EXPECT_EQ(app.Status, 0) << "no window system";
        // No early return from here on: the exit handlers must run below.
        if (app.Status == 0) {
            InitialiseModules();
            TestSupport::RunLater(0, [&app, &seen] {
                ASSERT_NE(app.MainWindow, nullptr);
                const HWND w = app.MainWindow->HWindow;
                Session s(w);
                UseTheProgram(s, static_cast<TClockWindow*>(app.MainWindow)->Book());
                seen = s.seen;
                if (IsWindow(w)) {
                    // The session failed on the way: end without saving.
                    MessageBoxResponder::Answer({IDNO});
                    PostMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0);
                }
            });
            status = app.Run();
        }
    }
    RunExitHandlers();

    EXPECT_EQ(status, 0);
    const std::vector<std::string> expected = {
        "Horalux",
        "Type a City",
        "The time in Albany, GA is 2:00PM",
        "The time in Albany, NY is 2:00PM",
        "Select Local Time Zone",
        "The time in Albany, NY is 12:30AM",
        "About Horalux",
        "A World Timepiece Utility for Windows",
        "Add/Edit Database",
        "Albany, NY",
        "The time in Albany, NY is 12:30AM",
        kPublisherName,
        "The time in Albany, NY is 12:35AM",
        "The time in Albany, NY is 00:35",
        "Albany, NY\r\n00:35",
        "Horalux",
        "Save Current Session",
        "Save edits and settings?",
    };
    EXPECT_EQ(seen, expected);

    // Yes wrote the settings and the database with the new location.
    const std::vector<std::uint8_t> ini = ScratchDir::ReadBytes("ORBIS.INI");
    const std::string settings(ini.begin(), ini.end());
    for (const char* key :
         {"GMTAdjustKey=-5", "GMTAdjustMinutesKey=-30", "DSTActiveKey=0", "WinOnTop=0"})
        EXPECT_NE(settings.find(key), std::string::npos) << key << " in\n" << settings;
    // The first start's list and the new location, each a whole record.
    const std::size_t bytes = ScratchDir::ReadBytes(kDatabaseFileName).size();
    EXPECT_GT(bytes, 9u + 156 * 341);
    EXPECT_EQ((bytes - 9) % 156, 0u);
    ResultOf<std::unique_ptr<TLocationCollection>> saved = ReadLocations(kDatabaseFileName);
    ASSERT_FALSE(saved.HasError()) << saved.result().ErrorString();
    int index = -1;
    EXPECT_TRUE(saved.value()->Search("Aachen, Ger.", index));
    ZoneList.reset();
}

// A city list whose library ends the process reading it (its data cut short):
// F3 and Enter on a text that begins no entry show Find City saying so, and the
// session goes on to its saving close, which writes what was edited.
TEST_F(WholeProgram, ADamagedCityListLosesNothingOfTheSession) {
    ScopedGazetteer damaged(DamagedGazetteerLibrary("cut-data"));
    const std::vector<std::string> damagedLines = {
        "The city list is damaged (package libgeonames0)"};
    std::vector<std::string> lines, typed;
    int status = -1;
    {
        TClockApp app;
        EXPECT_EQ(app.Status, 0) << "no window system";
        if (app.Status == 0) {
            InitialiseModules();
            TestSupport::RunLater(0, [&] {
                ASSERT_NE(app.MainWindow, nullptr);
                const HWND w = app.MainWindow->HWindow;
                Session s(w);
                const auto findCity = [&](HWND d) {
                    typed.push_back(WindowText(GetDlgItem(d, kFindCityTextId)));
                    const HWND list = GetDlgItem(d, kFindCityListId);
                    lines.clear();
                    for (int i = 0; i < static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0)); ++i)
                        lines.push_back(TestSupport::ItemText(list, i));
                    PressKey(d, VK_ESCAPE);
                };
                WithModal([&] { PressKey(s.SearchList(), VK_F3); }, findCity);
                EXPECT_EQ(lines, damagedLines) << "F3";
                TestSupport::TypeText(s.SearchList(), "Mumb");
                TestSupport::ProcessEvents();
                WithModal([&] { PressKey(s.SearchList(), VK_RETURN); }, findCity);
                EXPECT_EQ(lines, damagedLines) << "Enter";
                WithModal([&] { s.Menu(cm_EditDatabase); },
                          [&](HWND d) {
                              TypeInto(d, kEditorNameBoxId, "Aachen, Ger.");
                              TypeInto(d, kEditorRegionId, "Germany");
                              TypeInto(d, kEditorCodeId, "49");
                              ChooseItem(GetDlgItem(d, kEditorZoneBoxId),
                                         "GMT+1 Western/Central Europe", false);
                              TestSupport::Click(GetDlgItem(d, kEditorUpdateButtonId));
                              TestSupport::ProcessEvents();
                              TestSupport::Click(GetDlgItem(d, IDOK));
                          });
                WithModal([&] { TestSupport::Click(GetDlgItem(w, IDCANCEL)); },
                          [&](HWND box) { PressKey(box, VK_RETURN); });
                TestSupport::ProcessEvents();
                if (IsWindow(w)) {
                    ADD_FAILURE() << "the window is still open after Yes";
                    MessageBoxResponder::Answer({IDNO});
                    PostMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0);
                }
            });
            status = app.Run();
        }
    }
    RunExitHandlers();

    EXPECT_EQ(status, 0);
    EXPECT_EQ(typed, std::vector<std::string>({"", "Mumb"}));
    ResultOf<std::unique_ptr<TLocationCollection>> saved = ReadLocations(kDatabaseFileName);
    ASSERT_FALSE(saved.HasError()) << saved.result().ErrorString();
    int index = -1;
    EXPECT_TRUE(saved.value()->Search("Aachen, Ger.", index));
    ZoneList.reset();
}

// Built with AddressSanitizer, LeakSanitizer checks every exit of this program.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif
#else
constexpr bool kLeakChecked = false;
#endif

// The words of a sanitizer's report, or of a runtime error it caught.
bool HasErrorReport(const std::string& err) {
    for (const char* word : {"Sanitizer", "runtime error", "ERROR:", "detected memory leaks"})
        if (err.find(word) != std::string::npos)
            return true;
    return false;
}

TEST_F(WholeProgram, SessionEndsWithoutLeakOrErrorReport) {
    if (!kLeakChecked)
        GTEST_SKIP() << "built without AddressSanitizer: nothing checks for leaks";
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // The checker is awake: a leak made on purpose is reported.
    ProgramRun probe = RunThisProgram({"--leak-probe"}, dir_.Path() + "/probe", 120);
    ASSERT_TRUE(probe.status.has_value());
    EXPECT_FALSE(WIFEXITED(*probe.status) && WEXITSTATUS(*probe.status) == 0);
    EXPECT_NE(probe.err.find("detected memory leaks"), std::string::npos) << probe.err;

    ProgramRun run = RunThisProgram({"--gtest_filter=WholeProgram.SessionFromStartToSavingClose"},
                                    dir_.Path() + "/session", 240);
    ASSERT_TRUE(run.status.has_value()) << "the session did not end";
    EXPECT_TRUE(WIFEXITED(*run.status)) << "ended by signal " << WTERMSIG(*run.status);
    EXPECT_EQ(WEXITSTATUS(*run.status), 0) << run.out << run.err;
    EXPECT_NE(run.out.find("[  PASSED  ] 1 test."), std::string::npos) << run.out;
    EXPECT_FALSE(HasErrorReport(run.err)) << run.err;
    const bool clean = run.status && WIFEXITED(*run.status) && WEXITSTATUS(*run.status) == 0 &&
                       !HasErrorReport(run.err);
    std::printf("leak check of the whole session: %s\n",
                clean ? "no leak, no error report" : "FAILED");
}

// A program that ends through exit() leaves its exit handlers (the grey look's
// brush) to the end of the process; they must still find what they release.
TEST_F(WholeProgram, ExitHandlersRunCleanlyWhenTheProgramEndsThroughExit) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ProgramRun run = RunThisProgram({"--exit-early"}, dir_.Path() + "/exit", 120);
    ASSERT_TRUE(run.status.has_value());
    EXPECT_TRUE(WIFEXITED(*run.status)) << run.err;
    EXPECT_EQ(WEXITSTATUS(*run.status), 0) << run.err;
    EXPECT_FALSE(HasErrorReport(run.err)) << run.err;
}

} // namespace
