// Keys from tests: the events the keyboard would give for a virtual key or a
// character, sent the way the window system sends real ones.
#include <QApplication>
#include <QKeyEvent>

#include <cctype>
#include <cstring>
#include <memory>

#include "platform/window/key_names.h"
#include "platform/window/keyboard_internal.h"
#include "platform/window/test_support.h"
#include "platform/window/text_boundary_internal.h"
#include "platform/window/window_internal.h"

namespace {

using wl::KeyName;
using wl::kKeys;

// Characters that need Shift on the US layout.
bool Shifted(char c) {
    return std::isupper(static_cast<unsigned char>(c)) || std::strchr("!@#$%^&*()_+{}|:\"<>?~", c);
}

// A key event as the keyboard would give it for `vk` with `modifiers` held, or
// for the character `text` (then the key that carries it on the US layout).
std::unique_ptr<QKeyEvent> MakeKeyEvent(int vk, unsigned modifiers, bool press, const char* text) {
    Qt::KeyboardModifiers mods;
    if (modifiers & TestSupport::kShift)
        mods |= Qt::ShiftModifier;
    if (modifiers & TestSupport::kControl)
        mods |= Qt::ControlModifier;
    if (modifiers & TestSupport::kAlt)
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
        chars = wl::ToQ(text); // the program's code page, like every text of the layer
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

// Where keys for `window` go: an open popup menu first, as the keyboard would.
QWidget* KeyTarget(HWND window) {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (!wl::Live(window))
        return nullptr;
    if (window->kind == WindowKind::Control)
        return window->control ? window->control->InputWidget() : nullptr;
    QWidget* frame = window->frame;
    if (!frame)
        return nullptr;
    if (QWidget* focus = frame->focusWidget())
        return focus;
    return window->surface ? window->surface.data() : frame;
}

void SendKey(HWND window, int virtualKey, unsigned modifiers, bool press, const char* text) {
    QWidget* target = KeyTarget(window);
    if (!target)
        return;
    std::unique_ptr<QKeyEvent> event = MakeKeyEvent(virtualKey, modifiers, press, text);
    // As with the real keyboard, Qt's shortcuts are offered a press before it is
    // delivered.
    if (press && wl::SendToShortcutMap(target, event.get()))
        return;
    QCoreApplication::sendEvent(target, event.get());
}

} // namespace

namespace TestSupport {

void KeyDown(HWND window, int virtualKey, unsigned modifiers) {
    SendKey(window, virtualKey, modifiers, true, nullptr);
}

void KeyUp(HWND window, int virtualKey, unsigned modifiers) {
    SendKey(window, virtualKey, modifiers, false, nullptr);
}

void PressKey(HWND window, int virtualKey, unsigned modifiers) {
    KeyDown(window, virtualKey, modifiers);
    KeyUp(window, virtualKey, modifiers);
}

void TypeText(HWND window, const char* text) {
    for (const char* p = text; p && *p; ++p) {
        char one[2] = {*p, '\0'};
        SendKey(window, 0, 0, true, one);
        SendKey(window, 0, 0, false, one);
    }
}

void TypeUtf8(HWND window, const char* utf8) {
    const QString text = QString::fromUtf8(utf8 ? utf8 : "");
    for (qsizetype i = 0, units = 1; i < text.size(); i += units) {
        units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QWidget* target = KeyTarget(window);
        if (!target)
            return;
        const QString one = text.mid(i, units);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, one);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, one);
        QCoreApplication::sendEvent(target, &release);
    }
}

} // namespace TestSupport
