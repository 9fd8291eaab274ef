/*
 * Passes WM_CTLCOLOR to DefWndProc first, then hands the same message to AnswerControlColor for
 * the final answer.
 */
#include "dialogs/grey_dialog.h"

#include "dialogs/appearance.h"

TGreyDialog::TGreyDialog(TWindowsObject* parent, const char* templateName)
    : TDialog(parent, templateName) {
    OnMessage(WM_CTLCOLOR, &TGreyDialog::WMCtlColor);
}

void TGreyDialog::WMCtlColor(TMessage& msg) {
    DefWndProc(msg);
    AnswerControlColor(msg);
}
