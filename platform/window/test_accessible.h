#pragma once
// Seams for tests: the windows as assistive technology reads them through Qt's
// accessibility (roles, names, rows), and the announcements it hears.

#include <string>
#include <vector>

#include "platform/core/messages.h"

namespace TestSupport {

// One object of the accessibility tree; texts in UTF-8.
struct AccessibleObject {
    bool exists = false;
    std::string role; // "static text", "status bar", "list", "list item", "editable text",
                      // "combo box", "push button", "radio button", "check box", "group",
                      // "dialog", "frame", "document", "link", "other"
    std::string name;
    std::string value;
    std::string description;
    bool hasText = false; // it offers the text interface (read by character, word, line)
    std::string text;     // the whole text through it
    int childCount = 0;
    bool selected = false;
    bool invisible = false;
};

// The control's own object (a simple combo box: the box around field and list).
AccessibleObject Accessible(HWND control);
// The object taking the control's keys (a combo box's edit field).
AccessibleObject AccessibleInput(HWND control);
// The list of a list box or of a combo box, and its row `row`.
AccessibleObject AccessibleList(HWND control);
AccessibleObject AccessibleRow(HWND control, int row);
// The row of that list marked selected: -1 for none, -2 for more than one
// (asks the first 100 rows and the row of the list's selection).
int AccessibleCurrentRow(HWND control);
// The rows that list reports selected in one call, as a table of one column
// does ({-1} when it is no table).
std::vector<int> AccessibleSelectedRows(HWND control);
// The row objects that list has made so far.
int AccessibleRowsMade(HWND control);
// Every object under a top-level window (the window first), depth first, rows of
// lists left out.
std::vector<AccessibleObject> AccessibleTree(HWND window);

// Starts recording accessibility announcements (as a screen reader would hear
// them), forgetting earlier ones; each is "<event>: <name of the object>",
// event one of "name changed", "value changed", "selection", "focus", "reorder".
void RecordAccessibleEvents();
std::vector<std::string> AccessibleEvents();
void StopRecordingAccessibleEvents();

} // namespace TestSupport
