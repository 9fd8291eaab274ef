#pragma once
// Seams for tests that drive windows without a person at the screen. Tests run
// offscreen (QT_QPA_PLATFORM=offscreen) with a TApplication made in main().

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/messages.h"
#include "resources/dialog_template.h"

namespace TestSupport {

// ---- Events and templates: test_support.cpp ----

// Delivers everything pending (posted messages, paints, expired timers).
void ProcessEvents();
// Keeps delivering for `milliseconds` (timers fire meanwhile).
void ProcessEventsFor(int milliseconds);
// Runs `task` from the event loop after `milliseconds` (0: as soon as the loop
// runs), also inside a modal dialog's or a message box's loop. The usual way to
// act while ExecDialog or a shown MessageBox waits.
void RunLater(int milliseconds, std::function<void()> task);

// A template found before the program's own (same name: the test's wins). The
// template must outlive its use.
void RegisterDialogTemplate(const DialogTemplate* dialogTemplate);
void UnregisterDialogTemplate(const DialogTemplate* dialogTemplate);

// ---- Keys: test_keys.cpp ----

// Keys as the keyboard gives them, to the widget of `window` that takes them: a
// control itself (the edit field of a combo box), or the control of a dialog or
// message box that has the focus. They pass the hook and the dialog manager like
// real keys. `modifiers` are held during the key (and counted by GetKeyState).
inline constexpr unsigned kShift = 1;
inline constexpr unsigned kControl = 2;
inline constexpr unsigned kAlt = 4;
void KeyDown(HWND window, int virtualKey, unsigned modifiers = 0);
void KeyUp(HWND window, int virtualKey, unsigned modifiers = 0);
void PressKey(HWND window, int virtualKey, unsigned modifiers = 0); // down and up
// Types each character as its key of the main keyboard ('*' is Shift+8 there, not
// the keypad's multiply key). `text` is the program's code page 1252, like every
// text of the layer.
void TypeText(HWND window, const char* text);
// Types characters given in UTF-8 as a keyboard layout of any language gives them,
// those code page 1252 cannot hold included.
void TypeUtf8(HWND window, const char* utf8);

// ---- Clicks, texts, modal windows, pictures and the desktop: test_support.cpp ----

// A mouse click in the middle of the control (a button, a radio button).
void Click(HWND control);
// A left click at (x, y) of the control's client area.
void ClickAt(HWND control, int x, int y);
// A click on entry `index` of a list box or of a combo box's list (double: a
// double click); for a drop-down combo box the list is opened and the entry
// chosen.
void ClickItem(HWND control, int index, bool doubleClick = false);
// Chooses the system menu item `id` as a click in the open menu would.
bool ChooseSystemMenuItem(HWND window, unsigned id);
// Whether the system menu of `window` is open now.
bool IsSystemMenuOpen(HWND window);

// The controls of a dialog window in template (tab) order, those the program
// never addresses (id -1) included.
std::vector<HWND> Controls(HWND dialog);
// Texts as the controls hold them.
std::string WindowText(HWND window);
std::string ItemText(HWND control, int index); // list box or combo box entry
// The tab-separated parts of row `row` of a list box with tab stops as they are
// drawn (a part too wide for its column ends in "…"), in UTF-8.
std::vector<std::string> ShownColumns(HWND listBox, int row);
// How many rows the dropped list of a drop-down combo box shows at once (when
// it holds that many); 0 for another control.
int DroppedListRows(HWND comboBox);
// The text of a message box shown now (its caption is its window text).
std::string MessageBoxText(HWND box);
// The texts of its buttons as they stand, from the left ("&Yes", "&No", "Cancel").
std::vector<std::string> MessageBoxButtons(HWND box);
// The title of a window's system menu as its menu bar shows it ("&Window").
std::string SystemMenuTitle(HWND window);
// What the window system shows of a window's text, in UTF-8: a field's text as
// typed, a static's or caption's text as drawn.
std::string ShownText(HWND window);

// The innermost modal window shown now (a dialog run by Execute, or a message
// box put up by the window layer), or nullptr.
HWND CurrentModalWindow();
bool IsMessageBoxWindow(HWND window);

// A picture of the window's client area (for a control: the control with its
// margin cut away), pixels 0xRRGGBB row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};
Picture Grab(HWND window);

// The colour count GetScreenColorCount reports from now on; 0 ends the override.
void SetScreenColorCountOverride(int colors);

// Whether the window is kept above others (as SetWindowPos left it).
bool IsTopmost(HWND window);

// The window system in use ("offscreen", "xcb", "wayland").
std::string PlatformName();
// Whether the window system shows the window now (on X11 and Wayland: the server
// or compositor has mapped it and asked for its picture).
bool IsExposed(HWND window);
// The window system's own id of the window (an X11 window id), 0 without one.
unsigned long long NativeWindowId(HWND window);
// The application's desktop entry name as given to the desktop.
std::string DesktopFileName();
// The icon of a top-level window (nullptr: the program's icon, which windows
// without their own show), `size` x `size` pixels 0xAARRGGBB; empty without one.
std::vector<std::uint32_t> IconPixels(HWND window, int size);
// The buttons a top-level window asks the window manager for on its frame.
struct FrameButtons {
    bool minimize = false;
    bool maximize = false;
    bool close = false;
};
FrameButtons ButtonsAskedFor(HWND window);
// Minimises the window as the window manager would, from outside the program.
void MinimizeFromOutside(HWND window);
// The title the window shows (a message box's too), as handed to the window system.
std::string ShownTitle(HWND window);

} // namespace TestSupport
