#pragma once
// Inside the window layer only (Qt): device contexts on Qt painters, and
// brushes, colours and icons in Qt's terms (gdi.cpp).

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QString>

#include "platform/window/window_internal.h"

namespace wl {

// A device context on `painter` with the window's client origin at `origin`.
HDC CreatePaintDC(HWND window, QPainter* painter, QPoint origin);
void FreeDC(HDC dc);
// Marks `dc` as the context of `window`'s paint in progress (0 ends it): GetDC and
// BeginPaint on the window hand out contexts on the same painter.
void SetPaintingDC(HWND window, HDC dc);
bool BrushToQBrush(HBRUSH brush, QBrush& out, QPoint origin = QPoint());
QColor ToQColor(COLORREF color);
QPainter* DCPainter(HDC dc); // nullptr for a context that paints nothing
QPoint DCOrigin(HDC dc);
COLORREF DCBkColor(HDC dc);
COLORREF DCTextColor(HDC dc);
int DCBkMode(HDC dc);
// `rect` of the painter's coordinates moved to whole pixels of its device: at a
// fractional scale factor a rectangle's edges fall inside device pixels, which
// a fill then half covers; rounded, fills that meet in window pixels meet on the
// screen too, and none leaves a faint line of what lies below.
QRectF OnDevicePixels(QPainter* painter, const QRect& rect);
QImage IconImage(HICON icon);
void SetColorCountOverride(int colors);
// The context of `window`'s paint in progress, 0 when none.
HDC PaintingDC(HWND window);
// `font`'s key (QFont::key), kept for the font last asked about: texts laid
// out or measured once per font are found again by it, and a window's
// controls share their dialog's font.
const QString& FontKey(const QFont& font);

} // namespace wl
