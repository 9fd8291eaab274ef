#pragma once
// A modeless dialog window with the grey look (the clock window's base).

#include "platform/window/framework.h"

class TGreyDlgWindow : public TDlgWindow {
  public:
    TGreyDlgWindow(TWindowsObject* parent, const char* templateName);

  protected:
    // WM_CTLCOLOR: the default answer, then the grey look's (appearance.h).
    void WMCtlColor(TMessage& msg);
    // WM_HELP (F1): the dialog's own help topic (dialog_help.h).
    void WMHelp(TMessage& msg);
};
