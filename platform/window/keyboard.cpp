// Keys: virtual-key codes from Qt's key events, the key state, the task's
// message-filter hooks, and the order in which a key meets them: key state,
// hooks, dialog manager, Qt's shortcuts (the menu bar's), then the widget.
#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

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

struct KeyName {
    int qt;
    int vk;
};

// Keys that are the same wherever they are.
constexpr KeyName kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},      {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},    {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},       {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},     {Qt::Key_Down, VK_DOWN},     {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, VK_INSERT},   {Qt::Key_Delete, VK_DELETE}, {Qt::Key_Meta, 0x5B},
    {Qt::Key_NumLock, 0x90},       {Qt::Key_ScrollLock, 0x91},
};

// The main keyboard's characters, by the key that carries them on the US layout.
constexpr KeyName kCharacters[] = {
    {'!', '1'},  {'@', '2'},  {'#', '3'},   {'$', '4'},  {'%', '5'},  {'^', '6'},   {'&', '7'},
    {'*', '8'},  {'(', '9'},  {')', '0'},   {';', 0xBA}, {':', 0xBA}, {'=', 0xBB},  {'+', 0xBB},
    {',', 0xBC}, {'<', 0xBC}, {'-', 0xBD},  {'_', 0xBD}, {'.', 0xBE}, {'>', 0xBE},  {'/', 0xBF},
    {'?', 0xBF}, {'`', 0xC0}, {'~', 0xC0},  {'[', 0xDB}, {'{', 0xDB}, {'\\', 0xDC}, {'|', 0xDC},
    {']', 0xDD}, {'}', 0xDD}, {'\'', 0xDE}, {'"', 0xDE},
};

// Characters that need Shift on the US layout.
bool Shifted(char c) {
    return std::isupper(static_cast<unsigned char>(c)) || std::strchr("!@#$%^&*()_+{}|:\"<>?~", c);
}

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

int HookCode(const QWidget* widget, const WindowObject* window) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<const QMenu*>(w))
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

std::unique_ptr<QKeyEvent> MakeKeyEvent(int vk, unsigned modifiers, bool press, const char* text) {
    Qt::KeyboardModifiers mods;
    if (modifiers & 1)
        mods |= Qt::ShiftModifier;
    if (modifiers & 2)
        mods |= Qt::ControlModifier;
    if (modifiers & 4)
        mods |= Qt::AltModifier;
    int key = 0;
    QString chars;
    if (vk >= 'A' && vk <= 'Z') {
        key = Qt::Key_A + (vk - 'A');
        chars = QChar((mods & Qt::ShiftModifier) ? vk : vk - 'A' + 'a');
    } else if (vk >= '0' && vk <= '9') {
        key = Qt::Key_0 + (vk - '0');
        chars = QChar(vk);
    } else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
        key = Qt::Key_0 + (vk - VK_NUMPAD0);
        chars = QChar('0' + (vk - VK_NUMPAD0));
        mods |= Qt::KeypadModifier;
    } else if (vk >= VK_F1 && vk < VK_F1 + 24) {
        key = Qt::Key_F1 + (vk - VK_F1);
    } else {
        struct {
            int vk, qt;
            char ch;
        } const kPad[] = {{VK_MULTIPLY, Qt::Key_Asterisk, '*'},
                          {VK_ADD, Qt::Key_Plus, '+'},
                          {VK_SUBTRACT, Qt::Key_Minus, '-'},
                          {VK_DECIMAL, Qt::Key_Period, '.'},
                          {VK_DIVIDE, Qt::Key_Slash, '/'}};
        for (const auto& p : kPad)
            if (p.vk == vk) {
                key = p.qt;
                chars = QChar(p.ch);
                mods |= Qt::KeypadModifier;
            }
        if (!key) {
            for (const KeyName& k : kKeys)
                if (k.vk == vk) {
                    key = k.qt;
                    break;
                }
            if (vk == VK_TAB && (mods & Qt::ShiftModifier))
                key = Qt::Key_Backtab;
            if (vk == VK_RETURN)
                chars = QStringLiteral("\r");
            if (vk == VK_SPACE)
                chars = QStringLiteral(" ");
            if (vk == VK_ESCAPE)
                chars = QChar(0x1B);
            if (vk == VK_TAB)
                chars = QStringLiteral("\t");
        }
    }
    // Holding the modifier key itself: a press counts it as held, a release not.
    if (vk == VK_SHIFT)
        mods.setFlag(Qt::ShiftModifier, press);
    if (vk == VK_CONTROL)
        mods.setFlag(Qt::ControlModifier, press);
    if (vk == VK_MENU)
        mods.setFlag(Qt::AltModifier, press);
    if (text && *text) {
        chars = ToQ(text);
        // A character of the main keyboard is its own key (not the keypad's).
        if (chars.size() == 1 && chars[0].unicode() > 0x20 && chars[0].unicode() < 0x7F &&
            !std::isalnum(static_cast<unsigned char>(chars[0].unicode()))) {
            key = chars[0].unicode();
            mods.setFlag(Qt::KeypadModifier, false);
            mods.setFlag(Qt::ShiftModifier, Shifted(static_cast<char>(chars[0].unicode())));
        } else if (chars.size() == 1 &&
                   std::isalpha(static_cast<unsigned char>(chars[0].unicode()))) {
            key = Qt::Key_A + (std::toupper(chars[0].unicode()) - 'A');
            mods.setFlag(Qt::ShiftModifier,
                         std::isupper(static_cast<unsigned char>(chars[0].unicode())));
        }
    }
    if (mods & Qt::ControlModifier)
        chars.clear(); // Control with a letter gives no character to type
    return std::make_unique<QKeyEvent>(press ? QEvent::KeyPress : QEvent::KeyRelease, key, mods,
                                       chars);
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
