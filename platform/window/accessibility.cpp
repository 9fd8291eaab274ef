// Qt's accessibility for the layer's own widgets. Statics are static texts with
// the text they show; a simple combo box is a combo box around its field and
// list; a list's rows are child objects made only when a reader asks for one
// (a search list holds tens of thousands), and they read the entries live.
#include "platform/window/accessibility_internal.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/window/accessible_text_internal.h"
#include "platform/window/list_view.h"
#include "platform/window/text_boundary_internal.h"
#include "resources/window_styles.h"

namespace {

void (*g_testListener)(QAccessibleEvent*) = nullptr;

// Events are made only while a reader listens (or a test does).
bool Listening() {
    return g_testListener || QAccessible::isActive();
}

void Post(QAccessibleEvent& event) {
    if (QAccessible::isActive())
        QAccessible::updateAccessibility(&event);
    else if (g_testListener)
        g_testListener(&event);
}

bool IsClass(const WindowObject* window, const char* name) {
    return window->className == name;
}

// The control whose own widget `widget` is.
WindowObject* ControlOf(QWidget* widget) {
    WindowObject* window = wl::FromWidget(widget);
    if (!window || window->kind != WindowKind::Control || !window->control ||
        window->control->Widget() != widget)
        return nullptr;
    return window;
}

// The property that marks a static as the line where the program reports
// (the template leaves its text to the program).
constexpr char kStatusLine[] = "wl_status_line";

// A static: a static text, or a status line a reader announces as it changes (the
// nearest this Qt offers to a live status: AT-SPI's status bar). Its text is
// also there to be read by character, word and line.
class StaticAccessible : public QAccessibleWidget, public ReadOnlyTextInterface {
  public:
    explicit StaticAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText) {}
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::Role role() const override {
        return widget()->property(kStatusLine).toBool() ? QAccessible::StatusBar
                                                        : QAccessible::StaticText;
    }
    using ReadOnlyTextInterface::text; // the text's characters, beside its name
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        return ShownText();
    }
    QString ShownText() const override {
        WindowObject* window = ControlOf(widget());
        if (!window)
            return QString();
        return wl::SpokenText(window->text, !(window->style & SS_NOPREFIX));
    }
};

// A simple combo box: the field's text is its value.
class BoxAccessible : public QAccessibleWidget {
  public:
    explicit BoxAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            if (auto* edit = widget()->findChild<QLineEdit*>())
                return edit->text();
        return QAccessibleWidget::text(t);
    }
};

// A top-level window of the layer: a frame, or a dialog where it has an owner or
// is modal, named by its caption (Qt's own choice, "filler", hides it from a
// reader).
class WindowAccessible : public QAccessibleWidget {
  public:
    explicit WindowAccessible(QWidget* widget)
        : QAccessibleWidget(widget, widget->windowType() == Qt::Dialog ? QAccessible::Dialog
                                                                       : QAccessible::Window) {}
};

// A drop-down combo box: named by its label (Qt names it by its value here), its
// value the choice shown; its children the dropped list and the field, if any.
class DropAccessible : public QAccessibleWidget {
  public:
    explicit DropAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return Box()->currentText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return Box()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) {
            wl::NameDroppedList(Box());
            return QAccessible::queryAccessibleInterface(Box()->view());
        }
        if (index == 1 && Box()->lineEdit())
            return QAccessible::queryAccessibleInterface(Box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        if (child->object() == Box()->view())
            return 0;
        return Box()->lineEdit() && child->object() == Box()->lineEdit() ? 1 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = Box()->view()->isVisible();
        s.editable = Box()->isEditable();
        return s;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name != showMenuAction() && name != pressAction())
            return QAccessibleWidget::doAction(name);
        if (Box()->view()->isVisible())
            Box()->hidePopup();
        else
            Box()->showPopup();
    }

  private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

class ListAccessible;

// One row of a list, by position: it reads the entry there when asked.
class RowAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    RowAccessible(ListView* list, int row) : list_(list), row_(row) {}
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }
    // The cell of the list's one column.
    bool isSelected() const override { return isValid() && list_->Selection() == row_; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }
    bool isValid() const override { return list_ && row_ < list_->Entries().Count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return list_ ? QAccessible::queryAccessibleInterface(list_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid())
            return QString();
        return list_->SpokenRow(row_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!InView())
            return QRect();
        QRect r = list_->RowRect(row_);
        return QRect(list_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        const bool current = list_->Selection() == row_;
        s.selected = current;
        s.focused = current && list_->hasFocus();
        if (!InView()) {
            s.invisible = true;
            s.offscreen = true;
        }
        return s;
    }
    int Row() const { return row_; }
    const ListView* List() const { return list_.data(); }

  private:
    bool InView() const {
        return isValid() && row_ >= list_->Top() && row_ < list_->Top() + list_->VisibleRows() &&
               list_->isVisible();
    }
    QPointer<ListView> list_;
    int row_;
};

