// Painting objects behind small handles: brushes, bitmaps, icons and device
// contexts, and the screen's colour count.
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "platform/window/dialog_window_internal.h"
#include "platform/window/gdi_internal.h"
#include "platform/window/text_boundary_internal.h"
#include "platform/window/window_internal.h"
#include "resources/images.h"

namespace {

// Keeps brushes, bitmaps, icons and device contexts in one table whose index is the handle, and
// draws through the QPainter that a context borrows. While a window paints, wl::SetPaintingDC has
// its context registered in g_painting; GetDC and BeginPaint hand out copies of that context, so a
// colour or brush set in one copy does not reach another. Drawing and colour calls look their
// handle up again in the table and return a failure value when it is no context. A context without
// a painter accepts drawing calls and draws nothing.
struct DeviceContext {
    HWND window = nullptr;
    QPainter* painter = nullptr;
    QPoint origin;
    COLORREF bk = RGB(255, 255, 255);
    COLORREF text = RGB(0, 0, 0);
    int bkMode = OPAQUE;
    HGDIOBJ brush = 0;
};

// One slot of the table. `kind` decides which other fields count: a brush uses `color`, or `image`
// when that is not null, or neither when `nullBrush` is set. A default object is Free, which is
// how Release marks a slot empty.
struct GdiObject {
    enum Kind { Free, Brush, Bitmap, Icon, Context } kind = Free;
    bool stock = false;
    bool nullBrush = false;
    COLORREF color = 0;
    QImage image; // a pattern brush's pattern, a bitmap (never a QPixmap: no screen needed)
    const IconResource* icon = nullptr;
    DeviceContext dc;
};

// Never destroyed: exit handlers that delete objects (the dialog brush) may run
// at the end of the process, after function-local statics made later are gone.
std::vector<GdiObject>& Objects() {
    static std::vector<GdiObject>& objects = *new std::vector<GdiObject>([] {
        std::vector<GdiObject> v(1); // handle 0 is no object
        // The order must follow WHITE_BRUSH to BLACK_BRUSH, because GetStockObject finds the
        // handle by adding 1 to the constant: GRAY_BRUSH is 2, so its handle is 3, the third
        // colour here.
        const COLORREF stock[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                  RGB(64, 64, 64), RGB(0, 0, 0)};
        for (COLORREF c : stock) {
            GdiObject o;
            o.kind = GdiObject::Brush;
            o.stock = true;
            o.color = c;
            v.push_back(o);
        }
        // The sixth stock object, handle 6 for NULL_BRUSH (5). Objects made later start at handle
        // 7.
        GdiObject none;
        none.kind = GdiObject::Brush;
        none.stock = true;
        none.nullBrush = true;
        v.push_back(none);
        return v;
    }());
    return objects;
}

// Released handles, reused last in, first out. A handle kept after its release may therefore name
// a different object later.
std::vector<HGDIOBJ> g_free;
std::unordered_map<HWND, HDC> g_painting;
int g_colorOverride = 0;

// Takes a released slot first and grows the table only when there is none. Growing may move every
// object, so a pointer from Get or Context must not be used after a call to this.
HGDIOBJ Add(GdiObject object) {
    auto& objects = Objects();
    if (!g_free.empty()) {
        HGDIOBJ h = g_free.back();
        g_free.pop_back();
        objects[h] = std::move(object);
        return h;
    }
    // Handles have 16 bits: the table stops at 0xFFFF slots, the last handle being 0xFFFE. A full
    // table gives 0, no object.
    if (objects.size() >= 0xFFFF)
        return 0;
    objects.push_back(std::move(object));
    return static_cast<HGDIOBJ>(objects.size() - 1);
}

// The check of the kind keeps a bitmap's handle from passing as a brush and rejects released
// slots, whose kind is Free.
GdiObject* Get(HGDIOBJ h, GdiObject::Kind kind) {
    auto& objects = Objects();
    if (h == 0 || h >= objects.size() || objects[h].kind != kind)
        return nullptr;
    return &objects[h];
}

// The caller must have checked that `h` is in use: a handle put on the free list twice would be
// given to two objects.
void Release(HGDIOBJ h) {
    auto& objects = Objects();
    objects[h] = GdiObject();
    g_free.push_back(h);
}

DeviceContext* Context(HDC dc) {
    GdiObject* o = Get(dc, GdiObject::Context);
    return o ? &o->dc : nullptr;
}

// `dc` may lie in the table itself (GetDC passes the painting context), so it is copied into `o`
// before Add can move the table.
HDC NewContext(const DeviceContext& dc) {
    GdiObject o;
    o.kind = GdiObject::Context;
    o.dc = dc;
    if (!o.dc.brush)
        o.dc.brush = GetStockObject(WHITE_BRUSH);
    return Add(std::move(o));
}

} // namespace

