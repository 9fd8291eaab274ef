// Driving windows from tests: events, clicks, texts, pictures (keys: test_keys.cpp).
#include "platform/window/test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QWindow>

#include "platform/window/dialog_window_internal.h"
#include "platform/window/gdi_internal.h"
#include "platform/window/list_view.h"
#include "platform/window/message_box_window_internal.h"
#include "platform/window/system_menu_internal.h"
#include "platform/window/text_boundary_internal.h"
#include "platform/window/window_internal.h"

namespace {

// Sends one left-button event straight to the widget with sendEvent, so its handlers have run when
// this returns. `buttons` is the state after the event, as Qt expects: LeftButton for a press,
// NoButton for the release that follows it.
void Mouse(QWidget* widget, QPoint at, QEvent::Type type, Qt::MouseButtons buttons) {
    QPointF local(at);
    QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

namespace TestSupport {

// Three rounds, because a handler run in one round may post events that are due in the next. The
// number is fixed so that a window which keeps posting to itself cannot hold the test here for
// good.
void ProcessEvents() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // processEvents leaves deleteLater requests made at this loop level pending; asking for them
    // by type destroys those objects before the test goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Blocks in a loop of its own until the timer quits it. The closing ProcessEvents picks up what
// was posted as the loop ended and the deletions still due.
void ProcessEventsFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    ProcessEvents();
}

void RunLater(int milliseconds, std::function<void()> task) {
    // The application object is the timer's context: the task runs in its thread and is dropped if
    // the application is gone first. It must therefore exist before this call.
    QTimer::singleShot(milliseconds, QCoreApplication::instance(), std::move(task));
}

void RegisterDialogTemplate(const DialogTemplate* dialogTemplate) {
    wl::RegisterTemplate(dialogTemplate);
}

void UnregisterDialogTemplate(const DialogTemplate* dialogTemplate) {
    wl::UnregisterTemplate(dialogTemplate);
}

// Press and release are delivered synchronously. If the click's handler runs a modal dialog, Click
// returns only once that has closed, so whatever is to act on the dialog must be scheduled with
// RunLater beforehand.
void Click(HWND control) {
    if (!wl::Live(control) || !control->control)
        return;
    QWidget* widget = control->control->InputWidget();
    QPoint centre = widget->rect().center();
    Mouse(widget, centre, QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(widget, centre, QEvent::MouseButtonRelease, Qt::NoButton);
}

void ClickAt(HWND control, int x, int y) {
    if (!wl::Live(control) || !control->control)
        return;
    QWidget* widget = control->control->Widget();
    // Client coordinates start inside the widget's margin. With a client area beginning at (2, 2),
    // the point (5, 3) is clicked at (7, 5) of the widget.
    const QPoint at = control->control->ClientArea().topLeft() + QPoint(x, y);
    Mouse(widget, at, QEvent::MouseButtonPress, Qt::LeftButton);
    Mouse(widget, at, QEvent::MouseButtonRelease, Qt::NoButton);
}

void ClickItem(HWND control, int index, bool doubleClick) {
    if (wl::Live(control) && control->control)
        control->control->ClickItem(index, doubleClick);
}

bool ChooseSystemMenuItem(HWND window, unsigned id) {
    if (!wl::Live(window) || !wl::TriggerSystemMenuItem(wl::TopLevelOf(window), id))
        return false;
    // The choice reaches the window as a posted WM_SYSCOMMAND, so it is delivered here before
    // returning. True means that the item was triggered, not that the program acted on it.
    ProcessEvents();
    return true;
}

bool IsSystemMenuOpen(HWND window) {
    return wl::Live(window) && wl::SystemMenuOpen(wl::TopLevelOf(window));
}

// Returns a snapshot that leaves out destroyed children; a handle in it can still die later, when
// events are processed.
std::vector<HWND> Controls(HWND dialog) {
    std::vector<HWND> controls;
    if (wl::Live(dialog))
        for (WindowObject* c : dialog->children)
            if (wl::Live(c))
                controls.push_back(c);
    return controls;
}

std::string WindowText(HWND window) {
    int length = GetWindowTextLength(window);
    // One more byte than the text, for the terminator GetWindowText writes. "OK" has length 2,
    // takes a buffer of 3, and is cut back to the 2 characters copied.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int copied = GetWindowText(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied));
    return text;
}

std::string ItemText(HWND control, int index) {
    if (!wl::Live(control))
        return {};
    // Combo boxes and list boxes answer different messages for the same question; any class other
    // than "ComboBox" is asked as a list box.
    const bool combo = control->className == "ComboBox";
    int length = SendMessage(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN,
                             static_cast<WPARAM>(index), 0);
    // A negative length is the error answer, for instance for an index with no entry. It must be
    // caught before the cast to size_t makes it huge.
    if (length < 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessage(control, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(index),
                reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string MessageBoxText(HWND box) {
    return wl::Live(box) ? wl::FromQ(wl::MessageBoxText(box)) : std::string();
}

std::vector<std::string> MessageBoxButtons(HWND box) {
    std::vector<std::string> texts;
    if (wl::Live(box))
        for (const QString& t : wl::MessageBoxButtonTexts(box))
            texts.push_back(wl::FromQ(t));
    return texts;
}

std::string SystemMenuTitle(HWND window) {
    return wl::Live(window) ? wl::FromQ(wl::SystemMenuTitle(window)) : std::string();
}

std::vector<std::string> ShownColumns(HWND listBox, int row) {
    std::vector<std::string> parts;
    if (!wl::Live(listBox) || !listBox->control)
        return parts;
    auto* list = dynamic_cast<ListView*>(listBox->control->Widget());
    if (!list)
        return parts;
    for (const QString& part : list->ShownColumns(row))
        parts.push_back(part.toStdString());
    return parts;
}

int DroppedListRows(HWND comboBox) {
    if (!wl::Live(comboBox) || !comboBox->control)
        return 0;
    auto* box = qobject_cast<QComboBox*>(comboBox->control->Widget());
    // This is the box's limit, not its number of entries: a box limited to 8 rows answers 8 even
    // when it holds 3.
    return box ? box->maxVisibleItems() : 0;
}

// Reads the Qt widget rather than the program's stored text, and returns UTF-8. A typed character
// outside code page 1252 thus survives here, where the conversion to the program's texts would
// give "?".
std::string ShownText(HWND window) {
    if (!wl::Live(window))
        return {};
    QString shown;
    QWidget* input = window->control ? window->control->InputWidget() : nullptr;
    if (auto* edit = qobject_cast<QLineEdit*>(input))
        shown = edit->text();
    else if (auto* box = qobject_cast<QComboBox*>(input))
        shown = box->currentText();
    else if (window->kind != WindowKind::Control && window->frame)
        shown = window->frame->windowTitle();
    else
        shown = wl::ToQ(window->text); // statics draw their text as it is
    return shown.toStdString();
}

HWND CurrentModalWindow() {
    auto& stack = wl::ModalStack();
    return stack.empty() ? nullptr : stack.back();
}

bool IsMessageBoxWindow(HWND window) {
    return wl::Live(window) && window->kind == WindowKind::MessageBox;
}

Picture Grab(HWND window) {
    Picture picture;
    if (!wl::Live(window) || !window->frame)
        return picture;
    // Pending layout and paint work is finished first, so that the picture shows the present
    // state.
    ProcessEvents();
    QPixmap pixmap;
    if (window->kind == WindowKind::Control && window->control)
        pixmap = window->control->Widget()->grab(window->control->ClientArea());
    else if (window->surface)
        pixmap = window->surface->grab();
    else
        pixmap = window->frame->grab();
    // The size is in device pixels: at scale factor 2, a 100 x 50 area gives a picture of 200 x
    // 100.
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    picture.width = image.width();
    picture.height = image.height();
    picture.rgb.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        // RGB32 keeps 0xFF in the top byte, and the mask removes it: 0xFF336699 is stored as
        // 0x336699. In a picture 100 wide, the pixel (3, 2) lands at index 203, as Picture::At
        // expects.
        for (int x = 0; x < picture.width; ++x)
            picture.rgb[static_cast<size_t>(y) * picture.width + x] = row[x] & 0xFFFFFF;
    }
    return picture;
}

void SetScreenColorCountOverride(int colors) {
    wl::SetColorCountOverride(colors);
}

bool IsTopmost(HWND window) {
    // Both the layer's own record and the flag on the real frame must agree.
    return wl::Live(window) && window->topmost &&
           window->frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

std::string PlatformName() {
    return QGuiApplication::platformName().toStdString();
}

bool IsExposed(HWND window) {
    if (!wl::Live(window) || !window->frame)
        return false;
    // The handle is null until Qt has created the native window; such a window counts as not
    // exposed.
    QWindow* handle = window->frame->window()->windowHandle();
    return handle && handle->isExposed();
}

unsigned long long NativeWindowId(HWND window) {
    if (!wl::Live(window) || !window->frame)
        return 0;
    QWindow* handle = window->frame->window()->windowHandle();
    return handle ? static_cast<unsigned long long>(handle->winId()) : 0;
}

std::string DesktopFileName() {
    return QGuiApplication::desktopFileName().toStdString();
}

std::vector<std::uint32_t> IconPixels(HWND window, int size) {
    QIcon icon;
    if (window == nullptr)
        icon = QGuiApplication::windowIcon();
    else if (wl::Live(window) && window->frame)
        icon = window->frame->window()->windowIcon();
    std::vector<std::uint32_t> pixels;
    QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    // QIcon may deliver a smaller pixmap than asked for, and a null icon (also the case for a dead
    // handle) gives an empty one. Either way the result is empty, so a filled one has exactly size
    // * size pixels.
    if (image.width() != size || image.height() != size)
        return pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels.push_back(image.pixel(x, y));
    return pixels;
}

FrameButtons ButtonsAskedFor(HWND window) {
    FrameButtons buttons;
    if (!wl::Live(window) || !window->frame || !window->frame->isWindow())
        return buttons;
    // These are the hints requested from the window manager, which may still draw its frame
    // differently.
    const Qt::WindowFlags flags = window->frame->windowFlags();
    buttons.minimize = flags.testFlag(Qt::WindowMinimizeButtonHint);
    buttons.maximize = flags.testFlag(Qt::WindowMaximizeButtonHint);
    buttons.close = flags.testFlag(Qt::WindowCloseButtonHint);
    return buttons;
}

void MinimizeFromOutside(HWND window) {
    // Goes to the frame directly instead of through ShowWindow, so the layer has to notice the
    // change from the window's state.
    if (wl::Live(window) && window->frame && window->frame->isWindow())
        window->frame->showMinimized();
}

std::string ShownTitle(HWND window) {
    // Converted to code page 1252, unlike ShownText, which gives a caption in UTF-8.
    return wl::Live(window) && window->frame ? wl::FromQ(window->frame->windowTitle())
                                             : std::string();
}

} // namespace TestSupport
