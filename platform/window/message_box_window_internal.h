#pragma once
// Inside the window layer only (Qt): message boxes as windows of the layer
// (message_box_window.cpp).

#include <QString>
#include <QStringList>

#include "platform/window/window_internal.h"

namespace wl {

void InstallMessageBoxPresenter();
QString MessageBoxText(WindowObject* box);
// The texts of the box's buttons as they stand, from the left.
QStringList MessageBoxButtonTexts(WindowObject* box);

} // namespace wl
