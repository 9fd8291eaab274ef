// Keys: virtual-key codes from Qt's key events, the key state, the task's
// message-filter hooks, and the order in which a key meets them: key state,
// hooks, dialog manager, Qt's shortcuts (the menu bar's), then the widget.
#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>
#include <array>

#include "platform/core/message_box.h"
#include "platform/window/dialog_window_internal.h"
#include "platform/window/key_names.h"
#include "platform/window/keyboard_internal.h"
#include "platform/window/system_menu_internal.h"
#include "platform/window/window_internal.h"

// Qt's own entry to its shortcut map, as its test library uses it: a
// ShortcutOverride to `o` first, then the shortcuts if nobody overrode.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

struct HookObject {
    HOOKPROC proc;
};

namespace {

std::array<bool, 256> g_down{};
std::vector<HookObject*> g_hooks; // oldest first; the last one is called first
// The widget whose next ShortcutOverride is let through to Qt: the one key being
// offered to the shortcuts after the hook and the dialog manager passed it.
const QObject* g_offeredTo = nullptr;

int KeypadKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return VK_NUMPAD0 + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk:
        return VK_MULTIPLY;
    case Qt::Key_Plus:
        return VK_ADD;
    case Qt::Key_Minus:
        return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return VK_DECIMAL;
    case Qt::Key_Slash:
        return VK_DIVIDE;
    default:
        return 0;
    }
}

bool IsModifierKey(int vk) {
    return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU;
}

bool RunHooks(int code, MSG* msg) {
    if (g_hooks.empty())
        return false;
    HookObject* last = g_hooks.back();
    return last->proc(code, 0, reinterpret_cast<LPARAM>(msg)) != 0;
}

// The menu bar in menu mode (Alt+W, then Escape out of its menu) is a menu too:
// its keys are the menu's own, never the dialog manager's.
int HookCode(const QWidget* widget, const WindowObject* window) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (wl::IsMenuWidget(w))
            return MSGF_MENU;
    if (window && wl::TopLevelOf(const_cast<WindowObject*>(window))->kind == WindowKind::MessageBox)
        return MSGF_MESSAGEBOX;
    return MSGF_DIALOGBOX;
}

} // namespace

namespace wl {

int VirtualKeyOf(const QKeyEvent* event) {
    const int key = event->key();
    if (event->modifiers() & Qt::KeypadModifier) {
        if (int vk = KeypadKey(key))
            return vk;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    for (const KeyName& k : kKeys)
        if (k.qt == key)
            return k.vk;
    if (key > 0x20 && key < 0x7F)
        for (const KeyName& k : kCharacters)
            if (k.qt == key)
                return k.vk;
    return 0;
}

bool FilterKeyEvent(QObject* receiver, QKeyEvent* event) {
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget)
        return false;
    const bool press = event->type() == QEvent::KeyPress;
    const int vk = VirtualKeyOf(event);
    const Qt::KeyboardModifiers mods = event->modifiers();
    // The key state first, so that the hook reads it as of this key.
    if (IsModifierKey(vk)) {
        g_down[static_cast<size_t>(vk)] = press;
    } else {
        g_down[VK_SHIFT] = (mods & Qt::ShiftModifier) != 0;
        g_down[VK_CONTROL] = (mods & Qt::ControlModifier) != 0;
        g_down[VK_MENU] = (mods & Qt::AltModifier) != 0;
        if (vk > 0 && vk < 256)
            g_down[static_cast<size_t>(vk)] = press;
    }

    WindowObject* window = FromWidget(widget);
    const int code = HookCode(widget, window);
    const QPointer<QWidget> alive(widget); // a hook may end the window
    if (vk) {
        const bool system = (mods & Qt::AltModifier) || vk == VK_F10;
        MSG msg{};
        msg.hwnd = window;
        msg.message =
            press ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
        msg.wParam = static_cast<WPARAM>(vk);
        std::uint32_t flags = 1; // repeat count
        if (!press)
            flags |= 0xC0000000u; // previous state down, being released
        else if (event->isAutoRepeat())
            flags |= 0x40000000u;
        msg.lParam = static_cast<LPARAM>(flags);
        msg.time = static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch());
        if (RunHooks(code, &msg))
            return true;
    }
    if (!alive)
        return true;
    // The dialog manager, for keys meant for a dialog itself (not its popups).
    if (press && code == MSGF_DIALOGBOX && window) {
        WindowObject* dialog = TopLevelOf(window);
        if (Live(dialog) && dialog->kind == WindowKind::Dialog &&
            widget->window() == dialog->frame && DialogKey(dialog, event))
            return true;
    }
    // Qt's shortcuts were held back for this key (HoldsShortcuts); their turn now.
    if (press && window && alive) {
        g_offeredTo = widget;
        const bool taken = SendToShortcutMap(widget, event);
        g_offeredTo = nullptr;
        if (taken)
            return true;
    }
    // Alt with a character that is no mnemonic of the dialog and opens no menu:
    // the window system beeps, and the character is typed nowhere.
    if (press && code == MSGF_DIALOGBOX && window && alive && (mods & Qt::AltModifier) &&
        !(mods & (Qt::ControlModifier | Qt::MetaModifier)) && event->key() > 0x20 &&
        event->key() < Qt::Key_Escape) {
        WindowObject* dialog = TopLevelOf(window);
        if (Live(dialog) && dialog->kind == WindowKind::Dialog) {
            MessageBeep(-1);
            return true;
        }
    }
    return false;
}

bool HoldsShortcuts(QObject* receiver) {
    if (receiver == g_offeredTo && receiver) {
        g_offeredTo = nullptr; // once: the offer's own override
        return false;
    }
    return receiver->isWidgetType() && FromWidget(receiver) != nullptr;
}

bool SendToShortcutMap(QObject* target, const QKeyEvent* event) {
    return qt_sendShortcutOverrideEvent(target, event->timestamp(), event->key(),
                                        event->modifiers(), event->text(), event->isAutoRepeat(),
                                        static_cast<ushort>(event->count()));
}

} // namespace wl

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc, HINSTANCE, HTASK) {
    if (idHook != WH_MSGFILTER || !proc)
        return nullptr;
    auto* hook = new HookObject{proc};
    g_hooks.push_back(hook);
    return hook;
}

bool UnhookWindowsHookEx(HHOOK hook) {
    auto it = std::find(g_hooks.begin(), g_hooks.end(), hook);
    if (it == g_hooks.end())
        return false;
    g_hooks.erase(it);
    delete hook;
    return true;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    auto it = std::find(g_hooks.begin(), g_hooks.end(), hook);
    if (it == g_hooks.end() || it == g_hooks.begin())
        return 0;
    HookObject* next = *(it - 1);
    return next->proc(code, wParam, lParam);
}

short GetKeyState(int virtualKey) {
    if (virtualKey <= 0 || virtualKey >= 256)
        return 0;
    return g_down[static_cast<size_t>(virtualKey)] ? static_cast<short>(-128) : 0;
}
