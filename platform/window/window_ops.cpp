// Operations on windows: showing, placing, stays-on-top, lookup, focus, style
// bits.
#include <QApplication>
#include <QWindow>

#include "platform/core/ascii_case.h"
#include "platform/window/dialog_window_internal.h"
#include "platform/window/instance_link.h"
#include "platform/window/system_menu_internal.h"
#include "platform/window/window_internal.h"
#include "resources/window_styles.h"

namespace {

// Turns window calls into calls on Qt widgets. WidgetOf takes a handle through the registry's
// liveness check to its frame widget, and its null result is how callers reject both dead handles
// and handles without a widget. A window of another process has no widget here, so showing,
// raising and the minimised query branch off to its remote before a widget is looked for. Screen
// and client coordinates meet in ClientIn, which places the client area inside the widget.
// SetWindowPos builds on GetWindowRect, ScreenToClient and MoveWindow, so these have to agree on
// what a rectangle covers.
QWidget* WidgetOf(HWND window) {
    if (!wl::Live(window))
        return nullptr;
    return window->frame.data();
}

// The offscreen platform has no stacking order (and says so for every raise).
void Raise(QWidget* w) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        w->raise();
}

// Reads the handle unchecked, so callers test it with Live or WidgetOf first. Foreign windows
// count as not top-level here.
bool IsTopLevel(HWND window) {
    return window->kind == WindowKind::Dialog || window->kind == WindowKind::MessageBox;
}

// The client area of a window in its own widget's coordinates.
QRect ClientIn(HWND window) {
    // A control knows its own margins; a dialog's surface is placed within the frame, so its
    // geometry is already in frame coordinates. Without either, the whole widget is the client
    // area.
    if (window->kind == WindowKind::Control && window->control)
        return window->control->ClientArea();
    if (window->surface)
        return window->surface->geometry();
    return window->frame ? window->frame->rect() : QRect();
}

void SetTopmost(HWND window, bool on) {
    QWidget* frame = window->frame;
    // GetWindowLong answers WS_EX_TOPMOST from this field, so it has to change together with the
    // Qt flag.
    window->topmost = on;
    Qt::WindowFlags flags = frame->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    if (QWindow* handle = frame->windowHandle()) {
        // Changing the flags of a widget re-creates (and hides) its window; the
        // window itself takes the hint in place.
        frame->overrideWindowFlags(flags);
        handle->setFlags(flags);
    } else {
        // No native window exists yet, so there is nothing to re-create or hide.
        frame->setWindowFlags(flags);
    }
}

// Activating a window that a modal dialog or message box of its own waits on
// activates that one, the innermost, as the window system does: the keys go
// where they can be answered.
void Activate(HWND window, QWidget* w) {
    // With a main window owning a dialog that in turn runs a message box, the stack is dialog,
    // box. Activating the main window climbs from the box through the dialog to the main window
    // and so activates the box. Activating the box itself finds no match, because the climb starts
    // at each entry's parent, and falls through to the end.
    const auto& stack = wl::ModalStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        for (WindowObject* o = (*it)->parent; o; o = o->parent) {
            if (o == window && wl::Live(*it) && (*it)->frame) {
                Raise((*it)->frame);
                (*it)->frame->activateWindow();
                wl::NoteActive(*it);
                return;
            }
        }
    }
    w->activateWindow();
    wl::NoteActive(window);
}

} // namespace

bool ShowWindow(HWND window, int showCommand) {
    if (!wl::Live(window))
        return false;
    if (window->kind == WindowKind::Foreign)
        return window->remote && window->remote->Show(showCommand);
    QWidget* w = WidgetOf(window);
    if (!w)
        return false;
    // Taken before anything changes, because the result is the earlier visibility and not success.
    // A window shown for the first time therefore returns false.
    const bool wasVisible = w->isVisible();
    if (!IsTopLevel(window)) {
        w->setVisible(showCommand != SW_HIDE);
        return wasVisible;
    }
    switch (showCommand) {
    case SW_HIDE:
        w->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        // Showing asks the window manager to activate the window as well, and
        // an activated window is no longer minimised.
        w->setAttribute(Qt::WA_ShowWithoutActivating, true);
        // The mark is set only while showMinimized runs, so handlers called from inside it can
        // tell this from a minimise by the user.
        w->setProperty(wl::kMinimizedByProgram, true);
        w->showMinimized();
        w->setProperty(wl::kMinimizedByProgram, false);
        w->setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
    case SW_SHOW:
        // The attribute stays on the widget until changed, so it is cleared again after the call;
        // otherwise a later plain show would not activate either.
        w->setAttribute(Qt::WA_ShowWithoutActivating, showCommand != SW_SHOW);
        w->show();
        w->setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    default: // SW_SHOWNORMAL, SW_RESTORE, SW_SHOWMAXIMIZED (no window here grows)
        if (w->isMinimized() || w->isMaximized())
            w->showNormal();
        else
            w->show();
        // Unlike SW_SHOW, this path also raises the window and hands activation to a modal window
        // waiting on it.
        Raise(w);
        Activate(window, w);
        break;
    }
    return wasVisible;
}

