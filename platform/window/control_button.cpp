// Buttons: push and default push buttons, radio buttons and check boxes (plain
// ones keep the check the program sets), and group boxes.
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/window/accessibility_internal.h"
#include "platform/window/control_kinds.h"
#include "platform/window/text_boundary_internal.h"
#include "resources/window_styles.h"

namespace {

// A click notifies; the check stays as the program set it.
class PlainRadio : public QRadioButton {
  public:
    using QRadioButton::QRadioButton;

  protected:
    void nextCheckState() override {}
};

class PlainCheck : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    void nextCheckState() override {}
};

class ButtonControl : public ControlImpl {
  public:
    ButtonControl(WindowObject* window, const ControlTemplate& t, QWidget* surface)
        : ControlImpl(window), type_(t.style & BS_TYPEMASK) {
        const QString text = wl::ToQ(window->text);
        switch (type_) {
        case BS_RADIOBUTTON:
            button_ = new PlainRadio(text, surface);
            button_->setAutoExclusive(false);
            break;
        case BS_AUTORADIOBUTTON:
            button_ = new QRadioButton(text, surface);
            break;
        case BS_CHECKBOX:
            button_ = new PlainCheck(text, surface);
            break;
        case BS_AUTOCHECKBOX:
            button_ = new QCheckBox(text, surface);
            break;
        case BS_GROUPBOX:
            group_ = new QGroupBox(text, surface);
            group_->setAttribute(Qt::WA_TransparentForMouseEvents);
            group_->setFocusPolicy(Qt::NoFocus);
            group_->lower(); // the controls inside lie above it
            return;
        default: {
            auto* push = new QPushButton(text, surface);
            button_ = push;
            MarkDefault(type_ == BS_DEFPUSHBUTTON);
            break;
        }
        }
        button_->setFocusPolicy((t.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        QObject::connect(button_, &QAbstractButton::clicked, &context_,
                         [this] { Notify(BN_CLICKED); });
    }
    QWidget* Widget() const override {
        return group_ ? static_cast<QWidget*>(group_) : static_cast<QWidget*>(button_);
    }
    bool IsPushButton() const override {
        return !group_ && (type_ == BS_PUSHBUTTON || type_ == BS_DEFPUSHBUTTON);
    }
    bool IsDefaultButton() const override { return !group_ && type_ == BS_DEFPUSHBUTTON; }
    // The style draws the black border of a default button only around an
    // "auto default" one, whose bevel it sets in by the border's width; the
    // dialog manager, not Qt, decides what Enter presses.
    void MarkDefault(bool on) override {
        if (auto* push = IsPushButton() ? qobject_cast<QPushButton*>(button_) : nullptr) {
            push->setAutoDefault(on);
            push->setDefault(on);
        }
    }
    MnemonicUse Mnemonic() const override {
        return group_ ? MnemonicUse::Label : MnemonicUse::Press;
    }
    // A click as the mouse gives it: a plain radio button or check box keeps its
    // check, and the dialog hears BN_CLICKED once.
    void Press() override {
        if (button_)
            button_->click();
    }
    bool TakesCharacters() const override { return false; }
    void SetText(const std::string& text) override {
        window_->text = text;
        if (group_)
            group_->setTitle(wl::ToQ(text));
        else
            button_->setText(wl::ToQ(text));
        wl::NameButton(window_);
    }
    bool Proc(unsigned message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (!button_)
            return false;
        switch (message) {
        case BM_SETCHECK:
            if (button_->isCheckable())
                button_->setChecked(wParam != BST_UNCHECKED);
            result = 0;
            return true;
        case BM_GETCHECK:
            result = button_->isCheckable() && button_->isChecked() ? BST_CHECKED : BST_UNCHECKED;
            return true;
        default:
            return false;
        }
    }
    void ApplyColours() override {
        if (group_) {
            wl::PaintWithAnswer(window_, CTLCOLOR_BTN, group_, {QPalette::Window});
            return;
        }
        if (IsPushButton()) {
            wl::PaintWithAnswer(window_, CTLCOLOR_BTN, button_, {QPalette::Button});
            return;
        }
        // Radio buttons and check boxes fill their rectangle with the answer.
        if (wl::PaintWithAnswer(window_, CTLCOLOR_BTN, button_,
                                {QPalette::Window, QPalette::Button}))
            button_->setAutoFillBackground(true);
    }

  private:
    std::uint32_t type_;
    QAbstractButton* button_ = nullptr;
    QGroupBox* group_ = nullptr;
};

} // namespace

namespace wl {

std::unique_ptr<ControlImpl> MakeButton(WindowObject* window, const ControlTemplate& t,
                                        QWidget* surface) {
    return std::make_unique<ButtonControl>(window, t, surface);
}

} // namespace wl
