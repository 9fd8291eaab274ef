// Sending and posting messages, the classes' default processing, texts and
// dialog items.
#include <QCoreApplication>
#include <QEvent>

#include <cstring>

#include "platform/window/application_internal.h"
#include "platform/window/messaging_internal.h"
#include "platform/window/system_menu_internal.h"
#include "platform/window/window_internal.h"

namespace {

// A posted message travels as an event to one receiver, so posted messages keep
// their order.
class PostedMessage : public QEvent {
  public:
    // The number is registered on the first call and kept, so the events made by PostMessage and
    // the test in PostOffice::event compare against the same type.
    static QEvent::Type EventType() {
        static const int type = QEvent::registerEventType();
        return static_cast<QEvent::Type>(type);
    }
    PostedMessage(HWND to, unsigned number, WPARAM wordParam, LPARAM longParam)
        : QEvent(EventType()), window(to), message(number), wParam(wordParam), lParam(longParam) {}
    // A plain handle: the window may be destroyed while the event waits, so it is checked again on
    // delivery, in SendMessage.
    HWND window;
    unsigned message;
    WPARAM wParam;
    LPARAM lParam;
};

class PostOffice : public QObject {
  public:
    bool event(QEvent* e) override {
        if (e->type() != PostedMessage::EventType())
            return QObject::event(e);
        auto* m = static_cast<PostedMessage*>(e);
        // Delivery goes through the same path as a direct send; the result is dropped, since the
        // poster has long since returned.
        SendMessage(m->window, m->message, m->wParam, m->lParam);
        return true;
    }
};

// The receiver is made on first use and belongs to the application. When the application goes, the
// QPointer turns null, and a later application gets a new receiver. Without an application the
// result is null, which PostMessage reports as false.
PostOffice* Office() {
    static QPointer<PostOffice> office;
    if (!office && QCoreApplication::instance()) {
        office = new PostOffice;
        office->setParent(QCoreApplication::instance());
    }
    return office;
}

// Looks among the direct children only, skipping those already marked destroyed; where two share
// an id, the first in the list wins.
WindowObject* ItemOf(HWND dialog, int id) {
    if (!wl::Live(dialog))
        return nullptr;
    for (WindowObject* c : dialog->children)
        if (!c->destroyed && c->id == id)
            return c;
    return nullptr;
}

} // namespace

// False means not handled: ClassProc then goes on to its own processing and ignores the result
// argument.
bool ControlImpl::Proc(unsigned, WPARAM, LPARAM, LRESULT&) {
    return false;
}

void ControlImpl::SetText(const std::string& text) {
    window_->text = text;
}

std::string ControlImpl::Text() const {
    return window_->text;
}

// Tells the parent at once, by sending: its handler has run by the time this returns. The id is
// cut to 16 bits, so an id of -1 arrives as 65535; the control's number fills the low half of
// lParam and the code the high half.
void ControlImpl::Notify(unsigned code) {
    if (!wl::Live(window_))
        return;
    WindowObject* dialog = window_->parent;
    if (!wl::Live(dialog))
        return;
    SendMessage(dialog, WM_COMMAND, static_cast<std::uint16_t>(window_->id),
                MAKELONG(window_->number, static_cast<std::uint16_t>(code)));
}

