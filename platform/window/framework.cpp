// Window objects: response tables, creation from templates, closing, and the
// modal run of dialogs.
#include "platform/window/framework.h"

#include <QGuiApplication>

#include <algorithm>

#include "platform/window/application.h"
#include "platform/window/dialog_window_internal.h"
#include "platform/window/gdi_internal.h"
#include "platform/window/window_internal.h"
#include "resources/window_styles.h"

namespace {

enum ResponseKind { kByMessage = 0, kByControl = 1, kByCommand = 2 };

} // namespace

// The parent owns the object from here on: its destructor deletes the children still in its list,
// so a child must be made with new.
TWindowsObject::TWindowsObject(TWindowsObject* parent) : Parent(parent) {
    if (parent)
        parent->Children.push_back(this);
}

TWindowsObject::~TWindowsObject() {
    if (TApplication* app = GetApplication(); app && app->MainWindow == this)
        app->MainWindow = nullptr;
    // Responses stop before anything goes: messages sent from here on get the
    // class's default processing.
    if (wl::Live(HWindow))
        HWindow->object = nullptr;
    // The list is emptied and each Parent cleared first, so a child's destructor does not erase
    // itself from the list being walked. Children go in reverse order of their making.
    std::vector<TWindowsObject*> children;
    children.swap(Children);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->Parent = nullptr;
        delete *it;
    }
    if (Parent) {
        auto& siblings = Parent->Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    HWND window = HWindow;
    HWindow = nullptr;
    // A control's window belongs to its dialog; a window of our own goes now.
    if (wl::Live(window) && window->kind != WindowKind::Control)
        wl::Destroy(window);
}

bool TWindowsObject::Create() {
    return false;
}

// Binds both ways, object to window and window to object, before the child's own SetupWindow,
// which may already use HWindow. The walk is over a copy because a SetupWindow may make new child
// objects and so grow Children. Objects with Id 0 are windows, not controls, and a child whose id
// the dialog lacks stays unbound.
void TWindowsObject::SetupWindow() {
    for (TWindowsObject* child : std::vector<TWindowsObject*>(Children)) {
        if (child->Id == 0)
            continue;
        HWND control = GetDlgItem(HWindow, child->Id);
        if (!control)
            continue;
        child->HWindow = control;
        control->object = child;
        child->SetupWindow();
    }
}

bool TWindowsObject::CanClose() {
    for (TWindowsObject* child : Children)
        if (!child->CanClose())
            return false;
    return true;
}

const char* TWindowsObject::GetClassName() {
    return "Window";
}

void TWindowsObject::GetWindowClass(WNDCLASS& windowClass) {
    windowClass.style = 0;
    windowClass.hIcon = 0;
    windowClass.hbrBackground = 0;
    windowClass.lpszClassName = GetClassName();
}

// The object may be deleted on return, since ShutDownWindow deletes it by default; a caller must
// not touch its members afterwards. The same holds for Ok and Cancel, which end here.
void TWindowsObject::CloseWindow() {
    if (CanClose())
        ShutDownWindow();
}

void TWindowsObject::ShutDownWindow() {
    // The destructor runs while the window still exists, then destroys it.
    delete this;
}

void TWindowsObject::Destroy() {
    HWND window = HWindow;
    if (!wl::Live(window))
        return;
    // Both links are cut before the window goes, so messages sent during its destruction do not
    // reach this object's responses, and a later Create starts afresh.
    window->object = nullptr;
    HWindow = nullptr;
    wl::Destroy(window);
}

// A response may have destroyed the window before asking for the default, leaving HWindow null;
// the message's own receiver then stands in.
void TWindowsObject::DefWndProc(TMessage& msg) {
    msg.Result =
        DefWindowProc(HWindow ? HWindow : msg.Receiver, msg.Message, msg.WParam, msg.LParam);
}

void TWindowsObject::DefCommandProc(TMessage& msg) {
    const long id = LOWORD(msg.WParam);
    // A nonzero low word of LParam marks a control's notification, zero a menu or key. That picks
    // the table searched first; the other one is the fallback, so an id bound with OnCommand alone
    // also answers a control with that id.
    const bool fromControl = LOWORD(static_cast<std::uint64_t>(msg.LParam)) != 0;
    const Response* response = FindResponse(fromControl ? kByControl : kByCommand, id);
    if (!response)
        response = FindResponse(fromControl ? kByCommand : kByControl, id);
    if (response) {
        Response call = *response; // the response may end this object
        call(msg);
        return;
    }
    if (id == IDOK) {
        Ok(msg);
        return;
    }
    if (id == IDCANCEL) {
        Cancel(msg);
        return;
    }
    DefWndProc(msg);
}

void TWindowsObject::Ok(TMessage&) {
    CloseWindow();
}

void TWindowsObject::Cancel(TMessage&) {
    CloseWindow();
}

TWindowsObject* TWindowsObject::ChildWithId(int id) const {
    for (TWindowsObject* child : Children)
        if (child->Id == id)
            return child;
    return nullptr;
}

void TWindowsObject::Dispatch(TMessage& msg) {
    if (const Response* response = FindResponse(kByMessage, msg.Message)) {
        // Called through a copy, as the response may delete this object and with it the stored
        // function that is running. Nothing after the call may use a member.
        Response call = *response;
        call(msg);
        return;
    }
    if (msg.Message == WM_COMMAND) {
        DefCommandProc(msg);
        return;
    }
    DefWndProc(msg);
}

