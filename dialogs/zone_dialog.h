#pragma once
// The local time zone dialog: the user picks the zone the PC clock keeps and
// switches local daylight-saving time on or off.
//
// Launch (the clock window, command 150):
//   GetApplication()->ExecDialog(new TZoneDialog(this));
//   ...then refresh the display line, after OK and Cancel alike.
//
// Built on the template "TimeZones". Button 200 toggles DSTActive at once, on
// every notification, and the toggle stays even if the dialog is cancelled. OK
// sets GMTAdjust and GMTAdjustMinutes from the selected zone; with no zone
// selected (the settings matched none and the user chose none) it leaves them
// as they are. OK also ends following the system's zone (SystemZone). Cancel,
// Escape and Close change nothing further.

#include "dialogs/grey_dialog.h"
#include "platform/window/controls.h"

inline constexpr int kZoneListId = 102;
inline constexpr int kDaylightSavingButtonId = 200;
inline constexpr int kZonePromptId = 301;

class TZoneDialog : public TGreyDialog {
  public:
    explicit TZoneDialog(TWindowsObject* parent);

    // Fills the list with ZoneList in its own order, each entry's item data its
    // index; selects the zone equal to GMTAdjust and GMTAdjustMinutes; sets the
    // check of button 200 from DSTActive.
    void SetupWindow() override;

    TListBox* ListBox; // control 102, owned by the dialog as a child

  private:
    void ToggleDaylightSaving(TMessage& msg);
    void OkPressed(TMessage& msg);
};
