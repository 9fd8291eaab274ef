#pragma once
// The grey look shared by the clock window and the program's modal dialogs: a
// light-grey surface dotted with white, controls on light grey, and (see
// framed_static.h) raised and sunken frames around some static texts. Screens
// with fewer than 8 colours keep the system's colours.

#include "platform/window/framework.h"
#include "platform/window/gdi.h"

// True when the screen reported 8 or more colours at start-up.
extern bool ColorDisplay;
// The pattern brush of the dialog surface, made from the bitmap MY_BRUSH; it
// exists from SetUpAppearance to program exit, whatever the colour count.
extern HBRUSH DialogBrush;

// Start-up, before any window exists: installs the exit clean-up that deletes
// DialogBrush, reads the screen's colour count and makes DialogBrush. Running it
// again (tests that change the colour count) re-reads the count and remakes the
// brush; the clean-up is installed once.
void SetUpAppearance();

// Whether a reported colour count gives the grey look: the count taken as a
// signed 16-bit number is 8 or more.
bool IsColorCount(int reportedColors);

// The WM_CTLCOLOR answer of the grey windows, after the default processing has
// set msg.Result: with the grey look, the drawing context's background colour
// becomes light grey and the answer is DialogBrush for the window's own surface
// (CTLCOLOR_DLG) and the light-grey stock brush for every other kind.
void AnswerControlColor(TMessage& msg);