// A list: its children are its rows, nothing else. It is also a table of one
// column, so that a reader asks for the selected row in one call (this Qt gives
// AT-SPI no selection interface; a table's selected rows are the nearest).
class ListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit ListAccessible(ListView* list) : QAccessibleWidget(list, QAccessible::List) {}
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessibleInterface* cellAt(int row, int column) const override {
        return column == 0 ? child(row) : nullptr;
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int) const override { return QString(); }
    QString rowDescription(int) const override { return QString(); }
    int columnCount() const override { return 1; }
    int rowCount() const override { return childCount(); }
    int selectedCellCount() const override { return List()->Selection() >= 0 ? 1 : 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return selectedCellCount(); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QAccessibleInterface* row = child(List()->Selection());
        return row ? QList<QAccessibleInterface*>{row} : QList<QAccessibleInterface*>{};
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        const int row = List()->Selection();
        return row >= 0 ? QList<int>{row} : QList<int>{};
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return row >= 0 && List()->Selection() == row; }
    // The program chooses the row; a reader reads it.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}
    ~ListAccessible() override {
        // The registry outlives the application object: rows go with their list
        // while it stands, and with the registry at the very end.
        if (QCoreApplication::instance())
            Forget(0);
    }
    int childCount() const override { return List()->Entries().Count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount())
            return nullptr;
        auto it = rows_.find(index);
        if (it != rows_.end())
            if (QAccessibleInterface* row = QAccessible::accessibleInterface(it->second))
                return row;
        auto* row = new RowAccessible(List(), index);
        rows_[index] = QAccessible::registerAccessibleInterface(row);
        return row;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        auto* row = dynamic_cast<const RowAccessible*>(child);
        return row && row->List() == List() && row->isValid() ? row->Row() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QPoint at = List()->viewport()->mapFromGlobal(QPoint(x, y));
        if (!List()->viewport()->rect().contains(at))
            return nullptr;
        int row = List()->RowAt(at.y());
        return row >= 0 ? child(row) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        int row = List()->Selection();
        return row >= 0 && List()->hasFocus() ? child(row) : nullptr;
    }
    // Rows past the end are gone.
    void Forget(int from) {
        for (auto it = rows_.begin(); it != rows_.end();) {
            if (it->first >= from) {
                QAccessible::deleteAccessibleInterface(it->second);
                it = rows_.erase(it);
            } else {
                ++it;
            }
        }
    }
    int RowsMade() const { return static_cast<int>(rows_.size()); }

  private:
    ListView* List() const { return static_cast<ListView*>(widget()); }
    mutable std::unordered_map<int, QAccessible::Id> rows_;
};

QAccessibleInterface* MakeAccessible(const QString&, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* list = dynamic_cast<ListView*>(widget))
        return new ListAccessible(list);
    // The layer's own windows are plain widgets; Qt's have classes of their own.
    if (widget->isWindow() && std::strcmp(widget->metaObject()->className(), "QWidget") == 0)
        return new WindowAccessible(widget);
    WindowObject* window = ControlOf(widget);
    if (!window)
        return nullptr;
    if (IsClass(window, "Static") && !qobject_cast<QLabel*>(widget))
        return new StaticAccessible(widget);
    if (IsClass(window, "ComboBox")) {
        if (auto* box = qobject_cast<QComboBox*>(widget))
            return new DropAccessible(box);
        return new BoxAccessible(widget);
    }
    return nullptr;
}

} // namespace

void wl::InstallAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(&MakeAccessible);
        return true;
    }();
    (void)installed;
}

namespace {

// The control's client rectangle on the dialog surface.
QRect Place(const WindowObject* control) {
    QWidget* widget = control->control->Widget();
    return control->control->ClientArea().translated(widget->pos());
}

bool IsLabel(const WindowObject* c) {
    return c->control && IsClass(c, "Static") && (c->style & SS_TYPEMASK) != SS_ICON &&
           !c->text.empty();
}

bool TakesLabel(const WindowObject* c) {
    return c->control && (IsClass(c, "Edit") || IsClass(c, "ListBox") || IsClass(c, "ComboBox"));
}

// The label of `control`: the static just before it in template order; where
// the template puts the labels elsewhere, the nearest one above it (overlapping
// it sideways), else the nearest one on its left.
const WindowObject* LabelOf(const WindowObject* dialog, std::size_t index) {
    const auto& all = dialog->children;
    if (index > 0 && IsLabel(all[index - 1]))
        return all[index - 1];
    const QRect c = Place(all[index]);
    constexpr int kSlack = 2;
    const WindowObject* above = nullptr;
    const WindowObject* left = nullptr;
    for (const WindowObject* s : all) {
        if (!IsLabel(s))
            continue;
        const QRect r = Place(s);
        if (r.bottom() <= c.top() + kSlack && r.left() <= c.right() && r.right() >= c.left()) {
            if (!above || r.bottom() > Place(above).bottom())
                above = s;
        } else if (r.right() <= c.left() + kSlack && r.top() <= c.bottom() &&
                   r.bottom() >= c.top()) {
            if (!left || r.right() > Place(left).right())
                left = s;
        }
    }
    return above ? above : left;
}

// The group box around `control`, if any: its title tells the boxes of one
// group from the same boxes of another ("Order" under Begin and under End).
const WindowObject* GroupOf(const WindowObject* dialog, const WindowObject* control) {
    const QPoint centre = Place(control).center();
    for (const WindowObject* g : dialog->children)
        if (g != control && g->control && IsClass(g, "Button") &&
            (g->style & BS_TYPEMASK) == BS_GROUPBOX && Place(g).contains(centre))
            return g;
    return nullptr;
}

// Names every part of a control a reader meets: the control, the widget taking
// its keys, a combo box's field and lists.
void NameParts(WindowObject* c, const QString& name, const QString* description) {
    QWidget* widget = c->control->Widget();
    std::vector<QWidget*> parts = {widget, c->control->InputWidget()};
    for (QLineEdit* edit : widget->findChildren<QLineEdit*>())
        parts.push_back(edit);
    for (QWidget* child : widget->findChildren<QWidget*>())
        if (dynamic_cast<ListView*>(child))
            parts.push_back(child);
    for (QWidget* part : parts) {
        part->setAccessibleName(name);
        if (description)
            part->setAccessibleDescription(*description);
    }
}

} // namespace

