#pragma once
// Handles, message numbers, virtual-key codes and command results of the window
// layer: the one header every window of the program includes for them.

#include <cstdint>

// A window: a top-level window, a dialog or a control. nullptr is no window.
struct WindowObject;
using HWND = WindowObject*;

// The parameters are as wide as a pointer, so that a message can carry a text or
// a record (CB_ADDSTRING, WM_GETTEXT, the hook's MSG). Values the program builds
// with MAKELONG and reads with LOWORD/HIWORD keep their 16-bit halves.
using WPARAM = std::uintptr_t; // word parameter
using LPARAM = std::intptr_t;  // long parameter
using LRESULT = std::int32_t;

inline constexpr std::uint16_t LOWORD(std::uint64_t v) {
    return static_cast<std::uint16_t>(v & 0xFFFF);
}
inline constexpr std::uint16_t HIWORD(std::uint64_t v) {
    return static_cast<std::uint16_t>((v >> 16) & 0xFFFF);
}
inline constexpr LPARAM MAKELONG(std::uint16_t low, std::uint16_t high) {
    return static_cast<LPARAM>(static_cast<std::uint32_t>(low) |
                               (static_cast<std::uint32_t>(high) << 16));
}

// Messages.
inline constexpr unsigned WM_NULL = 0x0000;
inline constexpr unsigned WM_CREATE = 0x0001;
inline constexpr unsigned WM_DESTROY = 0x0002;
inline constexpr unsigned WM_MOVE = 0x0003;
inline constexpr unsigned WM_SIZE = 0x0005;
inline constexpr unsigned WM_ACTIVATE = 0x0006;
inline constexpr unsigned WM_SETFOCUS = 0x0007;
inline constexpr unsigned WM_KILLFOCUS = 0x0008;
inline constexpr unsigned WM_ENABLE = 0x000A;
inline constexpr unsigned WM_SETTEXT = 0x000C; // lParam: const char*
inline constexpr unsigned WM_GETTEXT = 0x000D; // wParam: buffer size, lParam: char*
inline constexpr unsigned WM_GETTEXTLENGTH = 0x000E;
inline constexpr unsigned WM_PAINT = 0x000F;
inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_CTLCOLOR = 0x0019;
inline constexpr unsigned WM_WININICHANGE =
    0x001A; // lParam: section, platform/window/winini_watch.h
// F1 in a window other than the main window: the window shows its own help.
inline constexpr unsigned WM_HELP = 0x0053;
inline constexpr unsigned WM_KEYDOWN = 0x0100;
inline constexpr unsigned WM_KEYUP = 0x0101;
inline constexpr unsigned WM_CHAR = 0x0102;
inline constexpr unsigned WM_SYSKEYDOWN = 0x0104; // a key with Alt held, or F10
inline constexpr unsigned WM_SYSKEYUP = 0x0105;
inline constexpr unsigned WM_INITDIALOG = 0x0110;
inline constexpr unsigned WM_COMMAND = 0x0111;
inline constexpr unsigned WM_SYSCOMMAND = 0x0112;
inline constexpr unsigned WM_TIMER = 0x0113;
// WM_LBUTTONDOWN: the left button pressed over a control that asks for clicks
// (a static with SS_NOTIFY); lParam is MAKELONG(x, y) in its client coordinates,
// wParam MK_LBUTTON.
inline constexpr unsigned WM_LBUTTONDOWN = 0x0201;
inline constexpr unsigned WM_USER = 0x0400;
inline constexpr WPARAM MK_LBUTTON = 0x0001;

// WM_COMMAND: wParam is the control or command id; lParam is MAKELONG(source,
// code), where `source` is nonzero for a notification from a control (a small
// number of the control's own) and 0 for a menu or keyboard command, and `code`
// the notification code below.

// WM_CTLCOLOR: wParam is the HDC the control is about to be drawn with; lParam is
// MAKELONG(control id, kind). The answer is an HBRUSH in the low word, or 0 for
// the system's colours.
inline constexpr int CTLCOLOR_MSGBOX = 0;
inline constexpr int CTLCOLOR_EDIT = 1;
inline constexpr int CTLCOLOR_LISTBOX = 2;
inline constexpr int CTLCOLOR_BTN = 3;
inline constexpr int CTLCOLOR_DLG = 4;
inline constexpr int CTLCOLOR_SCROLLBAR = 5;
inline constexpr int CTLCOLOR_STATIC = 6;