namespace wl {

// The painter stays the caller's and must outlive its use through this context and the copies made
// of it. `origin` is where the context's (0, 0) lies in the painter's coordinates; the drawing
// calls add it to theirs.
HDC CreatePaintDC(HWND window, QPainter* painter, QPoint origin) {
    DeviceContext dc;
    dc.window = window;
    dc.painter = painter;
    dc.origin = origin;
    return NewContext(dc);
}

void FreeDC(HDC dc) {
    if (Context(dc))
        Release(dc);
}

void SetPaintingDC(HWND window, HDC dc) {
    if (dc)
        g_painting[window] = dc;
    else
        g_painting.erase(window);
}

// Remembers the key of the last font only, so that measuring many texts in one font builds the key
// once. The reference shows another key after a call with another font; copy it to keep it.
const QString& FontKey(const QFont& font) {
    // Freed when the application object goes, before the fonts behind it.
    struct Keyed {
        QFont font;
        QString key;
    };
    static Keyed* keyed = nullptr;
    if (!keyed) {
        keyed = new Keyed{font, font.key()};
        // The pointer is cleared as well as freed, so a call after the application object has gone
        // makes a new entry instead of using the old one.
        qAddPostRoutine([] {
            delete keyed;
            keyed = nullptr;
        });
    } else if (!(font == keyed->font)) {
        keyed->font = font;
        keyed->key = font.key();
    }
    return keyed->key;
}

HDC PaintingDC(HWND window) {
    auto it = g_painting.find(window);
    return it == g_painting.end() ? 0 : it->second;
}

// False means there is nothing to fill with: the handle is no brush, or it is the null brush.
// `out` is then left as it was.
bool BrushToQBrush(HBRUSH brush, QBrush& out, QPoint origin) {
    GdiObject* o = Get(brush, GdiObject::Brush);
    if (!o || o->nullBrush)
        return false;
    if (o->image.isNull()) {
        out = QBrush(ToQColor(o->color));
        return true;
    }
    // The pattern starts at the context's origin, as the brush origin would, and
    // its pixels are the screen's own at any scale factor (a pattern stretched by
    // 1.5 would be an uneven grid).
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    out = QBrush(o->image);
    // The scale comes first and the move second, so the origin itself is not scaled. At ratio 2
    // with the origin at x = 10, pattern column 8 lands at 10 + 8 / 2 = 14.
    out.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio) *
                     QTransform::fromTranslate(origin.x(), origin.y()));
    return true;
}

// Rounds the edges, not the size, to whole device pixels, so rectangles that share an edge still
// meet without a gap or an overlap. At scale 1.5, x from 1 to 4 is 1.5 to 6 on the device, rounded
// to 2 to 6, and comes back as 1.33 to 4.
QRectF OnDevicePixels(QPainter* painter, const QRect& rect) {
    const QTransform toDevice = painter->deviceTransform();
    // A rotated or sheared rectangle has no upright edges to round, and a transform without an
    // inverse gives no way back; both keep the rectangle unchanged.
    if (toDevice.type() > QTransform::TxScale || !toDevice.isInvertible())
        return QRectF(rect);
    const QRectF device = toDevice.mapRect(QRectF(rect));
    const QRectF snapped(QPointF(std::round(device.left()), std::round(device.top())),
                         QPointF(std::round(device.right()), std::round(device.bottom())));
    return toDevice.inverted().mapRect(snapped);
}

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

