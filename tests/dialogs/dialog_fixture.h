#pragma once
// Running the program's modal dialogs in tests: a scratch directory, a small
// location list, the zone table, and a stand-in for the clock window that
// answers the link as the clock window does (its search list holds the three
// entries of every location, each with the location's index as item data).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/clock_window.h"
#include "clock/clock_data.h"
#include "clock/search_entries.h"
#include "dialogs/clock_window_link.h"
#include "locations/database_file.h"
#include "locations/location_collection.h"
#include "locations/time_zone.h"
#include "locations/zone_links_file.h"
#include "platform/core/clock.h"
#include "platform/core/message_box.h"
#include "platform/window/application.h"
#include "platform/window/controls.h"
#include "platform/window/framework.h"
#include "platform/window/help.h"
#include "platform/window/test_support.h"
#include "platform/window/window.h"
#include "tests/support/scratch_dir.h"
#include "timecalc/local_settings.h"

// The program's clock window, counting the refills of its search list and the
// refreshes of its display line that the dialogs ask for.
class LinkedParent : public TClockWindow {
  public:
    explicit LinkedParent(ClockData& data) : TClockWindow(nullptr, data) {}

    void RefillSearchList(int keepLocationIndex,
                          std::optional<SearchEntryForm> entryForm) override {
        ++refills;
        TClockWindow::RefillSearchList(keepLocationIndex, entryForm);
    }
    void UpdateDisplay() override {
        ++updates;
        TClockWindow::UpdateDisplay();
    }

    // Selects the entry of location `index` in `form` (nothing: none) and
    // refreshes the line, as a user's choice would; not counted.
    void Select(int index, std::optional<SearchEntryForm> form) {
        TClockWindow::RefillSearchList(index, form);
        TClockWindow::UpdateDisplay();
    }

    HWND SearchList() const { return ComboBox->HWindow; }
    std::string DisplayLine() const { return TestSupport::WindowText(GetDlgItem(HWindow, 103)); }
    // Whether the display line shows the location `name` ("" for none).
    bool Shows(const std::string& name) const {
        std::string line = DisplayLine();
        return name.empty() ? line.empty() : line.find(" " + name + " ") != std::string::npos;
    }

    int refills = 0;
    int updates = 0;
};

// Every entry of `searchList` is one of the three texts of the location of
// `book` its item data names, and every location is there exactly three times.
inline void ExpectSearchListMatchesLocations(HWND searchList, const LocationBook& book) {
    const int count = static_cast<int>(SendMessage(searchList, CB_GETCOUNT, 0, 0));
    ASSERT_EQ(count, 3 * book.Count());
    std::vector<int> seen(static_cast<std::size_t>(book.Count()), 0);
    for (int i = 0; i < count; ++i) {
        auto data = static_cast<int>(SendMessage(searchList, CB_GETITEMDATA, i, 0));
        ASSERT_GE(data, 0);
        ASSERT_LT(data, book.Count());
        std::string text = TestSupport::ItemText(searchList, i);
        EXPECT_TRUE(SearchEntryFormOf(*book.At(data), text).has_value())
            << "entry " << i << " \"" << text << "\" names " << book.At(data)->Name;
        ++seen[static_cast<std::size_t>(data)];
    }
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], 3) << book.At(static_cast<int>(i))->Name;
}

using TestSupport::PressKey;

// The small list the dialog tests work on, and the settings as a fresh start
// has them.
class DialogTest : public testing::Test {
  protected:
    // The clock of 4 July 1995, 12:00: U.S. locations keep daylight saving time.
    static PcClockReading Noon() {
        PcClockReading noon;
        noon.year = 1995;
        noon.month = 7;
        noon.day = 4;
        noon.hours = 12;
        return noon;
    }

