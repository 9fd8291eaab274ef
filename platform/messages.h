#pragma once
// Handles, message numbers, virtual-key codes and command results of the window
// layer: the one header every window of the program includes for them.

#include <cstdint>

// A window: a top-level window, a dialog or a control. nullptr is no window.
struct WindowObject;
using HWND = WindowObject*;

using WPARAM = std::uint16_t;  // word parameter
using LPARAM = std::int32_t;   // long parameter
using LRESULT = std::int32_t;

inline constexpr std::uint16_t LOWORD(std::uint32_t v) { return static_cast<std::uint16_t>(v & 0xFFFF); }
inline constexpr std::uint16_t HIWORD(std::uint32_t v) { return static_cast<std::uint16_t>(v >> 16); }
inline constexpr LPARAM MAKELONG(std::uint16_t low, std::uint16_t high) {
    return static_cast<LPARAM>(static_cast<std::uint32_t>(low) | (static_cast<std::uint32_t>(high) << 16));
}

// Messages.
inline constexpr unsigned WM_SIZE = 0x0005;
inline constexpr unsigned WM_PAINT = 0x000F;
inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_CTLCOLOR = 0x0019;
inline constexpr unsigned WM_WININICHANGE = 0x001A;
inline constexpr unsigned WM_KEYDOWN = 0x0100;
inline constexpr unsigned WM_KEYUP = 0x0101;
inline constexpr unsigned WM_COMMAND = 0x0111;
inline constexpr unsigned WM_SYSCOMMAND = 0x0112;
inline constexpr unsigned WM_TIMER = 0x0113;
inline constexpr unsigned WM_USER = 0x0400;

// WM_SIZE word parameter.
inline constexpr WPARAM SIZE_RESTORED = 0;
inline constexpr WPARAM SIZE_MINIMIZED = 1;

// Virtual-key codes.
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_MULTIPLY = 0x6A;  // the keypad's multiply key only
inline constexpr int VK_F1 = 0x70;

// Command results and standard command ids.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Message box types.
inline constexpr unsigned MB_OK = 0x0000;
inline constexpr unsigned MB_YESNOCANCEL = 0x0003;
inline constexpr unsigned MB_YESNO = 0x0004;
