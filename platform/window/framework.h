#pragma once
// The window framework: window objects with response tables, modeless dialog
// windows and modal dialogs built on named templates (framework.cpp).
//
// A window object is made first (its constructor registers responses and makes
// its control objects), then its window is created from the template, then
// SetupWindow runs. Responses are bound in the constructor:
//
//   OnMessage(WM_TIMER, &TClockWindow::WMTimer);      // by message number
//   OnControl(101, &TClockWindow::HandleSearchList);  // every notification of control 101
//   OnCommand(150, &TClockWindow::CmSelectZone);      // WM_COMMAND from a menu or key
//
// A response receives the TMessage; its Result (0 unless set) is the answer. A
// response that wants the default processing as well calls DefWndProc(msg).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/messages.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"

struct TMessage {
    HWND Receiver;
    unsigned Message;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result;
};
using RTMessage = TMessage&;

// What GetWindowClass fills in: the window's class record.
struct WNDCLASS {
    unsigned style = 0;
    HICON hIcon = 0;
    HBRUSH hbrBackground = 0;
    const char* lpszClassName = nullptr;
};

class TWindowsObject {
  public:
    explicit TWindowsObject(TWindowsObject* parent);
    // Destroys the window (if it still exists) and the child objects. Before the
    // window goes, responses stop: messages sent during destruction get the
    // default processing.
    virtual ~TWindowsObject();
    TWindowsObject(const TWindowsObject&) = delete;
    TWindowsObject& operator=(const TWindowsObject&) = delete;

    HWND HWindow = nullptr;
    TWindowsObject* Parent;
    int Status = 0; // 0, or nonzero when the window could not be created

    // Creates the window (and, for a dialog, its controls), then SetupWindow.
    virtual bool Create();
    // Runs once the window exists, before it is shown. The base binds the child
    // objects to their controls by id and runs their SetupWindow.
    virtual void SetupWindow();
    // Whether the window may close; the base asks the child objects.
    virtual bool CanClose();
    virtual const char* GetClassName();
    virtual void GetWindowClass(WNDCLASS& windowClass);

    // CanClose, then ShutDownWindow.
    virtual void CloseWindow();
    // Destroys the window and deletes this object (a modeless window's end).
    virtual void ShutDownWindow();
    // Destroys the window; the object stays.
    virtual void Destroy();

    // Default processing: the class's own (DefWindowProc). For a dialog,
    // WM_CLOSE becomes CloseWindow, WM_SYSCOMMAND does the platform's system
    // commands (SC_CLOSE sends WM_CLOSE), and the result is 0 otherwise. It never
    // calls this window's responses again, so any response may end with it.
    virtual void DefWndProc(TMessage& msg);
    // WM_COMMAND as dispatched when the window has no WM_COMMAND response of its
    // own: the response bound to the id (control responses for notifications,
    // command responses for menus and keys, each falling back to the other), else
    // IDOK to Ok and IDCANCEL to Cancel, else DefWndProc. A WM_COMMAND response
    // passes the commands it does not handle on with this.
    virtual void DefCommandProc(TMessage& msg);
    virtual void Ok(TMessage& msg);     // base: CloseWindow
    virtual void Cancel(TMessage& msg); // base: CloseWindow

    void Show(int showCommand) { ShowWindow(HWindow, showCommand); }
    void SetCaption(const char* caption) { SetWindowText(HWindow, caption); }
    // The child object bound to control `id`, or nullptr.
    TWindowsObject* ChildWithId(int id) const;
    int GetId() const { return Id; }

    // Delivers a message to the responses (the layer calls this; programs send
    // messages with SendMessage).
    void Dispatch(TMessage& msg);

  protected:
    using Response = std::function<void(TMessage&)>;
    void OnMessage(unsigned message, Response response);
    void OnControl(int id, Response response);
    void OnCommand(int id, Response response);
    template <class T> void OnMessage(unsigned message, void (T::*response)(TMessage&)) {
        OnMessage(message, Response([this, response](TMessage& m) {
                      (static_cast<T*>(this)->*response)(m);
                  }));
    }
    template <class T> void OnControl(int id, void (T::*response)(TMessage&)) {
        OnControl(
            id, Response([this, response](TMessage& m) { (static_cast<T*>(this)->*response)(m); }));
    }
    template <class T> void OnCommand(int id, void (T::*response)(TMessage&)) {
        OnCommand(
            id, Response([this, response](TMessage& m) { (static_cast<T*>(this)->*response)(m); }));
    }

    int Id = 0; // control id of a control object; 0 for windows
    std::vector<TWindowsObject*> Children;

  private:
    friend class TControl;
    struct Entry {
        int kind; // 0 message, 1 control id, 2 command id
        long key;
        Response response;
    };
    const Response* FindResponse(int kind, long key) const;
    std::vector<Entry> responses_;
};
using TWindow = TWindowsObject;

// A modeless dialog window built on the named template (looked up without
// regard to case). The main window of a program is one.
class TDlgWindow : public TWindowsObject {
  public:
    TDlgWindow(TWindowsObject* parent, const char* templateName);
    ~TDlgWindow() override;

    bool Create() override;
    const char* GetClassName() override; // "Dialog" unless a derived class names one
    const std::string& TemplateName() const { return templateName_; }

  protected:
    bool CreateFromTemplate(bool modal);

  private:
    std::string templateName_;
};

// A modal dialog: Execute (or the application's ExecDialog) runs it and returns
// the value given to EndDlg. OK and Cancel consult CanClose and end the dialog
// with IDOK / IDCANCEL; the close request is Cancel's; Enter gives the default
// push button's command (else IDOK), Escape IDCANCEL.
class TDialog : public TDlgWindow {
  public:
    TDialog(TWindowsObject* parent, const char* templateName);
    ~TDialog() override;

    bool Create() override;
    // Creates the window, runs the modal loop until EndDlg, destroys the window
    // (the object stays). -1 when the window could not be created.
    virtual int Execute();
    void EndDlg(int result);
    bool IsModal() const { return running_; }

    void Ok(TMessage& msg) override;     // CanClose, then EndDlg(IDOK)
    void Cancel(TMessage& msg) override; // CanClose, then EndDlg(IDCANCEL)
    void CloseWindow() override;         // CanClose, then EndDlg(IDCANCEL)
    void ShutDownWindow() override;      // EndDlg(IDCANCEL) while running

  private:
    bool running_ = false;
    bool ended_ = false;
    int result_ = 0;
};

// EndDialog on a handle: ends the modal dialog whose window it is.
bool EndDialog(HWND dialog, int result);
