/*
 * Creates the zone, about and editor dialogs on the heap for the application's ExecDialog, and
 * forwards the other two requests to their dialogs' own run functions, so callers need none of the
 * dialog headers.
 */
#include "app/dialog_launchers.h"

#include "dialogs/about_dialog.h"
#include "dialogs/find_city_dialog.h"
#include "dialogs/location_editor.h"
#include "dialogs/zone_dialog.h"
#include "dialogs/zone_update_dialog.h"
#include "platform/window/application.h"

void RunZoneDialog(TWindowsObject* parent) {
    GetApplication()->ExecDialog(new TZoneDialog(parent));
}

void RunAboutDialog(TWindowsObject* parent) {
    GetApplication()->ExecDialog(new TAboutDialog(parent));
}

void RunLocationEditor(TWindowsObject* parent, ClockWindowLink& link) {
    GetApplication()->ExecDialog(new TLocationEditor(parent, link));
}

void RunSystemZoneUpdate(TWindowsObject* parent, ClockWindowLink& link) {
    RunZoneUpdate(parent, link);
}

// A null `text` becomes an empty string before it is passed on.
void RunCitySearch(TWindowsObject* parent, ClockWindowLink& link, const char* text) {
    RunFindCity(parent, link, text ? text : "");
}
