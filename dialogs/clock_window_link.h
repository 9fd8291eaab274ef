#pragma once
// What a dialog may ask of the clock window while it is open. The clock window
// hands a dialog a reference to this interface, so dialogs/ never reaches into
// app/. All calls are made on the user-interface thread while the dialog runs.

#include <optional>

#include "locations/search_entry_form.h"

class ClockWindowLink {
  public:
    // Index in LocationList of the location whose entry is selected in the
    // search list; -1 when nothing is selected.
    virtual int SelectedLocation() const = 0;

    // The form of the selected entry; nothing when nothing is selected.
    virtual std::optional<SearchEntryForm> SelectedEntryForm() const = 0;

    // Empties the search list and fills it again from all of LocationList (needed
    // after any insertion or removal, since item values are list indices). Then
    // selects the entry of location `keepLocationIndex` in form `entryForm`,
    // putting its text into the edit field; with -1 or no form (or an index or
    // form out of range) nothing is selected and the edit field is emptied. Does not refresh
    // the display line: call UpdateDisplay afterwards.
    virtual void RefillSearchList(int keepLocationIndex,
                                  std::optional<SearchEntryForm> entryForm) = 0;

    // Recomputes the display line (and the caption while minimised) from the
    // current selection, the clock and the settings.
    virtual void UpdateDisplay() = 0;

  protected:
    ~ClockWindowLink() = default;
};
