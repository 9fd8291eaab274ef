// The search list: three entries per location, each carrying the location's
// index in the book, and the way back from a selected entry to its location.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/clock_window.h"
#include "clock/database_preload.h"
#include "clock/search_entries.h"
#include "clock/search_list_entries.h"
#include "clock/search_lookup.h"
#include "locations/location_book.h"
#include "platform/core/search_fold.h"

namespace {

// The location index an item value names (its low 16 bits), or -1 when it names
// no location of `book`.
int LocationIndexOf(const LocationBook& book, std::int32_t itemValue) {
    int index = static_cast<int>(static_cast<std::uint32_t>(itemValue) & 0xFFFF);
    return index < book.Count() ? index : -1;
}

} // namespace

void TClockWindow::AddSearchEntry(const TLocation& location, SearchEntryForm form, int index) {
    // One buffer for every entry of a fill: the control keeps its own copy.
    static std::string text;
    SearchEntryTextInto(text, location.Name, location.Region, location.Code, form);
    int position = ComboBox->AddString(text.c_str());
    if (position < 0)
        return; // the control refused the entry: nothing to label
    ComboBox->SetItemData(position, index);
}

void TClockWindow::FillSearchList(const TLocation* location) {
    if (location) {
        const TLocationCollection* list = data_.book.List();
        int index = list ? list->IndexOf(location) : -1;
        for (SearchEntryForm form : kSearchEntryForms)
            AddSearchEntry(*location, form, index);
        return;
    }
    ComboBox->ClearList();
    const TLocationCollection* list = data_.book.List();
    if (!list || list->Count() == 0)
        return;
    // At start-up the entries may be sorted already, by the thread that read the
    // database while the window system started.
    if (std::unique_ptr<EntryList> sorted = TakePreparedSearchEntries(list))
        if (ComboBox->AdoptEntries(*sorted))
            return;
    // All entries to the control in one call, which sorts them once and orders
    // equal texts as one-by-one additions would.
    std::string texts;
    std::vector<ListEntry> entries = SearchListEntries(*list, texts);
    ComboBox->AddEntries(entries.data(), static_cast<int>(entries.size()));
}

int TClockWindow::SelectedLocation() const {
    int selection = ComboBox->GetSelIndex();
    if (selection < 0)
        return -1;
    return LocationIndexOf(data_.book, ComboBox->GetItemData(selection));
}

std::optional<SearchEntryForm> TClockWindow::SelectedEntryForm() const {
    int selection = ComboBox->GetSelIndex();
    int index = SelectedLocation();
    if (index < 0)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(ComboBox->GetStringLen(selection)) + 1, '\0');
    int length = ComboBox->GetString(text.data(), selection);
    text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return SearchEntryFormOf(*data_.book.At(index), text);
}

int TClockWindow::FindSearchEntry(int index, SearchEntryForm form) const {
    const TLocation* location = data_.book.At(index);
    if (!location)
        return -1;
    std::string want = SearchEntryText(*location, form);
    if (want.empty())
        return -1;
    // Entries are sorted without regard to case, so the one sought lies among the
    // run of entries that begin with its text; its item value tells it apart.
    const int count = ComboBox->GetCount();
    int first = ComboBox->FindString(want.c_str(), -1);
    if (first < 0)
        return -1;
    std::string text;
    for (int position = first; position < count; ++position) {
        int length = ComboBox->GetStringLen(position);
        if (length < static_cast<int>(want.size()))
            break;
        text.assign(static_cast<std::size_t>(length) + 1, '\0');
        ComboBox->GetString(text.data(), position);
        text.resize(static_cast<std::size_t>(length));
        if (text.size() == want.size() && text == want &&
            LocationIndexOf(data_.book, ComboBox->GetItemData(position)) == index)
            return position;
        if (!StartsWithFolded(text, want))
            break;
    }
    return -1;
}

void TClockWindow::RefillSearchList(int keepLocationIndex,
                                    std::optional<SearchEntryForm> entryForm) {
    FillSearchList(nullptr);
    // Pins follow their locations through the book: their rows may have moved.
    worldView_.Refresh();
    int position = entryForm ? FindSearchEntry(keepLocationIndex, *entryForm) : -1;
    if (position >= 0) {
        ComboBox->SetSelIndex(position); // also puts its text into the edit field
    } else {
        ComboBox->SetSelIndex(-1);
        ComboBox->SetText("");
    }
}

void TClockWindow::SelectWholeName() {
    const TLocationCollection* list = data_.book.List();
    char text[kSearchTextLength + 1] = {};
    if (!list || ComboBox->GetText(text, kSearchTextLength) <= 0)
        return;
    // An entry that is the text whole stays selected.
    const int selected = ComboBox->GetSelIndex();
    if (selected < 0 || ComboBox->GetStringLen(selected) == static_cast<int>(std::strlen(text)))
        return;
    const int whole = LocationNamedWhole(*list, text);
    if (whole < 0)
        return;
    const int position = FindSearchEntry(whole, kNameFirstEntry);
    if (position < 0 || position == selected)
        return;
    // Selecting an entry shows its text in the field: what the user typed stays.
    ComboBox->SetSelIndex(position);
    ComboBox->SetText(text);
}
