// Which windows exist: handles, their widgets, their numbers, and the careful
// end of a handle (freed only once no message to it is being delivered).
#include <QHash>

#include <algorithm>
#include <unordered_set>

#include "platform/window/application_internal.h"
#include "platform/window/dialog_window_internal.h"
#include "platform/window/instance_link.h"
#include "platform/window/system_menu_internal.h"
#include "platform/window/timers_internal.h"
#include "platform/window/window_internal.h"

// Keeps the set of live handles and takes each one from NewWindow to its deletion. Destroy
// withdraws a window from every list and moves it to g_dead; the object itself is deleted once the
// delivery count reaches zero, so code further up the stack can still read it. Live tests a handle
// by membership in g_live before reading it, which is why a stale pointer can be passed to it.
// Widgets lead back to their windows through g_widgets, whose entries are removed before the
// widgets go.
WindowObject::~WindowObject() = default;

namespace {

std::unordered_set<const WindowObject*> g_live;
std::vector<WindowObject*> g_topLevels;
std::vector<WindowObject*> g_foreign;
std::vector<WindowObject*> g_dead; // destroyed, freed when no delivery runs
QHash<const QObject*, WindowObject*> g_widgets;
std::unordered_set<std::uint16_t> g_numbers;
std::uint16_t g_nextNumber = 1;
int g_deliveries = 0;
std::vector<WindowObject*> g_modal;
WindowObject* g_lastActive = nullptr;

std::uint16_t TakeNumber() {
    // Zero is skipped because it is not a valid number. After 65535 the counter wraps to 0, so the
    // next call steps on to 1 and then past numbers still held by living windows.
    while (g_nextNumber == 0 || g_numbers.count(g_nextNumber))
        ++g_nextNumber;
    g_numbers.insert(g_nextNumber);
    return g_nextNumber++;
}

void FreeDead() {
    if (g_deliveries > 0)
        return;
    std::vector<WindowObject*> dead;
    // The list is emptied before deleting, so anything added to g_dead meanwhile cannot disturb
    // the loop.
    dead.swap(g_dead);
    for (WindowObject* w : dead)
        delete w;
}

void Unmap(QObject* widget) {
    if (!widget)
        return;
    g_widgets.remove(widget);
    for (QObject* child : widget->children())
        Unmap(child);
}

} // namespace

