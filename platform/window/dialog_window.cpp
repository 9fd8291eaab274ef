// Dialog windows on Qt: the top-level frame (with its system menu bar), the dialog
// surface, building the controls of a template, the dialog manager's keys (its
// mnemonics apart) and the modal loop.
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QEventLoop>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <cmath>

#include "platform/core/ascii_case.h"
#include "platform/core/translation.h"
#include "platform/window/accessibility_internal.h"
#include "platform/window/application_internal.h"
#include "platform/window/control_kinds.h"
#include "platform/window/dialog_mnemonics_internal.h"
#include "platform/window/dialog_window_internal.h"
#include "platform/window/gdi_internal.h"
#include "platform/window/screen_fit_internal.h"
#include "platform/window/system_menu_internal.h"
#include "platform/window/window_internal.h"
#include "resources/window_styles.h"

namespace {

// Builds a dialog from its template as a frame, a system menu bar when the template has one, a
// surface below the bar and the controls on that surface, then runs its keys and modal loop. The
// frame and surface turn Qt events into window messages, so handlers may destroy the window in the
// middle of an event and liveness is tested again afterwards. Font comes first, then base units,
// then the rectangles derived from them. Keyboard handling works from the dialog's list of
// children, whose order decides the tab order. A modal dialog is created first, then run by
// RunModal until EndModal.
std::vector<const DialogTemplate*> g_templates; // registered by tests, found first

// Dialog units to pixels as the window system rounds them (to nearest, halves
// away from zero).
int Scale(int value, int base, int divisor) {
    // With a base of 7 and a divisor of 4, 2 units make 3.5 pixels and become 4, and -2 become -4.
    // The product is taken as a double, so it cannot overflow an int.
    return static_cast<int>(std::lround(static_cast<double>(value) * base / divisor));
}

// A template's caption or control text in the user's language (the templates mark
// theirs with TEMPLATE_TEXT). An icon static's text names its icon and stays.
std::string TemplateText(const char* text, const char* className = "", std::uint32_t style = 0) {
    if (!text || !*text)
        return "";
    // The type of a static is a number held in the masked bits, not a flag, so it is compared
    // whole and the other style bits do not disturb the test.
    if (className && EqualIgnoringCase(className, "STATIC") && (style & SS_TYPEMASK) == SS_ICON)
        return text;
    return Translated(text);
}

// Paints the client area. One DC wraps the painter for the whole event, so the background brush
// and whatever WM_PAINT draws go through the same painter, background first.
class SurfaceWidget : public QWidget {
  public:
    SurfaceWidget(WindowObject* window, QWidget* parent) : QWidget(parent), window_(window) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!wl::Live(window_))
            return;
        QPainter painter(this);
        HDC dc = wl::CreatePaintDC(window_, &painter, QPoint(0, 0));
        wl::SetPaintingDC(window_, dc);
        // The surface's colour is the window's own answer for kind CTLCOLOR_DLG.
        LRESULT answer = SendMessage(window_, WM_CTLCOLOR, dc, MAKELONG(0, CTLCOLOR_DLG));
        // The low word of the answer is a brush handle. Zero, or a handle that gives no brush,
        // falls back to the palette's window colour.
        QBrush brush;
        if (wl::Live(window_) && LOWORD(static_cast<std::uint32_t>(answer)) &&
            wl::BrushToQBrush(LOWORD(static_cast<std::uint32_t>(answer)), brush))
            painter.fillRect(rect(), brush);
        else
            painter.fillRect(rect(), palette().window());
        // The colour message ran the window's own code, which may have destroyed it, so liveness
        // is asked again.
        if (wl::Live(window_))
            SendMessage(window_, WM_PAINT, 0, 0);
        // The window lets go of the DC before it is freed, and both happen while the painter
        // behind it still exists.
        wl::SetPaintingDC(window_, 0);
        wl::FreeDC(dc);
    }

  private:
    WindowObject* window_;
};

// Turns what the window manager does to the top-level window into messages, and keeps the surface
// filling the frame below the menu bar.
class FrameWidget : public QWidget {
  public:
    FrameWidget(WindowObject* window, QWidget* owner, Qt::WindowFlags flags)
        : QWidget(owner, flags), window_(window) {}

