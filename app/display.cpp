// The display line: the selected location's time in control 103, and in the
// caption while the window is minimised.
#include <string>
#include <utility>

#include "app/clock_commands.h"
#include "app/clock_window.h"
#include "clock/city_display.h"
#include "clock/location_display.h"
#include "clock/system_zone.h"

void TClockWindow::UpdateDisplay() {
    // One reading serves the local zone and the computation.
    const PcClockReading now = ReadPcClock();
    if (!zoneDialogOpen_)
        FollowSystemZone(now);
    // An empty search field blanks the line, whatever is selected.
    char text[kSearchTextLength + 1] = {};
    const bool erased = ComboBox->GetText(text, kSearchTextLength) <= 0 || text[0] == '\0';
    const int index = SelectedLocation();
    const bool minimised = index >= 0 && IsIconic(HWindow);
    std::string line;
    // The time is computed only where it shows: on the line, or in the caption.
    if (index >= 0 && (minimised || !erased)) {
        DisplayText shown =
            LocationDisplay(now, *data_.book.At(index), data_.book.FactsAt(index), minimised);
        if (minimised)
            SetCaption(shown.line.c_str());
        if (!erased)
            line = std::move(shown.line);
    } else if (index < 0 && !erased && ComboBox->FindString(text, -1) < 0) {
        // A text that begins no entry: the line says what Enter will do with it.
        line = NoEntryLine(text);
    }
    SetDlgItemText(HWindow, kDisplayLineId, line.c_str());
}
