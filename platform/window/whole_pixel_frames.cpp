#include "platform/window/whole_pixel_frames.h"

#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include <cmath>

#include "platform/window/gdi_internal.h"

namespace {

// Whether the painter stretches its pixels onto the screen's: the same scale on
// both axes, and not 1.
bool Stretched(const QPainter* painter) {
    const QTransform t = painter->deviceTransform();
    return t.type() <= QTransform::TxScale && t.m11() == t.m22() && std::abs(t.m11() - 1.0) > 1e-6;
}

// The primitives made of one-pixel lines, and the panels they frame.
bool DrawnAsAtOneX(QStyle::PrimitiveElement element) {
    switch (element) {
    case QStyle::PE_Frame:
    case QStyle::PE_FrameLineEdit:
    case QStyle::PE_PanelLineEdit:
    case QStyle::PE_FrameDefaultButton:
    case QStyle::PE_FrameButtonBevel:
    case QStyle::PE_PanelButtonBevel:
    case QStyle::PE_PanelButtonCommand:
    case QStyle::PE_FrameGroupBox:
    case QStyle::PE_IndicatorCheckBox:
        return true;
    default:
        return false;
    }
}

class WholePixelFrameStyle : public QProxyStyle {
  public:
    explicit WholePixelFrameStyle(QStyle* base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const QRect area = option ? option->rect : QRect();
        if (!DrawnAsAtOneX(element) || !painter || area.isEmpty() || !Stretched(painter)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The primitive as at 1x, in an image of its own size (transparent where
        // it paints nothing), then stretched without smoothing onto the screen
        // pixels its rectangle covers.
        QImage drawing(area.size(), QImage::Format_ARGB32_Premultiplied);
        drawing.fill(Qt::transparent);
        {
            QPainter atOneX(&drawing);
            atOneX.translate(-area.topLeft());
            QProxyStyle::drawPrimitive(element, option, &atOneX, widget);
        }
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawImage(wl::OnDevicePixels(painter, area), drawing);
        painter->restore();
    }
};

} // namespace

QStyle* WithWholePixelFrames(QStyle* base) {
    return new WholePixelFrameStyle(base);
}
