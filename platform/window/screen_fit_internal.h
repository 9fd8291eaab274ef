#pragma once
// Inside the window layer only (Qt): keeping a new top-level window wholly on
// the screen it opens on (screen_fit.cpp).

#include <QMargins>
#include <QPoint>
#include <QSize>

class QWidget;

// The window manager's frame around a shown top-level window of the program
// (caption and borders), as the first such window shows it; none before any
// window is shown.
QMargins WindowDecoration();

// The top-left corner for a window of `outer` size, frame included, that should
// open at `wanted`: moved as little as needed to lie within the available area
// of the screen under `wanted` (else the primary screen); at the area's top-left
// when it is larger than the area.
QPoint FitOnScreen(QPoint wanted, QSize outer);
