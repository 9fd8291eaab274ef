/*
 * Hooks WM_CTLCOLOR in the constructor, so that AnswerControlColor works on the message after
 * DefWndProc has handled it.
 */
#include "dialogs/grey_dlg_window.h"

#include "dialogs/appearance.h"

TGreyDlgWindow::TGreyDlgWindow(TWindowsObject* parent, const char* templateName)
    : TDlgWindow(parent, templateName) {
    OnMessage(WM_CTLCOLOR, &TGreyDlgWindow::WMCtlColor);
}

void TGreyDlgWindow::WMCtlColor(TMessage& msg) {
    DefWndProc(msg);
    AnswerControlColor(msg);
}
