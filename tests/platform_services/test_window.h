#pragma once
// A small top-level dialog window for these tests: its class name is chosen by
// the test, and it notes the settings changes and size changes it receives.

#include <string>
#include <vector>

#include "platform/window/framework.h"
#include "platform/window/test_support.h"
#include "platform/window/winini_watch.h"
#include "resources/dialog_template.h"
#include "resources/window_styles.h"

inline const DialogTemplate kTestWindowTemplate = {"SVCTESTWINDOW",
                                                   0,
                                                   "Test window",
                                                   20,
                                                   20,
                                                   120,
                                                   60,
                                                   WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU |
                                                       WS_MINIMIZEBOX,
                                                   "",
                                                   "",
                                                   0,
                                                   nullptr,
                                                   0};

class TestWindow : public TDlgWindow {
  public:
    explicit TestWindow(std::string className)
        : TDlgWindow(nullptr, "SVCTESTWINDOW"), className_(std::move(className)) {
        OnMessage(WM_WININICHANGE, &TestWindow::WMWinIniChange);
        OnMessage(WM_SIZE, &TestWindow::WMSize);
    }
    const char* GetClassName() override { return className_.c_str(); }

    // Section names received, in order (a null name is noted as "(none)").
    std::vector<std::string> changes;
    std::vector<int> sizes; // WM_SIZE kinds received

  protected:
    virtual void OnSize(int) {}

  private:
    void WMWinIniChange(TMessage& msg) {
        const char* name = WinIniChangedSection(msg.LParam);
        changes.push_back(name ? name : "(none)");
        DefWndProc(msg);
    }
    void WMSize(TMessage& msg) {
        sizes.push_back(static_cast<int>(msg.WParam));
        OnSize(static_cast<int>(msg.WParam));
        DefWndProc(msg);
    }
    std::string className_;
};

// Makes the window's window; the object belongs to the caller (deleting it
// destroys the window).
inline TestWindow* MakeTestWindow(const std::string& className) {
    TestSupport::RegisterDialogTemplate(&kTestWindowTemplate);
    auto* window = new TestWindow(className);
    if (!window->Create()) {
        delete window;
        return nullptr;
    }
    return window;
}
