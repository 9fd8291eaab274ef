/*
 * Offers the zones of ZoneList in a list box and writes the choice straight into the global
 * settings. SetupWindow stores each zone's index as item data and OkPressed reads it back, so both
 * must agree on its meaning. The daylight-saving button bypasses OK.
 */
#include "dialogs/zone_dialog.h"

#include "dialogs/framed_static.h"
#include "locations/time_zone.h"
#include "timecalc/local_settings.h"

TZoneDialog::TZoneDialog(TWindowsObject* parent) : TGreyDialog(parent, "TimeZones") {
    ListBox = new TListBox(this, kZoneListId);
    new TSunkenStatic(this, kZonePromptId, 0);
    OnControl(IDOK, &TZoneDialog::OkPressed);
    OnControl(kDaylightSavingButtonId, &TZoneDialog::ToggleDaylightSaving);
}

void TZoneDialog::SetupWindow() {
    TGreyDialog::SetupWindow();
    if (ZoneList) {
        for (int i = 0; i < ZoneList->Count(); ++i) {
            const TTimeZone& zone = *ZoneList->At(i);
            int position = ListBox->AddString(zone.Name.c_str());
            if (position < 0)
                continue;
            ListBox->SetItemData(position, i);
            // Both parts must match: with settings of 5 hours 30 minutes, a zone of 5 hours 0 is
            // not selected. If several zones match, the last one added ends up selected.
            if (zone.Hours == GMTAdjust && zone.Minutes == GMTAdjustMinutes)
                ListBox->SetSelIndex(position);
        }
    }
    CheckDlgButton(HWindow, kDaylightSavingButtonId, DSTActive ? BST_CHECKED : BST_UNCHECKED);
}

void TZoneDialog::ToggleDaylightSaving(TMessage&) {
    DSTActive = !DSTActive;
    // Set from DSTActive rather than flipped by itself, so the check mark and the setting cannot
    // drift apart.
    CheckDlgButton(HWindow, kDaylightSavingButtonId, DSTActive ? BST_CHECKED : BST_UNCHECKED);
}

void TZoneDialog::OkPressed(TMessage&) {
    // With no entry selected (the settings matched no zone and none was chosen)
    // the settings stay as they are.
    int selected = ListBox->GetSelIndex();
    if (selected >= 0 && ZoneList) {
        std::int32_t index = ListBox->GetItemData(selected);
        if (index >= 0 && index < ZoneList->Count()) {
            const TTimeZone& zone = *ZoneList->At(index);
            GMTAdjust = zone.Hours;
            GMTAdjustMinutes = zone.Minutes;
        }
    }
    // The user has confirmed the settings: they no longer follow the system.
    SystemZone = false;
    EndDlg(0);
}
