/*
 * Measures the window manager's frame on windows already shown, and clamps a wanted corner so that
 * a window's outer size fits a screen's available area.
 */
#include "platform/window/screen_fit_internal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

QMargins WindowDecoration() {
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->isMinimized())
            continue;
        const QRect frame = w->frameGeometry(), client = w->geometry();
        const QMargins m(client.left() - frame.left(), client.top() - frame.top(),
                         frame.right() - client.right(), frame.bottom() - client.bottom());
        // An all-zero difference is passed over, since an undecorated window would say nothing
        // about the frame.
        if (m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0 && !m.isNull())
            return m;
    }
    return {};
}

QPoint FitOnScreen(QPoint wanted, QSize outer) {
    QScreen* screen = QGuiApplication::screenAt(wanted);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    const QRect area = screen->availableGeometry();
    // The left edge wins: with an area 0 to 1920 wide, wanted 1500 and width 800 give 1120; width
    // 2000 gives -80, raised to 0.
    const int x =
        std::max(area.left(), std::min(wanted.x(), area.left() + area.width() - outer.width()));
    const int y =
        std::max(area.top(), std::min(wanted.y(), area.top() + area.height() - outer.height()));
    return {x, y};
}
