/*
 * Wraps a style so that its two tool bar extension icons are fetched only when something draws or
 * measures them. The proxy style answers requests for those two with an icon built on a deferred
 * engine and passes other requests on. The engine's painting and size queries go through Icon(),
 * which asks the base style and keeps the result.
 */
#include "platform/window/deferred_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

namespace {

// Stands for one standard icon of a style and asks the style for it on first use.
class DeferredIconEngine : public QIconEngine {
  public:
    DeferredIconEngine(QStyle* style, QStyle::StandardPixmap which)
        : style_(style), which_(which) {}
    // A copy takes along an icon already fetched, so a clone need not ask the style again.
    DeferredIconEngine(const DeferredIconEngine& other)
        : QIconEngine(other), style_(other.style_), which_(other.which_), icon_(other.icon_) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }

  private:
    const QIcon& Icon() {
        // The QPointer turns null when the style is deleted; an icon not fetched by then stays
        // empty.
        if (icon_.isNull() && style_)
            icon_ = style_->standardIcon(which_);
        return icon_;
    }

    QPointer<QStyle> style_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
};

class DeferredIconStyle : public QProxyStyle {
  public:
    explicit DeferredIconStyle(QStyle* base) : QProxyStyle(base) {}
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        // The engine gets the base style, not this one, which would only answer with another
        // deferred icon. The QIcon owns the engine.
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new DeferredIconEngine(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

QStyle* WithDeferredIcons(QStyle* base) {
    return new DeferredIconStyle(base);
}
