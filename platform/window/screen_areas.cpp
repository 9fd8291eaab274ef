/*
 * Reads the screens afresh on each call and gives their available areas as rectangles.
 */
#include "platform/window/screen_areas.h"

#include <QGuiApplication>
#include <QScreen>

std::vector<RECT> ScreenAreas() {
    std::vector<RECT> areas;
    if (!QGuiApplication::instance())
        return areas;
    QList<QScreen*> screens = QGuiApplication::screens();
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) {
        screens.removeAll(primary);
        screens.prepend(primary);
    }
    for (QScreen* screen : screens) {
        QRect r = screen->availableGeometry();
        // The right and bottom edges are exclusive, unlike QRect::right(): left 0 and width 1920
        // give 1920.
        areas.push_back({r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
    }
    return areas;
}
