#pragma once
// Inside the window layer only (Qt): what a window handle points at, and the
// pieces of the layer that talk to each other.

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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

// ---- Dialogs (dialog_window.cpp) ----
// Set on a frame while ShowWindow minimises it (only the program minimises a
// window that has no minimise box).
inline constexpr char kMinimizedByProgram[] = "horaluxMinimizedByProgram";
// Builds the window of `object` from the template: hidden, controls made.
WindowObject* CreateDialogWindow(TWindowsObject* object, const char* templateName,
                                 WindowObject* owner, bool modal);
const DialogTemplate* LookUpTemplate(const char* name);
void RegisterTemplate(const DialogTemplate* t);
void UnregisterTemplate(const DialogTemplate* t);
// Control colours asked of the dialog for every control, applied to the widgets.
void ApplyControlColours(WindowObject* dialog);
// The dialog manager's keys; true when the key was handled.
bool DialogKey(WindowObject* dialog, QKeyEvent* event);
// Moves the focus to the next (or previous) tab stop after `current` in template
// order, wrapping; `current` need not be a tab stop itself.
void MoveDialogFocus(WindowObject* dialog, WindowObject* current, bool backwards);
// The controls of the dialog that take the focus from the keyboard now.
bool IsUsableControl(WindowObject* dialog, WindowObject* control);

// ---- Mnemonics (dialog_mnemonics.cpp) ----
// The letter a text marks with "&" ("&&" is a plain ampersand); null when none.
QChar MnemonicOf(const QString& text);
// Alt+letter, or the letter alone where the focused control takes no characters:
// the control of the dialog with that mnemonic acts. True when one did.
bool MnemonicKey(WindowObject* dialog, WindowObject* focused, const QKeyEvent* event);
// Runs the modal loop of a dialog window until EndModal.
void RunModal(WindowObject* dialog);
void EndModal(WindowObject* dialog);
QFont SystemFont();
void BaseUnits(const QFont& font, int& baseX, int& baseY);
QRect DialogUnitsToPixels(const WindowObject* dialog, int x, int y, int cx, int cy);
QWidget* OwnerWidget(WindowObject* window); // a top-level's frame, or nullptr

// ---- Controls (control_*.cpp) ----
std::unique_ptr<ControlImpl> MakeControl(WindowObject* control, const ControlTemplate& t,
                                         QWidget* surface);
// The colours the dialog answers for a control of `kind`: brush (0: the system's)
// and background colour.
HBRUSH AskControlColour(WindowObject* control, int kind, HDC dc);

// ---- Messages (messaging.cpp) ----
LRESULT ClassProc(WindowObject* window, unsigned message, WPARAM wParam, LPARAM lParam);

// ---- Keyboard (keyboard.cpp) ----
// The hook, key state, dialog manager and Qt's shortcuts for one key event;
// true: consumed.
bool FilterKeyEvent(QObject* receiver, QKeyEvent* event);
// Whether a ShortcutOverride to `receiver` is to be accepted, keeping Qt's
// shortcuts from a key of the layer's windows until the hook and the dialog
// manager have passed it (FilterKeyEvent then offers it to them).
bool HoldsShortcuts(QObject* receiver);
// Offers a key press to Qt's shortcut map as the window system does before
// delivering it; true when a shortcut took it.
bool SendToShortcutMap(QObject* target, const QKeyEvent* event);
int VirtualKeyOf(const QKeyEvent* event);

// ---- Timers (timers.cpp) ----
void KillWindowTimers(WindowObject* window);
void KillAllTimers();

// ---- System menu (system_menu.cpp) ----
// The platform's items: Restore and Minimize only with `minimizeBox`.
void CreateSystemMenu(WindowObject* window, QWidget* frame, bool minimizeBox);
// Greys Restore while the window is not minimised, Minimize while it is.
void SystemMenuFollowsState(WindowObject* window, bool minimized);
void DestroySystemMenu(WindowObject* window);
bool OpenSystemMenu(WindowObject* window);
bool SystemMenuOpen(WindowObject* window);
bool TriggerSystemMenuItem(WindowObject* window, unsigned id);
int SystemMenuHeight(WindowObject* window);
void PlaceSystemMenu(WindowObject* window, int width);
bool IsMenuWidget(const QObject* object);

// ---- Painting (gdi.cpp) ----
// A device context on `painter` with the window's client origin at `origin`.
HDC CreatePaintDC(HWND window, QPainter* painter, QPoint origin);
void FreeDC(HDC dc);
// Marks `dc` as the context of `window`'s paint in progress (0 ends it): GetDC and
// BeginPaint on the window hand out contexts on the same painter.
void SetPaintingDC(HWND window, HDC dc);
bool BrushToQBrush(HBRUSH brush, QBrush& out, QPoint origin = QPoint());
QColor ToQColor(COLORREF color);
QPainter* DCPainter(HDC dc); // nullptr for a context that paints nothing
QPoint DCOrigin(HDC dc);
COLORREF DCBkColor(HDC dc);
COLORREF DCTextColor(HDC dc);
int DCBkMode(HDC dc);
QImage IconImage(HICON icon);
void SetColorCountOverride(int colors);
// The context of `window`'s paint in progress, 0 when none.
HDC PaintingDC(HWND window);

// ---- Message boxes (message_box_window.cpp) ----
void InstallMessageBoxPresenter();
QString MessageBoxText(WindowObject* box);

// ---- Text (text_boundary.cpp) ----
// The program's texts are code page 1252: each byte is one character, and back.
QString ToQ(std::string_view text);
QString ToQ(const std::string& text);
QString ToQ(const char* text);
// A character the code page cannot hold becomes "?".
std::string FromQ(const QString& text);
// The first character of `text` the code page cannot hold; 0 when none.
char32_t FirstUnstorable(const QString& text);

// ---- Application (application.cpp) ----
void WindowDestroyed(WindowObject* window);
// WM_WININICHANGE naming `section` to every live top-level dialog (the WIN.INI watch).
void SendWinIniChangeToTopLevelWindows(const char* section);
// A caption as shown: a line break becomes a blank.
QString CaptionText(const std::string& text);
// Copies `text` into a caller's buffer of `size` (terminator included).
int CopyOut(const std::string& text, char* buffer, int size);

} // namespace wl
