#pragma once
// The location editor: enter a new location, or pick one and change or delete
// it, in the clock's location book (through the link).
//
// Launch (the clock window, command 170), with the window's link:
//   GetApplication()->ExecDialog(new TLocationEditor(this, link));
// The editor refills the clock window's search list and refreshes its display
// line through the link after every change it makes; the launcher need do
// nothing afterwards.
//
// Built on the template "CUSTOMCITYDLG" with the grey look. It opens on the
// location the clock window shows, or blank for a new location when none is
// shown. Choosing a name in box 101 loads that record; a typed name that is not
// in the list is a new location. "&Update Database" checks the boxes and applies
// them (an existing name is changed in place, a new one inserted); "&Delete "
// asks and removes the record; OK applies what differs from the stored record
// and closes; Cancel closes and drops only what was not yet applied. A failed
// check shows a message box naming the field, puts the focus back on it and
// changes nothing. Changes live in memory until the next saving close.
// "&Follow its zone" makes a location that has a system zone (the one it follows,
// else the mapping table's for its name) follow it or not, and the text beside it
// says what it follows; a new location follows none, and one whose offset or rule
// is changed stops following. While the box is ticked and the system's rules are
// followed, the zone and rule boxes show the zone's offset and rule for the
// coming 12 months, greyed: what the location shows, not the rule its record
// stores (which may be another year's). Clearing the box leaves that rule in the
// boxes for the user to keep or change.

#include <memory>
#include <optional>
#include <string>

#include "dialogs/clock_window_link.h"
#include "dialogs/grey_dialog.h"
#include "dialogs/location_editor_ids.h"
#include "dialogs/location_form.h"
#include "platform/core/translation.h"
#include "platform/window/controls.h"
#include "platform/zones/zone_source.h"

// The caption of the editor's message boxes.
inline constexpr const char* kEditorCaption = TranslatableText("Add/Edit Database");

class TLocationEditor : public TGreyDialog {
  public:
    TLocationEditor(TWindowsObject* parent, ClockWindowLink& link);

    void SetupWindow() override;

    // What the boxes hold now, and showing a form in them (used by the dialog's
    // own responses; open to tests).
    LocationForm ReadForm();
    void ShowForm(const LocationForm& form);

  private:
    void NameBoxChanged(TMessage& msg);
    void UpdatePressed(TMessage& msg);
    void DeletePressed(TMessage& msg);
    void HelpPressed(TMessage& msg);
    void OkPressed(TMessage& msg);
    void FollowBoxClicked(TMessage& msg);

    // Shows record `index` of the book; with `withName` false the name box
    // keeps what the user typed.
    void LoadRecord(int index, bool withName);
    // Checks and applies the boxes; false (after the message box) when a check
    // failed.
    bool ApplyBoxes();
    // Refills box 101 and the clock window's search list after a change, keeping
    // the search list on the location it showed (`shownName`, empty for none) in
    // entry form `shownForm`, and refreshes the display line.
    void AfterChange(const std::string& shownName, std::optional<SearchEntryForm> shownForm);
    // The name of the location the clock window shows, and the form of its entry.
    std::string ShownName(std::optional<SearchEntryForm>& form) const;
    void FillNameBox();
    void WidenCodeLabel();
    void ShowZone(const LocationForm& form);
    void ShowFollow(const LocationForm& form);
    void ShowFollowText();
    // The zone and rule boxes as the follow box stands: the followed zone's rule,
    // greyed, while it is ticked and there is one; else open to the user.
    void ShowRuleAsFollowed();
    bool RuleGreyed();
    // `form` as its zone's rule for the coming months shows it; nothing while the
    // system's rules are not followed, or without a zone or a rule for it.
    std::optional<LocationForm> ZoneRuleOf(const LocationForm& form);
    // The form shown from now on is `form`, a record's (or a new location's).
    void Remember(const LocationForm& form);
    void HoldFollow();
    void ShowHalf(const RuleHalfForm& half, int orderId, int dayId, int monthId);
    RuleHalfForm ReadHalf(int orderId, int dayId, int monthId);
    void FocusField(int id);

    ClockWindowLink& link_;
    TComboBox* nameBox_;
    TComboBox* zoneBox_;
    TEdit* regionEdit_;
    TEdit* codeEdit_;
    std::string loadedName_; // the record the boxes were last loaded from or applied to
    // The zone box's entry for the shown location's own offset, -1 while it has none.
    int ownOffsetEntry_ = -1;
    double ownOffset_ = 0;
    // The zone the shown location follows or could follow; empty when it has none.
    std::string followZone_;
    // The loaded record's zone and box while a typed new name is shown.
    std::optional<LocationForm> heldFollow_;
    // The shown record's own offset and rule, which a greyed rule stands in for,
    // and what its zone's rule shows (none without one).
    LocationForm ownRule_;
    std::optional<LocationForm> zoneRule_;
    // The system's zone data, opened at the first following location.
    std::unique_ptr<ZoneSource> zones_;
    bool zonesOpened_ = false;
};
