#pragma once
// Inside the window layer only (Qt): what assistive technology (a screen
// reader, through Qt's accessibility and AT-SPI) learns of the layer's windows
// (accessibility.cpp).

#include <QString>

#include "platform/window/window_internal.h"

class ListView;
class QAccessibleEvent;
class QComboBox;

namespace wl {
// Lets the layer's windows and controls answer for themselves (roles and names
// a reader needs); once, after the application object is made.
void InstallAccessibleFactory();
// Gives the controls of a dialog just made their accessible names: an
// edit field, list or combo box takes the text of the label before it in the
// template (else of the label just above it, else just left of it), without
// its "&". Buttons and group boxes are named by their own text. A control
// inside a group box is described by the group's title.
void NameControls(WindowObject* dialog);
// A drop-down's dropped list named as its box is, once the list is wanted (a
// reader asks for it, or it opens): Qt makes it only when first asked for.
void NameDroppedList(QComboBox* box);
// A button (not a group box) named by its text as read aloud; again when the
// text changes.
void NameButton(WindowObject* button);
// A static's text changed: a screen reader hears the new text.
void AnnounceStaticText(WindowObject* control);
// A list's rows changed (added, removed, replaced) or its current row did.
void AnnounceListRows(ListView* list);
void AnnounceListSelection(ListView* list);
// Hands the announcements to `listener` while no reader listens (a test records
// them); nullptr ends it.
void ListenForTests(void (*listener)(QAccessibleEvent*));
// Whether anyone hears announcements now (a reader, or a test).
bool AccessibleListening();
// An announcement, to the reader (or the test) that listens.
void PostAccessibleEvent(QAccessibleEvent& event);
// A control text as read aloud: without the "&" of a mnemonic (where the control
// shows one), one line, without blanks around it.
QString SpokenText(const std::string& text, bool mnemonics);
// The row objects a list has made for assistive technology so far (made when
// asked for, never for every row up front).
int AccessibleRowsMade(ListView* list);
} // namespace wl
