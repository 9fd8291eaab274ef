#pragma once
// Opening the dialogs of the clock window's system menu. Each runs modally through
// the application's dialog runner, which deletes the dialog afterwards.

class TWindowsObject;
class ClockWindowLink;

void RunZoneDialog(TWindowsObject* parent);
void RunAboutDialog(TWindowsObject* parent);
// The editor refills the search list and refreshes the display through `link`.
void RunLocationEditor(TWindowsObject* parent, ClockWindowLink& link);
// Update From System Zones; it refills the search list and refreshes the display
// through `link` when it applies anything.
void RunSystemZoneUpdate(TWindowsObject* parent, ClockWindowLink& link);
// Find City with `text` (code page 1252) in its field; it refills the search list
// and refreshes the display through `link` when it adds or finds a city.
void RunCitySearch(TWindowsObject* parent, ClockWindowLink& link, const char* text);
