#pragma once
// What a dialog may ask of the clock window while it is open. The clock window
// hands a dialog a reference to this interface, so dialogs/ never reaches into
// app/. All calls are made on the user-interface thread while the dialog runs.

// The three entries every location has in the search list, one per form.
enum SearchEntryForm : int {
    kNameFirstEntry = 0,   // "Name, Region (Code)"
    kRegionFirstEntry = 1, // "Region, Name (Code)"
    kCodeFirstEntry = 2    // "Code Name, Region"
};

// The help file and its daylight-saving topic (for the editor's "DST &Help"):
// ask for the topic by key kDaylightSavingHelpTopic or by context number
// kDaylightSavingHelpContext.
inline constexpr const char* kHelpFileName = "ZONEBOOK.HLP";
inline constexpr const char* kDaylightSavingHelpTopic = "daylight-saving";
inline constexpr long kDaylightSavingHelpContext = 40;

class ClockWindowLink {
  public:
    // Index in LocationList of the location whose entry is selected in the
    // search list; -1 when nothing is selected.
    virtual int SelectedLocation() const = 0;

    // The form (SearchEntryForm) of the selected entry; -1 when nothing is selected.
    virtual int SelectedEntryForm() const = 0;

    // Empties the search list and fills it again from all of LocationList (needed
    // after any insertion or removal, since item values are list indices). Then
    // selects the entry of location `keepLocationIndex` in form `entryForm`,
    // putting its text into the edit field; with -1 (or an index or form out of
    // range) nothing is selected and the edit field is emptied. Does not refresh
    // the display line: call UpdateDisplay afterwards.
    virtual void RefillSearchList(int keepLocationIndex, int entryForm) = 0;

    // Recomputes the display line (and the caption while minimised) from the
    // current selection, the clock and the settings.
    virtual void UpdateDisplay() = 0;

  protected:
    ~ClockWindowLink() = default;
};
