#pragma once
// Window operations on handles: messages, lookup, showing and placing windows,
// texts, dialog items, timers, the system menu, the message-filter hook and the
// keyboard state. Every call is made on the user-interface thread; a null or
// destroyed handle makes a call do nothing and answer 0 / false / -1.

#include <cstdint>
#include <vector>

#include "platform/core/messages.h"

struct RECT {
    int left, top, right, bottom;
};

struct POINT {
    int x, y;
};

// A queued or filtered message, as the hook sees it.
struct MSG {
    HWND hwnd;
    unsigned message;
    WPARAM wParam;
    LPARAM lParam;
    std::uint32_t time; // milliseconds since the program started
    POINT pt;           // mouse position, screen coordinates
};

// The program instance and its task (there is one of each): application.cpp.
struct InstanceTag;
using HINSTANCE = InstanceTag*;
struct TaskTag;
using HTASK = TaskTag*;
HINSTANCE GetInstance();
HTASK GetCurrentTask();

// ---- Messages: messaging.cpp; IsWindow, DestroyWindow in window_registry.cpp ----

// Delivers at once to the window's response (or its class's default processing)
// and returns the result. Re-entrant: a response may send further messages.
LRESULT SendMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);
// Queues the message for the event loop; queued messages arrive in the order
// posted, also while a modal dialog or a message box runs. False for a bad handle.
bool PostMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);
// The default processing of the window's class (what a window with no response
// of its own does): for a dialog, the result is 0.
LRESULT DefWindowProc(HWND window, unsigned message, WPARAM wParam, LPARAM lParam);

bool IsWindow(HWND window);
// Destroys the window and its children (a window with a framework object is
// better closed through the object).
bool DestroyWindow(HWND window);

// ---- Lookup: window_ops.cpp, messaging.cpp, window_registry.cpp -----------

// A top-level window whose class name matches `className` without regard to
// case, and whose caption is `windowName` (nullptr: any caption). Windows of
// this process come first; then the running instances of other processes are
// asked (the handle then stands for the other process's window: IsIconic,
// ShowWindow and BringWindowToTop act on it). nullptr when none.
HWND FindWindow(const char* className, const char* windowName);
// The program's top-level windows (dialog windows, modal dialogs, message boxes)
// that exist now, oldest first.
std::vector<HWND> TopLevelWindows();
// The class name (e.g. "ORBIS", "Static", "ComboBox"); returns its length.
int GetClassName(HWND window, char* buffer, int bufferSize);
HWND GetParent(HWND window); // the dialog of a control; nullptr for a top-level window
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
// The active top-level window of the program (a dialog, message box or the main
// window), or nullptr when none of its windows is active.
HWND GetActiveWindow();
HWND GetFocus();
HWND SetFocus(HWND window); // returns the window that had the focus

// ---- Showing and placing: window_ops.cpp ----------------------------------

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_NORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// Minimising sends WM_SIZE with SIZE_MINIMIZED, restoring WM_SIZE with
// SIZE_RESTORED (also when the window manager does it). Returns whether the
// window was visible before.
bool ShowWindow(HWND window, int showCommand);
bool IsIconic(HWND window);
bool IsWindowVisible(HWND window);
bool BringWindowToTop(HWND window);
bool EnableWindow(HWND window, bool enable); // returns whether it was disabled
bool IsWindowEnabled(HWND window);

// The outer rectangle (frame included) in screen coordinates; for a control its
// rectangle on the screen.
bool GetWindowRect(HWND window, RECT* rect);
// The client area: left and top 0.
bool GetClientRect(HWND window, RECT* rect);
bool ClientToScreen(HWND window, POINT* point);
bool ScreenToClient(HWND window, POINT* point);
// A top-level window: outer rectangle in screen coordinates. A control: its
// rectangle in its dialog's client coordinates.
bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint);

