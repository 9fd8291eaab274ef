#pragma once
// A modal dialog with the grey look (base of the zone dialog and the About box).

#include "platform/window/framework.h"

class TGreyDialog : public TDialog {
  public:
    TGreyDialog(TWindowsObject* parent, const char* templateName);

  protected:
    // WM_CTLCOLOR: the default answer, then the grey look's (appearance.h).
    void WMCtlColor(TMessage& msg);
    // WM_HELP (F1): the dialog's own help topic (dialog_help.h).
    void WMHelp(TMessage& msg);
};
