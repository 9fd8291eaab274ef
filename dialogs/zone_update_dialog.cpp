/*
 * Plans an update of the location list from the system's zone data, shows it, and applies the
 * parts the user leaves checked. RunZoneUpdate opens the zone source, builds the plan from the
 * book and the PC clock's present instant, and moves it into a modal dialog. The dialog only
 * displays the plan until OK; OkPressed then changes the book, finds the shown location again and
 * has the clock window refill its list.
 */
#include "dialogs/zone_update_dialog.h"

#include <string>

#include "clock/location_display.h"
#include "clock/system_zone.h"
#include "dialogs/framed_static.h"
#include "locations/location_book.h"
#include "locations/zone_update_text.h"
#include "platform/core/clock.h"
#include "platform/core/format_directives.h"
#include "platform/core/message_box.h"
#include "platform/core/translation.h"
#include "platform/window/application.h"
#include "platform/zones/system_zones.h"

TZoneUpdateDialog::TZoneUpdateDialog(TWindowsObject* parent, ClockWindowLink& link,
                                     ZoneUpdatePlan plan)
    : TGreyDialog(parent, "UpdateZones"), link_(link), plan_(std::move(plan)) {
    new TSunkenStatic(this, kZoneUpdateSummaryId, 0);
    changes_ = new TListBox(this, kZoneUpdateChangesId);
    OnControl(IDOK, &TZoneUpdateDialog::OkPressed);
}

// The base call comes first, because the list box needs its window before AddString can fill it.
void TZoneUpdateDialog::SetupWindow() {
    TGreyDialog::SetupWindow();
    SetDlgItemText(HWindow, kZoneUpdateSummaryId, plan_.Summary().c_str());
    for (const std::string& line : ZoneUpdateLines(plan_.outcomes))
        changes_->AddString(line.c_str());
    CheckDlgButton(HWindow, kZoneUpdateRulesBoxId, BST_CHECKED);
    CheckDlgButton(HWindow, kZoneUpdateCitiesBoxId, BST_CHECKED);
}

void TZoneUpdateDialog::OkPressed(TMessage&) {
    // With both boxes cleared, or no list in the book, OK skips the update but still ends with
    // IDOK.
    const bool rules = IsDlgButtonChecked(HWindow, kZoneUpdateRulesBoxId) == BST_CHECKED;
    const bool cities = IsDlgButtonChecked(HWindow, kZoneUpdateCitiesBoxId) == BST_CHECKED;
    LocationBook& book = link_.Book();
    if (book.List() && (rules || cities)) {
        // Insertions move indices: keep the shown location by its name.
        const TLocation* shown = book.At(link_.SelectedLocation());
        // The form and a copy of the name are taken before the update, since `shown` points into
        // the list about to change.
        const std::optional<SearchEntryForm> form = link_.SelectedEntryForm();
        const std::string name = shown ? shown->Name : "";
        ApplyZoneUpdate(plan_, book, rules, cities);
        // -1 means no location to select. If three entries go in ahead of index 10, Search gives
        // 13; when it fails, whatever it left in `keep` is discarded.
        int keep = -1;
        if (!name.empty() && !book.List()->Search(name.c_str(), keep))
            keep = -1;
        link_.RefillSearchList(name.empty() ? -1 : keep, form);
        link_.UpdateDisplay();
    }
    EndDlg(IDOK);
}

int RunZoneUpdate(TWindowsObject* parent, ClockWindowLink& link) {
    std::string problem;
    const std::unique_ptr<ZoneSource> zones = OpenSystemZones(&problem);
    const TLocationCollection* list = link.Book().List();
    if (!zones || !list) {
        // A table that is there but cannot be used is named with its reason.
        // TRANSLATORS: %s is the zone table's path and the system's reason.
        const char* unusable = Translated("This system's time zone data cannot be used (%s). "
                                          "Nothing was changed.");
        const std::string text =
            problem.empty() || problem.find("No such file") != std::string::npos
                ? std::string(Translated(kNoZoneDataText))
                : FillIn(unusable, {problem});
        MessageBox(parent ? parent->HWindow : nullptr, text.c_str(), Translated(kZoneUpdateCaption),
                   MB_OK);
        return IDCANCEL;
    }
    const PcClockReading now = ReadPcClock();
    // Must precede CurrentLocalSettings below: the instant is worked out from the local settings,
    // which following the system's zone can change.
    FollowSystemZone(now);
    ZoneUpdatePlan plan =
        PlanComingZoneUpdate(link.Book(), *zones, InstantOf(now, CurrentLocalSettings()));
    return GetApplication()->ExecDialog(new TZoneUpdateDialog(parent, link, std::move(plan)));
}
