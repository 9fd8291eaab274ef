// The message box on the screen: the system's own box with the buttons asked
// for, no icon, modal to its owner; a window of the layer while it is shown, so
// that the hook and GetActiveWindow see it.
#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "platform/core/message_box.h"
#include "platform/core/translation.h"
#include "platform/window/application_internal.h"
#include "platform/window/dialog_window_internal.h"
#include "platform/window/message_box_window_internal.h"
#include "platform/window/text_boundary_internal.h"
#include "platform/window/window_internal.h"

namespace {

constexpr unsigned kButtonsMask = 0x000F;
// Room kept between a box and a control it stands clear of (a framed static's
// frame lies outside its client rectangle).
constexpr int kClearance = 8;

// The widgets of the controls to keep in view (a widget, unlike a handle, is
// never taken for another once it is gone).
std::vector<QPointer<QWidget>>& KeptInView() {
    static std::vector<QPointer<QWidget>> controls;
    return controls;
}

// Moves `box` off every control of `owner` that is to stay in view.
void StandClear(QWidget* box, WindowObject* owner) {
    QScreen* screen = box->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    QRect frame = box->frameGeometry();
    for (const QPointer<QWidget>& widget : KeptInView()) {
        WindowObject* control = widget ? wl::FromWidget(widget) : nullptr;
        if (!control || wl::TopLevelOf(control) != owner)
            continue;
        RECT r{};
        GetWindowRect(control, &r);
        const QRect kept = QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1))
                               .adjusted(-kClearance, -kClearance, kClearance, kClearance);
        if (!frame.intersects(kept))
            continue;
        QRect below = frame, above = frame;
        below.moveTop(kept.bottom() + 1);
        above.moveBottom(kept.top() - 1);
        if (area.isEmpty() || below.bottom() <= area.bottom())
            frame = below;
        else if (above.top() >= area.top())
            frame = above;
    }
    if (frame.topLeft() != box->frameGeometry().topLeft())
        box->move(frame.topLeft());
}

