#pragma once
// Control objects bound by id to the controls of a dialog template (controls.cpp;
// the controls' windows: control_*.cpp). Made in the dialog's constructor with the
// dialog as parent (the dialog owns and deletes them); bound when the dialog's
// SetupWindow runs. Each call is a message to the
// control, so a program may as well use SendMessage / SendDlgItemMessage.

#include <cstdint>
#include <string>

#include "platform/core/entry_list.h"
#include "platform/window/framework.h"

class TControl : public TWindowsObject {
  public:
    TControl(TWindowsObject* parent, int resourceId);
    bool Create() override; // bound, not created: true once bound
};

// A static text (class "Static"). textLength counts the terminator.
class TStatic : public TControl {
  public:
    TStatic(TWindowsObject* parent, int resourceId, int textLength);
    const char* GetClassName() override { return "Static"; }
    void SetText(const char* text) { SetWindowText(HWindow, text); }
    // As GetWindowText: bufferSize counts the terminator; returns the count copied.
    int GetText(char* buffer, int bufferSize);
    void Clear() { SetText(""); }
    int GetTextLen() { return GetWindowTextLength(HWindow); }
    int TextLen;
};

// An edit field; SetupWindow limits it to textLength - 1 characters.
class TEdit : public TStatic {
  public:
    TEdit(TWindowsObject* parent, int resourceId, int textLength);
    const char* GetClassName() override { return "Edit"; }
    void SetupWindow() override;
};

// Push buttons, radio buttons, check boxes.
class TButton : public TControl {
  public:
    TButton(TWindowsObject* parent, int resourceId);
    const char* GetClassName() override { return "Button"; }
    void Check() { SendMessage(HWindow, BM_SETCHECK, BST_CHECKED, 0); }
    void Uncheck() { SendMessage(HWindow, BM_SETCHECK, BST_UNCHECKED, 0); }
    unsigned GetCheck() { return static_cast<unsigned>(SendMessage(HWindow, BM_GETCHECK, 0, 0)); }
};

// A list box, sorted (LBS_SORT, without regard to case) or in the order added.
class TListBox : public TControl {
  public:
    TListBox(TWindowsObject* parent, int resourceId);
    const char* GetClassName() override { return "ListBox"; }
    int AddString(const char* text);                  // position, or LB_ERR / LB_ERRSPACE
    int InsertString(const char* text, int position); // -1: at the end
    int DeleteString(int position);                   // remaining count, or LB_ERR
    void ClearList();
    int GetCount();
    int GetSelIndex();             // -1 none
    int SetSelIndex(int position); // -1 clears; LB_ERR for a bad position
    int GetStringLen(int position);
    int GetString(char* buffer, int position); // buffer large enough; length or LB_ERR
    std::int32_t GetItemData(int position);    // LB_ERR for a bad position
    int SetItemData(int position, std::int32_t data);
    int FindString(const char* prefix, int startAfter = -1); // first entry beginning with
    // List boxes only: tab stops in dialog units (LBS_USETABSTOPS), and what a
    // screen reader reads for an entry instead of its text.
    void SetTabStops(int count, const int* stops);
    void SetItemName(int position, const char* name);

    // The message numbers of the kind of list (list box or combo box).
    struct ListMessages {
        unsigned add, insert, remove, reset, count, getSel, setSel, textLen, text, getData, setData,
            find;
    };

  protected:
    // `messages` must live as long as the object (a static table).
    TListBox(TWindowsObject* parent, int resourceId, const ListMessages& messages);

  private:
    const ListMessages* messages_;
};

// A combo box: simple (edit field over an always-open list), drop-down, or
// drop-down list, as the template's style says; the list operations are those
// of TListBox. With textLength > 0, SetupWindow limits the edit field to
// textLength - 1 characters.
//
// A sorted combo box keeps its entries in order without regard to case; adding
// returns the new entry's position, and an entry's item data moves with it.
// Typing into the edit field brings the first entry that begins with the text
// into view and selects it (an empty or unmatched text selects none). Every
// change of the edit text (CBN_EDITCHANGE, after the selection has followed) and
// every selection made in the list (CBN_SELCHANGE) is reported to the parent, as
// are focus changes (CBN_SETFOCUS, CBN_KILLFOCUS). Changes made by the program
// are not reported.
class TComboBox : public TListBox {
  public:
    TComboBox(TWindowsObject* parent, int resourceId, int textLength);
    const char* GetClassName() override { return "ComboBox"; }
    void SetupWindow() override;
    // The edit field's text (for a drop-down list: the selected entry's text).
    void SetText(const char* text) { SetWindowText(HWindow, text); }
    int GetText(char* buffer, int bufferSize); // as TStatic::GetText
    int GetTextLen() { return GetWindowTextLength(HWindow); }
    // Adds `count` entries with their item values, as AddString and SetItemData on
    // each in turn would, in one sort; the selection stays on its entry. For a
    // whole fill: the single additions stay the way to add a few. Returns the
    // new count.
    int AddEntries(const ListEntry* entries, int count);
    // An empty list of the edit-and-list kind takes every entry of `entries`, a
    // list already sorted as this one sorts, at once (`entries` is left empty);
    // false, and nothing changed, otherwise.
    bool AdoptEntries(EntryList& entries);
    void ShowList() { SendMessage(HWindow, CB_SHOWDROPDOWN, 1, 0); }
    void HideList() { SendMessage(HWindow, CB_SHOWDROPDOWN, 0, 0); }
    int TextLen;
};
