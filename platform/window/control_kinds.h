#pragma once
// Inside the window layer: the makers of each control class.

#include <QPalette>

#include <initializer_list>
#include <memory>

#include "platform/window/window_internal.h"

namespace wl {
std::unique_ptr<ControlImpl> MakeStatic(WindowObject* window, const ControlTemplate& t,
                                        QWidget* surface);
std::unique_ptr<ControlImpl> MakeButton(WindowObject* window, const ControlTemplate& t,
                                        QWidget* surface);
std::unique_ptr<ControlImpl> MakeEdit(WindowObject* window, const ControlTemplate& t,
                                      QWidget* surface);
std::unique_ptr<ControlImpl> MakeListBox(WindowObject* window, const ControlTemplate& t,
                                         QWidget* surface);
std::unique_ptr<ControlImpl> MakeComboBox(WindowObject* window, const ControlTemplate& t,
                                          QWidget* surface);
// Sets the palette roles of `widget` from the dialog's answer for `kind`; false
// when the dialog leaves the system's colours.
bool PaintWithAnswer(WindowObject* control, int kind, QWidget* widget,
                     std::initializer_list<QPalette::ColorRole> roles);
// Reports focus changes of `widget` as `in` / `out` notifications of the control.
void NotifyFocus(QWidget* widget, unsigned in, unsigned out);
} // namespace wl
