/*
 * Answers a modal dialog's colour and help messages, which its constructor ties to two handlers.
 */
#include "dialogs/grey_dialog.h"

#include "dialogs/appearance.h"
#include "dialogs/dialog_help.h"

TGreyDialog::TGreyDialog(TWindowsObject* parent, const char* templateName)
    : TDialog(parent, templateName) {
    OnMessage(WM_CTLCOLOR, &TGreyDialog::WMCtlColor);
    OnMessage(WM_HELP, &TGreyDialog::WMHelp);
}

void TGreyDialog::WMCtlColor(TMessage& msg) {
    // The default answer comes first, so AnswerControlColor acts after it.
    DefWndProc(msg);
    AnswerControlColor(msg);
}

void TGreyDialog::WMHelp(TMessage& msg) {
    ShowDialogHelp(HWindow, TemplateName().c_str());
    msg.Result = 1;
}
