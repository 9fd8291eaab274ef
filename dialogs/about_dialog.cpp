#include "dialogs/about_dialog.h"

#include "dialogs/framed_static.h"

TAboutDialog::TAboutDialog(TWindowsObject* parent) : TGreyDialog(parent, "About") {
    new TSunkenStatic(this, kAboutTextId, 0);
    new TRaisedStatic(this, kAboutTaglineId, 0);
    OnMessage(WM_COMMAND, &TAboutDialog::WMCommand);
}

void TAboutDialog::WMCommand(TMessage& msg) {
    // Escape gives command 2: close through a posted close request, as the
    // system menu's Close would.
    if (msg.WParam == IDCANCEL) {
        PostMessage(HWindow, WM_CLOSE, 0, 0);
        msg.Result = 0;
        return;
    }
    DefCommandProc(msg);
}