bool IsIconic(HWND window) {
    if (!wl::Live(window))
        return false;
    if (window->kind == WindowKind::Foreign)
        return window->remote && window->remote->IsIconic();
    QWidget* w = WidgetOf(window);
    return w && IsTopLevel(window) && w->isMinimized();
}

bool IsWindowVisible(HWND window) {
    QWidget* w = WidgetOf(window);
    // Qt counts a widget as visible only if its ancestors are shown too, so a control on a hidden
    // dialog gives false.
    return w && w->isVisible();
}

bool BringWindowToTop(HWND window) {
    if (!wl::Live(window))
        return false;
    if (window->kind == WindowKind::Foreign)
        return window->remote && window->remote->BringToTop();
    QWidget* w = WidgetOf(window);
    if (!w)
        return false;
    Raise(w);
    // A control is only raised among its siblings; activation concerns top-level windows.
    if (IsTopLevel(window))
        Activate(window, w);
    return true;
}

bool EnableWindow(HWND window, bool enable) {
    QWidget* w = WidgetOf(window);
    if (!w)
        return false;
    // The result tells whether the window was disabled before, not whether the call worked. Qt
    // also reports a child of a disabled parent as disabled, whatever its own setting.
    bool wasDisabled = !w->isEnabled();
    w->setEnabled(enable);
    return wasDisabled;
}

bool IsWindowEnabled(HWND window) {
    QWidget* w = WidgetOf(window);
    return w && w->isEnabled();
}

bool GetWindowRect(HWND window, RECT* rect) {
    QWidget* w = WidgetOf(window);
    if (!w || !rect)
        return false;
    // The right and bottom edges are exclusive, but QRect::right() is left + width - 1. They are
    // therefore computed from the size: left 10 and width 100 give 110, where right() would give
    // 109.
    QRect r;
    if (IsTopLevel(window)) {
        // The outer rectangle with title bar and borders. For a control the rectangle is its
        // client area, which is also what MoveWindow places.
        r = w->frameGeometry();
    } else {
        QRect client = ClientIn(window);
        r = QRect(w->mapToGlobal(client.topLeft()), client.size());
    }
    *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return true;
}

bool GetClientRect(HWND window, RECT* rect) {
    QWidget* w = WidgetOf(window);
    if (!w || !rect)
        return false;
    QRect client = ClientIn(window);
    *rect = RECT{0, 0, client.width(), client.height()};
    return true;
}

bool ClientToScreen(HWND window, POINT* point) {
    QWidget* w = WidgetOf(window);
    if (!w || !point)
        return false;
    // With a surface at (0, 22) in its frame, client point (5, 5) is frame point (5, 27), which Qt
    // then maps to the screen. ScreenToClient undoes the same two steps in reverse.
    QPoint p = w->mapToGlobal(ClientIn(window).topLeft() + QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
    return true;
}

bool ScreenToClient(HWND window, POINT* point) {
    QWidget* w = WidgetOf(window);
    if (!w || !point)
        return false;
    QPoint p = w->mapFromGlobal(QPoint(point->x, point->y)) - ClientIn(window).topLeft();
    *point = POINT{p.x(), p.y()};
    return true;
}

bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint) {
    QWidget* w = WidgetOf(window);
    if (!w)
        return false;
    // A control's x and y are in its dialog's client coordinates; a top-level window's are screen
    // coordinates of its outer corner.
    if (!IsTopLevel(window)) {
        if (window->control)
            window->control->SetClientGeometry(QRect(x, y, width, height));
    } else {
        w->move(x, y);
        // A window without a sizing border keeps its size: its outer size is only
        // known once the window manager has framed it, and a saved outer size
        // taken as the new size would grow the window by its frame at every start.
        if (window->style & WS_THICKFRAME) {
            // The given size includes the frame, while resize takes the size without it. With a
            // frame adding 8 by 30, a request for 400 by 300 becomes 392 by 270. The lower bound
            // of 1 keeps a request smaller than the frame from giving a zero or negative size.
            QSize extra = w->frameGeometry().size() - w->size();
            w->resize(std::max(1, width - extra.width()), std::max(1, height - extra.height()));
        }
    }
    if (repaint)
        w->update();
    return true;
}