inline HWND const HWND_TOP = nullptr;
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1));
inline HWND const HWND_NOTOPMOST = reinterpret_cast<HWND>(static_cast<std::intptr_t>(-2));
inline constexpr unsigned SWP_NOSIZE = 0x0001;
inline constexpr unsigned SWP_NOMOVE = 0x0002;
inline constexpr unsigned SWP_NOZORDER = 0x0004;
inline constexpr unsigned SWP_NOACTIVATE = 0x0010;
inline constexpr unsigned SWP_SHOWWINDOW = 0x0040;
inline constexpr unsigned SWP_HIDEWINDOW = 0x0080;
// HWND_TOPMOST keeps the window above all others (stays-on-top), HWND_NOTOPMOST
// ends that; the window keeps its place, size and minimised state.
// A top-level window with a sizing border (WS_THICKFRAME): the smallest and
// largest client area (GetClientRect) the user may drag it to, in pixels; 0 leaves
// that side free, and equal values fix it (a window that grows only in height).
// While the user sizes such a window, it hears WM_SIZE with SIZE_RESTORED and the
// new client width and height in lParam.
bool SetSizeLimits(HWND window, int minWidth, int minHeight, int maxWidth, int maxHeight);
bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height,
                  unsigned flags);
// A message box comes up centred on its owner. Message boxes of the dialog of
// `control` are moved off it (below it, or above when the screen has no room
// below): a line the program keeps up to date stays in view while it asks.
void KeepInViewOfMessageBoxes(HWND control);

// ---- Texts: messaging.cpp -------------------------------------------------

// Captions keep the text as given (CR LF included; a caption on the screen shows
// a line break as a blank). GetWindowText copies at most bufferSize - 1
// characters and a terminator, returns the number copied.
void SetWindowText(HWND window, const char* text);
int GetWindowText(HWND window, char* buffer, int bufferSize);
int GetWindowTextLength(HWND window);
void SetDlgItemText(HWND dialog, int id, const char* text);
int GetDlgItemText(HWND dialog, int id, char* buffer, int bufferSize);
// Texts are code page 1252 (platform/core/cp1252.h), one byte per character; so
// are text limits. A character typed into a field that the code page cannot hold
// reads back as "?". UnstorableCharacter names the first such character of the
// field's text (0: none). With RefuseUnstorableInput, the field of `control` (an
// edit control or a combo box's edit field) instead beeps and drops it, whether
// typed or pasted.
char32_t UnstorableCharacter(HWND window);
void RefuseUnstorableInput(HWND control, bool refuse);
LRESULT SendDlgItemMessage(HWND dialog, int id, unsigned message, WPARAM wParam, LPARAM lParam);
// Buttons: BST_CHECKED / BST_UNCHECKED (plain radio buttons and check boxes keep
// what the program sets; a click only notifies).
bool CheckDlgButton(HWND dialog, int id, unsigned check);
unsigned IsDlgButtonChecked(HWND dialog, int id);

// ---- What a screen reader calls a control: accessibility.cpp --------------

// A control is named by its label as the dialog manager finds it (or a button by
// its text). Where that is no good name (a label that is a whole instruction, a
// label shared by a field and the list below it, a button showing "+"), the
// program gives `name` and, when not null, `description` (read on request);
// code page 1252 like every text. A combo box's field and list take them too.
void SetAccessibleText(HWND control, const char* name, const char* description);

// ---- Style bits and repainting: window_ops.cpp ----------------------------

inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWL_ID = -12;
inline constexpr std::uint32_t WS_EX_TOPMOST = 0x00000008;
// GWL_STYLE: the window's style (template style bits; WS_VISIBLE, WS_DISABLED and
// WS_MINIMIZE follow the window's state). Setting WS_BORDER on a control adds or
// removes its border. GWL_EXSTYLE: WS_EX_TOPMOST while stays-on-top.
std::uint32_t GetWindowLong(HWND window, int index);
std::uint32_t SetWindowLong(HWND window, int index, std::uint32_t value); // old value

// Asks for the window (and its children) to be painted again soon.
void InvalidateRect(HWND window, const RECT* rect, bool erase);
// Paints what is pending now.
void UpdateWindow(HWND window);

// ---- Dialog units: dialog_window.cpp --------------------------------------

// Dialog units of the dialog's font to pixels: x * average width / 4,
// y * height / 8.
bool MapDialogRect(HWND dialog, RECT* rect);

// ---- Timers: timers.cpp ---------------------------------------------------

