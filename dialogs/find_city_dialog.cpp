/*
 * Runs a search dialog in which each change of the text refills a list of cities, and the chosen
 * city goes into the location book. Search keeps the matches in cities_, and ShowLines turns them
 * into rows whose item data is the index into that vector. A timer redraws the rows as the minute
 * changes. Both add buttons end in AddSelected, which maps the row back to its city, then updates
 * the clock window through the link before closing.
 */
#include "dialogs/find_city_dialog.h"

#include "clock/city_display.h"
#include "clock/location_display.h"
#include "clock/system_zone.h"
#include "dialogs/location_checks.h"
#include "locations/city_location.h"
#include "platform/core/clock.h"
#include "platform/core/cp1252.h"
#include "platform/core/format_directives.h"
#include "platform/core/message_box.h"
#include "platform/core/translation.h"
#include "platform/window/application.h"
#include "platform/zones/system_zones.h"
#include "timecalc/local_settings.h"

namespace {

constexpr int kTimerId = 1;
constexpr unsigned kTimerPeriodMs = 10000; // the clock window's refresh period

std::string FieldText(TEdit* edit) {
    char buffer[kFindCityTextLength] = {};
    edit->GetText(buffer, kFindCityTextLength);
    return buffer;
}

} // namespace

TFindCityDialog::TFindCityDialog(TWindowsObject* parent, ClockWindowLink& link, std::string text)
    : TGreyDialog(parent, "FindCity"), link_(link), initialText_(std::move(text)) {
    text_ = new TEdit(this, kFindCityTextId, kFindCityTextLength);
    list_ = new TListBox(this, kFindCityListId);
    OnControl(kFindCityTextId, &TFindCityDialog::TextChanged);
    OnControl(IDOK, &TFindCityDialog::AddPressed);
    OnControl(kFindCityAddAndPinId, &TFindCityDialog::AddAndPinPressed);
    OnMessage(WM_TIMER, &TFindCityDialog::WMTimer);
}

TFindCityDialog::~TFindCityDialog() {
    // HWindow is null when the window was never created, and then there is no timer to stop.
    if (HWindow)
        KillTimer(HWindow, kTimerId);
}

void TFindCityDialog::SetupWindow() {
    TGreyDialog::SetupWindow();
    RefuseUnstorableInput(text_->HWindow, true);
    // "City:" names the field; the matches below it are the cities.
    // TRANSLATORS: the name a screen reader gives Find City's list of matches.
    SetAccessibleText(list_->HWindow, Translated("Cities"), nullptr);
    SetDlgItemText(HWindow, kFindCityCreditId, Translated(kCityDataCredit));
    text_->SetText(initialText_.c_str());
    // Fills the list for the opening text; if SetText has already raised a change notification,
    // the text equals searched_ and this returns early.
    Search();
    SetTimer(HWindow, kTimerId, kTimerPeriodMs, nullptr);
}

void TFindCityDialog::TextChanged(TMessage& msg) {
    Search();
    DefWndProc(msg);
}

void TFindCityDialog::Search() {
    const std::string text = FieldText(text_);
    // searched_ starts out empty, so without searchedOnce_ a first search for an empty text would
    // be taken for a repeat and skipped.
    if (searchedOnce_ && text == searched_)
        return; // focus and other notifications of an unchanged text
    searchedOnce_ = true;
    searched_ = text;
    list_->ClearList();
    cities_.clear();
    ResultOf<std::vector<GazetteerCity>> found = FindCities(Cp1252ToUtf8(text), kFindCityLimit);
    if (found.HasError()) {
        const bool damaged = found.result().Code() == kCityListDamaged;
        // Message rows carry -1 instead of a city index, so AddSelected beeps on them and adds
        // nothing.
        list_->SetItemData(
            list_->AddString(Translated(damaged ? kCityListDamagedText : kCityListMissingText)),
            -1);
        return;
    }
    cities_ = found.release();
    if (cities_.empty()) {
        // An empty or all-blank text leaves the list empty, without a message.
        if (text.find_first_not_of(' ') != std::string::npos)
            list_->SetItemData(list_->AddString(FillIn(Translated(kNoCityText), {text}).c_str()),
                               -1);
        return;
    }
    ShowLines();
    // The list was cleared above, so ShowLines had no selection to restore; the first match is
    // selected here.
    list_->SetSelIndex(0);
}

