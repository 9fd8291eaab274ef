#pragma once
// Inside the window layer only (Qt): what a window handle points at
// (WindowObject, freed by window_registry.cpp), the behaviour of a control class
// on its widget (ControlImpl: messaging.cpp, dialog_mnemonics.cpp, the
// control_*.cpp files), and the registry of windows (window_registry.cpp).
//
// The other parts of the layer that talk to each other have a private header
// beside their .cpp: application_internal.h, control_kinds.h,
// dialog_window_internal.h, dialog_mnemonics_internal.h, gdi_internal.h,
// key_names.h, keyboard_internal.h, message_box_window_internal.h,
// messaging_internal.h, system_menu_internal.h, text_boundary_internal.h,
// timers_internal.h.

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/framework.h"
#include "platform/window/gdi.h"
#include "platform/window/window.h"
#include "resources/dialog_template.h"

class QEventLoop;
class QKeyEvent;
class QPainter;
class InstanceListener;
class InstanceRemote;
class ControlImpl;

enum class WindowKind { Dialog, Control, MessageBox, Foreign };

struct WindowObject {
    WindowKind kind = WindowKind::Dialog;
    std::string className;
    int id = 0;
    std::uint32_t style = 0;
    std::uint16_t number = 0;            // nonzero; the source word of control notifications
    WindowObject* parent = nullptr;      // a control's dialog; a top-level window's owner
    std::vector<WindowObject*> children; // controls in template order
    TWindowsObject* object = nullptr;    // the framework object answering, if any
    std::string text;                    // caption or text as the program set it
    bool destroyed = false;
    bool topmost = false;
    bool minimizedReported = false; // the last WM_SIZE said minimised
    QPointer<QWidget> frame;        // the top-level widget; a control's own widget
    QPointer<QWidget> surface;      // a dialog's client area; a control's own widget
    std::unique_ptr<ControlImpl> control;
    MenuObject* systemMenu = nullptr;
    QFont font;    // the dialog font (controls use their dialog's)
    int baseX = 8; // dialog base units of that font
    int baseY = 16;
    QEventLoop* modalLoop = nullptr;
    HICON icon = 0;
    std::unique_ptr<InstanceListener> listener; // other instances reach this window
    std::unique_ptr<InstanceRemote> remote;     // a window of another process
    ~WindowObject();
};

// The behaviour of a control class on top of its widget.
class ControlImpl {
  public:
    explicit ControlImpl(WindowObject* window) : window_(window) {}
    virtual ~ControlImpl() = default;
    // The widget placed on the dialog surface, and the one taking focus and keys.
    virtual QWidget* Widget() const = 0;
    virtual QWidget* InputWidget() const { return Widget(); }
    // Places the control: `client` in the dialog's client coordinates.
    virtual void SetClientGeometry(const QRect& client) { Widget()->setGeometry(client); }
    // The client area within Widget() (a static's margin lies around it).
    virtual QRect ClientArea() const { return Widget()->rect(); }
    // The class's own messages; false leaves them to the common handling.
    virtual bool Proc(unsigned message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual void SetText(const std::string& text);
    virtual std::string Text() const;
    // Asks the dialog for this control's colours and applies them to the widget.
    virtual void ApplyColours() {}
    // Whether Enter on the focused control gives its own command (push buttons).
    virtual bool IsPushButton() const { return false; }
    virtual bool IsDefaultButton() const { return false; }
    // Shows (or takes away) the default button's marking; the template's default
    // stays what IsDefaultButton says.
    virtual void MarkDefault(bool) {}
    // The window's style bits changed (SetWindowLong).
    virtual void StyleChanged() {}
    // A click on a list entry as the mouse would make it; false for no list.
    virtual bool ClickItem(int, bool) { return false; }
    // What the "&" letter of the control's text does: nothing, press the control
    // (buttons), or send the focus on to the next tab stop (labels, group boxes).
    enum class MnemonicUse { None, Press, Label };
    virtual MnemonicUse Mnemonic() const { return MnemonicUse::None; }
    // Clicks the control as its mnemonic does, with the notification of a click.
    virtual void Press() {}
    // Whether typed characters are the control's own (with the focus there, a
    // letter without Alt is no mnemonic).
    virtual bool TakesCharacters() const { return true; }
    // Sends WM_COMMAND with `code` to the dialog.
    void Notify(unsigned code);

  protected:
    WindowObject* window_;
    // Context of the control's signal connections: they end with the control.
    QObject context_;
};

namespace wl {

// ---- Registry (window_registry.cpp) ----
WindowObject* NewWindow(WindowKind kind, WindowObject* parent);
bool Live(HWND window);
WindowObject* FromWidget(const QObject* widget); // the window a widget belongs to
void MapWidget(QWidget* widget, WindowObject* window);
void UnmapWidget(QWidget* widget);
// Top-level windows (not foreign ones), oldest first.
const std::vector<WindowObject*>& TopLevels();
// Destroys the window and its children now; the handle stays readable (and dead)
// until no message is being delivered any more.
void Destroy(WindowObject* window);
void DestroyAll();
// Counts the messages being delivered, so that dead handles are freed only
// when none is on the stack.
struct DeliveryScope {
    DeliveryScope();
    ~DeliveryScope();
};
WindowObject* TopLevelOf(WindowObject* window);
// The modal windows running now, innermost last.
std::vector<WindowObject*>& ModalStack();
void NoteActive(WindowObject* window);
WindowObject* LastActive();

} // namespace wl
