#pragma once
// Inside the window layer only (Qt): message boxes as windows of the layer
// (message_box_window.cpp).

#include <QString>

#include "platform/window/window_internal.h"

namespace wl {

void InstallMessageBoxPresenter();
QString MessageBoxText(WindowObject* box);

} // namespace wl