void TFindCityDialog::ShowLines() {
    // Read before ClearList, which loses the selection; the rows are rebuilt in the same order, so
    // the same position is the same city.
    const int selected = list_->GetSelIndex();
    const PcClockReading now = ReadPcClock();
    FollowSystemZone(now);
    lastMinute_ = now.minutes;
    list_->ClearList();
    for (std::size_t i = 0; i < cities_.size(); ++i) {
        std::string line = CityListName(cities_[i], true);
        const std::string time = CityTimeText(now, cities_[i]);
        if (!time.empty())
            line += "  " + time;
        const int position = list_->AddString(line.c_str());
        // The row is tied to its city by index, not by position, so cities_ must not change
        // without the rows being rebuilt.
        if (position >= 0)
            list_->SetItemData(position, static_cast<std::int32_t>(i));
    }
    if (selected >= 0)
        list_->SetSelIndex(selected);
}

void TFindCityDialog::WMTimer(TMessage& msg) {
    // The timer ticks every 10 seconds, but rows are rebuilt on a changed minute: shown at 6:42,
    // they stay until the first tick that reads 6:43.
    if (!cities_.empty() && ReadPcClock().minutes != lastMinute_)
        ShowLines();
    DefWndProc(msg);
}

void TFindCityDialog::AddPressed(TMessage&) {
    AddSelected(false);
}

void TFindCityDialog::AddAndPinPressed(TMessage&) {
    AddSelected(true);
}

void TFindCityDialog::AddSelected(bool pin) {
    int selected = list_->GetSelIndex();
    if (selected < 0 && !cities_.empty())
        selected = 0;
    const std::int32_t index = selected >= 0 ? list_->GetItemData(selected) : -1;
    LocationBook& book = link_.Book();
    // With three cities, indices 0 to 2 pass; -1, from a message row or an empty list, does not.
    if (!book.List() || index < 0 || index >= static_cast<std::int32_t>(cities_.size())) {
        MessageBeep(0); // nothing to add
        return;
    }
    const std::unique_ptr<ZoneSource> zones = OpenSystemZones();
    const PcClockReading now = ReadPcClock();
    FollowSystemZone(now);
    const std::int64_t from = InstantOf(now, CurrentLocalSettings());
    const CityAdd add = AddCity(book, cities_[static_cast<std::size_t>(index)], zones.get(), from);
    switch (add.result) {
    case CityAddResult::Full:
        // Full and Taken return without EndDlg, so the dialog stays open for another choice.
        MessageBox(HWindow, FullDatabaseMessage().c_str(), Translated(kFindCityCaption), MB_OK);
        return;
    case CityAddResult::Taken: {
        // TRANSLATORS: a city Find City cannot add: a location of the list has its
        // name.
        const char* text = Translated("\"%s\" is the name of another location.");
        MessageBox(HWindow, FillIn(text, {add.name}).c_str(), Translated(kFindCityCaption), MB_OK);
        return;
    }
    case CityAddResult::Added:
    case CityAddResult::Existing:
        if (pin)
            link_.PinToWorldView(HWindow, add.index);
        // Pinning comes first because the refill also shows World View's rows again, and
        // UpdateDisplay comes last because it works from the selection the refill makes.
        link_.RefillSearchList(add.index, kNameFirstEntry);
        link_.UpdateDisplay();
        EndDlg(IDOK);
        return;
    }
}

int RunFindCity(TWindowsObject* parent, ClockWindowLink& link, const std::string& text) {
    return GetApplication()->ExecDialog(new TFindCityDialog(parent, link, text));
}
