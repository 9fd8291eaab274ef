#pragma once
// Painting: device contexts, brushes, bitmaps and the colour count (gdi.cpp).
//
// Handles are small numbers (they fit the word parameter of WM_CTLCOLOR and the
// low word of its answer); 0 is no object. A device context for a window is
// live while the window is being painted (inside its WM_PAINT response, or a
// WM_CTLCOLOR asked during that paint); a context taken at another time paints
// nothing, and the window is painted again soon instead.

#include <cstdint>

#include "platform/core/messages.h"
#include "platform/window/window.h"

using HGDIOBJ = std::uint16_t;
using HBRUSH = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HICON = HGDIOBJ;
using HDC = std::uint16_t;
using COLORREF = std::uint32_t; // 0x00BBGGRR

inline constexpr COLORREF RGB(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline constexpr int GetRValue(COLORREF c) {
    return static_cast<int>(c & 0xFF);
}
inline constexpr int GetGValue(COLORREF c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
inline constexpr int GetBValue(COLORREF c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// Stock objects (never deleted; DeleteObject on them does nothing).
inline constexpr int WHITE_BRUSH = 0;  // RGB(255,255,255)
inline constexpr int LTGRAY_BRUSH = 1; // RGB(192,192,192)
inline constexpr int GRAY_BRUSH = 2;   // RGB(128,128,128)
inline constexpr int DKGRAY_BRUSH = 3; // RGB(64,64,64)
inline constexpr int BLACK_BRUSH = 4;  // RGB(0,0,0)
inline constexpr int NULL_BRUSH = 5;   // paints nothing
HGDIOBJ GetStockObject(int object);

HBRUSH CreateSolidBrush(COLORREF color);
// A brush repeating the bitmap (its own copy: the bitmap may be deleted after).
HBRUSH CreatePatternBrush(HBITMAP bitmap);
// A bitmap or icon resource by name (without regard to case); 0 if none.
HBITMAP LoadBitmap(HINSTANCE instance, const char* name);
HICON LoadIcon(HINSTANCE instance, const char* name);
bool DeleteObject(HGDIOBJ object);

// GetDC(nullptr) is the whole screen (for GetDeviceCaps). GetDC(window) paints in
// the window's client coordinates; for a static control it is not clipped to the
// client area: a margin around the control belongs to it, so that a frame drawn
// at negative coordinates or beyond its width and height lands on the window
// surface around it.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object); // returns the object selected before
COLORREF SetBkColor(HDC dc, COLORREF color);  // returns the previous colour
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;
int SetBkMode(HDC dc, int mode);

// The width (low word) and height (high word) in pixels of the first `count`
// characters of `text` (code page 1252) in the font of the context's window, or
// the system font for the screen's context (GetDC(nullptr)).
std::uint32_t GetTextExtent(HDC dc, const char* text, int count);

inline constexpr std::uint32_t PATCOPY = 0x00F00021;
// Fills the rectangle with the selected brush (PATCOPY is the one operation).
bool PatBlt(HDC dc, int x, int y, int width, int height, std::uint32_t rop);

// The ellipse inside left..right, top..bottom (right and bottom excluded), filled
// with the selected brush and outlined one pixel wide in black, the one pen.
bool Ellipse(HDC dc, int left, int top, int right, int bottom);

// Puts the first `count` characters of `text` (code page 1252) with the top left
// of their cell at (x, y), in the font GetTextExtent measures with, in the text
// colour, on the background colour where the mode is OPAQUE.
bool TextOut(HDC dc, int x, int y, const char* text, int count);

// A width and a height, in pixels.
struct SIZE {
    int cx, cy;
};

inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
// Screen pixels per inch of the window system's logical inch: 96 at a scale
// factor of 1, 144 at 1.5, 192 at 2; a drawing laid out in pixels at 96 is
// stretched when it is more.
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int kUnscaledPixelsPerInch = 96;
int GetDeviceCaps(HDC dc, int index);

// NUMCOLORS of the screen: 2 on a monochrome screen, 2^depth on a screen of up to
// 15 bits per pixel, and 32767 on deeper screens (a count that stays positive as
// a signed 16-bit number, so every colour screen counts as a colour screen).
// HORALUX_NUMCOLORS in the environment, or SetScreenColorCountOverride
// (platform/window/test_support.h), replaces it.
int GetScreenColorCount();

// WM_PAINT: the window's response paints through BeginPaint/EndPaint or GetDC;
// the default processing paints the control itself.
struct PAINTSTRUCT {
    HDC hdc;
    bool fErase;
    RECT rcPaint;
};
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);
