#pragma once
// Builds a grey window with a raised static 102 and a sunken static 103 at a
// given colour count, and reads its pixels around the controls.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "dialogs/appearance.h"
#include "dialogs/framed_static.h"
#include "dialogs/grey_dlg_window.h"
#include "platform/window/application.h"
#include "platform/window/test_support.h"
#include "platform/window/window.h"

inline constexpr std::uint32_t kLightGrey = 0xC0C0C0;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kGrey = 0x808080;
inline constexpr std::uint32_t kBlack = 0x000000;

// The dialog surface pattern at window client pixel (x, y): white on every
// second column of every second row, light grey elsewhere.
inline std::uint32_t PatternAt(int x, int y) {
    return (y % 2 == 1 && x % 2 == 0) ? kWhite : kLightGrey;
}

// A grey window on `templateName` with framed statics 102 and 103; with a
// placement, SetupWindow moves them to exact pixel rectangles.
class FramedWindow : public TGreyDlgWindow {
  public:
    struct Placement {
        int x, y, width, height;
    };
    FramedWindow(const char* templateName, const Placement* raised = nullptr,
                 const Placement* sunken = nullptr)
        : TGreyDlgWindow(nullptr, templateName), raised_(raised), sunken_(sunken) {
        new TRaisedStatic(this, 102, 0);
        new TSunkenStatic(this, 103, 0);
    }
    void SetupWindow() override {
        TGreyDlgWindow::SetupWindow();
        Place(102, raised_);
        Place(103, sunken_);
    }

  private:
    void Place(int id, const Placement* p) {
        if (p != nullptr)
            MoveWindow(GetDlgItem(HWindow, id), p->x, p->y, p->width, p->height, true);
    }
    const Placement* raised_;
    const Placement* sunken_;
};

// The picture of a window, read relative to one of its controls.
struct ControlView {
    const TestSupport::Picture* picture;
    int originX, originY; // the control's client origin in the window's client area
    int width, height;    // the control's client size (R, B)

    bool Inside(int dx, int dy) const {
        const int x = originX + dx, y = originY + dy;
        return x >= 0 && y >= 0 && x < picture->width && y < picture->height;
    }
    std::uint32_t At(int dx, int dy) const { return picture->At(originX + dx, originY + dy); }
    std::uint32_t Pattern(int dx, int dy) const { return PatternAt(originX + dx, originY + dy); }
};

inline ControlView ViewOf(HWND dialog, int id, const TestSupport::Picture& picture) {
    HWND control = GetDlgItem(dialog, id);
    RECT screen{}, client{};
    GetWindowRect(control, &screen);
    GetClientRect(control, &client);
    POINT origin{screen.left, screen.top};
    ScreenToClient(dialog, &origin);
    return ControlView{&picture, origin.x, origin.y, client.right, client.bottom};
}

// Sets the screen's colour count, runs the start-up set-up, and shows a window.
class LookTest : public testing::Test {
  protected:
    void TearDown() override {
        window_.reset();
        TestSupport::SetScreenColorCountOverride(0);
    }

    void SetColorCount(int colors) {
        TestSupport::SetScreenColorCountOverride(colors);
        SetUpAppearance();
    }

    // Creates and shows the window, lets it paint, and grabs it.
    TestSupport::Picture Show(FramedWindow* window) {
        if (GetApplication()->MakeWindow(window) == nullptr) {
            ADD_FAILURE() << "the window could not be made"; // and MakeWindow deleted it
            return {};
        }
        window_.reset(window);
        ShowWindow(window->HWindow, SW_SHOWNORMAL);
        UpdateWindow(window->HWindow);
        TestSupport::ProcessEvents();
        return TestSupport::Grab(window->HWindow);
    }

    HWND Dialog() const { return window_ ? window_->HWindow : nullptr; }

    std::unique_ptr<FramedWindow> window_;
};