  protected:
    void closeEvent(QCloseEvent* event) override {
        // The window manager's close button is the system menu's Close.
        event->ignore();
        // Posted rather than sent, so the handler runs after this event has returned and may
        // destroy the frame. Since the event is ignored, the window closes only if that handler
        // decides so.
        if (wl::Live(window_))
            PostMessage(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (!wl::Live(window_))
            return;
        if (event->type() == QEvent::WindowStateChange) {
            bool minimized = isMinimized();
            // A window without a minimise box is not minimised from outside either
            // (by a window manager that offers it all the same): it comes back.
            if (minimized && !windowFlags().testFlag(Qt::WindowMinimizeButtonHint) &&
                !property(wl::kMinimizedByProgram).toBool()) {
                // Queued, so the state is changed back after this event is finished; with the
                // frame as context the call is dropped if the frame goes first. The early return
                // leaves minimizedReported false, so the return to normal sends no WM_SIZE either.
                QMetaObject::invokeMethod(
                    this, [this] { showNormal(); }, Qt::QueuedConnection);
                return;
            }
            if (minimized != window_->minimizedReported) {
                // Recorded before any message goes out, so a state change caused by the handler is
                // compared with the new state and not reported twice.
                window_->minimizedReported = minimized;
                wl::SystemMenuFollowsState(window_, minimized);
                // The size reported is the client area's, without the menu bar. Width goes in the
                // low word and height in the high one: 400 by 300 gives 300 * 65536 + 400 =
                // 19661200.
                QSize client = window_->surface ? window_->surface->size() : size();
                SendMessage(window_, WM_SIZE, minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                            minimized ? 0
                                      : MAKELONG(static_cast<std::uint16_t>(client.width()),
                                                 static_cast<std::uint16_t>(client.height())));
            }
        } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
            wl::NoteActive(window_);
        }
    }
    void resizeEvent(QResizeEvent*) override {
        if (!wl::Live(window_) || !window_->surface)
            return;
        wl::PlaceSystemMenu(window_, width());
        // With a bar 24 high, a frame 300 high leaves a surface of 276 starting at y = 24. The
        // lower bound of 0 covers a frame lower than its bar.
        int top = wl::SystemMenuHeight(window_);
        window_->surface->setGeometry(0, top, width(), std::max(0, height() - top));
        // A window the user can size hears of each new size, to lay out its controls.
        if ((window_->style & WS_THICKFRAME) && !isMinimized())
            SendMessage(window_, WM_SIZE, SIZE_RESTORED,
                        MAKELONG(static_cast<std::uint16_t>(width()),
                                 static_cast<std::uint16_t>(std::max(0, height() - top))));
    }

  private:
    WindowObject* window_;
};

QFont TemplateFont(const DialogTemplate* t) {
    if (!(t->style & DS_SETFONT) || !t->fontName || !*t->fontName || t->fontPointSize <= 0 ||
        EqualIgnoringCase(t->fontName, "System"))
        return wl::SystemFont();
    QFont font(wl::SystemFont());
    // The system font's family stays second in the list, for when the template's font is not
    // installed.
    font.setFamilies({QString::fromLatin1(t->fontName), font.family()});
    // Points to pixels at 96 per inch, rounded down: 9 points give 12 pixels, 8 points give 10.
    // The size does not follow the screen's real resolution.
    font.setPixelSize(std::max(1, t->fontPointSize * 96 / 72));
    return font;
}

// Gives the known classes one spelling whatever the template's case. Another name comes back as
// the caller's own pointer, and null as an empty string.
const char* CanonicalClass(const char* name) {
    static const char* const kClasses[] = {"Button", "Static", "Edit", "ComboBox", "ListBox"};
    for (const char* c : kClasses)
        if (name && EqualIgnoringCase(name, c))
            return c;
    return name ? name : "";
}

// The controls the Tab key visits, in template order.
std::vector<WindowObject*> TabStops(WindowObject* dialog) {
    std::vector<WindowObject*> stops;
    for (WindowObject* c : dialog->children)
        if ((c->style & WS_TABSTOP) && wl::IsUsableControl(dialog, c))
            stops.push_back(c);
    return stops;
}

