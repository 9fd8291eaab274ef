#pragma once
// The About box: the program's name, its version and what it is for.
//
// Launch (the clock window, command 160):
//   GetApplication()->ExecDialog(new TAboutDialog(this));
//
// Built on the template "About". Escape (command 2) closes the box through a
// WM_CLOSE posted to itself; OK ends it in the ordinary way. Neither changes
// anything else.

#include "dialogs/grey_dialog.h"

inline constexpr int kAboutTextId = 201;
inline constexpr int kAboutTaglineId = 202;

class TAboutDialog : public TGreyDialog {
  public:
    explicit TAboutDialog(TWindowsObject* parent);

  private:
    void WMCommand(TMessage& msg);
};
