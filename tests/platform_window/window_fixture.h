#pragma once
// Templates and window classes the window tests share: dialogs that record what
// reaches them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/message_box.h"
#include "platform/window/application.h"
#include "platform/window/controls.h"
#include "platform/window/framework.h"
#include "platform/window/test_support.h"
#include "platform/window/window.h"
#include "resources/dialog_template.h"
#include "resources/window_styles.h"

namespace fixture {

inline constexpr int kCombo = 101;
inline constexpr int kList = 102;
inline constexpr int kEdit = 110;
inline constexpr int kRadio = 200;
inline constexpr int kText = 300;
inline constexpr int kFramed = 301;

inline constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;

// A dialog with one of every control the program's templates use; OK is the
// default button.
inline const ControlTemplate kFullControls[] = {
    {kCombo, "COMBOBOX", "", 7, 20, 120, 60,
     kChild | CBS_SIMPLE | CBS_SORT | CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT | WS_VSCROLL |
         WS_TABSTOP},
    {kList, "LISTBOX", "", 135, 20, 60, 40,
     kChild | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP},
    {IDOK, "BUTTON", "OK", 135, 64, 40, 14, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP},
    {IDCANCEL, "BUTTON", "Cancel", 135, 80, 40, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {kRadio, "BUTTON", "&Switch", 7, 84, 60, 12, kChild | BS_RADIOBUTTON | WS_TABSTOP},
    {kText, "STATIC", "Type & find", 7, 4, 100, 8, kChild | SS_LEFT},
    {kFramed, "STATIC", "", 70, 84, 50, 10, kChild | SS_CENTER | SS_NOPREFIX},
    {kEdit, "EDIT", "", 7, 100, 60, 10, kChild | WS_BORDER | WS_TABSTOP},
};
inline const DialogTemplate kFull{"TESTFULL",
                                  0,
                                  "Full",
                                  10,
                                  10,
                                  200,
                                  120,
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "",
                                  "",
                                  0,
                                  kFullControls,
                                  sizeof(kFullControls) / sizeof(kFullControls[0])};

// Like the clock's window: no default button, Close is control 2, minimise box.
inline const ControlTemplate kPlainControls[] = {
    {kCombo, "ComboBox", "", 7, 61, 200, 62,
     kChild | CBS_SIMPLE | CBS_SORT | CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT | WS_VSCROLL |
         WS_TABSTOP},
    {IDCANCEL, "Button", "&Close", 167, 14, 40, 17, kChild | WS_TABSTOP},
    {kText, "Static", "Instruction", 7, 9, 143, 33, kChild},
};
inline const DialogTemplate kPlain{"TestPlain",
                                   0,
                                   "Plain",
                                   45,
                                   47,
                                   215,
                                   129,
                                   WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                   "TestPlain",
                                   "",
                                   0,
                                   kPlainControls,
                                   sizeof(kPlainControls) / sizeof(kPlainControls[0])};

struct Note {
    unsigned message;
    WPARAM wParam;
    unsigned code; // HIWORD of lParam
    bool fromControl;
};

// Records every WM_COMMAND, WM_SYSCOMMAND, WM_SIZE, WM_TIMER and WM_CLOSE, then
// lets the default processing run.
template <class Base> class Recorder : public Base {
  public:
    Recorder(TWindowsObject* parent, const char* templateName, std::vector<Note>* log)
        : Base(parent, templateName), log_(log) {
        for (unsigned m : {WM_SYSCOMMAND, WM_SIZE, WM_TIMER, WM_CLOSE})
            this->OnMessage(m, [this](TMessage& msg) {
                Record(msg);
                this->DefWndProc(msg);
            });
        this->OnMessage(WM_COMMAND, [this](TMessage& msg) {
            Record(msg);
            this->DefCommandProc(msg);
        });
    }
    const char* GetClassName() override { return className.c_str(); }
    bool CanClose() override {
        ++canCloseCalls;
        return allowClose;
    }
    std::string className = "Recorder";
    bool allowClose = true;
    int canCloseCalls = 0;

  private:
    void Record(const TMessage& msg) {
        log_->push_back({msg.Message, msg.WParam, HIWORD(static_cast<std::uint64_t>(msg.LParam)),
                         LOWORD(static_cast<std::uint64_t>(msg.LParam)) != 0});
    }
    std::vector<Note>* log_;
};

using RecordingWindow = Recorder<TDlgWindow>;
using RecordingDialog = Recorder<TDialog>;

// The messages of one kind in a log.
inline std::vector<Note> Only(const std::vector<Note>& log, unsigned message) {
    std::vector<Note> out;
    for (const Note& n : log)
        if (n.message == message)
            out.push_back(n);
    return out;
}

// A test with the shared templates registered and the message box responder and
// every window cleared afterwards.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TestSupport::RegisterDialogTemplate(&kFull);
        TestSupport::RegisterDialogTemplate(&kPlain);
        MessageBoxResponder::Clear();
    }
    void TearDown() override {
        for (TWindowsObject* w : windows_)
            delete w;
        windows_.clear();
        TestSupport::ProcessEvents();
        TestSupport::UnregisterDialogTemplate(&kFull);
        TestSupport::UnregisterDialogTemplate(&kPlain);
        TestSupport::SetScreenColorCountOverride(0);
        MessageBoxResponder::Clear();
    }
    // Makes the modeless window, shows it, and deletes it at the end of the test
    // unless the test closed it.
    template <class W> W* Open(W* window) {
        EXPECT_NE(GetApplication()->MakeWindow(window), nullptr);
        ShowWindow(window->HWindow, SW_SHOWNORMAL);
        TestSupport::ProcessEvents();
        windows_.push_back(window);
        return window;
    }
    // The window was deleted by the code under test.
    void Forget(TWindowsObject* window) {
        windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    }
    std::vector<Note> log;

  private:
    std::vector<TWindowsObject*> windows_;
};

} // namespace fixture