QPainter* DCPainter(HDC dc) {
    DeviceContext* c = Context(dc);
    return c ? c->painter : nullptr;
}

QPoint DCOrigin(HDC dc) {
    DeviceContext* c = Context(dc);
    return c ? c->origin : QPoint();
}

// For a handle that is no context, this and the other getters give the values a new context starts
// with.
COLORREF DCBkColor(HDC dc) {
    DeviceContext* c = Context(dc);
    return c ? c->bk : RGB(255, 255, 255);
}

COLORREF DCTextColor(HDC dc) {
    DeviceContext* c = Context(dc);
    return c ? c->text : RGB(0, 0, 0);
}

int DCBkMode(HDC dc) {
    DeviceContext* c = Context(dc);
    return c ? c->bkMode : OPAQUE;
}

QImage IconImage(HICON icon) {
    GdiObject* o = Get(icon, GdiObject::Icon);
    if (!o || !o->icon || !o->icon->argb)
        return QImage();
    const IconResource* r = o->icon;
    QImage image(r->width, r->height, QImage::Format_ARGB32);
    for (int y = 0; y < r->height; ++y)
        for (int x = 0; x < r->width; ++x)
            image.setPixel(x, y, r->argb[y * r->width + x]);
    return image;
}

// 0 ends the override.
void SetColorCountOverride(int colors) {
    g_colorOverride = colors;
}

} // namespace wl

HGDIOBJ GetStockObject(int object) {
    if (object < WHITE_BRUSH || object > NULL_BRUSH)
        return 0;
    Objects();
    return static_cast<HGDIOBJ>(object + 1);
}

HBRUSH CreateSolidBrush(COLORREF color) {
    GdiObject o;
    o.kind = GdiObject::Brush;
    o.color = color;
    return Add(std::move(o));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    GdiObject* b = Get(bitmap, GdiObject::Bitmap);
    if (!b || b->image.isNull())
        return 0;
    GdiObject o;
    o.kind = GdiObject::Brush;
    o.image = b->image.copy();
    return Add(std::move(o));
}

HBITMAP LoadBitmap(HINSTANCE, const char* name) {
    const BitmapResource* r = name ? FindBitmapResource(name) : nullptr;
    if (!r || !r->pixels || r->width <= 0 || r->height <= 0)
        return 0;
    QImage image(r->width, r->height, QImage::Format_RGB32);
    // Each pixel is one byte, of which the low four bits choose the colour, so the index stays
    // within 0 to 15.
    for (int y = 0; y < r->height; ++y)
        for (int x = 0; x < r->width; ++x)
            image.setPixel(x, y, 0xFF000000u | kVgaPalette[r->pixels[y * r->width + x] & 0x0F]);
    GdiObject o;
    o.kind = GdiObject::Bitmap;
    o.image = image;
    return Add(std::move(o));
}

HICON LoadIcon(HINSTANCE, const char* name) {
    const IconResource* r = name ? FindIconResource(name) : nullptr;
    if (!r)
        return 0;
    GdiObject o;
    o.kind = GdiObject::Icon;
    // Only the pointer is kept, so the resource must outlive the handle; IconImage reads its
    // pixels at each call.
    o.icon = r;
    return Add(std::move(o));
}

// Contexts are refused here and go through ReleaseDC. A context stores its brush by handle, so
// select another brush before deleting the selected one.
bool DeleteObject(HGDIOBJ object) {
    auto& objects = Objects();
    if (object == 0 || object >= objects.size() || objects[object].kind == GdiObject::Free ||
        objects[object].kind == GdiObject::Context)
        return false;
    if (objects[object].stock)
        return true;
    Release(object);
    return true;
}

