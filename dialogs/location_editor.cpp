#include "dialogs/location_editor.h"

#include <algorithm>
#include <cstring>

#include "clock/help_topics.h"
#include "clock/location_display.h"
#include "clock/settings.h"
#include "dialogs/location_checks.h"
#include "dialogs/location_edits.h"
#include "dialogs/rule_names.h"
#include "locations/location_collection.h"
#include "locations/time_zone.h"
#include "platform/core/clock.h"
#include "platform/core/format_directives.h"
#include "platform/core/message_box.h"
#include "platform/core/translation.h"
#include "platform/window/help.h"
#include "platform/zones/system_zones.h"
#include "timecalc/local_settings.h"

namespace {
// Each day box takes a weekday name or a day of the month: 11 characters at
// most, or the longest weekday's name in the user's language.
int DayTextLimit() {
    std::size_t limit = kRuleNameSize - 1;
    for (const char* name : DayNames)
        limit = std::max(limit, std::strlen(Translated(name)));
    return static_cast<int>(limit);
}
constexpr int kTextBufferSize = 256;
// Where the code label goes, in dialog units (the template has 145,35 65 x 8).
constexpr int kCodeLabelLeft = 122;
constexpr int kCodeLabelTop = 35;
constexpr int kCodeLabelRight = 214;
constexpr int kCodeLabelBottom = 43;

// The item value of the zone box's entry for a location's own offset (the
// table's entries hold their index in ZoneList).
constexpr std::int32_t kOwnOffsetData = -2;

LPARAM TextParam(const char* text) {
    return reinterpret_cast<LPARAM>(text);
}

// The boxes a followed zone's rule fills.
constexpr int kRuleBoxIds[] = {kEditorZoneBoxId,    kEditorBeginOrderId, kEditorBeginDayId,
                               kEditorBeginMonthId, kEditorEndOrderId,   kEditorEndDayId,
                               kEditorEndMonthId};
} // namespace

TLocationEditor::TLocationEditor(TWindowsObject* parent, ClockWindowLink& link)
    : TGreyDialog(parent, "CUSTOMCITYDLG"), link_(link) {
    nameBox_ = new TComboBox(this, kEditorNameBoxId, kLocationNameSize);
    zoneBox_ = new TComboBox(this, kEditorZoneBoxId, 0);
    regionEdit_ = new TEdit(this, kEditorRegionId, kLocationRegionSize);
    codeEdit_ = new TEdit(this, kEditorCodeId, kLocationCodeSize);
    OnControl(kEditorNameBoxId, &TLocationEditor::NameBoxChanged);
    OnControl(kEditorUpdateButtonId, &TLocationEditor::UpdatePressed);
    OnControl(kEditorDeleteButtonId, &TLocationEditor::DeletePressed);
    OnControl(kEditorHelpButtonId, &TLocationEditor::HelpPressed);
    OnControl(IDOK, &TLocationEditor::OkPressed);
    OnControl(kEditorFollowBoxId, &TLocationEditor::FollowBoxClicked);
}

void TLocationEditor::SetupWindow() {
    TGreyDialog::SetupWindow();
    WidenCodeLabel();
    FillNameBox();
    if (ZoneList) {
        for (int i = 0; i < ZoneList->Count(); ++i) {
            int position = zoneBox_->AddString(ZoneList->At(i)->Name.c_str());
            if (position >= 0)
                zoneBox_->SetItemData(position, i);
        }
    }
    for (int id : {kEditorBeginOrderId, kEditorEndOrderId})
        for (const char* name : OrderNames)
            SendDlgItemMessage(HWindow, id, CB_ADDSTRING, 0, TextParam(Translated(name)));
    for (int id : {kEditorBeginDayId, kEditorEndDayId}) {
        for (const char* name : DayNames)
            SendDlgItemMessage(HWindow, id, CB_ADDSTRING, 0, TextParam(Translated(name)));
        SendDlgItemMessage(HWindow, id, CB_LIMITTEXT, static_cast<WPARAM>(DayTextLimit()), 0);
    }
    for (int id : {kEditorBeginMonthId, kEditorEndMonthId})
        for (const char* name : MonthNames)
            SendDlgItemMessage(HWindow, id, CB_ADDSTRING, 0, TextParam(Translated(name)));

    int shown = link_.SelectedLocation();
    if (link_.Book().At(shown))
        LoadRecord(shown, true);
    else
        ShowForm(BlankLocationForm());
}

