#pragma once
// A clock window made in this process, on a fixed clock, in a scratch directory,
// with message boxes answered by the responder. Closing is the test's business;
// whatever is still open at the end is removed without the save question.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/clock_commands.h"
#include "app/clock_window.h"
#include "clock/clock_data.h"
#include "clock/settings.h"
#include "locations/location_collection.h"
#include "platform/core/clock.h"
#include "platform/core/message_box.h"
#include "platform/window/application.h"
#include "platform/window/help.h"
#include "platform/window/test_support.h"
#include "platform/window/window.h"
#include "tests/support/clock_reading.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/time_zone_env.h"
#include "timecalc/local_settings.h"
#include "timecalc/time_format.h"

class ClockWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MessageBoxResponder::Clear();
        HelpRecorder::Start();
        SetTestClock(At(1995, 7, 4, 10, 0));
        LastMinute = 0;
        LoadTimeFormat();
        TimePicture = BuildTimePicture();
    }

    void TearDown() override {
        if (window_ && IsWindow(handle_))
            delete window_;
        window_ = nullptr;
        TestSupport::ProcessEvents();
        HelpRecorder::Stop();
        MessageBoxResponder::Clear();
        ClearTestClock();
    }

    // Makes the window as the program does and shows it with `show`.
    TClockWindow* Start(int show = SW_SHOWNORMAL) {
        if (window_ && IsWindow(handle_))
            delete window_;
        window_ = static_cast<TClockWindow*>(
            GetApplication()->MakeWindow(new TClockWindow(nullptr, data_)));
        EXPECT_NE(window_, nullptr);
        if (!window_)
            return nullptr;
        handle_ = window_->HWindow;
        ShowWindow(handle_, show);
        TestSupport::ProcessEvents();
        return window_;
    }

    // The window object is gone (closed through CanClose and destroyed).
    bool Closed() const { return !IsWindow(handle_); }

    HWND Window() const { return handle_; }
    HWND SearchList() const { return GetDlgItem(handle_, kSearchListId); }
    std::string Line() const {
        return TestSupport::WindowText(GetDlgItem(handle_, kDisplayLineId));
    }
    std::string Caption() const { return TestSupport::WindowText(handle_); }
    std::string EditText() const { return TestSupport::WindowText(SearchList()); }
    int Selection() const {
        return static_cast<int>(SendMessage(SearchList(), CB_GETCURSEL, 0, 0));
    }
    int EntryCount() const {
        return static_cast<int>(SendMessage(SearchList(), CB_GETCOUNT, 0, 0));
    }
    std::string Entry(int i) const { return TestSupport::ItemText(SearchList(), i); }
    int EntryData(int i) const {
        return static_cast<int>(SendMessage(SearchList(), CB_GETITEMDATA, i, 0));
    }
    // Position of the entry with exactly this text, or -1.
    int EntryPosition(const std::string& text) const {
        for (int i = 0; i < EntryCount(); ++i)
            if (Entry(i) == text)
                return i;
        return -1;
    }

    // Gives the location named `name` the position `at` in the book's facts, as a
    // place the gazetteer knows would have it.
    void Locate(const char* name, double latitude, double longitude) {
        int index = -1;
        ASSERT_TRUE(data_.book.List()->Search(name, index)) << name;
        PlaceFacts facts = data_.book.FactsAt(index);
        facts.located = true;
        facts.latitude = latitude;
        facts.longitude = longitude;
        data_.book.SetFacts(index, std::move(facts));
    }

    void Type(const char* text) {
        TestSupport::TypeText(SearchList(), text);
        TestSupport::ProcessEvents();
    }
    void SysCommand(WPARAM command) {
        SendMessage(handle_, WM_SYSCOMMAND, command, 0);
        TestSupport::ProcessEvents();
    }
    bool MenuChecked(unsigned id) const {
        int state = GetMenuState(GetSystemMenu(handle_, false), id, MF_BYCOMMAND);
        return state >= 0 && (state & MF_CHECKED) != 0;
    }

    ScratchDir dir_;
    // What the window loads and shows: its locations and World View's pins.
    ClockData data_;
    // The PC keeps U.S. Pacific standard time: a start without settings file
    // follows it to the settings of the program's own examples (GMT-8, no DST).
    ScopedTimeZone tz_{kPacificStandardTz};
    TClockWindow* window_ = nullptr;
    HWND handle_ = nullptr;
};
