#pragma once
// Inside the window layer only (Qt): making controls from templates and asking
// their dialog for colours (control_factory.cpp), and the maker of each control
// class (control_static.cpp, control_button.cpp, control_edit.cpp,
// control_list.cpp, control_combo.cpp).

#include <QPalette>

#include <initializer_list>
#include <memory>

#include "platform/window/window_internal.h"

namespace wl {
std::unique_ptr<ControlImpl> MakeControl(WindowObject* control, const ControlTemplate& t,
                                         QWidget* surface);
// The colours the dialog answers for a control of `kind`: brush (0: the system's)
// and background colour.
HBRUSH AskControlColour(WindowObject* control, int kind, HDC dc);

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
