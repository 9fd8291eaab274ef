#pragma once
// Inside the window layer only (Qt): the letters marked with "&" in control
// texts, and what Alt+letter does in a dialog (dialog_mnemonics.cpp).

#include <QChar>
#include <QString>

#include "platform/window/window_internal.h"

namespace wl {

// The letter a text marks with "&" ("&&" is a plain ampersand); null when none.
QChar MnemonicOf(const QString& text);
// Alt+letter, or the letter alone where the focused control takes no characters:
// the control of the dialog with that mnemonic acts. True when one did.
bool MnemonicKey(WindowObject* dialog, WindowObject* focused, const QKeyEvent* event);

} // namespace wl
