// Edit fields: one line, with a text limit, reporting every change the user
// makes.
#include <QLineEdit>

#include "platform/window/control_kinds.h"
#include "platform/window/text_boundary_internal.h"
#include "resources/window_styles.h"

namespace {

// Puts a QLineEdit behind the dialog's control messages. The constructor applies the template's
// style and text, Proc turns limit and selection messages into calls on the widget, and typing
// travels back through Notify. The text lives in the widget alone, so Text and the selection
// messages read it from there.
constexpr int kNoLimit = 32767;

class EditControl : public ControlImpl {
  public:
    EditControl(WindowObject* window, const ControlTemplate& t, QWidget* surface)
        : ControlImpl(window), edit_(new QLineEdit(surface)) {
        edit_->setFrame((t.style & WS_BORDER) != 0);
        edit_->setMaxLength(kNoLimit);
        switch (t.style & 0x3) {
        case ES_CENTER:
            edit_->setAlignment(Qt::AlignCenter);
            break;
        case ES_RIGHT:
            edit_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        default:
            break;
        }
        edit_->setText(wl::ToQ(window->text));
        edit_->setFocusPolicy((t.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        // Qt emits textEdited for the user's typing but not for setText, so SetText raises neither
        // notification. EN_UPDATE goes out before EN_CHANGE.
        QObject::connect(edit_, &QLineEdit::textEdited, &context_, [this] {
            Notify(EN_UPDATE);
            Notify(EN_CHANGE);
        });
        wl::NotifyFocus(edit_, EN_SETFOCUS, EN_KILLFOCUS);
    }
    QWidget* Widget() const override { return edit_; }
    void SetText(const std::string& text) override { edit_->setText(wl::ToQ(text)); }
    std::string Text() const override { return wl::FromQ(edit_->text()); }
    bool Proc(unsigned message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        switch (message) {
        case EM_LIMITTEXT:
            // Zero restores kNoLimit. Qt cuts a text that is already longer than the new limit.
            edit_->setMaxLength(wParam ? static_cast<int>(wParam) : kNoLimit);
            result = 0;
            return true;
        case EM_SETSEL: {
            int start = LOWORD(static_cast<std::uint64_t>(lParam));
            int end = HIWORD(static_cast<std::uint64_t>(lParam));
            // An end of 0xFFFF reaches to the end of the text: with five characters, start 0 and
            // end 0xFFFF select all five.
            if (end == 0xFFFF)
                end = static_cast<int>(edit_->text().size());
            edit_->setSelection(start, end - start);
            result = 0;
            return true;
        }
        case EM_GETSEL: {
            // Without a selection both ends are the cursor position; three characters selected
            // from position 2 give 2 and 5.
            int start =
                edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
            int end = start + static_cast<int>(edit_->selectedText().size());
            result = MAKELONG(static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(end));
            return true;
        }
        default:
            return false;
        }
    }
    void ApplyColours() override {
        wl::PaintWithAnswer(window_, CTLCOLOR_EDIT, edit_, {QPalette::Base, QPalette::Window});
    }

  private:
    QLineEdit* edit_;
};

} // namespace

namespace wl {

std::unique_ptr<ControlImpl> MakeEdit(WindowObject* window, const ControlTemplate& t,
                                      QWidget* surface) {
    return std::make_unique<EditControl>(window, t, surface);
}

} // namespace wl