// WM_SYSCOMMAND word parameter: the platform's own system commands.
inline constexpr unsigned SC_MOVE = 0xF010;
inline constexpr unsigned SC_MINIMIZE = 0xF020;
inline constexpr unsigned SC_MAXIMIZE = 0xF030;
inline constexpr unsigned SC_CLOSE = 0xF060;
inline constexpr unsigned SC_KEYMENU = 0xF100; // opens the system menu
inline constexpr unsigned SC_RESTORE = 0xF120;

// WM_SIZE word parameter.
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;

// Virtual-key codes. Letters and digits of the main keyboard are their upper-case
// ASCII codes ('A' 0x41, '8' 0x38).
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21; // Page Up
inline constexpr int VK_NEXT = 0x22;  // Page Down
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_NUMPAD0 = 0x60;  // keypad digits 0x60..0x69
inline constexpr int VK_MULTIPLY = 0x6A; // the keypad's multiply key only
inline constexpr int VK_ADD = 0x6B;
inline constexpr int VK_SUBTRACT = 0x6D;
inline constexpr int VK_DECIMAL = 0x6E;
inline constexpr int VK_DIVIDE = 0x6F;
inline constexpr int VK_F1 = 0x70; // F1..F12 are 0x70..0x7B
inline constexpr int VK_F3 = 0x72;
inline constexpr int VK_F4 = 0x73;
inline constexpr int VK_F5 = 0x74;
inline constexpr int VK_F10 = 0x79;

// Command results and standard command ids.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDABORT = 3;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Message box types.
inline constexpr unsigned MB_OK = 0x0000;
inline constexpr unsigned MB_OKCANCEL = 0x0001;
inline constexpr unsigned MB_YESNOCANCEL = 0x0003;
inline constexpr unsigned MB_YESNO = 0x0004;

// Button messages and notifications.
inline constexpr unsigned BM_GETCHECK = WM_USER + 0;
inline constexpr unsigned BM_SETCHECK = WM_USER + 1; // wParam: BST_ value
inline constexpr unsigned BST_UNCHECKED = 0;
inline constexpr unsigned BST_CHECKED = 1;
inline constexpr unsigned BN_CLICKED = 0;
inline constexpr unsigned BN_DOUBLECLICKED = 5;

// Static notifications (SS_NOTIFY): a click, after the control's WM_LBUTTONDOWN.
inline constexpr unsigned STN_CLICKED = 0;

// Edit field messages and notifications.
inline constexpr unsigned EM_GETSEL = WM_USER + 0;
inline constexpr unsigned EM_SETSEL = WM_USER + 1;     // lParam: MAKELONG(start, end)
inline constexpr unsigned EM_LIMITTEXT = WM_USER + 21; // wParam: characters, 0 none
inline constexpr unsigned EN_SETFOCUS = 0x0100;
inline constexpr unsigned EN_KILLFOCUS = 0x0200;
inline constexpr unsigned EN_CHANGE = 0x0300;
inline constexpr unsigned EN_UPDATE = 0x0400;
inline constexpr unsigned EN_MAXTEXT = 0x0501;

