// List boxes: sorted or unsorted entries with item data, one selection.
#include <QCoreApplication>
#include <QMouseEvent>

#include "platform/window/control_kinds.h"
#include "platform/window/list_view.h"
#include "resources/window_styles.h"

namespace {

// The cast by way of a signed type keeps a position of -1 as -1, which LB_FINDSTRING and
// LB_INSERTSTRING count on.
int Index(WPARAM wParam) {
    return static_cast<int>(static_cast<std::intptr_t>(wParam));
}

// A null text counts as an empty one, so the callers need no check of their own.
const char* TextOf(LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    return text ? text : "";
}

// The rows live in entries_, their spoken names in names_, and the selection and scroll position
// in the view. A message that adds or removes rows changes entries_ first, then names_, and tells
// the view last, so that it finds both lists in step. User input comes back from the view through
// the Host methods.
class ListBoxControl : public ControlImpl, public ListView::Host {
  public:
    ListBoxControl(WindowObject* window, const ControlTemplate& t, QWidget* surface)
        : ControlImpl(window), entries_((t.style & LBS_SORT) != 0),
          notify_((t.style & LBS_NOTIFY) != 0), tabs_((t.style & LBS_USETABSTOPS) != 0),
          view_(new ListView(surface, entries_, this, window)) {
        // The view keeps reading this same vector by its address, so names_ may grow or be emptied
        // but must live as long as the view uses it.
        view_->SetSpokenNames(&names_);
        view_->setFrameShape((t.style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
        view_->setFocusPolicy((t.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        // Focus changes are reported whatever notify_ says; it governs only LBN_SELCHANGE and
        // LBN_DBLCLK.
        wl::NotifyFocus(view_, LBN_SETFOCUS, LBN_KILLFOCUS);
    }
    QWidget* Widget() const override { return view_; }

    // True means the message was handled and `result` holds its answer; false leaves `result`
    // untouched.
    bool Proc(unsigned message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        switch (message) {
        case LB_ADDSTRING:
            result = entries_.Add(TextOf(lParam));
            // The row is the one Add answers, since a sorted list picks the place itself.
            NameInsertedAt(static_cast<int>(result));
            view_->InsertedAt(result);
            return true;
        case LB_INSERTSTRING:
            result = entries_.Insert(Index(wParam), TextOf(lParam));
            // From here on the answered position counts, not wParam: a request for -1 (the end)
            // has no row number of its own.
            if (result >= 0) {
                NameInsertedAt(static_cast<int>(result));
                view_->InsertedAt(result);
            } else {
                result = LB_ERR;
            }
            return true;
        case LB_DELETESTRING:
            if (!entries_.Remove(Index(wParam))) {
                result = LB_ERR;
                return true;
            }
            // While no name has been given names_ is empty, and there is nothing to erase.
            if (Index(wParam) < static_cast<int>(names_.size()))
                names_.erase(names_.begin() + Index(wParam));
            view_->RemovedAt(Index(wParam));
            result = entries_.Count();
            return true;
        case LB_SETITEMNAME: {
            const int row = Index(wParam);
            if (row < 0 || row >= entries_.Count()) {
                result = LB_ERR;
                return true;
            }
            // The first name brings a slot for every entry: naming row 2 of 5 makes five slots,
            // four of them empty. After that names_ keeps the length of entries_.
            if (static_cast<int>(names_.size()) < entries_.Count())
                names_.resize(entries_.Count());
            names_[row] = TextOf(lParam);
            result = 0;
            return true;
        }
        case LB_SETTABSTOPS: {
            if (!tabs_) {
                result = 0;
                return true;
            }
            // Dialog units to pixels as the dialog's base width gives them.
            const int count = static_cast<int>(wParam);
            const int* stops = reinterpret_cast<const int*>(lParam);
            std::vector<int> pixels;
            const int base = window_->baseX > 0 ? window_->baseX : 1;
            // Multiplying before dividing keeps the fraction of the base width: with base 7, a
            // stop at 10 gives 70 / 4 = 17 pixels. A null array gives no stops at all.
            for (int i = 0; i < count && stops; ++i)
                pixels.push_back(stops[i] * base / 4);
            view_->SetTabStops(std::move(pixels));
            result = 1;
            return true;
        }
        case LB_RESETCONTENT:
            entries_.Clear();
            names_.clear();
            view_->Cleared();
            result = 0;
            return true;
        case LB_GETCOUNT:
            result = entries_.Count();
            return true;
        case LB_GETCURSEL:
            result = view_->Selection();
            return true;
        case LB_SETCURSEL: {
            int row = Index(wParam);
            // Any row out of range, -1 included, clears the selection and answers LB_ERR. The view
            // is set directly, not through Choose, so the dialog gets no LBN_SELCHANGE.
            bool valid = row >= 0 && row < entries_.Count();
            view_->SetSelection(valid ? row : -1);
            if (valid)
                view_->ScrollTo(row, false);
            result = valid ? row : LB_ERR;
            return true;
        }
        case LB_GETTEXT:
        case LB_GETTEXTLEN: {
            int row = Index(wParam);
            if (row < 0 || row >= entries_.Count()) {
                result = LB_ERR;
                return true;
            }
            std::string_view text = entries_.Text(row);
            // The caller's buffer must hold the text and its terminator: a text of 5 characters
            // needs 6 bytes, and the answer is 5. Without a buffer LB_GETTEXT answers just the
            // length.
            if (message == LB_GETTEXT && lParam) {
                char* out = reinterpret_cast<char*>(lParam);
                text.copy(out, text.size());
                out[text.size()] = '\0';
            }
            result = static_cast<LRESULT>(text.size());
            return true;
        }
        case LB_GETITEMDATA: {
            int row = Index(wParam);
            result = (row >= 0 && row < entries_.Count()) ? entries_.Data(row) : LB_ERR;
            return true;
        }
        case LB_SETITEMDATA:
            // Item data is 32 bits wide; whatever lParam holds above that is dropped.
            result =
                entries_.SetData(Index(wParam), static_cast<std::int32_t>(lParam)) ? 0 : LB_ERR;
            return true;
        case LB_FINDSTRING:
        case LB_SELECTSTRING: {
            // The search starts at the row after wParam: -1 starts at row 0, 4 at row 5.
            int found = entries_.FindPrefix(TextOf(lParam), Index(wParam) + 1);
            // Without a match the selection stays as it was.
            if (found >= 0 && message == LB_SELECTSTRING) {
                view_->SetSelection(found);
                view_->ScrollTo(found, false);
            }
            result = found >= 0 ? found : LB_ERR;
            return true;
        }
        case LB_GETTOPINDEX:
            result = view_->Top();
            return true;
        case LB_SETTOPINDEX:
            view_->SetTop(Index(wParam));
            result = 0;
            return true;
        case LB_GETITEMRECT: {
            auto* rect = reinterpret_cast<RECT*>(lParam);
            const int row = Index(wParam);
            if (!rect || row < 0 || row >= entries_.Count()) {
                result = LB_ERR;
                return true;
            }
            // RECT's right and bottom lie just past the row, while QRect::right() is one less than
            // left + width; hence the sums. A row at left 0, 100 wide, gives right 100, not 99.
            const QRect r = view_->SizedRowRect(row);
            *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
            result = 0;
            return true;
        }
        default:
            return false;
        }
    }

    bool ClickItem(int index, bool doubleClick) override {
        view_->Refresh();
        view_->ScrollTo(index, false);
        // Taken after the scroll, because the click is aimed at where the row then lies in the
        // viewport.
        QRect r = view_->RowRect(index);
        if (index < 0 || index >= entries_.Count())
            return false;
        QPointF at = r.center();
        QPointF global = view_->viewport()->mapToGlobal(at);
        // sendEvent delivers before it returns, so the events can live on the stack.
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(view_->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(view_->viewport(), &release);
        // A double click follows a complete single click, as a real mouse gives it.
        if (doubleClick) {
            QMouseEvent twice(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view_->viewport(), &twice);
        }
        return true;
    }

    // ListView::Host
    void RowClicked(int row, bool doubleClick) override {
        // The focus moves first, so a dialog that hears of both gets LBN_SETFOCUS before
        // LBN_SELCHANGE.
        view_->setFocus(Qt::MouseFocusReason);
        // The second click only reports; the selection is left as it stands.
        if (doubleClick) {
            if (notify_)
                Notify(LBN_DBLCLK);
            return;
        }
        Choose(row);
    }
    // The row is scrolled into view before the dialog hears of the choice.
    void RowChosenByKey(int row) override {
        view_->ScrollTo(row, false);
        Choose(row);
    }
    HBRUSH Background(HDC dc) override {
        return wl::AskControlColour(window_, CTLCOLOR_LISTBOX, dc);
    }

  private:
    // Names are kept only once one is given; until then the list is empty.
    void NameInsertedAt(int row) {
        // Called once entries_ has grown, so names_ is one short here and row may equal its size:
        // with 3 names, row 3 appends. A negative row, from an addition that failed, is passed
        // over.
        if (!names_.empty() && row >= 0 && row <= static_cast<int>(names_.size()))
            names_.insert(names_.begin() + row, std::string());
    }
    // The selection is set before the report, so a dialog that asks LB_GETCURSEL while handling
    // LBN_SELCHANGE gets the new row. Choosing the row already selected is reported too.
    void Choose(int row) {
        view_->SetSelection(row);
        if (notify_)
            Notify(LBN_SELCHANGE);
    }

    // Must stay declared before view_, whose constructor is handed it: members are initialised in
    // the order of declaration.
    EntryList entries_;
    bool notify_;
    bool tabs_;
    std::vector<std::string> names_; // spoken names, by position; empty until one is given
    ListView* view_;
};

} // namespace

namespace wl {

// The template is read only during construction and need not outlive this call.
std::unique_ptr<ControlImpl> MakeListBox(WindowObject* window, const ControlTemplate& t,
                                         QWidget* surface) {
    return std::make_unique<ListBoxControl>(window, t, surface);
}

} // namespace wl
