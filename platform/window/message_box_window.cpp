// The message box on the screen: the system's own box with the buttons asked
// for, no icon, modal to its owner; a window of the layer while it is shown, so
// that the hook and GetActiveWindow see it.
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

#include "platform/core/message_box.h"
#include "platform/window/application_internal.h"
#include "platform/window/dialog_window_internal.h"
#include "platform/window/message_box_window_internal.h"
#include "platform/window/text_boundary_internal.h"
#include "platform/window/window_internal.h"

namespace {

constexpr unsigned kButtonsMask = 0x000F;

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
        QPushButton* b = box.addButton(QString::fromLatin1(label), role);
        choices.push_back({b, result});
        return b;
    };
    switch (type & kButtonsMask) {
    case MB_OKCANCEL:
        box.setDefaultButton(add("OK", QMessageBox::AcceptRole, IDOK));
        box.setEscapeButton(add("Cancel", QMessageBox::RejectRole, IDCANCEL));
        break;
    case MB_YESNOCANCEL:
        box.setDefaultButton(add("&Yes", QMessageBox::YesRole, IDYES));
        add("&No", QMessageBox::NoRole, IDNO);
        box.setEscapeButton(add("Cancel", QMessageBox::RejectRole, IDCANCEL));
        break;
    case MB_YESNO: {
        box.setDefaultButton(add("&Yes", QMessageBox::YesRole, IDYES));
        box.setEscapeButton(add("&No", QMessageBox::NoRole, IDNO));
        break;
    }
    default: {
        QPushButton* ok = add("OK", QMessageBox::AcceptRole, IDOK);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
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

} // namespace wl
