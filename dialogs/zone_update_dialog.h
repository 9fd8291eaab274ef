#pragma once
// Update From System Zones: shows what today's zone data would change in the
// location list and applies it when the user says so.
//
// Launch (the clock window's command), with the window's link:
//   RunZoneUpdate(this, link);
// Without zone data on the system it says so in a message box and changes
// nothing. Otherwise it plans the update for the PC clock's year and opens the
// dialog on the template "UpdateZones": the counts, one line per change, and the
// two check boxes (both checked). OK applies the checked parts to the clock's location book,
// refills the clock window's search list keeping the location it showed, and
// refreshes the display line; the next saving close writes the list. Cancel,
// Escape and Close change nothing.

#include "dialogs/clock_window_link.h"
#include "dialogs/grey_dialog.h"
#include "locations/zone_update.h"
#include "platform/core/translation.h"
#include "platform/window/controls.h"

inline constexpr int kZoneUpdateSummaryId = 401;
inline constexpr int kZoneUpdateChangesId = 403;
inline constexpr int kZoneUpdateRulesBoxId = 404;
inline constexpr int kZoneUpdateCitiesBoxId = 405;

inline constexpr const char* kZoneUpdateCaption = TranslatableText("Update From System Zones");
// The message box of a system without zone data.
inline constexpr const char* kNoZoneDataText =
    TranslatableText("This system has no time zone data (no zone.tab in its zoneinfo "
                     "directory). Nothing was changed.");

class TZoneUpdateDialog : public TGreyDialog {
  public:
    TZoneUpdateDialog(TWindowsObject* parent, ClockWindowLink& link, ZoneUpdatePlan plan);

    void SetupWindow() override;

  private:
    void OkPressed(TMessage& msg);

    ClockWindowLink& link_;
    ZoneUpdatePlan plan_;
    TListBox* changes_;
};

// Runs the command as described above; gives IDOK when the dialog applied the
// update, IDCANCEL when it was closed otherwise or there was no zone data.
int RunZoneUpdate(TWindowsObject* parent, ClockWindowLink& link);