void TLocationEditor::WidenCodeLabel() {
    // The 65 units the template gives "&Area / Country Code" are too narrow for
    // the dialog font, which would cut the label's last word. It takes the free
    // room to its left on its row, short of the button column at 216.
    RECT label{kCodeLabelLeft, kCodeLabelTop, kCodeLabelRight, kCodeLabelBottom};
    MapDialogRect(HWindow, &label);
    MoveWindow(GetDlgItem(HWindow, kEditorCodeLabelId), label.left, label.top,
               label.right - label.left, label.bottom - label.top, true);
}

void TLocationEditor::FillNameBox() {
    nameBox_->ClearList();
    const LocationBook& book = link_.Book();
    for (int i = 0; i < book.Count(); ++i) {
        int position = nameBox_->AddString(book.At(i)->Name);
        if (position >= 0)
            nameBox_->SetItemData(position, i);
    }
}

// ---------------------------------------------------------------- the boxes

void TLocationEditor::ShowHalf(const RuleHalfForm& half, int orderId, int dayId, int monthId) {
    SendDlgItemMessage(HWindow, orderId, CB_SETCURSEL, static_cast<WPARAM>(half.order), 0);
    int weekday = WeekdayFromText(half.day);
    SendDlgItemMessage(HWindow, dayId, CB_SETCURSEL, static_cast<WPARAM>(weekday), 0);
    if (weekday < 0)
        SetDlgItemText(HWindow, dayId, half.day.c_str());
    SendDlgItemMessage(HWindow, monthId, CB_SETCURSEL, static_cast<WPARAM>(half.month), 0);
}

void TLocationEditor::ShowForm(const LocationForm& form) {
    Remember(form);
    int entry = -1;
    if (const TLocationCollection* list = link_.Book().List()) {
        int index = FindLocationByName(*list, form.name);
        for (int i = 0; index >= 0 && i < nameBox_->GetCount(); ++i)
            if (nameBox_->GetItemData(i) == index)
                entry = i;
    }
    nameBox_->SetSelIndex(entry);
    nameBox_->SetText(form.name.c_str());
    regionEdit_->SetText(form.region.c_str());
    codeEdit_->SetText(form.code.c_str());
    ShowZone(form);
    ShowHalf(form.begin, kEditorBeginOrderId, kEditorBeginDayId, kEditorBeginMonthId);
    ShowHalf(form.end, kEditorEndOrderId, kEditorEndDayId, kEditorEndMonthId);
    ShowFollow(form);
}