namespace wl {

// Default processing in three steps: the control may answer first, then the text messages are
// handled for whatever window is left, then the system commands and closing for dialogs alone.
// Unhandled messages give 0.
LRESULT ClassProc(WindowObject* w, unsigned message, WPARAM wParam, LPARAM lParam) {
    if (!Live(w) || w->kind == WindowKind::Foreign)
        return 0;
    if (w->control) {
        LRESULT result = 0;
        if (w->control->Proc(message, wParam, lParam, result))
            return result;
    }
    switch (message) {
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        std::string value = text ? text : "";
        if (w->control) {
            // The control decides where its text is kept; the base class writes it back to the
            // window object, an override may not, which is why reading asks the control too.
            w->control->SetText(value);
        } else {
            w->text = value;
            if (w->frame)
                w->frame->setWindowTitle(CaptionText(value));
        }
        return 1;
    }
    // wParam is the buffer's size with the terminator, lParam its address; the answer is the
    // number of bytes copied, without the terminator.
    case WM_GETTEXT:
        return CopyOut(w->control ? w->control->Text() : w->text, reinterpret_cast<char*>(lParam),
                       static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>((w->control ? w->control->Text() : w->text).size());
    default:
        break;
    }
    if (w->kind != WindowKind::Dialog)
        return 0;
    switch (message) {
    case WM_SYSCOMMAND:
        // The low four bits do not take part in the comparison: 0xF063 is handled as 0xF060.
        // Commands of the program's own menu items come this way too, so their ids must not match
        // a system command once masked.
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // Sent as a message rather than closed here, so that the window's object can handle
            // WM_CLOSE itself and keep the window open.
            SendMessage(w, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(w, SW_MINIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(w, SW_RESTORE);
            break;
        case SC_KEYMENU:
            OpenSystemMenu(w);
            break;
        default:
            break;
        }
        return 0;
    // A window with an object closes through that object; a bare one has nobody to ask and is
    // destroyed directly.
    case WM_CLOSE:
        if (w->object)
            w->object->CloseWindow();
        else
            Destroy(w);
        return 0;
    default:
        return 0;
    }
}

// Returns the bytes copied, not the length of the text: "Hello" into a buffer of 4 leaves "Hel"
// and returns 3. Without a buffer or with no room even for the terminator, nothing is written.
int CopyOut(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0)
        return 0;
    int n = static_cast<int>(text.size());
    if (n > size - 1)
        n = size - 1;
    std::memcpy(buffer, text.data(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

} // namespace wl

// Runs the handler before returning. A window with an object gets the message through Dispatch,
// and reaches ClassProc only if the object passes it on.
LRESULT SendMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
    if (!wl::Live(window))
        return 0;
    wl::DeliveryScope scope;
    if (window->object) {
        TMessage msg{window, message, wParam, lParam, 0};
        window->object->Dispatch(msg);
        // Only the local message is read here, because the handler may have destroyed the window.
        return msg.Result;
    }
    return wl::ClassProc(window, message, wParam, lParam);
}

bool PostMessage(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
    PostOffice* office = Office();
    if (!wl::Live(window) || !office)
        return false;
    // The event queue takes ownership of the event and deletes it after delivery.
    QCoreApplication::postEvent(office, new PostedMessage(window, message, wParam, lParam));
    return true;
}

// Goes straight to ClassProc, past the object's Dispatch, so a handler can call this for its own
// window without being entered again.
LRESULT DefWindowProc(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
    wl::DeliveryScope scope;
    return wl::ClassProc(window, message, wParam, lParam);
}

void SetWindowText(HWND window, const char* text) {
    SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int GetWindowText(HWND window, char* buffer, int bufferSize) {
    // Emptied first, so the caller finds a terminated string even if the window is gone or its
    // handler writes nothing.
    if (buffer && bufferSize > 0)
        buffer[0] = '\0';
    if (!wl::Live(window))
        return 0;
    // A negative size is passed on as 0, for which CopyOut copies nothing.
    return SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(bufferSize > 0 ? bufferSize : 0),
                       reinterpret_cast<LPARAM>(buffer));
}

int GetWindowTextLength(HWND window) {
    return SendMessage(window, WM_GETTEXTLENGTH, 0, 0);
}

HWND GetDlgItem(HWND dialog, int id) {
    return ItemOf(dialog, id);
}

// 0 also stands for a window that is gone, so it cannot be told from a control whose id is 0.
int GetDlgCtrlID(HWND control) {
    return wl::Live(control) ? control->id : 0;
}

HWND GetParent(HWND window) {
    if (!wl::Live(window) || !window->parent || window->parent->destroyed)
        return nullptr;
    return window->parent;
}

int GetClassName(HWND window, char* buffer, int bufferSize) {
    if (buffer && bufferSize > 0)
        buffer[0] = '\0';
    if (!wl::Live(window))
        return 0;
    return wl::CopyOut(window->className, buffer, bufferSize);
}

void SetDlgItemText(HWND dialog, int id, const char* text) {
    SetWindowText(ItemOf(dialog, id), text);
}

int GetDlgItemText(HWND dialog, int id, char* buffer, int bufferSize) {
    return GetWindowText(ItemOf(dialog, id), buffer, bufferSize);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, unsigned message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(ItemOf(dialog, id), message, wParam, lParam);
}

// True says only that the item exists, not that it took the check state.
bool CheckDlgButton(HWND dialog, int id, unsigned check) {
    WindowObject* button = ItemOf(dialog, id);
    if (!button)
        return false;
    SendMessage(button, BM_SETCHECK, check, 0);
    return true;
}

unsigned IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<unsigned>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}
