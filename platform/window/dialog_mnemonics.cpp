// The dialog manager's mnemonics: the letter after "&" in a button's or a label's
// text. A button with it gets the focus and is clicked; a label sends the focus on
// to the next tab stop after it, a group box to the first tab stop in its group. Letters shared by
// several controls cycle through them in template order, clicking none.
#include <QKeyEvent>

#include <vector>

#include "platform/window/dialog_mnemonics_internal.h"
#include "platform/window/dialog_window_internal.h"
#include "platform/window/text_boundary_internal.h"
#include "platform/window/window_internal.h"
#include "resources/window_styles.h"

namespace {

// The character a key gives, for comparing with mnemonics; null for none. With
// Alt held a key may come without text, and then its key code is the character.
QChar KeyCharacter(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() == 1 && text[0].isPrint())
        return text[0];
    const int key = event->key();
    if (key > 0x20 && key <= 0xFFFF && QChar(key).isPrint())
        return QChar(key);
    return {};
}

bool SameLetter(QChar a, QChar b) {
    return a.toCaseFolded() == b.toCaseFolded();
}

// A group box's letter leads into its group: the first tab stop, in template
// order, that lies within the box's frame (the group's controls may come before
// the box in the template). Null when the box holds none.
WindowObject* FirstStopInGroup(WindowObject* dialog, WindowObject* group) {
    if (group->className != "Button" || (group->style & BS_TYPEMASK) != BS_GROUPBOX)
        return nullptr;
    const QRect frame = group->control->Widget()->geometry();
    for (WindowObject* c : dialog->children)
        if (c != group && (c->style & WS_TABSTOP) && wl::IsUsableControl(dialog, c) &&
            frame.contains(c->control->Widget()->geometry()))
            return c;
    return nullptr;
}

ControlImpl::MnemonicUse UseOf(WindowObject* control) {
    return control->control ? control->control->Mnemonic() : ControlImpl::MnemonicUse::None;
}

} // namespace

namespace wl {

QChar MnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i; // a plain ampersand
            continue;
        }
        // A blank is no letter: Space keeps its own meanings.
        return text[i + 1].isSpace() ? QChar() : text[i + 1];
    }
    return {};
}

bool MnemonicKey(WindowObject* dialog, WindowObject* focused, const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    // Without Alt a letter is the focused control's own when it takes characters.
    if (!(mods & Qt::AltModifier) && focused && focused->control &&
        focused->control->TakesCharacters())
        return false;
    const QChar letter = KeyCharacter(event);
    if (letter.isNull() || letter.isSpace())
        return false;

    // Candidates in template order, starting after the focused control.
    const std::vector<WindowObject*> all = dialog->children;
    const std::size_t count = all.size();
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i)
        if (all[i] == focused)
            start = i + 1;
    std::vector<WindowObject*> matches;
    for (std::size_t k = 0; k < count; ++k) {
        WindowObject* c = all[(start + k) % count];
        if (UseOf(c) == ControlImpl::MnemonicUse::None || !IsUsableControl(dialog, c))
            continue;
        const QChar mnemonic = MnemonicOf(ToQ(c->text));
        if (!mnemonic.isNull() && SameLetter(mnemonic, letter))
            matches.push_back(c);
    }
    if (matches.empty())
        return false;

    DeliveryScope scope; // handles stay readable should the dialog close meanwhile
    WindowObject* chosen = matches.front();
    if (UseOf(chosen) == ControlImpl::MnemonicUse::Label) {
        if (WindowObject* inside = FirstStopInGroup(dialog, chosen))
            inside->control->InputWidget()->setFocus(Qt::TabFocusReason);
        else
            MoveDialogFocus(dialog, chosen, false);
        return true;
    }
    // The focus first, as a click gives it; the dialog may answer the focus
    // change by closing, so the control is looked at again before the click.
    chosen->control->InputWidget()->setFocus(Qt::ShortcutFocusReason);
    if (matches.size() == 1 && Live(chosen) && chosen->control)
        chosen->control->Press();
    return true;
}

} // namespace wl