bool SetSizeLimits(HWND window, int minWidth, int minHeight, int maxWidth, int maxHeight) {
    QWidget* w = WidgetOf(window);
    // The limits apply only to a window with a sizing border; others return false unchanged.
    if (!w || !IsTopLevel(window) || !(window->style & WS_THICKFRAME))
        return false;
    // The frame widget holds the menu bar above the client area.
    const int menu = wl::SystemMenuHeight(window);
    // Limits are given for the client area. With a menu 22 high, a minimum height of 200 becomes
    // 222 on the frame. Zero or less means no limit, and then the menu height is not added.
    w->setMinimumSize(std::max(0, minWidth), minHeight > 0 ? minHeight + menu : 0);
    w->setMaximumSize(maxWidth > 0 ? maxWidth : QWIDGETSIZE_MAX,
                      maxHeight > 0 ? maxHeight + menu : QWIDGETSIZE_MAX);
    return true;
}

bool SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height,
                  unsigned flags) {
    QWidget* w = WidgetOf(window);
    if (!w)
        return false;
    // Only the three special values have an effect; any other insertAfter leaves the stacking
    // order alone. The value is compared and never read through.
    if (IsTopLevel(window) && !(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_TOPMOST)
            SetTopmost(window, true);
        else if (insertAfter == HWND_NOTOPMOST)
            SetTopmost(window, false);
        else if (insertAfter == HWND_TOP)
            Raise(w);
    }
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
        // Whichever half the flags exclude is filled in from the present rectangle, since
        // MoveWindow takes position and size together.
        RECT r;
        GetWindowRect(window, &r);
        // GetWindowRect answers in screen coordinates, but MoveWindow wants a control's position
        // relative to its dialog. Without this step, resizing a control with SWP_NOMOVE would
        // shift it by the dialog's screen position.
        if (!IsTopLevel(window) && window->parent) {
            POINT p{r.left, r.top};
            ScreenToClient(window->parent, &p);
            r = RECT{p.x, p.y, p.x + r.right - r.left, p.y + r.bottom - r.top};
        }
        int nx = (flags & SWP_NOMOVE) ? r.left : x;
        int ny = (flags & SWP_NOMOVE) ? r.top : y;
        int nw = (flags & SWP_NOSIZE) ? r.right - r.left : width;
        int nh = (flags & SWP_NOSIZE) ? r.bottom - r.top : height;
        MoveWindow(window, nx, ny, nw, nh, true);
    }
    // Showing comes before hiding, so with both flags set the window ends up hidden.
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(window, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW)
        ShowWindow(window, SW_HIDE);
    // Visibility is tested after the flags above have acted, so a window just hidden is not
    // activated.
    if (IsTopLevel(window) && !(flags & SWP_NOACTIVATE) && w->isVisible())
        w->activateWindow();
    return true;
}

std::uint32_t GetWindowLong(HWND window, int index) {
    if (!wl::Live(window))
        return 0;
    switch (index) {
    case GWL_STYLE: {
        // SetWindowLong stores the style word whole, so these three bits may be stale. They are
        // dropped and worked out from the widget's present state.
        std::uint32_t style = window->style & ~(WS_VISIBLE | WS_DISABLED | WS_MINIMIZE);
        if (QWidget* w = WidgetOf(window)) {
            // For a control the bit tells its own state: on a dialog not yet shown it still has
            // WS_VISIBLE unless it was hidden itself, although IsWindowVisible gives false.
            if (IsTopLevel(window) ? w->isVisible() : !w->isHidden())
                style |= WS_VISIBLE;
            if (!w->isEnabled())
                style |= WS_DISABLED;
            if (IsTopLevel(window) && w->isMinimized())
                style |= WS_MINIMIZE;
        }
        return style;
    }
    case GWL_EXSTYLE:
        return window->topmost ? WS_EX_TOPMOST : 0;
    case GWL_ID:
        return static_cast<std::uint32_t>(window->id);
    default:
        return 0;
    }
}