    void SetUp() override {
        SetTestClock(Noon());
        MessageBoxResponder::Clear();
        TLocationCollection list(10, 5);
        auto add = [&list](const char* name, const char* region, const char* code, double offset,
                           std::int16_t bo, std::int16_t bd, std::int16_t bm, std::int16_t eo,
                           std::int16_t ed, std::int16_t em, double shift, unsigned char flag1) {
            list.Insert(std::make_unique<TLocation>(name, offset, flag1, 1, 0.43, 0.42, bo, bd, bm,
                                                    eo, ed, em, shift, region, code));
        };
        add("Adelaide, Austl.", "Australia", "61", 9.5, 5, 1, 10, 1, 1, 3, 1, 1);
        add("Albany, NY", "New York", "518", -5, 1, 1, 4, 5, 1, 10, 1, 1);
        add("Palo Alto, CA", "California", "415", -8, 1, 1, 4, 5, 1, 10, 1, 0);
        add("Phoenix, AZ", "Arizona", "602", -7, 0, 0, 0, 0, 0, 0, 0, 0);
        add("Qatar", "Qatar", "974", 3, 0, 0, 0, 0, 0, 0, 1, 1);
        // The clock window reads its locations from the file, as at a start; the
        // zone links a saving close of an earlier start wrote belong to its
        // database, not to this one.
        EXPECT_FALSE(SaveLocationList(list).HasError());
        for (const std::string& links :
             {ZoneLinksPath(kDatabaseFileName), PendingZoneLinksPath(kDatabaseFileName)})
            std::remove(links.c_str());
        StartClockWindow();
        if (parent_)
            parent_->Select(-1, std::nullopt); // each test chooses what the window shows
        // The settings of a start without a settings file, as the user's
        // own: the dialogs' tests do not follow the system's zone.
        GMTAdjust = 8;
        GMTAdjustMinutes = 0;
        DSTActive = false;
        SystemZone = false;
    }

    void TearDown() override {
        parent_.reset();
        MessageBoxResponder::Clear();
        HelpRecorder::Stop();
        ClearTestClock();
    }

    // A start of the clock window: it loads ZONEBOOK.DTA and the settings.
    void StartClockWindow() {
        parent_.reset();
        auto* parent = new LinkedParent(data_);
        if (GetApplication()->MakeWindow(parent) == nullptr) {
            ADD_FAILURE() << "the clock window could not be made";
            return;
        }
        parent_.reset(parent);
        ShowWindow(parent->HWindow, SW_SHOWNORMAL);
        TestSupport::ProcessEvents();
        parent->refills = 0;
        parent->updates = 0;
    }

    // Everything afresh: list, file, clock window, settings.
    void Restart() {
        parent_.reset();
        SetUp();
    }

    LinkedParent& Parent() { return *parent_; }
    // The clock window's locations, as its dialogs change them.
    LocationBook& Book() { return data_.book; }
    const TLocationCollection& List() const { return *data_.book.List(); }

    // Runs `dialog` modally; `steps` act on its window from inside the modal
    // loop and must close it.
    int Run(TDialog* dialog, std::function<void(HWND)> steps) {
        auto state = Schedule(std::move(steps));
        int result = GetApplication()->ExecDialog(dialog);
        Finish(*state);
        return result;
    }

    // Chooses system menu command `command` of the clock window, which opens a
    // dialog; `steps` act on that dialog and must close it.
    void RunCommand(WPARAM command, std::function<void(HWND)> steps) {
        auto state = Schedule(std::move(steps));
        SendMessage(Parent().HWindow, WM_SYSCOMMAND, command, 0);
        Finish(*state);
    }

  private:
    struct RunState {
        bool running = true;
        bool stepped = false;
    };
    // The steps run as soon as the modal loop runs; a guard keeps a failing test
    // from hanging.
    static std::shared_ptr<RunState> Schedule(std::function<void(HWND)> steps) {
        auto state = std::make_shared<RunState>();
        TestSupport::RunLater(0, [state, steps = std::move(steps)] {
            if (!state->running)
                return;
            state->stepped = true;
            HWND dialog = TestSupport::CurrentModalWindow();
            ASSERT_NE(dialog, nullptr) << "no dialog is open";
            steps(dialog);
        });
        Guard(state);
        return state;
    }
    // Every 30 seconds while the test's dialog runs: a window still open is closed
    // (a message box by Escape, a dialog with -2) and the test fails.
    static void Guard(std::shared_ptr<RunState> state) {
        TestSupport::RunLater(30000, [state] {
            if (!state->running)
                return;
            HWND open = TestSupport::CurrentModalWindow();
            if (open != nullptr) {
                ADD_FAILURE() << "a modal window was still open after 30 s";
                if (TestSupport::IsMessageBoxWindow(open))
                    TestSupport::PressKey(open, VK_ESCAPE);
                else
                    EndDialog(open, -2);
            }
            Guard(state);
        });
    }
    static void Finish(RunState& state) {
        state.running = false;
        EXPECT_TRUE(state.stepped) << "the dialog never ran";
    }

  protected:
    ScratchDir scratch_;
    // What the clock window loads and shows; it outlives the window.
    ClockData data_;
    std::unique_ptr<LinkedParent> parent_;
};