// The dialog manager's default button follows the focus: a push button with the
// focus is the one Enter presses and shows the marking; with the focus on any
// other control the template's default button has it back.
void FollowFocus(QWidget* now) {
    WindowObject* focused = now ? wl::FromWidget(now) : nullptr;
    // When the focus leaves the application, or goes to something that is not a control, the
    // marking stays where it was.
    if (!focused || focused->kind != WindowKind::Control || !focused->control)
        return;
    WindowObject* dialog = focused->parent;
    if (!wl::Live(dialog))
        return;
    const bool onButton = focused->control->IsPushButton();
    for (WindowObject* c : dialog->children)
        if (!c->destroyed && c->control && c->control->IsPushButton())
            c->control->MarkDefault(onButton ? c == focused : c->control->IsDefaultButton());
}

// One connection serves the dialogs of the whole process. Without an application object the flag
// stays unset, so a later call tries again.
void FollowFocusChanges() {
    static bool connected = false;
    if (connected || !qApp)
        return;
    connected = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp,
                     [](QWidget*, QWidget* now) { FollowFocus(now); });
}

// Sends the dialog the same command as a click on the button with this id. When there is no such
// control the command still goes out with window number 0, so Escape cancels a dialog without a
// Cancel button.
void SendCommand(WindowObject* dialog, int id) {
    WindowObject* button = GetDlgItem(dialog, id);
    SendMessage(dialog, WM_COMMAND, static_cast<std::uint16_t>(id),
                MAKELONG(button ? button->number : 0, BN_CLICKED));
}

} // namespace

namespace wl {

// Visibility is asked relative to the surface, because the first focus is chosen while the dialog
// is still hidden and a plain isVisible would refuse each control then.
bool IsUsableControl(WindowObject* dialog, WindowObject* c) {
    return !c->destroyed && c->control && c->control->Widget()->isVisibleTo(dialog->surface) &&
           c->control->Widget()->isEnabled();
}

void MoveDialogFocus(WindowObject* dialog, WindowObject* current, bool backwards) {
    std::vector<WindowObject*> stops = TabStops(dialog);
    if (stops.empty())
        return;
    int index = -1;
    if (current) {
        auto it = std::find(stops.begin(), stops.end(), current);
        if (it != stops.end()) {
            index = static_cast<int>(it - stops.begin());
        } else {
            // Not a tab stop itself: start from its place in the template.
            auto& all = dialog->children;
            auto pos = std::find(all.begin(), all.end(), current);
            for (int i = 0; i < static_cast<int>(stops.size()); ++i) {
                // Finds the first stop that comes after `current`. With children A, X, B and stops
                // A and B, starting from X gives i = 1: forwards index is 0 and the next stop is
                // B, backwards index is 1 and the next is A.
                if (std::find(all.begin(), pos, stops[i]) == pos) {
                    index = backwards ? i : i - 1;
                    break;
                }
            }
            // Reached when no stop follows `current`, or going forwards when none precedes it. The
            // values chosen make the step below wrap to the first stop forwards and the last one
            // backwards.
            if (index < 0)
                index = backwards ? 0 : static_cast<int>(stops.size()) - 1;
        }
    }
    int n = static_cast<int>(stops.size());
    // Adding n - 1 steps back without a negative operand: of 3 stops, from index 0 backwards is (0
    // + 2) % 3 = 2. The index is still negative here only without a `current`.
    int next = index < 0 ? (backwards ? n - 1 : 0) : (index + (backwards ? n - 1 : 1)) % n;
    stops[next]->control->InputWidget()->setFocus(backwards ? Qt::BacktabFocusReason
                                                            : Qt::TabFocusReason);
}

QFont SystemFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    return font;
}

void BaseUnits(const QFont& font, int& baseX, int& baseY) {
    QFontMetrics metrics(font);
    int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Half the average width of an upper and lower case pair, rounded up at a half: an advance of
    // 390 gives 390 / 26 = 15, then 16 / 2 = 8.
    baseX = std::max(1, (letters / 26 + 1) / 2);
    // The pitch at which wrapped text is laid out (the fractional line height
    // rounded up), so that a static n lines high holds n lines of its font whole,
    // descenders included.
    baseY = std::max(1, static_cast<int>(std::ceil(QFontMetricsF(font).lineSpacing())));
}