// The box is there only for a location that has a zone; the text beside it says
// what the location follows as the box stands.
void TLocationEditor::ShowFollow(const LocationForm& form) {
    const bool follow = form.follow;
    followZone_ = form.followZone;
    heldFollow_.reset(); // after the copies: `form` may be the held one
    CheckDlgButton(HWindow, kEditorFollowBoxId,
                   follow && !followZone_.empty() ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(GetDlgItem(HWindow, kEditorFollowBoxId), !followZone_.empty());
    ShowFollowText();
    ShowRuleAsFollowed();
}

void TLocationEditor::Remember(const LocationForm& form) {
    ownRule_ = form;
    zoneRule_ = ZoneRuleOf(form);
}

std::optional<LocationForm> TLocationEditor::ZoneRuleOf(const LocationForm& form) {
    if (!SystemRules || form.followZone.empty())
        return std::nullopt;
    if (!zonesOpened_) {
        zones_ = OpenSystemZones();
        zonesOpened_ = true;
    }
    if (!zones_)
        return std::nullopt;
    const ZoneRule rule =
        ComingZoneRule(*zones_, form.followZone, InstantOf(ReadPcClock(), CurrentLocalSettings()));
    if (!rule.representable && !rule.nearest)
        return std::nullopt;
    return FormWithRule(form, rule);
}

bool TLocationEditor::RuleGreyed() {
    return zoneRule_ && !heldFollow_ && !followZone_.empty() &&
           IsDlgButtonChecked(HWindow, kEditorFollowBoxId) == BST_CHECKED;
}

void TLocationEditor::ShowRuleAsFollowed() {
    const bool greyed = RuleGreyed();
    if (greyed) {
        ShowZone(*zoneRule_);
        ShowHalf(zoneRule_->begin, kEditorBeginOrderId, kEditorBeginDayId, kEditorBeginMonthId);
        ShowHalf(zoneRule_->end, kEditorEndOrderId, kEditorEndDayId, kEditorEndMonthId);
    }
    for (int id : kRuleBoxIds)
        EnableWindow(GetDlgItem(HWindow, id), !greyed);
}

// A typed name that is no location's is a new location, which follows none: the
// box goes off and out of reach, and the loaded record's state is kept for the
// name's return.
void TLocationEditor::HoldFollow() {
    if (heldFollow_ || followZone_.empty())
        return;
    LocationForm held;
    held.followZone = followZone_;
    held.follow = IsDlgButtonChecked(HWindow, kEditorFollowBoxId) == BST_CHECKED;
    ShowFollow(BlankLocationForm());
    heldFollow_ = held;
}

void TLocationEditor::ShowFollowText() {
    const bool follows =
        !followZone_.empty() && IsDlgButtonChecked(HWindow, kEditorFollowBoxId) == BST_CHECKED;
    // TRANSLATORS: beside the editor's "Follow its zone" box: the zone the
    // location follows ("Europe/Berlin"), or that it keeps its stored rule.
    const std::string text = follows ? FillIn(Translated("Follows zone %s"), {followZone_})
                                     : std::string(Translated("Follows its own rule"));
    SetDlgItemText(HWindow, kEditorFollowTextId, text.c_str());
}

// An offset that no zone of the table has gets an entry of its own, after the
// table's, while a form holding it is shown; so it is neither shown as empty nor
// lost when the boxes are applied.
void TLocationEditor::ShowZone(const LocationForm& form) {
    if (ownOffsetEntry_ >= 0) {
        zoneBox_->DeleteString(ownOffsetEntry_);
        ownOffsetEntry_ = -1;
    }
    int zoneEntry = -1;
    for (int i = 0; form.zone >= 0 && i < zoneBox_->GetCount(); ++i)
        if (zoneBox_->GetItemData(i) == form.zone)
            zoneEntry = i;
    if (form.zone < 0 && form.ownOffset) {
        ownOffset_ = *form.ownOffset;
        ownOffsetEntry_ = zoneBox_->AddString(OwnOffsetName(ownOffset_).c_str());
        if (ownOffsetEntry_ >= 0)
            zoneBox_->SetItemData(ownOffsetEntry_, kOwnOffsetData);
        zoneEntry = ownOffsetEntry_;
    }
    zoneBox_->SetSelIndex(zoneEntry);
}

RuleHalfForm TLocationEditor::ReadHalf(int orderId, int dayId, int monthId) {
    RuleHalfForm half;
    half.order = static_cast<int>(SendDlgItemMessage(HWindow, orderId, CB_GETCURSEL, 0, 0));
    char text[kTextBufferSize] = {};
    GetDlgItemText(HWindow, dayId, text, sizeof text);
    half.day = text;
    half.month = static_cast<int>(SendDlgItemMessage(HWindow, monthId, CB_GETCURSEL, 0, 0));
    return half;
}

LocationForm TLocationEditor::ReadForm() {
    LocationForm form;
    char text[kTextBufferSize] = {};
    nameBox_->GetText(text, kTextBufferSize - 1);
    form.name = text;
    regionEdit_->GetText(text, kTextBufferSize - 1);
    form.region = text;
    codeEdit_->GetText(text, kTextBufferSize - 1);
    form.code = text;
    form.nameUnstorable = UnstorableCharacter(nameBox_->HWindow);
    form.regionUnstorable = UnstorableCharacter(regionEdit_->HWindow);
    form.codeUnstorable = UnstorableCharacter(codeEdit_->HWindow);
    int zoneEntry = zoneBox_->GetSelIndex();
    if (zoneEntry >= 0 && zoneEntry == ownOffsetEntry_)
        form.ownOffset = ownOffset_;
    else
        form.zone = zoneEntry >= 0 ? static_cast<int>(zoneBox_->GetItemData(zoneEntry)) : -1;
    form.begin = ReadHalf(kEditorBeginOrderId, kEditorBeginDayId, kEditorBeginMonthId);
    form.end = ReadHalf(kEditorEndOrderId, kEditorEndDayId, kEditorEndMonthId);
    form.followZone = followZone_;
    form.follow =
        !followZone_.empty() && IsDlgButtonChecked(HWindow, kEditorFollowBoxId) == BST_CHECKED;
    if (RuleGreyed()) {
        // The greyed boxes show the zone's rule; the record keeps its own.
        form.zone = ownRule_.zone;
        form.ownOffset = ownRule_.ownOffset;
        form.begin = ownRule_.begin;
        form.end = ownRule_.end;
    }
    return form;
}

void TLocationEditor::LoadRecord(int index, bool withName) {
    const LocationBook& book = link_.Book();
    LocationForm form = FormFromLocation(*book.At(index), book.FactsAt(index));
    loadedName_ = form.name;
    if (!withName) {
        char typed[kTextBufferSize] = {};
        nameBox_->GetText(typed, kTextBufferSize - 1);
        form.name = typed;
    }
    ShowForm(form);
}

void TLocationEditor::FocusField(int id) {
    SetFocus(GetDlgItem(HWindow, id));
}

// ---------------------------------------------------------------- responses

void TLocationEditor::NameBoxChanged(TMessage& msg) {
    const TLocationCollection* list = link_.Book().List();
    if (!list)
        return;
    const unsigned code = HIWORD(static_cast<std::uint32_t>(msg.LParam));
    if (code == CBN_SELCHANGE) {
        // A name chosen from the list: load that record.
        int entry = nameBox_->GetSelIndex();
        if (entry < 0)
            return;
        std::int32_t index = nameBox_->GetItemData(entry);
        if (index >= 0 && index < list->Count())
            LoadRecord(index, true);
    } else if (code == CBN_EDITCHANGE) {
        // A typed name that is a location's own shows that location, so that an
        // update never overwrites a record the user has not seen; the typed
        // spelling stays in the box. Any other text is a new location, and the
        // other boxes keep what they hold.
        char typed[kTextBufferSize] = {};
        nameBox_->GetText(typed, kTextBufferSize - 1);
        int index = FindLocationByName(*list, typed);
        if (index >= 0 &&
            CompareLocationNames(list->At(index)->Name, StoredName(loadedName_).c_str()) != 0)
            LoadRecord(index, false);
        else if (index < 0)
            HoldFollow();
        else if (heldFollow_)
            ShowFollow(*heldFollow_); // back on the loaded record's name
    }
}

std::string TLocationEditor::ShownName(std::optional<SearchEntryForm>& form) const {
    form = link_.SelectedEntryForm();
    const TLocation* shown = link_.Book().At(link_.SelectedLocation());
    return shown ? shown->Name : std::string();
}

bool TLocationEditor::ApplyBoxes() {
    LocationBook& book = link_.Book();
    if (!book.List())
        return false;
    std::optional<SearchEntryForm> shownForm;
    std::string shownName = ShownName(shownForm);
    LocationEdit edit = ApplyLocationForm(ReadForm(), book);
    if (edit.result == EditResult::Refused) {
        MessageBox(HWindow, edit.check.message.c_str(), Translated(kEditorCaption), MB_OK);
        FocusField(static_cast<int>(edit.check.field));
        return false;
    }
    if (edit.result == EditResult::Unchanged)
        return true;
    loadedName_ = book.At(edit.index)->Name;
    const LocationForm applied = FormFromLocation(*book.At(edit.index), book.FactsAt(edit.index));
    Remember(applied);
    ShowFollow(applied);
    AfterChange(shownName, shownForm);
    return true;
}

void TLocationEditor::AfterChange(const std::string& shownName,
                                  std::optional<SearchEntryForm> shownForm) {
    char typed[kTextBufferSize] = {};
    nameBox_->GetText(typed, kTextBufferSize - 1);
    FillNameBox();
    const TLocationCollection& list = *link_.Book().List();
    // Back on the entry of the name in the box, if it is (still) a location.
    int index = FindLocationByName(list, typed);
    for (int i = 0; index >= 0 && i < nameBox_->GetCount(); ++i)
        if (nameBox_->GetItemData(i) == index)
            nameBox_->SetSelIndex(i);
    nameBox_->SetText(typed);

    int shown = shownName.empty() ? -1 : FindLocationByName(list, shownName);
    link_.RefillSearchList(shown, shown >= 0 ? shownForm : std::nullopt);
    link_.UpdateDisplay();
}

void TLocationEditor::UpdatePressed(TMessage&) {
    ApplyBoxes();
}

void TLocationEditor::DeletePressed(TMessage&) {
    LocationBook& book = link_.Book();
    if (!book.List())
        return;
    LocationForm form = ReadForm();
    int index = FindLocationByName(*book.List(), form.name);
    if (index < 0) {
        const std::string text =
            form.name.find_first_not_of(' ') == std::string::npos
                ? std::string(Translated("City / Country Name: please choose the location "
                                         "to delete."))
                : FillIn(Translated("City / Country Name: \"%s\" is not in the database."),
                         {form.name});
        MessageBox(HWindow, text.c_str(), Translated(kEditorCaption), MB_OK);
        FocusField(kEditorNameBoxId);
        return;
    }
    std::string name = book.At(index)->Name;
    const std::string question = FillIn(Translated("Delete %s from the database?"), {name});
    if (MessageBox(HWindow, question.c_str(), Translated(kEditorCaption), MB_YESNO) != IDYES)
        return;
    std::optional<SearchEntryForm> shownForm;
    std::string shownName = ShownName(shownForm);
    RemoveLocation(book, index);
    if (!shownName.empty() && CompareLocationNames(shownName.c_str(), name.c_str()) == 0)
        shownName.clear(); // never show a deleted location
    loadedName_.clear();
    ShowForm(BlankLocationForm());
    AfterChange(shownName, shownForm);
    FocusField(kEditorNameBoxId);
}

void TLocationEditor::FollowBoxClicked(TMessage&) {
    ShowFollowText();
    ShowRuleAsFollowed();
}

void TLocationEditor::HelpPressed(TMessage&) {
    WinHelp(HWindow, kHelpFileName, HELP_KEY, HelpKey(kDaylightSavingHelpTopic));
}

void TLocationEditor::OkPressed(TMessage&) {
    LocationForm form = ReadForm();
    LocationForm blank = BlankLocationForm();
    blank.name = form.name;
    blank.followZone = form.followZone; // with no name there is nothing to follow
    blank.follow = form.follow;
    const bool nothingEntered =
        form.name.find_first_not_of(' ') == std::string::npos && form == blank;
    if (!nothingEntered && link_.Book().List() && FormDiffersFromList(form, link_.Book()) &&
        !ApplyBoxes())
        return;
    EndDlg(IDOK);
}
