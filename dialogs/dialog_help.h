#pragma once
// Each dialog's help topic, by the name of its template, and the answer to F1 in
// a dialog (WM_HELP): that topic, or the contents page for a dialog without one.

#include "platform/core/messages.h"

// The topic of the help file for the dialog built on `templateName` (compared
// as resource names are); nullptr when it has none.
const char* DialogHelpTopic(const char* templateName);

// Opens the help of the dialog `dialog`, built on `templateName`.
void ShowDialogHelp(HWND dialog, const char* templateName);
