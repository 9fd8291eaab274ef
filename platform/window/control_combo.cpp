// Combo boxes. The simple one is an edit field over an always-open list: typing
// brings the first entry that begins with the text into view and selects it,
// and every change is reported to the dialog. Drop-down and drop-down-list
// combo boxes use Qt's combo box, with the entries (and their order and data)
// kept here.
#include <QAbstractListModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "platform/window/accessibility_internal.h"
#include "platform/window/control_kinds.h"
#include "platform/window/list_view.h"
#include "platform/window/text_boundary_internal.h"
#include "resources/window_styles.h"

namespace {

// Length limit the edit fields start with, and the one that a CB_LIMITTEXT of 0 brings back.
constexpr int kNoLimit = 32767;

// WPARAM is unsigned, so a row of -1 arrives as a huge number. Going through the signed type of
// the same width turns it back into -1, which the searches and range checks here rely on.
int Index(WPARAM wParam) {
    return static_cast<int>(static_cast<std::intptr_t>(wParam));
}

const ListEntry* EntriesOf(LPARAM lParam) {
    return reinterpret_cast<const ListEntry*>(lParam);
}

// A null pointer reads as the empty string, so the entry list is handed a real string whatever the
// sender passed.
const char* TextOf(LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    return text ? text : "";
}

// Both kinds of combo box take their edit height from here. A font 16 pixels high gives 24.
int EditHeight(const QFont& font) {
    return QFontMetrics(font).height() + 8;
}

// The list operations both kinds share, on their entries.
bool ListProc(EntryList& entries, unsigned message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Returns true when the message was one of these, with the answer or CB_ERR in `result`. Both
    // Proc methods come here last, so a message that one of them handles itself does not arrive.
    switch (message) {
    case CB_GETCOUNT:
        result = entries.Count();
        return true;
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN: {
        int row = Index(wParam);
        if (row < 0 || row >= entries.Count()) {
            result = CB_ERR;
            return true;
        }
        std::string_view text = entries.Text(row);
        // No buffer size comes with the message: the caller's buffer must hold the text and its
        // terminator, one more than CB_GETLBTEXTLEN answers. A null buffer gets the length alone.
        if (message == CB_GETLBTEXT && lParam) {
            char* out = reinterpret_cast<char*>(lParam);
            text.copy(out, text.size());
            out[text.size()] = '\0';
        }
        result = static_cast<LRESULT>(text.size());
        return true;
    }
    case CB_GETITEMDATA: {
        int row = Index(wParam);
        result = (row >= 0 && row < entries.Count()) ? entries.Data(row) : CB_ERR;
        return true;
    }
    case CB_SETITEMDATA:
        // Item data is cut to 32 bits here, so a 64-bit pointer does not survive being stored.
        result = entries.SetData(Index(wParam), static_cast<std::int32_t>(lParam)) ? 0 : CB_ERR;
        return true;
    case CB_FINDSTRING: {
        // wParam names the row before the first one to look at: 4 starts the search at row 5, and
        // -1 starts it at row 0.
        int found = entries.FindPrefix(TextOf(lParam), Index(wParam) + 1);
        result = found >= 0 ? found : CB_ERR;
        return true;
    }
    default:
        return false;
    }
}

// The edit field of a simple combo box hands the list keys to its list.
class ComboEdit : public QLineEdit {
  public:
    // `listKey` gets the Qt key code and returns true when it has used the key up.
    ComboEdit(QWidget* parent, std::function<bool(int)> listKey)
        : QLineEdit(parent), listKey_(std::move(listKey)) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // A key the list has used stops here, so the line edit does not act on it as well.
            // ListKey returns true even for an empty list, which keeps these four keys away from
            // the line edit.
            if (listKey_(event->key()))
                return;
            break;
        default:
            break;
        }
        QLineEdit::keyPressEvent(event);
    }

  private:
    std::function<bool(int)> listKey_;
};

