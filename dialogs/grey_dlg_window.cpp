/*
 * Gives a modeless dialog window its colour and help answers through two handlers tied in by the
 * constructor.
 */
#include "dialogs/grey_dlg_window.h"

#include "dialogs/appearance.h"
#include "dialogs/dialog_help.h"

TGreyDlgWindow::TGreyDlgWindow(TWindowsObject* parent, const char* templateName)
    : TDlgWindow(parent, templateName) {
    OnMessage(WM_CTLCOLOR, &TGreyDlgWindow::WMCtlColor);
    OnMessage(WM_HELP, &TGreyDlgWindow::WMHelp);
}

void TGreyDlgWindow::WMCtlColor(TMessage& msg) {
    DefWndProc(msg);
    AnswerControlColor(msg);
}

void TGreyDlgWindow::WMHelp(TMessage& msg) {
    ShowDialogHelp(HWindow, TemplateName().c_str());
    // Reports the help request as handled, whatever ShowDialogHelp did.
    msg.Result = 1;
}
