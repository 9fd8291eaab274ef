// The display line: the selected location's time in control 103, and in the
// caption while the window is minimised.
#include "app/clock_commands.h"
#include "app/clock_window.h"
#include "clock/location_display.h"
#include "clock/system_zone.h"

void TClockWindow::UpdateDisplay() {
    // One reading serves the local zone and the computation.
    const PcClockReading now = ReadPcClock();
    if (!zoneDialogOpen_)
        FollowSystemZone(now);
    int index = SelectedLocation();
    if (index < 0) {
        SetDlgItemText(HWindow, kDisplayLineId, "");
    } else {
        bool minimised = IsIconic(HWindow);
        DisplayText shown =
            LocationDisplay(now, *data_.book.At(index), data_.book.FactsAt(index), minimised);
        if (minimised)
            SetCaption(shown.line.c_str());
        SetDlgItemText(HWindow, kDisplayLineId, shown.line.c_str());
    }
    // An empty search field blanks the line, whatever was written above.
    char text[kSearchTextLength + 1] = {};
    if (ComboBox->GetText(text, kSearchTextLength) <= 0 || text[0] == '\0')
        SetDlgItemText(HWindow, kDisplayLineId, "");
}