// The selection lives in the list view, the text in the edit field and the entries in entries_,
// which the list view reads by reference. A change to entries_ must therefore be followed at once
// by the matching call on list_ (InsertedAt, RemovedAt, Replaced or Cleared). Messages from the
// program change the state without a notification; only what the user does, by typing, key or
// click, ends in Notify.
class SimpleCombo : public ControlImpl, public ListView::Host {
  public:
    SimpleCombo(WindowObject* window, const ControlTemplate& t, QWidget* surface)
        : ControlImpl(window), entries_((t.style & CBS_SORT) != 0), box_(new QWidget(surface)) {
        edit_ = new ComboEdit(box_, [this](int key) { return ListKey(key); });
        edit_->setMaxLength(kNoLimit);
        edit_->setFocusPolicy((t.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        edit_->setText(wl::ToQ(window->text));
        list_ = new ListView(box_, entries_, this, window);
        list_->setFocusPolicy(Qt::NoFocus); // the edit field keeps the focus
        list_->setFrameShape(QFrame::StyledPanel);
        // Focus given to the enclosing box lands in the edit field.
        box_->setFocusProxy(edit_);
        // Qt emits textEdited for the user's changes but not for setText, so Select and SetText
        // can write to the field without starting Typed again.
        QObject::connect(edit_, &QLineEdit::textEdited, &context_,
                         [this](const QString& text) { Typed(text); });
        wl::NotifyFocus(edit_, CBN_SETFOCUS, CBN_KILLFOCUS);
    }
    QWidget* Widget() const override { return box_; }
    QWidget* InputWidget() const override { return edit_; }
    void SetClientGeometry(const QRect& client) override {
        box_->setGeometry(client);
        // The edit field takes its height first and the list gets what remains. With a font 16
        // high, a client height of 100 gives 24 and 76; a height of 20 gives 20 and 0, never a
        // negative list height.
        int editHeight = std::min(client.height(), EditHeight(window_->font));
        edit_->setGeometry(0, 0, client.width(), editHeight);
        list_->setGeometry(0, editHeight, client.width(),
                           std::max(0, client.height() - editHeight));
    }
    // Changes the field alone: the list keeps its selection, and the dialog is not notified.
    void SetText(const std::string& text) override { edit_->setText(wl::ToQ(text)); }
    std::string Text() const override { return wl::FromQ(edit_->text()); }

    bool Proc(unsigned message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        switch (message) {
        case CB_ADDSTRING:
            // The entry list answers with the row the text went to, and the list view must be told
            // that row, not the last one, because a sorted list may place it anywhere.
            result = entries_.Add(TextOf(lParam));
            list_->InsertedAt(result);
            return true;
        case CB_INSERTSTRING:
            result = entries_.Insert(Index(wParam), TextOf(lParam));
            if (result >= 0)
                list_->InsertedAt(result);
            else
                result = CB_ERR;
            return true;
        case CB_ADDENTRIES: {
            // AddAll moves `selection` along with its entry, so the same entry stays selected when
            // new ones are sorted in above it. Here wParam is the number of entries and lParam
            // points to the first.
            int selection = list_->Selection();
            entries_.AddAll(EntriesOf(lParam), Index(wParam), &selection);
            list_->Replaced(selection);
            result = entries_.Count();
            return true;
        }
        case CB_ADOPTENTRIES: {
            auto* sorted = reinterpret_cast<EntryList*>(lParam);
            // Adopting replaces the whole list, so it is refused unless this one is empty and both
            // have the same sorting. A refusal leaves both lists as they were, and the sender can
            // still add its entries another way.
            if (!sorted || entries_.Count() != 0 || sorted->Sorted() != entries_.Sorted()) {
                result = CB_ERR;
                return true;
            }
            // Moved into the same object: the list view keeps its reference.
            entries_ = std::move(*sorted);
            *sorted = EntryList(entries_.Sorted());
            // The list was empty before, so there is no selection to carry over.
            list_->Replaced(-1);
            result = entries_.Count();
            return true;
        }
        case CB_DELETESTRING:
            // The row is removed from the entries first and then from the view. The edit field
            // keeps its text, even when that came from the removed entry.
            if (!entries_.Remove(Index(wParam))) {
                result = CB_ERR;
                return true;
            }
            list_->RemovedAt(Index(wParam));
            result = entries_.Count();
            return true;
        case CB_RESETCONTENT:
            entries_.Clear();
            list_->Cleared();
            edit_->clear();
            result = 0;
            return true;
        case CB_GETCURSEL:
            result = list_->Selection();
            return true;
        case CB_SETCURSEL: {
            int row = Index(wParam);
            // A row out of range, -1 included, clears the selection and the edit field and answers
            // CB_ERR. Sending -1 is thus the way to deselect, and CB_ERR is then the expected
            // answer.
            bool valid = row >= 0 && row < entries_.Count();
            Select(valid ? row : -1);
            result = valid ? row : CB_ERR;
            return true;
        }
        case CB_SELECTSTRING: {
            int found = entries_.FindPrefix(TextOf(lParam), Index(wParam) + 1);
            // Without a match the old selection and text stay, unlike CB_SETCURSEL with a bad row.
            if (found >= 0)
                Select(found);
            result = found >= 0 ? found : CB_ERR;
            return true;
        }
        case CB_LIMITTEXT:
            edit_->setMaxLength(wParam ? static_cast<int>(wParam) : kNoLimit);
            result = 1;
            return true;
        case CB_SETEDITSEL: {
            int start = LOWORD(static_cast<std::uint64_t>(lParam));
            int end = HIWORD(static_cast<std::uint64_t>(lParam));
            // The low word is the start and the high word the end; an end of 0xFFFF means the end
            // of the text. Qt wants a length instead: 2 and 5 select three characters, and 2 and
            // 0xFFFF in a text of ten select eight.
            if (end == 0xFFFF)
                end = static_cast<int>(edit_->text().size());
            edit_->setSelection(start, end - start);
            result = 1;
            return true;
        }
        case CB_GETTOPINDEX:
            result = list_->Top();
            return true;
        case CB_SHOWDROPDOWN:
            result = 1; // always open
            return true;
        default:
            return ListProc(entries_, message, wParam, lParam, result);
        }
    }

    bool ClickItem(int index, bool doubleClick) override {
        if (index < 0 || index >= entries_.Count())
            return false;
        // The row must be in view before its rectangle is asked for, as the press is aimed at the
        // middle of it. The event goes to the viewport, so the list view's own mouse handling runs
        // as for a real click. sendEvent returns only after delivery, so an event on the stack is
        // enough.
        list_->ScrollTo(index, false);
        QPointF at = list_->RowRect(index).center();
        QPointF global = list_->viewport()->mapToGlobal(at);
        QMouseEvent press(doubleClick ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, at,
                          global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list_->viewport(), &press);
        return true;
    }

    // Only the edit field is painted from here. The list asks for its own brush through
    // Background, with CTLCOLOR_LISTBOX instead of CTLCOLOR_EDIT.
    void ApplyColours() override {
        wl::PaintWithAnswer(window_, CTLCOLOR_EDIT, edit_, {QPalette::Base, QPalette::Window});
    }

    // ListView::Host
    void RowClicked(int row, bool doubleClick) override {
        // A double click is reported without touching the selection. For a single click the
        // selection and the text change before the report, so a dialog that reads them in its
        // handler sees the new row.
        if (doubleClick) {
            Notify(CBN_DBLCLK);
            return;
        }
        Select(row);
        Notify(CBN_SELCHANGE);
    }
    void RowChosenByKey(int row) override {
        Select(row);
        Notify(CBN_SELCHANGE);
    }
    HBRUSH Background(HDC dc) override {
        return wl::AskControlColour(window_, CTLCOLOR_LISTBOX, dc);
    }

  private:
    // Selects `row`, brings it into view and shows its text in the edit field, as a
    // choice in the list does.
    void Select(int row) {
        list_->SetSelection(row);
        if (row < 0) {
            edit_->clear();
            return;
        }
        list_->ScrollTo(row, false);
        std::string_view text = entries_.Text(row);
        edit_->setText(wl::ToQ(text));
        edit_->selectAll();
    }

    // The user changed the edit text: the list follows, then the dialog hears.
    void Typed(const QString& text) {
        // The search starts at the top for each change. With Adelaide, Berlin and Bern, typing
        // "Be" selects row 1, "Bern" row 2 and "Bex" nothing. Empty text deselects without a
        // search. The field itself is left alone, where Select would overwrite what the user is
        // typing.
        int row = text.isEmpty() ? -1 : entries_.FindPrefix(wl::FromQ(text), 0);
        list_->SetSelection(row);
        if (row >= 0)
            list_->ScrollTo(row, true);
        Notify(CBN_EDITCHANGE);
    }

    // Moves the selection by a key, kept within the entries. ComboEdit passes four keys only, so
    // the default case is Page Down. The dialog gets CBN_SELCHANGE even when the row was already
    // at the end and did not move.
    bool ListKey(int key) {
        if (entries_.Count() == 0)
            return true;
        int row = list_->Selection();
        int page = list_->VisibleRows();
        switch (key) {
        case Qt::Key_Up:
            // With nothing selected the row is -1. Up then goes to row 0, and Down reaches row 0
            // by adding one.
            row = row < 0 ? 0 : std::max(0, row - 1);
            break;
        case Qt::Key_Down:
            row = std::min(entries_.Count() - 1, row + 1);
            break;
        case Qt::Key_PageUp:
            row = std::max(0, row - page);
            break;
        default:
            // From row 7 of ten entries with four rows visible, 7 + 4 is held to 9. With no
            // selection the count starts at row 0, giving row 4.
            row = std::min(entries_.Count() - 1, std::max(0, row) + page);
            break;
        }
        RowChosenByKey(row);
        return true;
    }

    EntryList entries_;
    QWidget* box_;
    ComboEdit* edit_ = nullptr;
    ListView* list_ = nullptr;
};

// The entries as Qt's combo box reads them: one change announced at a time, so
// that the box's current entry follows its entry as others are added.
class EntryModel : public QAbstractListModel {
  public:
    // Keeps a reference to the control's entries, not a copy. Rows must be added and removed
    // through this model, or the box would go on with a wrong row count.
    EntryModel(EntryList& entries, QObject* parent)
        : QAbstractListModel(parent), entries_(entries) {}
    int rowCount(const QModelIndex& parent) const override {
        // The list is flat: an entry has no rows below it.
        return parent.isValid() ? 0 : entries_.Count();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // The edit role is answered too, because an editable combo box takes the text for its
        // field from it.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        std::string_view text = entries_.Text(index.row());
        return wl::ToQ(text);
    }
    int Insert(int position, const char* text) {
        // Positions below zero are requests: -2 asks for the place the entry list would choose, -1
        // for the end. They are resolved before the insertion because beginInsertRows must name
        // the final row in advance.
        if (position == -2)
            position = entries_.PlaceFor(text);
        else if (position == -1)
            position = entries_.Count();
        // A position equal to the count appends: with three entries, 3 is accepted and 4 refused.
        // The test comes before the announcement, which could not be taken back.
        if (position < 0 || position > entries_.Count())
            return -1;
        beginInsertRows(QModelIndex(), position, position);
        entries_.Insert(position, text);
        endInsertRows();
        return position;
    }
    // Many at once: the box hears of one reset. Returns the new position of the
    // entry at `current`.
    int AddAll(const ListEntry* entries, int count, int current) {
        beginResetModel();
        entries_.AddAll(entries, count, &current);
        endResetModel();
        return current;
    }
    bool Remove(int position) {
        if (position < 0 || position >= entries_.Count())
            return false;
        beginRemoveRows(QModelIndex(), position, position);
        entries_.Remove(position);
        endRemoveRows();
        return true;
    }
    void Clear() {
        beginResetModel();
        entries_.Clear();
        endResetModel();
    }

  private:
    EntryList& entries_;
};

// Qt's combo box, telling when its list opens and closes.
class DropBox : public QComboBox {
  public:
    DropBox(QWidget* parent, std::function<void(bool)> opened)
        : QComboBox(parent), opened_(std::move(opened)) {}
    void showPopup() override {
        // The dialog hears of the opening before the list is shown, so entries it adds in its
        // handler are there when the list appears. In hidePopup the order is reversed: the list is
        // closed first, then reported.
        opened_(true);
        wl::NameDroppedList(this);
        QComboBox::showPopup();
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        opened_(false);
    }

  private:
    std::function<void(bool)> opened_;
};

// The box holds the current entry and the edit text, while entries_ holds the rows. Rows change
// through model_ only; searches and item data, which do not alter the rows, use entries_ directly.
// Changes made by the program are kept silent, and user choices come back through Qt's activated
// signal.
class DropCombo : public ControlImpl {
  public:
    DropCombo(WindowObject* window, const ControlTemplate& t, QWidget* surface)
        : ControlImpl(window), entries_((t.style & CBS_SORT) != 0),
          editable_((t.style & CBS_TYPEMASK) == CBS_DROPDOWN) {
        box_ =
            new DropBox(surface, [this](bool open) { Notify(open ? CBN_DROPDOWN : CBN_CLOSEUP); });
        model_ = new EntryModel(entries_, box_);
        box_->setModel(model_);
        box_->setEditable(editable_);
        box_->setFocusPolicy((t.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        if (editable_) {
            // By default Qt would add the typed text as a new entry on Enter and complete it while
            // the user types. Both are turned off, so entries come only from the program. The line
            // edit exists only after setEditable(true), hence the order.
            box_->setInsertPolicy(QComboBox::NoInsert);
            box_->setCompleter(nullptr);
            box_->lineEdit()->setMaxLength(kNoLimit);
            box_->lineEdit()->setText(wl::ToQ(window->text));
            QObject::connect(box_->lineEdit(), &QLineEdit::textEdited, &context_,
                             [this] { Notify(CBN_EDITCHANGE); });
            wl::NotifyFocus(box_->lineEdit(), CBN_SETFOCUS, CBN_KILLFOCUS);
        } else {
            wl::NotifyFocus(box_, CBN_SETFOCUS, CBN_KILLFOCUS);
        }
        // Qt emits activated when the user chooses an entry, even the current one, but not for
        // setCurrentIndex, so setting the selection from the program sends no CBN_SELCHANGE.
        QObject::connect(box_, qOverload<int>(&QComboBox::activated), &context_,
                         [this](int) { Notify(CBN_SELCHANGE); });
    }
    QWidget* Widget() const override { return box_; }
    QWidget* InputWidget() const override {
        return editable_ ? static_cast<QWidget*>(box_->lineEdit()) : box_;
    }
    void SetClientGeometry(const QRect& client) override {
        // The template's height includes the dropped list.
        int height = EditHeight(window_->font);
        box_->setGeometry(client.x(), client.y(), client.width(), height);
        // With a font 16 high, the closed box is 24 high and a template height of 120 leaves (120
        // - 24) / 16 = 6 rows. A template no higher than the box still gets one row, and the inner
        // max guards the division against a font height of 0.
        int rows = (client.height() - height) / std::max(1, QFontMetrics(window_->font).height());
        box_->setMaxVisibleItems(std::max(1, rows));
    }
    void SetText(const std::string& text) override {
        if (editable_) {
            box_->setEditText(wl::ToQ(text));
            return;
        }
        // A drop-down list has no free text: setting its text selects the entry equal to it, or
        // nothing when there is none.
        int found = entries_.FindExact(text, 0);
        SetCurrent(found);
    }
    std::string Text() const override {
        if (editable_)
            return wl::FromQ(box_->currentText());
        int row = box_->currentIndex();
        return row >= 0 ? std::string(entries_.Text(row)) : std::string();
    }

    bool Proc(unsigned message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        switch (message) {
        case CB_ADDSTRING:
        case CB_INSERTSTRING: {
            // Both are taken before the insertion, because the box may select an entry by itself,
            // and undoing that with SetCurrent(-1) empties the edit field.
            const int current = box_->currentIndex();
            const QString editText = editable_ ? box_->currentText() : QString();
            {
                // Only the box's own signals are blocked. It still hears the model, which it needs
                // in order to follow the new row.
                QSignalBlocker quiet(box_);
                result =
                    model_->Insert(message == CB_ADDSTRING ? -2 : Index(wParam), TextOf(lParam));
            }
            if (result < 0) {
                result = CB_ERR;
                return true;
            }
            // Adding never selects: the box's own choice of a first entry is undone.
            if (current < 0 && box_->currentIndex() >= 0)
                SetCurrent(-1);
            // This must come after SetCurrent, which would clear the field again. Qt does not emit
            // textEdited for setEditText, so no CBN_EDITCHANGE goes out.
            if (editable_ && box_->currentText() != editText)
                box_->setEditText(editText);
            return true;
        }
        case CB_ADDENTRIES: {
            const QString editText = editable_ ? box_->currentText() : QString();
            int current;
            {
                QSignalBlocker quiet(box_);
                current = model_->AddAll(EntriesOf(lParam), Index(wParam), box_->currentIndex());
            }
            // A model reset makes the box lose its current entry, so it is set again at the
            // position AddAll worked out. That can write to the edit field, whose text is
            // therefore restored afterwards.
            SetCurrent(current);
            if (editable_ && box_->currentText() != editText)
                box_->setEditText(editText);
            result = entries_.Count();
            return true;
        }
        case CB_ADOPTENTRIES: // the drop-down list's model keeps rows of its own
            result = CB_ERR;
            return true;
        case CB_DELETESTRING: {
            QSignalBlocker quiet(box_);
            if (!model_->Remove(Index(wParam))) {
                result = CB_ERR;
                return true;
            }
            result = entries_.Count();
            return true;
        }
        case CB_RESETCONTENT: {
            QSignalBlocker quiet(box_);
            model_->Clear();
            // The state after clearing is set outright, no entry and an empty field, so it does
            // not depend on what the box does on a reset.
            box_->setCurrentIndex(-1);
            if (editable_)
                box_->setEditText(QString());
            result = 0;
            return true;
        }
        case CB_GETCURSEL:
            result = box_->currentIndex();
            return true;
        case CB_SETCURSEL: {
            int row = Index(wParam);
            bool valid = row >= 0 && row < entries_.Count();
            SetCurrent(valid ? row : -1);
            result = valid ? row : CB_ERR;
            return true;
        }
        case CB_SELECTSTRING: {
            int found = entries_.FindPrefix(TextOf(lParam), Index(wParam) + 1);
            if (found >= 0)
                SetCurrent(found);
            result = found >= 0 ? found : CB_ERR;
            return true;
        }
        case CB_LIMITTEXT:
            // A drop-down list has no edit field to limit; the message is still answered with 1.
            if (editable_)
                box_->lineEdit()->setMaxLength(wParam ? static_cast<int>(wParam) : kNoLimit);
            result = 1;
            return true;
        case CB_SHOWDROPDOWN:
            // Both calls reach DropBox's overrides, so opening or closing by message also sends
            // CBN_DROPDOWN or CBN_CLOSEUP.
            if (wParam)
                box_->showPopup();
            else
                box_->hidePopup();
            result = 1;
            return true;
        case CB_GETDROPPEDCONTROLRECT: {
            // What SetClientGeometry takes back to the same number of rows.
            auto* rect = reinterpret_cast<RECT*>(lParam);
            if (!rect) {
                result = CB_ERR;
                return true;
            }
            const QPoint corner = box_->mapToGlobal(QPoint(0, 0));
            // With a font 16 high and six rows this is 24 + 6 * 16 = 120, from which
            // SetClientGeometry gets six rows again. The corner is in screen coordinates.
            const int height =
                box_->height() + box_->maxVisibleItems() * QFontMetrics(window_->font).height();
            *rect = RECT{corner.x(), corner.y(), corner.x() + box_->width(), corner.y() + height};
            result = 1;
            return true;
        }
        default:
            return ListProc(entries_, message, wParam, lParam, result);
        }
    }

    bool ClickItem(int index, bool) override {
        if (index < 0 || index >= entries_.Count())
            return false;
        // As a choice in the opened list: the list opens, the box takes the entry
        // and reports it, the list closes. (The popup itself is not put up: it
        // animates, and it would add nothing here.)
        Notify(CBN_DROPDOWN);
        // The entry becomes current before the signal, so the dialog reads the new selection in
        // its handler. The signal is emitted by hand because setCurrentIndex does not send it; it
        // leads to CBN_SELCHANGE between the two other notifications.
        box_->setCurrentIndex(index);
        emit box_->activated(index);
        Notify(CBN_CLOSEUP);
        return true;
    }

    void ApplyColours() override {
        wl::PaintWithAnswer(window_, CTLCOLOR_EDIT, box_,
                            {QPalette::Base, QPalette::Button, QPalette::Window});
    }

  private:
    // Makes `row` current without letting the box signal it. A row of -1 also empties the edit
    // field, so a caller that wants to keep the user's text must save it first and put it back.
    void SetCurrent(int row) {
        QSignalBlocker quiet(box_);
        box_->setCurrentIndex(row);
        if (row < 0 && editable_)
            box_->setEditText(QString());
    }

    EntryList entries_;
    bool editable_;
    DropBox* box_ = nullptr;
    EntryModel* model_ = nullptr;
};

} // namespace

namespace wl {

std::unique_ptr<ControlImpl> MakeComboBox(WindowObject* window, const ControlTemplate& t,
                                          QWidget* surface) {
    // The type is a field of several bits, so it is masked and compared as a whole. Any type but
    // the simple one becomes a DropCombo, which is editable only for CBS_DROPDOWN.
    if ((t.style & CBS_TYPEMASK) == CBS_SIMPLE)
        return std::make_unique<SimpleCombo>(window, t, surface);
    return std::make_unique<DropCombo>(window, t, surface);
}

} // namespace wl
