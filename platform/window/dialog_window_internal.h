#pragma once
// Inside the window layer only (Qt): dialog windows from templates, their
// dialog manager and modal loop, dialog units (dialog_window.cpp).

#include <QChar>
#include <QFont>
#include <QRect>

#include "platform/window/window_internal.h"

namespace wl {

// Set on a frame while ShowWindow minimises it (only the program minimises a
// window that has no minimise box).
inline constexpr char kMinimizedByProgram[] = "horaluxMinimizedByProgram";
// Builds the window of `object` from the template: hidden, controls made.
WindowObject* CreateDialogWindow(TWindowsObject* object, const char* templateName,
                                 WindowObject* owner, bool modal);
const DialogTemplate* LookUpTemplate(const char* name);
void RegisterTemplate(const DialogTemplate* t);
void UnregisterTemplate(const DialogTemplate* t);
// Control colours asked of the dialog for every control, applied to the widgets.
void ApplyControlColours(WindowObject* dialog);
// The dialog manager's keys; true when the key was handled.
bool DialogKey(WindowObject* dialog, QKeyEvent* event);
// Moves the focus to the next (or previous) tab stop after `current` in template
// order, wrapping; `current` need not be a tab stop itself.
void MoveDialogFocus(WindowObject* dialog, WindowObject* current, bool backwards);
// The controls of the dialog that take the focus from the keyboard now.
bool IsUsableControl(WindowObject* dialog, WindowObject* control);
// Runs the modal loop of a dialog window until EndModal.
void RunModal(WindowObject* dialog);
void EndModal(WindowObject* dialog);
QFont SystemFont();
void BaseUnits(const QFont& font, int& baseX, int& baseY);
QRect DialogUnitsToPixels(const WindowObject* dialog, int x, int y, int cx, int cy);
QWidget* OwnerWidget(WindowObject* window); // a top-level's frame, or nullptr

} // namespace wl