std::uint32_t SetWindowLong(HWND window, int index, std::uint32_t value) {
    if (!wl::Live(window))
        return 0;
    // Read before the change, since the old value is the result. Zero can thus be a genuine old
    // value as well as a failure.
    std::uint32_t previous = GetWindowLong(window, index);
    switch (index) {
    case GWL_STYLE:
        window->style = value;
        if (window->control)
            window->control->StyleChanged();
        break;
    case GWL_EXSTYLE:
        // Topmost is the only extended bit acted on, and the window flags are touched only when it
        // really changes.
        if (IsTopLevel(window) && ((value & WS_EX_TOPMOST) != 0) != window->topmost)
            SetTopmost(window, (value & WS_EX_TOPMOST) != 0);
        break;
    case GWL_ID:
        window->id = static_cast<int>(value);
        break;
    default:
        return 0;
    }
    return previous;
}

void InvalidateRect(HWND window, const RECT* rect, bool) {
    QWidget* w = WidgetOf(window);
    if (!w)
        return;
    // A dialog paints its client area on the surface, so the rectangle needs no offset there. A
    // control's rectangle is shifted by its margin within the widget; the empty QRect used
    // otherwise has its top left at (0, 0) and shifts nothing.
    QWidget* target = (IsTopLevel(window) && window->surface) ? window->surface.data() : w;
    if (rect) {
        QRect client = window->kind == WindowKind::Control ? ClientIn(window) : QRect();
        target->update(
            QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top)
                .translated(client.topLeft()));
    } else {
        target->update();
    }
}

void UpdateWindow(HWND window) {
    QWidget* w = WidgetOf(window);
    // repaint paints before returning, whereas the update calls in InvalidateRect only queue a
    // paint.
    if (w)
        w->repaint();
}

HWND FindWindow(const char* className, const char* windowName) {
    // A null argument matches everything. The class name is compared without regard to case, the
    // title exactly, and the oldest match wins.
    for (WindowObject* w : wl::TopLevels()) {
        if (w->destroyed)
            continue;
        if (className && !EqualIgnoringCase(w->className, className))
            continue;
        if (windowName && w->text != windowName)
            continue;
        return w;
    }
    if (!className)
        return nullptr;
    // Another process of this user may have it: its window answers through the
    // instance link.
    std::unique_ptr<InstanceRemote> remote = FindInstance(className);
    if (!remote)
        return nullptr;
    // The foreign kind keeps this handle out of TopLevels, so the loop above does not meet it in
    // later searches. It owns the remote and stays registered until destroyed.
    WindowObject* w = wl::NewWindow(WindowKind::Foreign, nullptr);
    w->className = className;
    w->remote = std::move(remote);
    return w;
}

HWND GetActiveWindow() {
    // A running modal window comes first, whatever Qt reports. The last noted window serves when
    // Qt has no active window, as when another application is in front.
    auto& modal = wl::ModalStack();
    if (!modal.empty())
        return modal.back();
    if (QWidget* active = QApplication::activeWindow())
        if (WindowObject* w = wl::FromWidget(active))
            return wl::TopLevelOf(w);
    return wl::LastActive();
}

HWND GetFocus() {
    QWidget* focus = QApplication::focusWidget();
    // The focus may lie on an inner widget of a control; FromWidget climbs to the control it
    // belongs to.
    return focus ? wl::FromWidget(focus) : nullptr;
}

HWND SetFocus(HWND window) {
    HWND previous = GetFocus();
    if (!wl::Live(window))
        return previous;
    // The widget taking keys can differ from the one placed on the dialog, so the control is asked
    // for it. A top-level window is activated instead.
    if (window->kind == WindowKind::Control && window->control)
        window->control->InputWidget()->setFocus(Qt::OtherFocusReason);
    else if (QWidget* w = WidgetOf(window))
        w->activateWindow();
    return previous;
}