namespace wl {

QString SpokenText(const std::string& text, bool mnemonics) {
    QString in = ToQ(text);
    in.replace(QLatin1String("\r\n"), QLatin1String(" "));
    in.replace(QLatin1Char('\n'), QLatin1Char(' '));
    in.replace(QLatin1Char('\r'), QLatin1Char(' '));
    if (!mnemonics)
        return in.trimmed();
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == QLatin1Char('&')) {
            if (i + 1 < in.size() && in[i + 1] == QLatin1Char('&'))
                out += in[++i];
            continue;
        }
        out += in[i];
    }
    return out.trimmed();
}

void NameControls(WindowObject* dialog) {
    InstallAccessibleFactory();
    const auto& all = dialog->children;
    for (std::size_t i = 0; i < all.size(); ++i) {
        WindowObject* c = all[i];
        if (!c->control)
            continue;
        if (const WindowObject* group = GroupOf(dialog, c)) {
            const QString title = SpokenText(group->text, true);
            c->control->Widget()->setAccessibleDescription(title);
            c->control->InputWidget()->setAccessibleDescription(title);
        }
        if (IsClass(c, "Static") && c->text.empty() && (c->style & SS_TYPEMASK) != SS_ICON)
            c->control->Widget()->setProperty(kStatusLine, true);
        if (IsClass(c, "Button"))
            NameButton(c);
        if (!TakesLabel(c))
            continue;
        const WindowObject* label = LabelOf(dialog, i);
        if (!label)
            continue;
        // A drop-down's dropped list takes the name when it is first made
        // (NameDroppedList): making it here would cost every dialog's opening.
        NameParts(c, SpokenText(label->text, !(label->style & SS_NOPREFIX)), nullptr);
    }
}

void NameDroppedList(QComboBox* box) {
    QAbstractItemView* list = box->view();
    if (list->accessibleName().isEmpty())
        list->setAccessibleName(box->accessibleName());
}

void NameButton(WindowObject* button) {
    if (button->control && (button->style & BS_TYPEMASK) != BS_GROUPBOX)
        button->control->InputWidget()->setAccessibleName(SpokenText(button->text, true));
}

void ListenForTests(void (*listener)(QAccessibleEvent*)) {
    g_testListener = listener;
}

bool AccessibleListening() {
    return Listening();
}

void PostAccessibleEvent(QAccessibleEvent& event) {
    Post(event);
}

void AnnounceStaticText(WindowObject* control) {
    if (!Listening() || !control->control)
        return;
    QAccessibleEvent event(control->control->Widget(), QAccessible::NameChanged);
    Post(event);
}

void AnnounceListRows(ListView* list) {
    if (auto* iface = dynamic_cast<ListAccessible*>(QAccessible::queryAccessibleInterface(list)))
        iface->Forget(list->Entries().Count());
    if (!Listening())
        return;
    QAccessibleEvent event(list, QAccessible::ObjectReorder);
    Post(event);
}

void AnnounceListSelection(ListView* list) {
    const int row = list->Selection();
    if (!Listening() || row < 0)
        return;
    QAccessibleEvent selection(list, QAccessible::Selection);
    selection.setChild(row);
    Post(selection);
    if (list->hasFocus()) {
        QAccessibleEvent focus(list, QAccessible::Focus);
        focus.setChild(row);
        Post(focus);
    }
}

int AccessibleRowsMade(ListView* list) {
    auto* iface = dynamic_cast<ListAccessible*>(QAccessible::queryAccessibleInterface(list));
    return iface ? iface->RowsMade() : 0;
}

} // namespace wl

void SetAccessibleText(HWND control, const char* name, const char* description) {
    if (!wl::Live(control) || !control->control || !name)
        return;
    const QString spoken = wl::SpokenText(name, false);
    const QString described = description ? wl::SpokenText(description, false) : QString();
    NameParts(control, spoken, description ? &described : nullptr);
}
