// Control objects: thin wrappers that send their control its messages.
#include "platform/window/controls.h"

namespace {

// A pointer travels in the message's LPARAM; a null text goes out as an empty string, so
// AddString(nullptr) adds an empty entry.
LPARAM Text(const char* text) {
    return reinterpret_cast<LPARAM>(text ? text : "");
}

// Widening through intptr_t keeps the sign: -1 arrives with every bit of the WPARAM set and still
// compares equal to -1 at pointer width. The list messages rely on this, as -1 means "at the end",
// "no selection" or "search from the top".
WPARAM Position(int position) {
    return static_cast<WPARAM>(static_cast<std::intptr_t>(position));
}

} // namespace

TControl::TControl(TWindowsObject* parent, int resourceId) : TWindowsObject(parent) {
    Id = resourceId;
}

bool TControl::Create() {
    return HWindow != nullptr;
}

TStatic::TStatic(TWindowsObject* parent, int resourceId, int textLength)
    : TControl(parent, resourceId), TextLen(textLength) {}

int TStatic::GetText(char* buffer, int bufferSize) {
    return GetWindowText(HWindow, buffer, bufferSize);
}

TEdit::TEdit(TWindowsObject* parent, int resourceId, int textLength)
    : TStatic(parent, resourceId, textLength) {}

// The limit leaves room for the terminator that TextLen counts: 80 gives at most 79 characters. A
// length of zero or less sends no limit at all.
void TEdit::SetupWindow() {
    TStatic::SetupWindow();
    if (TextLen > 0)
        SendMessage(HWindow, EM_LIMITTEXT, static_cast<WPARAM>(TextLen - 1), 0);
}

TButton::TButton(TWindowsObject* parent, int resourceId) : TControl(parent, resourceId) {}

namespace {

// The values fill ListMessages by position, so both tables must follow the order of its fields.
// All of these are unsigned, and the compiler would accept two swapped messages.
const TListBox::ListMessages kListBoxMessages{
    LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_RESETCONTENT, LB_GETCOUNT,    LB_GETCURSEL,
    LB_SETCURSEL, LB_GETTEXTLEN,   LB_GETTEXT,      LB_GETITEMDATA,  LB_SETITEMDATA, LB_FINDSTRING};
const TListBox::ListMessages kComboBoxMessages{
    CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_RESETCONTENT, CB_GETCOUNT,    CB_GETCURSEL,
    CB_SETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT,    CB_GETITEMDATA,  CB_SETITEMDATA, CB_FINDSTRING};

} // namespace

TListBox::TListBox(TWindowsObject* parent, int resourceId)
    : TListBox(parent, resourceId, kListBoxMessages) {}

// The table chosen here is what lets one set of methods serve both kinds of list: the public
// constructor passes the list box numbers, TComboBox its own. Only the address is kept.
TListBox::TListBox(TWindowsObject* parent, int resourceId, const ListMessages& messages)
    : TControl(parent, resourceId), messages_(&messages) {}

int TListBox::AddString(const char* text) {
    return SendMessage(HWindow, messages_->add, 0, Text(text));
}

int TListBox::InsertString(const char* text, int position) {
    return SendMessage(HWindow, messages_->insert, Position(position), Text(text));
}

int TListBox::DeleteString(int position) {
    return SendMessage(HWindow, messages_->remove, Position(position), 0);
}

void TListBox::ClearList() {
    SendMessage(HWindow, messages_->reset, 0, 0);
}

int TListBox::GetCount() {
    return SendMessage(HWindow, messages_->count, 0, 0);
}

int TListBox::GetSelIndex() {
    return SendMessage(HWindow, messages_->getSel, 0, 0);
}

int TListBox::SetSelIndex(int position) {
    return SendMessage(HWindow, messages_->setSel, Position(position), 0);
}

int TListBox::GetStringLen(int position) {
    return SendMessage(HWindow, messages_->textLen, Position(position), 0);
}

// The message carries no buffer size. Ask GetStringLen for the same position first and allow one
// more character for the terminator.
int TListBox::GetString(char* buffer, int position) {
    return SendMessage(HWindow, messages_->text, Position(position),
                       reinterpret_cast<LPARAM>(buffer));
}

// An item whose data is -1 reads the same as LB_ERR, so the result alone cannot tell the two
// apart.
std::int32_t TListBox::GetItemData(int position) {
    return SendMessage(HWindow, messages_->getData, Position(position), 0);
}

int TListBox::SetItemData(int position, std::int32_t data) {
    return SendMessage(HWindow, messages_->setData, Position(position), static_cast<LPARAM>(data));
}

int TListBox::FindString(const char* prefix, int startAfter) {
    return SendMessage(HWindow, messages_->find, Position(startAfter), Text(prefix));
}

TComboBox::TComboBox(TWindowsObject* parent, int resourceId, int textLength)
    : TListBox(parent, resourceId, kComboBoxMessages), TextLen(textLength) {}

void TComboBox::SetupWindow() {
    TListBox::SetupWindow();
    if (TextLen > 0)
        SendMessage(HWindow, CB_LIMITTEXT, static_cast<WPARAM>(TextLen - 1), 0);
}

// Sent by its own number, since the message table has no entry for it. `count` must not exceed the
// length of the array, which goes over as a bare address.
int TComboBox::AddEntries(const ListEntry* entries, int count) {
    return SendMessage(HWindow, CB_ADDENTRIES, static_cast<WPARAM>(count),
                       reinterpret_cast<LPARAM>(entries));
}

// The list goes over by address, which lets the control empty the caller's own object when it
// takes the entries.
bool TComboBox::AdoptEntries(EntryList& entries) {
    return SendMessage(HWindow, CB_ADOPTENTRIES, 0, reinterpret_cast<LPARAM>(&entries)) != CB_ERR;
}

int TComboBox::GetText(char* buffer, int bufferSize) {
    return GetWindowText(HWindow, buffer, bufferSize);
}

// Uses the list box number directly instead of messages_, so it is not meant for a TComboBox,
// although that class inherits it.
void TListBox::SetTabStops(int count, const int* stops) {
    SendMessage(HWindow, LB_SETTABSTOPS, static_cast<WPARAM>(count),
                reinterpret_cast<LPARAM>(stops));
}

// Unlike the entry texts, `name` is passed as it is: a null pointer reaches the control as null,
// not as an empty string.
void TListBox::SetItemName(int position, const char* name) {
    SendMessage(HWindow, LB_SETITEMNAME, static_cast<WPARAM>(position),
                reinterpret_cast<LPARAM>(name));
}