// List box messages (texts travel as const char* / char* in lParam). Errors are
// LB_ERR; a refused entry for lack of space is LB_ERRSPACE.
inline constexpr unsigned LB_ADDSTRING = WM_USER + 1;    // returns the entry's position
inline constexpr unsigned LB_INSERTSTRING = WM_USER + 2; // wParam: position, -1 the end
inline constexpr unsigned LB_DELETESTRING = WM_USER + 3;
inline constexpr unsigned LB_RESETCONTENT = WM_USER + 5;
inline constexpr unsigned LB_SETCURSEL = WM_USER + 7; // wParam: position, -1 none
inline constexpr unsigned LB_GETCURSEL = WM_USER + 9;
inline constexpr unsigned LB_GETTEXT = WM_USER + 10; // lParam: char* large enough
inline constexpr unsigned LB_GETTEXTLEN = WM_USER + 11;
inline constexpr unsigned LB_GETCOUNT = WM_USER + 12;
inline constexpr unsigned LB_SELECTSTRING = WM_USER + 13; // wParam: start after, -1 all
inline constexpr unsigned LB_GETTOPINDEX = WM_USER + 15;
inline constexpr unsigned LB_FINDSTRING = WM_USER + 16; // first entry beginning with
// wParam: the count, lParam: const int* of tab stops in dialog units (a list
// with LBS_USETABSTOPS lines up tab-separated columns at them; 0 stops: every 32).
inline constexpr unsigned LB_SETTABSTOPS = WM_USER + 19;
inline constexpr unsigned LB_SETTOPINDEX = WM_USER + 24;
// lParam: RECT*, filled with entry wParam's rectangle in the list's client
// coordinates as its size gives it now (the width a row's text has).
inline constexpr unsigned LB_GETITEMRECT = WM_USER + 25;
inline constexpr unsigned LB_GETITEMDATA = WM_USER + 26;
inline constexpr unsigned LB_SETITEMDATA = WM_USER + 27; // lParam: the 32-bit value
// This layer's own: what a screen reader reads for entry wParam (lParam: const
// char*; nullptr or "" reads the entry's text). Kept with the entry while it stays.
inline constexpr unsigned LB_SETITEMNAME = WM_USER + 62;
inline constexpr int LB_ERR = -1;
inline constexpr int LB_ERRSPACE = -2;
inline constexpr unsigned LBN_SELCHANGE = 1;
inline constexpr unsigned LBN_DBLCLK = 2;
inline constexpr unsigned LBN_SETFOCUS = 4;
inline constexpr unsigned LBN_KILLFOCUS = 5;

// Combo box messages and notifications.
inline constexpr unsigned CB_GETEDITSEL = WM_USER + 0;
inline constexpr unsigned CB_LIMITTEXT = WM_USER + 1; // wParam: characters, 0 none
inline constexpr unsigned CB_SETEDITSEL = WM_USER + 2;
inline constexpr unsigned CB_ADDSTRING = WM_USER + 3; // returns the entry's position
inline constexpr unsigned CB_DELETESTRING = WM_USER + 4;
inline constexpr unsigned CB_GETCOUNT = WM_USER + 6;
inline constexpr unsigned CB_GETCURSEL = WM_USER + 7; // -1 when nothing is selected
inline constexpr unsigned CB_GETLBTEXT = WM_USER + 8;
inline constexpr unsigned CB_GETLBTEXTLEN = WM_USER + 9;
inline constexpr unsigned CB_INSERTSTRING = WM_USER + 10;
inline constexpr unsigned CB_RESETCONTENT = WM_USER + 11;
inline constexpr unsigned CB_FINDSTRING = WM_USER + 12;
inline constexpr unsigned CB_SELECTSTRING = WM_USER + 13;
inline constexpr unsigned CB_SETCURSEL = WM_USER + 14; // also sets the edit text
inline constexpr unsigned CB_SHOWDROPDOWN = WM_USER + 15;
inline constexpr unsigned CB_GETITEMDATA = WM_USER + 16;
inline constexpr unsigned CB_SETITEMDATA = WM_USER + 17;
// lParam: RECT*, filled with the drop-down combo box's rectangle on the screen
// with its dropped list below it (the height a resize must keep for the list).
inline constexpr unsigned CB_GETDROPPEDCONTROLRECT = WM_USER + 18;
inline constexpr unsigned CB_GETTOPINDEX = WM_USER + 27;
// This layer's own: many entries with their item values in one call (wParam: the
// count, lParam: const ListEntry*, see entry_list.h), as if each were added with
// CB_ADDSTRING and given its value with CB_SETITEMDATA. Returns the new count.
inline constexpr unsigned CB_ADDENTRIES = WM_USER + 60;
// Also this layer's: an empty list takes every entry of a list sorted beforehand
// (lParam: EntryList*, sorted as this list sorts; it is left empty). Returns the new
// count, or CB_ERR (nothing changed) when this list holds entries, sorts otherwise
// or is a drop-down list.
inline constexpr unsigned CB_ADOPTENTRIES = WM_USER + 61;
inline constexpr int CB_ERR = -1;
inline constexpr int CB_ERRSPACE = -2;
inline constexpr unsigned CBN_SELCHANGE = 1;
inline constexpr unsigned CBN_DBLCLK = 2;
inline constexpr unsigned CBN_SETFOCUS = 3;
inline constexpr unsigned CBN_KILLFOCUS = 4;
inline constexpr unsigned CBN_EDITCHANGE = 5;
inline constexpr unsigned CBN_EDITUPDATE = 6;
inline constexpr unsigned CBN_DROPDOWN = 7;
inline constexpr unsigned CBN_CLOSEUP = 8;
