// Reading the windows through Qt's accessibility, for tests.
#include "platform/window/test_accessible.h"

#include <QAccessible>
#include <QWidget>

#include <algorithm>

#include "platform/window/accessibility_internal.h"
#include "platform/window/list_view.h"
#include "platform/window/text_boundary_internal.h"

namespace {

// Maps Qt's roles to the fixed words tests compare with; a role without a case here reads as
// "other", so a new one needs its own case to be told apart.
std::string RoleName(QAccessible::Role role) {
    switch (role) {
    case QAccessible::StaticText:
        return "static text";
    case QAccessible::List:
        return "list";
    case QAccessible::ListItem:
        return "list item";
    case QAccessible::EditableText:
        return "editable text";
    case QAccessible::ComboBox:
        return "combo box";
    case QAccessible::Button:
        return "push button";
    case QAccessible::RadioButton:
        return "radio button";
    case QAccessible::CheckBox:
        return "check box";
    case QAccessible::Grouping:
        return "group";
    case QAccessible::Dialog:
        return "dialog";
    case QAccessible::Window:
        return "frame";
    case QAccessible::StatusBar:
        return "status bar";
    case QAccessible::Document:
        return "document";
    case QAccessible::Link:
        return "link";
    default:
        return "other";
    }
}

// Copies everything into plain strings and flags, so the result stays usable after the widget is
// gone. A null or invalid interface gives the defaults with `exists` false, which lets callers
// pass on a failed lookup unchecked.
TestSupport::AccessibleObject Read(QAccessibleInterface* iface) {
    TestSupport::AccessibleObject out;
    if (!iface || !iface->isValid())
        return out;
    out.exists = true;
    out.role = RoleName(iface->role());
    out.name = iface->text(QAccessible::Name).toStdString();
    out.value = iface->text(QAccessible::Value).toStdString();
    out.description = iface->text(QAccessible::Description).toStdString();
    // `hasText` tells an object with empty text from one that offers no text interface at all.
    if (QAccessibleTextInterface* text = iface->textInterface()) {
        out.hasText = true;
        out.text = text->text(0, text->characterCount()).toStdString();
    }
    out.childCount = iface->childCount();
    const QAccessible::State state = iface->state();
    out.selected = state.selected;
    out.invisible = state.invisible;
    return out;
}

// Qt makes the interface on first request and keeps ownership of it, so nothing here deletes one.
QAccessibleInterface* Of(QWidget* widget) {
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

// The control's widget may be the list itself; otherwise its descendants are searched at any depth
// and the first list found is taken.
ListView* ListOf(HWND control) {
    if (!wl::Live(control) || !control->control)
        return nullptr;
    QWidget* widget = control->control->Widget();
    if (auto* list = dynamic_cast<ListView*>(widget))
        return list;
    for (QWidget* child : widget->findChildren<QWidget*>())
        if (auto* list = dynamic_cast<ListView*>(child))
            return list;
    return nullptr;
}

// Depth first, parent before children. `iface` must not be null, as its role is asked for after
// the reading.
void Walk(QAccessibleInterface* iface, std::vector<TestSupport::AccessibleObject>& out) {
    out.push_back(Read(iface));
    // Stopping here keeps a long list from being asked for an object per row; its `childCount` is
    // still recorded.
    if (iface->role() == QAccessible::List)
        return;
    for (int i = 0; i < iface->childCount(); ++i)
        if (QAccessibleInterface* child = iface->child(i))
            Walk(child, out);
}

std::vector<std::string> g_events;

// Receives the announcements while recording is on. Types without a case are dropped; the name is
// read at the time of the event, so a later rename leaves the entry as it was.
void Record(QAccessibleEvent* event) {
    const char* kind = nullptr;
    switch (event->type()) {
    case QAccessible::NameChanged:
        kind = "name changed";
        break;
    case QAccessible::ValueChanged:
        kind = "value changed";
        break;
    case QAccessible::Selection:
        kind = "selection";
        break;
    case QAccessible::Focus:
        kind = "focus";
        break;
    case QAccessible::ObjectReorder:
        kind = "reorder";
        break;
    default:
        return;
    }
    // An event whose object has no interface is still recorded, as "focus: " with nothing after
    // it.
    QAccessibleInterface* iface = event->accessibleInterface();
    g_events.push_back(std::string(kind) + ": " +
                       (iface ? iface->text(QAccessible::Name).toStdString() : std::string()));
}

} // namespace

namespace TestSupport {

AccessibleObject Accessible(HWND control) {
    if (!wl::Live(control) || !control->control)
        return {};
    return Read(Of(control->control->Widget()));
}

AccessibleObject AccessibleInput(HWND control) {
    if (!wl::Live(control) || !control->control)
        return {};
    return Read(Of(control->control->InputWidget()));
}

AccessibleObject AccessibleList(HWND control) {
    return Read(Of(ListOf(control)));
}

AccessibleObject AccessibleRow(HWND control, int row) {
    QAccessibleInterface* list = Of(ListOf(control));
    // A null child reads as an object with `exists` false, the same answer as for a control
    // without a list.
    return list ? Read(list->child(row)) : AccessibleObject{};
}

int AccessibleCurrentRow(HWND control) {
    ListView* view = ListOf(control);
    QAccessibleInterface* list = Of(view);
    if (!list)
        return -1;
    // The first rows and the selection's row: the one marked selected, -2 when
    // more than one is.
    std::vector<int> rows;
    for (int i = 0; i < std::min(list->childCount(), 100); ++i)
        rows.push_back(i);
    // Only a selection beyond the rows already gathered is added: 250 joins 0 to 99, while 40 is
    // there already and, asked twice, would count as two selected rows and give -2.
    if (view->Selection() >= 100)
        rows.push_back(view->Selection());
    int found = -1;
    for (int i : rows) {
        QAccessibleInterface* row = list->child(i);
        if (row && row->state().selected) {
            if (found >= 0)
                return -2;
            found = i;
        }
    }
    return found;
}

std::vector<int> AccessibleSelectedRows(HWND control) {
    QAccessibleInterface* list = Of(ListOf(control));
    QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
    // An empty result therefore means a table with no row selected.
    if (!table)
        return {-1};
    const QList<int> rows = table->selectedRows();
    return std::vector<int>(rows.begin(), rows.end());
}

int AccessibleRowsMade(HWND control) {
    ListView* view = ListOf(control);
    // The qualifier matters: unqualified, the name would find this function first. A control
    // without a list gives 0.
    return view ? wl::AccessibleRowsMade(view) : 0;
}

std::vector<AccessibleObject> AccessibleTree(HWND window) {
    std::vector<AccessibleObject> out;
    if (!wl::Live(window) || !window->frame)
        return out;
    if (QAccessibleInterface* top = Of(window->frame))
        Walk(top, out);
    return out;
}

void RecordAccessibleEvents() {
    g_events.clear();
    // The same function is registered with the layer and with Qt, and both registrations have to
    // be undone when recording stops.
    wl::ListenForTests(&Record);
    QAccessible::installUpdateHandler(&Record);
}

std::vector<std::string> AccessibleEvents() {
    return g_events;
}

// The recorded events stay readable after this; only the next start clears them.
void StopRecordingAccessibleEvents() {
    QAccessible::installUpdateHandler(nullptr);
    wl::ListenForTests(nullptr);
}

} // namespace TestSupport