void TWindowsObject::OnMessage(unsigned message, Response response) {
    responses_.push_back({kByMessage, static_cast<long>(message), std::move(response)});
}

// The id is cut to 16 bits to match the LOWORD it is compared with in DefCommandProc: -1 is kept
// as 65535.
void TWindowsObject::OnControl(int id, Response response) {
    responses_.push_back(
        {kByControl, static_cast<long>(static_cast<std::uint16_t>(id)), std::move(response)});
}

void TWindowsObject::OnCommand(int id, Response response) {
    responses_.push_back(
        {kByCommand, static_cast<long>(static_cast<std::uint16_t>(id)), std::move(response)});
}

const TWindowsObject::Response* TWindowsObject::FindResponse(int kind, long key) const {
    // The latest binding wins: a derived class's constructor runs after its base's.
    for (auto it = responses_.rbegin(); it != responses_.rend(); ++it)
        if (it->kind == kind && it->key == key)
            return &it->response;
    return nullptr;
}

// ---- TDlgWindow -------------------------------------------------------------

TDlgWindow::TDlgWindow(TWindowsObject* parent, const char* templateName)
    : TWindowsObject(parent), templateName_(templateName ? templateName : "") {}

TDlgWindow::~TDlgWindow() = default;

const char* TDlgWindow::GetClassName() {
    return "Dialog";
}

bool TDlgWindow::Create() {
    if (!CreateFromTemplate(false))
        return false;
    TApplication* app = GetApplication();
    // The application's main window is left hidden here even if its template says visible.
    if ((HWindow->style & WS_VISIBLE) && !(app && app->MainWindow == this))
        ShowWindow(HWindow, SW_SHOWNORMAL);
    return true;
}

// Does nothing when the window already exists. Otherwise the order is window, class record,
// SetupWindow, control colours; the colours come last so that the dialog is asked about them with
// its control objects bound.
bool TDlgWindow::CreateFromTemplate(bool modal) {
    if (wl::Live(HWindow))
        return true;
    WindowObject* owner =
        Parent && wl::Live(Parent->HWindow) ? wl::TopLevelOf(Parent->HWindow) : nullptr;
    WindowObject* window = wl::CreateDialogWindow(this, templateName_.c_str(), owner, modal);
    if (!window) {
        Status = -1;
        return false;
    }
    WNDCLASS windowClass;
    GetWindowClass(windowClass);
    window->className = windowClass.lpszClassName ? windowClass.lpszClassName : GetClassName();
    window->icon = windowClass.hIcon;
    if (window->icon && window->frame) {
        QImage image = wl::IconImage(window->icon);
        if (!image.isNull()) {
            QIcon icon(QPixmap::fromImage(image));
            window->frame->setWindowIcon(icon);
            // The first class icon becomes the program's: windows without one of
            // their own (dialogs, message boxes, the help window) show it too.
            if (QGuiApplication::windowIcon().isNull())
                QGuiApplication::setWindowIcon(icon);
        }
    }
    SetupWindow();
    // SetupWindow may have closed the window and deleted this object, so the local pointer is
    // tested and no member is read from here on.
    if (!wl::Live(window))
        return false;
    wl::ApplyControlColours(window);
    return true;
}

// ---- TDialog ----------------------------------------------------------------

TDialog::TDialog(TWindowsObject* parent, const char* templateName)
    : TDlgWindow(parent, templateName) {}

TDialog::~TDialog() = default;

bool TDialog::Create() {
    return CreateFromTemplate(true);
}

// The flags are reset before Create because SetupWindow may already call EndDlg; the loop is then
// skipped and that result returned. The window is destroyed after the loop but the object stays,
// so Execute can be called again. If the window goes without EndDlg, the result is 0.
int TDialog::Execute() {
    ended_ = false;
    result_ = 0;
    if (!Create())
        return -1;
    HWND window = HWindow;
    running_ = true;
    if (!ended_ && wl::Live(window))
        wl::RunModal(window);
    running_ = false;
    Destroy();
    return result_;
}

// Just records the result and stops the loop; the window is destroyed later, by Execute. With
// several calls the last result counts.
void TDialog::EndDlg(int result) {
    result_ = result;
    ended_ = true;
    if (wl::Live(HWindow))
        wl::EndModal(HWindow);
}

void TDialog::Ok(TMessage&) {
    if (CanClose())
        EndDlg(IDOK);
}

void TDialog::Cancel(TMessage&) {
    if (CanClose())
        EndDlg(IDCANCEL);
}

void TDialog::CloseWindow() {
    if (CanClose())
        EndDlg(IDCANCEL);
}

// While the loop runs, Execute is still on the stack and reads members after it, so the object
// must not be deleted; the dialog is ended instead. A dialog created without Execute is deleted
// like a modeless window.
void TDialog::ShutDownWindow() {
    if (running_)
        EndDlg(IDCANCEL);
    else
        TDlgWindow::ShutDownWindow();
}

bool EndDialog(HWND dialog, int result) {
    if (!wl::Live(dialog))
        return false;
    // A TDialog is ended through EndDlg so that Execute returns the result. For other windows the
    // modal loop is ended and the result is not kept.
    if (auto* d = dynamic_cast<TDialog*>(dialog->object)) {
        d->EndDlg(result);
        return true;
    }
    wl::EndModal(dialog);
    return true;
}
