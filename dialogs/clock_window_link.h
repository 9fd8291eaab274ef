#pragma once
// What a dialog may ask of the clock window while it is open. The clock window
// hands a dialog a reference to this interface, so dialogs/ never reaches into
// app/. All calls are made on the user-interface thread while the dialog runs.

#include <optional>

#include "locations/location_book.h"
#include "locations/search_entry_form.h"
#include "platform/window/window.h"

class ClockWindowLink {
  public:
    // The clock's locations: every change a dialog makes goes through the book.
    virtual LocationBook& Book() = 0;

    // Index in the book of the location whose entry is selected in the
    // search list; -1 when nothing is selected.
    virtual int SelectedLocation() const = 0;

    // The form of the selected entry; nothing when nothing is selected.
    virtual std::optional<SearchEntryForm> SelectedEntryForm() const = 0;

    // Empties the search list and fills it again from all of the book (needed
    // after any insertion or removal, since item values are list indices), and
    // shows World View's rows again (its pins may have moved). Then
    // selects the entry of location `keepLocationIndex` in form `entryForm`,
    // putting its text into the edit field; with -1 or no form (or an index or
    // form out of range) nothing is selected and the edit field is emptied. Does not refresh
    // the display line: call UpdateDisplay afterwards.
    virtual void RefillSearchList(int keepLocationIndex,
                                  std::optional<SearchEntryForm> entryForm) = 0;

    // Recomputes the display line (and the caption while minimised) from the
    // current selection, the clock and the settings.
    virtual void UpdateDisplay() = 0;

    // Pins location `index` to World View. At 24 pins, says so in a message box
    // owned by `owner` and gives false; a place pinned already stays (true).
    virtual bool PinToWorldView(HWND owner, int index) = 0;

  protected:
    ~ClockWindowLink() = default;
};
