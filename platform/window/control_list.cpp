// List boxes: sorted or unsorted entries with item data, one selection.
#include <QCoreApplication>
#include <QMouseEvent>

#include "platform/window/control_kinds.h"
#include "platform/window/list_view.h"
#include "resources/window_styles.h"

namespace {

int Index(WPARAM wParam) {
    return static_cast<int>(static_cast<std::intptr_t>(wParam));
}

const char* TextOf(LPARAM lParam) {
    const char* text = reinterpret_cast<const char*>(lParam);
    return text ? text : "";
}

class ListBoxControl : public ControlImpl, public ListView::Host {
  public:
    ListBoxControl(WindowObject* window, const ControlTemplate& t, QWidget* surface)
        : ControlImpl(window), entries_((t.style & LBS_SORT) != 0),
          notify_((t.style & LBS_NOTIFY) != 0),
          view_(new ListView(surface, entries_, this, window)) {
        view_->setFrameShape((t.style & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
        view_->setFocusPolicy((t.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        wl::NotifyFocus(view_, LBN_SETFOCUS, LBN_KILLFOCUS);
    }
    QWidget* Widget() const override { return view_; }

    bool Proc(unsigned message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        switch (message) {
        case LB_ADDSTRING:
            result = entries_.Add(TextOf(lParam));
            view_->InsertedAt(result);
            return true;
        case LB_INSERTSTRING:
            result = entries_.Insert(Index(wParam), TextOf(lParam));
            if (result >= 0)
                view_->InsertedAt(result);
            else
                result = LB_ERR;
            return true;
        case LB_DELETESTRING:
            if (!entries_.Remove(Index(wParam))) {
                result = LB_ERR;
                return true;
            }
            view_->RemovedAt(Index(wParam));
            result = entries_.Count();
            return true;
        case LB_RESETCONTENT:
            entries_.Clear();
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
            result =
                entries_.SetData(Index(wParam), static_cast<std::int32_t>(lParam)) ? 0 : LB_ERR;
            return true;
        case LB_FINDSTRING:
        case LB_SELECTSTRING: {
            int found = entries_.FindPrefix(TextOf(lParam), Index(wParam) + 1);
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
        default:
            return false;
        }
    }

    bool ClickItem(int index, bool doubleClick) override {
        view_->Refresh();
        view_->ScrollTo(index, false);
        QRect r = view_->RowRect(index);
        if (index < 0 || index >= entries_.Count())
            return false;
        QPointF at = r.center();
        QPointF global = view_->viewport()->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(view_->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(view_->viewport(), &release);
        if (doubleClick) {
            QMouseEvent twice(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view_->viewport(), &twice);
        }
        return true;
    }

    // ListView::Host
    void RowClicked(int row, bool doubleClick) override {
        view_->setFocus(Qt::MouseFocusReason);
        if (doubleClick) {
            if (notify_)
                Notify(LBN_DBLCLK);
            return;
        }
        Choose(row);
    }
    void RowChosenByKey(int row) override {
        view_->ScrollTo(row, false);
        Choose(row);
    }
    HBRUSH Background(HDC dc) override {
        return wl::AskControlColour(window_, CTLCOLOR_LISTBOX, dc);
    }

  private:
    void Choose(int row) {
        view_->SetSelection(row);
        if (notify_)
            Notify(LBN_SELCHANGE);
    }

    EntryList entries_;
    bool notify_;
    ListView* view_;
};

} // namespace

namespace wl {

std::unique_ptr<ControlImpl> MakeListBox(WindowObject* window, const ControlTemplate& t,
                                         QWidget* surface) {
    return std::make_unique<ListBoxControl>(window, t, surface);
}

} // namespace wl