namespace wl {

WindowObject* NewWindow(WindowKind kind, WindowObject* parent) {
    auto* w = new WindowObject;
    w->kind = kind;
    // For a top-level window this is only its owner. It is not entered in the owner's children, so
    // Destroy finds owned windows by searching g_topLevels.
    w->parent = parent;
    w->number = TakeNumber();
    g_live.insert(w);
    if (kind == WindowKind::Control) {
        if (parent)
            parent->children.push_back(w);
    } else if (kind == WindowKind::Foreign) {
        g_foreign.push_back(w);
    } else {
        g_topLevels.push_back(w);
    }
    return w;
}

bool Live(HWND window) {
    // The order matters: the pointer is read only after it was found in the set.
    return window && g_live.count(window) && !window->destroyed;
}

WindowObject* FromWidget(const QObject* widget) {
    for (const QObject* o = widget; o; o = o->parent()) {
        auto it = g_widgets.constFind(o);
        // The nearest mapped ancestor decides. If that window is being destroyed the answer is
        // null, and the search does not go on to its dialog.
        if (it != g_widgets.constEnd())
            return it.value()->destroyed ? nullptr : it.value();
    }
    return nullptr;
}

void MapWidget(QWidget* widget, WindowObject* window) {
    g_widgets.insert(widget, window);
}

void UnmapWidget(QWidget* widget) {
    Unmap(widget);
}

const std::vector<WindowObject*>& TopLevels() {
    return g_topLevels;
}

WindowObject* TopLevelOf(WindowObject* window) {
    // Stops at the first window that is not a control, so a dialog gives itself and not its owner.
    while (window && window->kind == WindowKind::Control)
        window = window->parent;
    return window;
}

std::vector<WindowObject*>& ModalStack() {
    return g_modal;
}

void NoteActive(WindowObject* window) {
    g_lastActive = window;
}

WindowObject* LastActive() {
    // The noted pointer may have gone stale, so it is checked on every reading.
    return Live(g_lastActive) ? g_lastActive : nullptr;
}

void Destroy(WindowObject* window) {
    if (!window || window->destroyed || !g_live.count(window))
        return;
    // Holds the count above zero for the whole call, nested calls included. When the outermost
    // scope ends with no message under way, the window is freed, so a caller must not use the
    // pointer after Destroy returns.
    DeliveryScope scope;
    // Children first, last made first, as their dialog goes.
    std::vector<WindowObject*> children = window->children;
    // Walks a copy, because each child removes itself from window->children.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        Destroy(*it);
    // From here Live is false and a repeated Destroy returns at once, so callbacks from the steps
    // below cannot start the work again.
    window->destroyed = true;
    KillWindowTimers(window);
    if (window->modalLoop)
        EndModal(window);
    // Top-level windows this one owns go with it.
    std::vector<WindowObject*> owned;
    // Collected first, since destroying a window erases it from g_topLevels.
    for (WindowObject* t : g_topLevels)
        if (t->parent == window && !t->destroyed)
            owned.push_back(t);
    for (WindowObject* t : owned)
        Destroy(t);
    window->listener.reset();
    if (window->kind != WindowKind::Control)
        DestroySystemMenu(window);
    if (window->control) {
        // The widget may be in the middle of an event of its own: it goes later,
        // and the control's state (which it refers to) goes with it.
        ControlImpl* control = window->control.release();
        if (QWidget* widget = control->Widget())
            QObject::connect(widget, &QObject::destroyed, [control] { delete control; });
        else
            delete control;
    }
    if (window->kind != WindowKind::Control && window->frame) {
        QWidget* frame = window->frame;
        // Unmapped before hide, which delivers events at once; those no longer find the window
        // through its frame.
        Unmap(frame);
        frame->hide();
        frame->deleteLater();
    } else if (window->frame) {
        QWidget* widget = window->frame;
        Unmap(widget);
        widget->hide();
        widget->deleteLater();
    }
    g_topLevels.erase(std::remove(g_topLevels.begin(), g_topLevels.end(), window),
                      g_topLevels.end());
    g_foreign.erase(std::remove(g_foreign.begin(), g_foreign.end(), window), g_foreign.end());
    g_modal.erase(std::remove(g_modal.begin(), g_modal.end(), window), g_modal.end());
    if (g_lastActive == window) {
        // As when a dialog ends on the classic desktop, activation passes to the
        // owner, so its keys (and the task's hook) work at once again.
        g_lastActive = nullptr;
        WindowObject* owner =
            window->kind != WindowKind::Control ? TopLevelOf(window->parent) : nullptr;
        // When an owner takes its owned windows with it, it is already marked destroyed here, so
        // activation is not passed to a window that is going.
        if (owner && owner != window && Live(owner) && !owner->destroyed) {
            g_lastActive = owner;
            if (owner->frame)
                owner->frame->activateWindow();
        }
    }
    // The number can be given out again from now on, even while the dead object still waits to be
    // freed.
    g_numbers.erase(window->number);
    g_live.erase(window);
    if (window->parent && window->kind == WindowKind::Control) {
        auto& siblings = window->parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    WindowDestroyed(window);
    g_dead.push_back(window);
}

void DestroyAll() {
    // Tests the list afresh each time, because one Destroy may remove several windows with their
    // owner.
    while (!g_topLevels.empty())
        Destroy(g_topLevels.back());
    while (!g_foreign.empty())
        Destroy(g_foreign.back());
    // Does nothing while a message is being delivered; the last DeliveryScope then frees the
    // windows.
    FreeDead();
}

DeliveryScope::DeliveryScope() {
    ++g_deliveries;
}

DeliveryScope::~DeliveryScope() {
    // Deliveries nest: a message sent from within another takes the count from 1 to 2, and its end
    // brings it back to 1 without freeing anything.
    if (--g_deliveries == 0 && !g_dead.empty())
        FreeDead();
}

} // namespace wl

bool IsWindow(HWND window) {
    return wl::Live(window);
}

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> windows;
    // Returns a copy, so the caller may destroy windows while going through it. Windows halfway
    // through Destroy are still listed and are left out here.
    for (WindowObject* w : wl::TopLevels())
        if (!w->destroyed)
            windows.push_back(w);
    return windows;
}

bool DestroyWindow(HWND window) {
    if (!wl::Live(window))
        return false;
    if (window->object) {
        // The object stays; it merely loses its window.
        TWindowsObject* object = window->object;
        object->Destroy();
        return true;
    }
    wl::Destroy(window);
    return true;
}