HDC GetDC(HWND window) {
    if (!window)
        return NewContext(DeviceContext());
    if (!wl::Live(window))
        return 0;
    // A copy, which the caller releases without ending the paint's own context.
    if (DeviceContext* painting = Context(wl::PaintingDC(window)))
        return NewContext(*painting);
    // Not inside the window's paint: nothing can be drawn now, so the window is
    // painted again, and its paint draws everything.
    InvalidateRect(window, nullptr, false);
    // Without a painter, the context still serves to measure text in the window's font and to hold
    // colours.
    DeviceContext dc;
    dc.window = window;
    return NewContext(dc);
}

// Refuses the context registered for the window's paint, which the copies come from and whoever
// registered it must free.
int ReleaseDC(HWND, HDC dc) {
    if (!Context(dc) || dc == wl::PaintingDC(Context(dc)->window))
        return 0;
    wl::FreeDC(dc);
    return 1;
}

// Outside a paint `hdc` is 0. `rcPaint` is the whole client area, not just the part that needs
// painting.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    HDC dc = 0;
    if (DeviceContext* painting = wl::Live(window) ? Context(wl::PaintingDC(window)) : nullptr)
        dc = NewContext(*painting);
    if (paint) {
        paint->hdc = dc;
        paint->fErase = false;
        GetClientRect(window, &paint->rcPaint);
    }
    return dc;
}

void EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (paint)
        ReleaseDC(window, paint->hdc);
}

// Brushes are the one kind that can be selected; any other handle gives 0 and leaves the selection
// alone.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* c = Context(dc);
    if (!c || !Get(object, GdiObject::Brush))
        return 0;
    HGDIOBJ previous = c->brush;
    c->brush = object;
    return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    DeviceContext* c = Context(dc);
    if (!c)
        return 0;
    COLORREF previous = c->bk;
    c->bk = color;
    return previous;
}

COLORREF GetBkColor(HDC dc) {
    return wl::DCBkColor(dc);
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    DeviceContext* c = Context(dc);
    if (!c)
        return 0;
    COLORREF previous = c->text;
    c->text = color;
    return previous;
}

COLORREF GetTextColor(HDC dc) {
    return wl::DCTextColor(dc);
}