// Places a box once it is shown and has its size, and again while the window
// manager adds its frame (the frame's size is known only after it has put the
// box up); a box the user moves later stays where the user puts it.
class PlaceWhenShown : public QObject {
  public:
    PlaceWhenShown(QWidget* box, WindowObject* owner) : QObject(box), owner_(owner) {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show)
            shown_.start();
        if ((type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) &&
            shown_.isValid() && shown_.elapsed() < kFramingMs) {
            auto* box = static_cast<QWidget*>(watched);
            QMetaObject::invokeMethod(
                this,
                [box, owner = owner_] {
                    if (wl::Live(owner))
                        StandClear(box, owner);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    static constexpr qint64 kFramingMs = 1000;
    WindowObject* owner_;
    QElapsedTimer shown_;
};

int Present(HWND owner, const char* text, const char* caption, unsigned type) {
    if (!QCoreApplication::instance())
        return IDCANCEL;
    QWidget* parent = wl::Live(owner) ? wl::OwnerWidget(owner) : nullptr;
    QMessageBox box(parent);
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(wl::ToQ(text));
    // An empty title would get the program's name from Qt; one blank shows none.
    const QString title = wl::CaptionText(caption ? caption : "");
    box.setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);

    struct Choice {
        QPushButton* button;
        int result;
    };
    std::vector<Choice> choices;
    auto add = [&](const char* label, QMessageBox::ButtonRole role, int result) {
        QPushButton* b = box.addButton(wl::ToQ(label), role);
        choices.push_back({b, result});
        return b;
    };
    // TRANSLATORS: the buttons of message boxes; "&" marks the letter that
    // presses the button.
    const char* yes = Translated("&Yes");
    const char* no = Translated("&No");
    const char* ok = Translated("OK");
    const char* cancel = Translated("Cancel");
    switch (type & kButtonsMask) {
    case MB_OKCANCEL:
        box.setDefaultButton(add(ok, QMessageBox::AcceptRole, IDOK));
        box.setEscapeButton(add(cancel, QMessageBox::RejectRole, IDCANCEL));
        break;
    case MB_YESNOCANCEL:
        box.setDefaultButton(add(yes, QMessageBox::YesRole, IDYES));
        add(no, QMessageBox::NoRole, IDNO);
        box.setEscapeButton(add(cancel, QMessageBox::RejectRole, IDCANCEL));
        break;
    case MB_YESNO: {
        box.setDefaultButton(add(yes, QMessageBox::YesRole, IDYES));
        box.setEscapeButton(add(no, QMessageBox::NoRole, IDNO));
        break;
    }
    default: {
        QPushButton* only = add(ok, QMessageBox::AcceptRole, IDOK);
        box.setDefaultButton(only);
        box.setEscapeButton(only);
        break;
    }
    }

    // Without an icon Qt still indents the text as if for one (a spacer column
    // before it): the text gets the same margin on both sides instead.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (grid && label && grid->indexOf(label) >= 0) {
        for (int i = grid->count() - 1; i >= 0; --i)
            if (QSpacerItem* spacer = grid->itemAt(i)->spacerItem()) {
                grid->removeItem(spacer);
                delete spacer;
            }
        grid->removeWidget(label);
        grid->addWidget(label, 0, 0, 1, grid->columnCount());
    }

    if (wl::Live(owner))
        new PlaceWhenShown(&box, wl::TopLevelOf(owner));

    WindowObject* window = wl::NewWindow(WindowKind::MessageBox, wl::Live(owner) ? owner : nullptr);
    window->className = "MessageBox";
    window->text = caption ? caption : "";
    window->frame = &box;
    wl::MapWidget(&box, window);
    wl::DeliveryScope scope;
    auto& stack = wl::ModalStack();
    stack.push_back(window);
    box.exec();
    stack.erase(std::remove(stack.begin(), stack.end(), window), stack.end());
    wl::UnmapWidget(&box);
    window->frame = nullptr; // the box lives on this stack, not in the layer
    wl::Destroy(window);

    QAbstractButton* clicked = box.clickedButton();
    for (const Choice& c : choices)
        if (c.button == clicked)
            return c.result;
    return (type & kButtonsMask) == MB_YESNO ? IDNO
                                             : ((type & kButtonsMask) == MB_OK ? IDOK : IDCANCEL);
}

void Beep(int) {
    QApplication::beep();
}

} // namespace

namespace wl {

void InstallMessageBoxPresenter() {
    SetMessageBoxPresenter(Present);
    SetBeepPresenter(Beep);
}

QString MessageBoxText(WindowObject* box) {
    auto* b = box ? qobject_cast<QMessageBox*>(box->frame.data()) : nullptr;
    return b ? b->text() : QString();
}

QStringList MessageBoxButtonTexts(WindowObject* box) {
    QStringList texts;
    auto* b = box ? qobject_cast<QMessageBox*>(box->frame.data()) : nullptr;
    if (!b)
        return texts;
    QList<QAbstractButton*> buttons = b->buttons();
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* l, QAbstractButton* r) {
        return l->geometry().x() < r->geometry().x();
    });
    for (QAbstractButton* button : buttons)
        texts.push_back(button->text());
    return texts;
}

} // namespace wl

void KeepInViewOfMessageBoxes(HWND control) {
    if (!wl::Live(control) || !control->control)
        return;
    auto& kept = KeptInView();
    // Controls gone since are forgotten here, so the list holds the live ones only.
    kept.erase(std::remove_if(kept.begin(), kept.end(),
                              [](const QPointer<QWidget>& w) { return w.isNull(); }),
               kept.end());
    QPointer<QWidget> widget(control->control->Widget());
    if (std::find(kept.begin(), kept.end(), widget) == kept.end())
        kept.push_back(widget);
}