// Scales the edges and takes the size from their difference, so controls that touch in the
// template touch in pixels. With baseX 7, x = 1 and cx = 1 cover 2 to 4, and the neighbour at x =
// 2 starts at 4.
QRect DialogUnitsToPixels(const WindowObject* dialog, int x, int y, int cx, int cy) {
    int left = Scale(x, dialog->baseX, 4);
    int top = Scale(y, dialog->baseY, 8);
    int right = Scale(x + cx, dialog->baseX, 4);
    int bottom = Scale(y + cy, dialog->baseY, 8);
    return QRect(left, top, right - left, bottom - top);
}

void RegisterTemplate(const DialogTemplate* t) {
    // Only the pointer is kept, so the template must stay alive until UnregisterTemplate.
    if (t)
        g_templates.push_back(t);
}

void UnregisterTemplate(const DialogTemplate* t) {
    g_templates.erase(std::remove(g_templates.begin(), g_templates.end(), t), g_templates.end());
}

const DialogTemplate* LookUpTemplate(const char* name) {
    if (!name)
        return nullptr;
    // Searched from the back, so the latest registration of a name hides earlier ones and the
    // built-in template.
    for (auto it = g_templates.rbegin(); it != g_templates.rend(); ++it)
        if ((*it)->name && EqualIgnoringCase((*it)->name, name))
            return *it;
    return FindDialogTemplate(name);
}

QWidget* OwnerWidget(WindowObject* window) {
    window = TopLevelOf(window);
    return Live(window) ? window->frame.data() : nullptr;
}

WindowObject* CreateDialogWindow(TWindowsObject* object, const char* templateName,
                                 WindowObject* owner, bool modal) {
    const DialogTemplate* t = LookUpTemplate(templateName);
    if (!t)
        return nullptr;
    WindowObject* window = NewWindow(WindowKind::Dialog, owner);
    window->object = object;
    if (object)
        object->HWindow = window;
    window->style = t->style;
    window->className = object ? object->GetClassName() : "Dialog";
    window->text = TemplateText(t->caption);
    window->font = TemplateFont(t);
    BaseUnits(window->font, window->baseX, window->baseY);

    Qt::WindowFlags flags = (owner || modal) ? Qt::Dialog : Qt::Window;
    // CustomizeWindowHint switches off the default decorations, leaving the title and the buttons
    // asked for here.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (t->style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // No window here grows, so none asks for a maximise button; only a modeless
    // window whose template has a minimise box asks for that one.
    const bool minimizeBox = (t->style & WS_MINIMIZEBOX) && (t->style & WS_SYSMENU) && !modal;
    if (minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    auto* frame = new FrameWidget(window, OwnerWidget(owner), flags);
    window->frame = frame;
    MapWidget(frame, window);
    frame->setFont(window->font);
    frame->setWindowTitle(CaptionText(window->text));
    if (modal)
        frame->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    if (t->style & WS_SYSMENU)
        CreateSystemMenu(window, frame, minimizeBox);
    auto* surface = new SurfaceWidget(window, frame);
    window->surface = surface;

    QRect client = DialogUnitsToPixels(window, t->x, t->y, t->cx, t->cy);
    // The template's size is that of the client area, so the bar's height is added on top for the
    // frame. The bar must exist by now for its height to count.
    int menu = SystemMenuHeight(window);
    surface->setGeometry(0, menu, client.width(), client.height());
    if (t->style & WS_THICKFRAME)
        frame->resize(client.width(), client.height() + menu);
    else
        frame->setFixedSize(client.width(), client.height() + menu);
    // A dialog's place counts from its owner's client area, else from the screen;
    // it is kept wholly on the screen, its frame included.
    QPoint place = client.topLeft();
    if (owner && owner->surface)
        place = owner->surface->mapToGlobal(place);
    // The frame's own size leaves out the window manager's borders, so they are added before
    // fitting.
    const QMargins decoration = WindowDecoration();
    frame->move(FitOnScreen(place, frame->size().grownBy(decoration)));

    for (int i = 0; i < t->controlCount; ++i) {
        const ControlTemplate& ct = t->controls[i];
        WindowObject* control = NewWindow(WindowKind::Control, window);
        control->id = ct.id;
        control->style = ct.style;
        control->className = CanonicalClass(ct.className);
        control->text = TemplateText(ct.text, ct.className, ct.style);
        control->font = window->font;
        control->baseX = window->baseX;
        control->baseY = window->baseY;
        control->control = MakeControl(control, ct, surface);
        // A control that cannot be made is dropped and the dialog is built without it.
        if (!control->control) {
            Destroy(control);
            continue;
        }
        QWidget* widget = control->control->Widget();
        control->frame = widget;
        control->surface = widget;
        MapWidget(widget, control);
        control->control->SetClientGeometry(DialogUnitsToPixels(window, ct.x, ct.y, ct.cx, ct.cy));
        widget->setVisible((ct.style & WS_VISIBLE) != 0);
        if (ct.style & WS_DISABLED)
            widget->setEnabled(false);
    }
    NameControls(window);
    // The dialog manager gives the focus to the first tab stop.
    FollowFocusChanges();
    std::vector<WindowObject*> stops = TabStops(window);
    if (!stops.empty()) {
        stops.front()->control->InputWidget()->setFocus(Qt::OtherFocusReason);
        // Called directly because the frame is still hidden, and setting the focus there does not
        // yet raise focusChanged.
        FollowFocus(stops.front()->control->InputWidget());
    }
    return window;
}

void ApplyControlColours(WindowObject* dialog) {
    // Works on a copy of the list, since asking for colours runs the dialog's code, which may
    // change its children.
    for (WindowObject* c : std::vector<WindowObject*>(dialog->children))
        if (Live(c) && c->control)
            c->control->ApplyColours();
}

bool DialogKey(WindowObject* dialog, QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    WindowObject* focused = nullptr;
    if (QWidget* w = dialog->frame ? dialog->frame->focusWidget() : nullptr)
        focused = FromWidget(w);
    // A focus on the frame or the surface counts as no control.
    if (focused && focused->kind != WindowKind::Control)
        focused = nullptr;

    if (key == Qt::Key_Space && (mods & Qt::AltModifier))
        return OpenSystemMenu(dialog);
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) &&
        !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        MoveDialogFocus(dialog, focused, key == Qt::Key_Backtab || (mods & Qt::ShiftModifier));
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(mods & Qt::AltModifier)) {
        // Enter presses the focused push button, else the template's default button, else sends
        // IDOK.
        int id = IDOK;
        if (focused && focused->control && focused->control->IsPushButton()) {
            id = focused->id;
        } else {
            for (WindowObject* c : dialog->children)
                if (!c->destroyed && c->control && c->control->IsDefaultButton()) {
                    id = c->id;
                    break;
                }
        }
        SendCommand(dialog, id);
        return true;
    }
    if (key == Qt::Key_Escape && !(mods & (Qt::AltModifier | Qt::ControlModifier))) {
        SendCommand(dialog, IDCANCEL);
        return true;
    }
    return MnemonicKey(dialog, focused, event);
}

