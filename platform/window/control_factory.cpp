// Which control class a template control is, and the colours a dialog answers.
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPalette>

#include "platform/core/ascii_case.h"
#include "platform/window/control_kinds.h"
#include "platform/window/gdi_internal.h"

namespace {

// Tells the dialog when a control's widget gains or loses the focus (looked up
// afresh each time: a control being destroyed has no say any more).
class FocusReporter : public QObject {
  public:
    FocusReporter(unsigned in, unsigned out, QObject* parent)
        : QObject(parent), in_(in), out_(out) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // The dialog manager gives the focus back to an edit field with all its
        // text selected when its window is active again (after a dialog, a
        // message box), so that typing replaces it; Qt selects only for Tab.
        if (type == QEvent::FocusIn &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                edit->selectAll();
        if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
            WindowObject* window = wl::FromWidget(watched);
            if (window && window->control && window->kind == WindowKind::Control)
                window->control->Notify(type == QEvent::FocusIn ? in_ : out_);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    unsigned in_, out_;
};

} // namespace

namespace wl {

std::unique_ptr<ControlImpl> MakeControl(WindowObject* control, const ControlTemplate& t,
                                         QWidget* surface) {
    const char* c = t.className ? t.className : "";
    if (EqualIgnoringCase(c, "Static"))
        return MakeStatic(control, t, surface);
    if (EqualIgnoringCase(c, "Button"))
        return MakeButton(control, t, surface);
    if (EqualIgnoringCase(c, "Edit"))
        return MakeEdit(control, t, surface);
    if (EqualIgnoringCase(c, "ListBox"))
        return MakeListBox(control, t, surface);
    if (EqualIgnoringCase(c, "ComboBox"))
        return MakeComboBox(control, t, surface);
    return nullptr;
}

HBRUSH AskControlColour(WindowObject* control, int kind, HDC dc) {
    WindowObject* dialog = control->parent;
    if (!Live(dialog))
        return 0;
    LRESULT answer = SendMessage(
        dialog, WM_CTLCOLOR, dc,
        MAKELONG(static_cast<std::uint16_t>(control->id), static_cast<std::uint16_t>(kind)));
    return LOWORD(static_cast<std::uint32_t>(answer));
}

bool PaintWithAnswer(WindowObject* control, int kind, QWidget* widget,
                     std::initializer_list<QPalette::ColorRole> roles) {
    HDC dc = CreatePaintDC(control, nullptr, QPoint());
    HBRUSH brush = AskControlColour(control, kind, dc);
    FreeDC(dc);
    QBrush qbrush;
    if (!brush || !BrushToQBrush(brush, qbrush))
        return false;
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : roles)
        palette.setBrush(role, qbrush);
    widget->setPalette(palette);
    return true;
}

void NotifyFocus(QWidget* widget, unsigned in, unsigned out) {
    widget->installEventFilter(new FocusReporter(in, out, widget));
}

} // namespace wl