// 0 reports failure unambiguously, as the modes are 1 and 2.
int SetBkMode(HDC dc, int mode) {
    DeviceContext* c = Context(dc);
    if (!c || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    int previous = c->bkMode;
    c->bkMode = mode;
    return previous;
}

bool PatBlt(HDC dc, int x, int y, int width, int height, std::uint32_t rop) {
    DeviceContext* c = Context(dc);
    if (!c || rop != PATCOPY)
        return false;
    if (!c->painter)
        return true; // a context outside a paint draws nothing
    QBrush brush;
    if (!wl::BrushToQBrush(c->brush, brush, c->origin))
        return true;
    // With a negative width or height the rectangle extends left of or above (x, y).
    QRect r = QRect(c->origin.x() + x, c->origin.y() + y, width, height).normalized();
    c->painter->fillRect(wl::OnDevicePixels(c->painter, r), brush);
    return true;
}

std::uint32_t GetTextExtent(HDC dc, const char* text, int count) {
    DeviceContext* c = Context(dc);
    if (!c || !text || count <= 0)
        return 0;
    const QFont font = wl::Live(c->window) ? c->window->font : wl::SystemFont();
    // Each text is shaped once per font: a window that fits its columns to their
    // texts measures the same ones again at each refresh and each opening.
    static QHash<QString, std::uint32_t> measured;
    const QString shown = wl::ToQ(std::string_view(text, count));
    // The null character separates the font's key from the text, so that two different pairs do
    // not run together into the same key.
    const QString key = wl::FontKey(font) + QChar(0) + shown;
    if (const auto it = measured.constFind(key); it != measured.constEnd())
        return *it;
    // Bounds the memory: the whole cache is dropped once it is past 4096 texts, and fills again as
    // texts are measured.
    if (measured.size() > 4096)
        measured.clear();
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(shown);
    // The width is capped so that it cannot spill into the height's word. A text 70 wide and 16
    // high gives 0x00100046.
    const std::uint32_t extent = static_cast<std::uint32_t>(std::min(width, 0xFFFF)) |
                                 (static_cast<std::uint32_t>(metrics.height()) << 16);
    measured.insert(key, extent);
    return extent;
}

bool Ellipse(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* c = Context(dc);
    if (!c)
        return false;
    if (!c->painter)
        return true;
    QBrush brush;
    // With the null brush only the outline is drawn.
    const bool filled = wl::BrushToQBrush(c->brush, brush, c->origin);
    QPainter* p = c->painter;
    p->save();
    // Without smoothing, as the 2-colour look needs: every pixel the fill or the
    // outline, none between.
    p->setRenderHint(QPainter::Antialiasing, false);
    // For left 0 and right 10 the line runs from 0.5 to 9.5, covering columns 0 to 9 and leaving
    // out column 10.
    p->setPen(QPen(Qt::black, 1));
    p->setBrush(filled ? brush : QBrush(Qt::NoBrush));
    // The pen's line runs on the pixels' centres, inside the rectangle.
    p->drawEllipse(QRectF(c->origin.x() + left + 0.5, c->origin.y() + top + 0.5, right - left - 1,
                          bottom - top - 1));
    p->restore();
    return true;
}

namespace {

// The font a context writes in: its window's, the system font for the screen's.
QFont ContextFont(const DeviceContext& c) {
    return wl::Live(c.window) ? c.window->font : wl::SystemFont();
}

// `count` alone sets the length, as no terminator is looked for: `text` must hold at least that
// many bytes.
QString ContextText(const char* text, int count) {
    if (!text || count <= 0)
        return QString();
    return wl::ToQ(std::string_view(text, static_cast<std::size_t>(count)));
}

} // namespace

bool TextOut(HDC dc, int x, int y, const char* text, int count) {
    DeviceContext* c = Context(dc);
    if (!c)
        return false;
    if (!c->painter)
        return true;
    const QString s = ContextText(text, count);
    const QFont font = ContextFont(*c);
    const QFontMetrics metrics(font);
    QPainter* p = c->painter;
    // The painter is shared by every copy of the paint's context, so its font and pen are put back
    // afterwards.
    p->save();
    p->setFont(font);
    const QRect cell(c->origin.x() + x, c->origin.y() + y, metrics.horizontalAdvance(s),
                     metrics.height());
    if (c->bkMode == OPAQUE)
        p->fillRect(wl::OnDevicePixels(p, cell), wl::ToQColor(c->bk));
    p->setPen(wl::ToQColor(c->text));
    // `y` is the top of the cell but drawText takes the baseline, hence the ascent.
    p->drawText(cell.left(), cell.top() + metrics.ascent(), s);
    p->restore();
    return true;
}

int GetDeviceCaps(HDC dc, int index) {
    if (!Context(dc))
        return 0;
    QScreen* screen = QGuiApplication::primaryScreen();
    int depth = screen ? screen->depth() : 24;
    switch (index) {
    case NUMCOLORS:
        return GetScreenColorCount();
    case BITSPIXEL:
        return depth;
    case PLANES:
        return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
        // Rounded to a whole number: a ratio of 1.25 gives 120.
        return static_cast<int>(
            std::lround(kUnscaledPixelsPerInch * (qGuiApp ? qGuiApp->devicePixelRatio() : 1.0)));
    default:
        return 0;
    }
}

// The override wins over the environment, which wins over the screen. The variable is read at each
// call, so a change takes effect at once.
int GetScreenColorCount() {
    if (g_colorOverride)
        return g_colorOverride;
    if (const char* v = std::getenv("HORALUX_NUMCOLORS"); v && *v) {
        int n = std::atoi(v);
        // atoi gives 0 for text that is no number, so such a value, like "0", leaves the screen to
        // decide.
        if (n)
            return n;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    int depth = screen ? screen->depth() : 24;
    if (depth <= 1)
        return 2;
    // A depth of 8 gives 256 colours; a depth of 16 or more falls through to the fixed count
    // below.
    if (depth <= 15)
        return 1 << depth;
    return 32767;
}