void RunModal(WindowObject* dialog) {
    DeliveryScope scope; // the handle outlives the loop even if the window goes
    ModalStack().push_back(dialog);
    QEventLoop loop;
    dialog->modalLoop = &loop;
    ShowWindow(dialog, SW_SHOWNORMAL);
    // Showing the dialog runs its code, which may already have ended or destroyed it. An exit
    // requested before exec would be lost and the loop would never end, so exec is skipped then.
    if (Live(dialog) && dialog->modalLoop)
        loop.exec(QEventLoop::DialogExec);
    // The loop is local to this call, so no pointer to it may stay behind.
    dialog->modalLoop = nullptr;
    auto& stack = ModalStack();
    stack.erase(std::remove(stack.begin(), stack.end(), dialog), stack.end());
}

void EndModal(WindowObject* dialog) {
    if (dialog->modalLoop) {
        // Only asks the loop to stop; RunModal goes on once the current handlers have returned.
        // Clearing the pointer makes a second call do nothing.
        dialog->modalLoop->exit(0);
        dialog->modalLoop = nullptr;
    }
}

} // namespace wl

bool MapDialogRect(HWND dialog, RECT* rect) {
    if (!wl::Live(dialog) || !rect)
        return false;
    // A control's handle works too: the units are those of its top-level window. The four edges
    // are scaled in place, so a right edge of 50 with baseX 7 becomes 88.
    WindowObject* d = wl::TopLevelOf(dialog);
    rect->left = Scale(rect->left, d->baseX, 4);
    rect->right = Scale(rect->right, d->baseX, 4);
    rect->top = Scale(rect->top, d->baseY, 8);
    rect->bottom = Scale(rect->bottom, d->baseY, 8);
    return true;
}