using TIMERPROC = void (*)(HWND window, unsigned message, unsigned id, std::uint32_t time);
// WM_TIMER with wParam `id` every `milliseconds` (also during modal dialogs and
// message boxes); a second SetTimer with the same window and id restarts it.
// With `proc`, the procedure is called instead. Returns id (nonzero) or 0.
unsigned SetTimer(HWND window, unsigned id, unsigned milliseconds, TIMERPROC proc);
bool KillTimer(HWND window, unsigned id);

// ---- The system menu: system_menu.cpp -------------------------------------

// Each window with WS_SYSMENU carries a menu bar with one menu: "&Restore",
// "Mi&nimize", a separator and "&Close", then the program's own items. Alt+Space
// opens it too. A chosen item is posted to the window as WM_SYSCOMMAND with the
// item's id; the platform's items give SC_RESTORE, SC_MINIMIZE and SC_CLOSE.
struct MenuObject;
using HMENU = MenuObject*;

// The bar's one menu (its title as written, before any translation), opened by
// Alt+W: no control of a window with a system menu may take its letter. A tab in an item's text
// puts what follows it (the item's key) at the menu's right edge.
inline constexpr const char* kSystemMenuTitle = "&Window";

inline constexpr unsigned MF_STRING = 0x0000;
inline constexpr unsigned MF_BYCOMMAND = 0x0000;
inline constexpr unsigned MF_ENABLED = 0x0000;
inline constexpr unsigned MF_UNCHECKED = 0x0000;
inline constexpr unsigned MF_GRAYED = 0x0001;
inline constexpr unsigned MF_DISABLED = 0x0002;
inline constexpr unsigned MF_CHECKED = 0x0008;
inline constexpr unsigned MF_BYPOSITION = 0x0400;
inline constexpr unsigned MF_SEPARATOR = 0x0800;

// `revert` true puts the menu back to the platform's items and returns nullptr.
HMENU GetSystemMenu(HWND window, bool revert);
// MF_SEPARATOR (id and text ignored) or MF_STRING with a command id and a text
// ("&" marks the mnemonic), optionally MF_CHECKED / MF_GRAYED.
bool AppendMenu(HMENU menu, unsigned flags, unsigned id, const char* text);
// Returns the previous check state (MF_CHECKED or MF_UNCHECKED), -1 if no item.
int CheckMenuItem(HMENU menu, unsigned item, unsigned flags);
int EnableMenuItem(HMENU menu, unsigned item, unsigned flags);
// Flags of the item (MF_CHECKED, MF_GRAYED, MF_SEPARATOR), -1 if no item.
int GetMenuState(HMENU menu, unsigned item, unsigned flags);
int GetMenuItemCount(HMENU menu);
// The command id at `position`; -1 for a separator or no item.
int GetMenuItemID(HMENU menu, int position);
// The item's text as given to AppendMenu; returns its length.
int GetMenuString(HMENU menu, unsigned item, char* buffer, int bufferSize, unsigned flags);

// ---- The message-filter hook and the key state: keyboard.cpp --------------

inline constexpr int WH_MSGFILTER = -1;
// Hook codes: where the keyboard message was going.
inline constexpr int MSGF_DIALOGBOX = 0;  // a dialog (modeless or modal) and its controls
inline constexpr int MSGF_MESSAGEBOX = 1; // a message box
inline constexpr int MSGF_MENU = 2;       // an open menu

struct HookObject;
using HHOOK = HookObject*;
// lParam is a MSG* (reinterpret_cast<MSG*>(lParam)); wParam is 0.
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

// Installs a filter for the task: it sees WM_KEYDOWN / WM_KEYUP (WM_SYSKEYDOWN /
// WM_SYSKEYUP with Alt) with the virtual-key code in wParam, for the program's
// dialogs, their controls, menus and message boxes, before they are handled. A
// nonzero return consumes the key. The last hook installed is called first.
HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE instance, HTASK task);
bool UnhookWindowsHookEx(HHOOK hook);
// Passes the message to the hook installed before `hook`; 0 when there is none.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
// A procedure instance for a callback: on this platform the procedure itself.
inline HOOKPROC MakeProcInstance(HOOKPROC proc, HINSTANCE) {
    return proc;
}
inline void FreeProcInstance(HOOKPROC) {}

// Negative when the key is down (as the program's keyboard messages have told
// it so far), else 0 or 1. VK_SHIFT, VK_CONTROL, VK_MENU and every other code.
short GetKeyState(int virtualKey);
