// Static controls: text painted through WM_PAINT (so a program may paint around
// it after the default painting), and icons.
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "platform/window/accessibility_internal.h"
#include "platform/window/control_kinds.h"
#include "platform/window/gdi_internal.h"
#include "platform/window/text_boundary_internal.h"
#include "resources/window_styles.h"

namespace {

// A static's widget is larger than its client area by this margin on every side,
// and transparent there: a frame painted around the client area lands on the
// dialog surface, since the dialog does not clip its statics out of what it paints.
constexpr int kMargin = 8;

class StaticWidget : public QWidget {
  public:
    StaticWidget(WindowObject* window, QWidget* parent) : QWidget(parent), window_(window) {
        // Only a static that asks for clicks takes the mouse; others let it
        // through to what lies below, their margin above all.
        setAttribute(Qt::WA_TransparentForMouseEvents, !(window->style & SS_NOTIFY));
        setFocusPolicy(Qt::NoFocus);
    }
    QRect Client() const { return rect().adjusted(kMargin, kMargin, -kMargin, -kMargin); }
    // The part of the widget its paint in progress draws.
    const QRegion& Painting() const { return painting_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint() - QPoint(kMargin, kMargin);
        if (event->button() != Qt::LeftButton || !wl::Live(window_) ||
            !QRect(QPoint(), Client().size()).contains(at)) {
            event->ignore();
            return;
        }
        SendMessage(
            window_, WM_LBUTTONDOWN, MK_LBUTTON,
            MAKELONG(static_cast<std::uint16_t>(at.x()), static_cast<std::uint16_t>(at.y())));
    }

    void paintEvent(QPaintEvent* event) override {
        if (!wl::Live(window_))
            return;
        painting_ = event->region();
        QPainter painter(this);
        HDC dc = wl::CreatePaintDC(window_, &painter, QPoint(kMargin, kMargin));
        wl::SetPaintingDC(window_, dc);
        SendMessage(window_, WM_PAINT, 0, 0);
        wl::SetPaintingDC(window_, 0);
        wl::FreeDC(dc);
        painting_ = QRegion();
    }

  private:
    WindowObject* window_;
    QRegion painting_;
};

class StaticControl : public ControlImpl {
  public:
    StaticControl(WindowObject* window, QWidget* surface)
        : ControlImpl(window), widget_(new StaticWidget(window, surface)) {}
    QWidget* Widget() const override { return widget_; }
    void SetClientGeometry(const QRect& client) override {
        widget_->setGeometry(client.adjusted(-kMargin, -kMargin, kMargin, kMargin));
    }
    QRect ClientArea() const override { return widget_->Client(); }
    void SetText(const std::string& text) override {
        const bool changed = text != window_->text;
        window_->text = text;
        widget_->update();
        if (changed)
            wl::AnnounceStaticText(window_);
    }
    void StyleChanged() override { widget_->update(); }
    // A label's "&" letter sends the focus to the control after it.
    MnemonicUse Mnemonic() const override {
        return (window_->style & SS_NOPREFIX) ? MnemonicUse::None : MnemonicUse::Label;
    }
    bool Proc(unsigned message, WPARAM, LPARAM, LRESULT& result) override {
        if (message == WM_LBUTTONDOWN) {
            if (window_->style & SS_NOTIFY)
                Notify(STN_CLICKED);
            result = 0;
            return true;
        }
        if (message != WM_PAINT)
            return false;
        Paint();
        result = 0;
        return true;
    }

  private:
    // The default painting: background and text in the colours the dialog answers.
    void Paint() {
        HDC dc = wl::PaintingDC(window_);
        QPainter* painter = wl::DCPainter(dc);
        if (!painter)
            return;
        const QPoint origin = wl::DCOrigin(dc);
        const QRect client(origin, widget_->Client().size());
        HBRUSH brush = wl::AskControlColour(window_, CTLCOLOR_STATIC, dc);
        QBrush fill;
        const bool filled = brush && wl::BrushToQBrush(brush, fill, origin);
        painter->save();
        // Background and text stay on the client area's whole device pixels: a
        // text's opaque background would otherwise half cover the pixels at its
        // edges at a fractional scale factor, a faint seam against the frame.
        const QRectF area = wl::OnDevicePixels(painter, client);
        if (filled)
            painter->fillRect(area, fill);
        if (window_->style & WS_BORDER) {
            painter->setPen(Qt::black);
            painter->drawRect(client.adjusted(-1, -1, 0, 0));
        }
        painter->setClipRect(area, Qt::IntersectClip);
        int flags = Qt::AlignTop | Qt::TextWordWrap;
        switch (window_->style & SS_TYPEMASK) {
        case SS_CENTER:
            flags |= Qt::AlignHCenter;
            break;
        case SS_RIGHT:
            flags |= Qt::AlignRight;
            break;
        default:
            flags |= Qt::AlignLeft;
            break;
        }
        if (!(window_->style & SS_NOPREFIX))
            flags |= Qt::TextShowMnemonic;
        painter->setFont(window_->font);
        painter->setPen(wl::ToQColor(wl::DCTextColor(dc)));
        if (filled && wl::DCBkMode(dc) == OPAQUE) {
            painter->setBackgroundMode(Qt::OpaqueMode);
            painter->setBackground(wl::ToQColor(wl::DCBkColor(dc)));
        }
        QString text = wl::ToQ(window_->text);
        const QFontMetrics metrics(window_->font);
        if (client.height() < 2 * metrics.lineSpacing()) {
            // A box one line high keeps its text on that line, centred in its
            // height; what is too wide loses its middle on the screen (not in the
            // text), so that both ends, a time for one, stay visible.
            text.replace(QLatin1String("\r\n"), QLatin1String(" "));
            text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            flags = (flags & ~(Qt::AlignTop | Qt::TextWordWrap)) | Qt::AlignVCenter;
            if (!(flags & Qt::TextShowMnemonic))
                text = metrics.elidedText(text, Qt::ElideMiddle, client.width());
        }
        // Only the margin drawn again (a neighbour's paint that overlaps it): the
        // text, kept to the client area, has nothing there to lay out.
        if (widget_->Painting().intersects(client))
            painter->drawText(client, flags, text);
        painter->restore();
    }

    StaticWidget* widget_;
};

// SS_ICON: the icon resource named by the control's text, at its own size.
class IconControl : public ControlImpl {
  public:
    IconControl(WindowObject* window, QWidget* surface)
        : ControlImpl(window), label_(new QLabel(surface)) {
        label_->setAttribute(Qt::WA_TransparentForMouseEvents);
        label_->setFocusPolicy(Qt::NoFocus);
        Load();
    }
    QWidget* Widget() const override { return label_; }
    void SetClientGeometry(const QRect& client) override {
        QSize size = label_->pixmap().isNull() ? client.size() : label_->pixmap().size();
        label_->setGeometry(QRect(client.topLeft(), size));
    }
    void SetText(const std::string& text) override {
        window_->text = text;
        Load();
    }

  private:
    void Load() {
        HICON icon = LoadIcon(GetInstance(), window_->text.c_str());
        QImage image = wl::IconImage(icon);
        DeleteObject(icon);
        label_->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    }
    QLabel* label_;
};

} // namespace

namespace wl {

std::unique_ptr<ControlImpl> MakeStatic(WindowObject* window, const ControlTemplate& t,
                                        QWidget* surface) {
    if ((t.style & SS_TYPEMASK) == SS_ICON)
        return std::make_unique<IconControl>(window, surface);
    return std::make_unique<StaticControl>(window, surface);
}

} // namespace wl
