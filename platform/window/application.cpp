// The application object: the connection to the window system, the main window's
// life, modal dialogs, and the program's exit handlers.
#include "platform/window/application.h"
#include "platform/window/deferred_icons.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPalette>
#include <QStyleFactory>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/core/ascii_case.h"
#include "platform/core/format_directives.h"
#include "platform/core/message_box.h"
#include "platform/core/translation.h"
#include "platform/window/accessibility_internal.h"
#include "platform/window/application_internal.h"
#include "platform/window/dialog_window_internal.h"
#include "platform/window/display_probe.h"
#include "platform/window/help_window.h"
#include "platform/window/instance_link.h"
#include "platform/window/keyboard_internal.h"
#include "platform/window/message_box_window_internal.h"
#include "platform/window/text_boundary_internal.h"
#include "platform/window/timers_internal.h"
#include "platform/window/whole_pixel_frames.h"
#include "platform/window/window_internal.h"
#include "platform/window/winini_watch.h"

namespace {

TApplication* g_application = nullptr;
WindowObject* g_mainWindow = nullptr; // the main window's handle while it lives
QEventLoop* g_mainLoop = nullptr;
QApplication* g_qt = nullptr; // made by the application object, so also ended by it
std::vector<ExitHandler> g_exitHandlers;

// Every key passes the hook and the dialog manager before Qt's shortcuts or its
// widget see it.
class LayerApplication : public QApplication {
  public:
    LayerApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::ShortcutOverride && wl::HoldsShortcuts(receiver)) {
            event->accept();
            return true;
        }
        if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && receiver->isWidgetType() &&
            wl::FilterKeyEvent(receiver, static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return QApplication::notify(receiver, event);
    }
};

char g_argv0[] = "horalux";
char* g_defaultArgv[] = {g_argv0, nullptr};
int g_argc = 1;
char** g_argv = g_defaultArgv;

// A platform or an X display named on the command line counts like one in the
// environment.
bool PlatformArgument() {
    for (int i = 1; i < g_argc; ++i)
        for (const char* option : {"-platform", "--platform", "-display", "--display"})
            if (std::strcmp(g_argv[i], option) == 0)
                return true;
    return false;
}

const char* NonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

bool DisplayAvailable() {
    return NonEmptyEnv("QT_QPA_PLATFORM") || NonEmptyEnv("DISPLAY") ||
           NonEmptyEnv("WAYLAND_DISPLAY") || PlatformArgument();
}

// Qt's messages while it connects to the window system. When no platform can be
// opened (a DISPLAY without a server, a Wayland socket nobody answers), Qt ends
// the program with a fatal message and an abort; the user gets one line instead,
// and exit status 1. When the connection is made, the messages go out as usual.
struct StartupMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
std::vector<StartupMessage> g_startupMessages;
QtMessageHandler g_previousHandler = nullptr;

// The platforms tried for the connection, in Qt's order, and why each failed:
// known before the connection for a Wayland compositor that does not answer (Qt
// is not let near it), read from Qt's messages for the others.
struct PlatformTry {
    std::string name;
    std::string failure;
};
std::vector<PlatformTry> g_platformTries;
std::string g_xDisplay; // read before Qt takes -display out of the arguments

bool HeldMessageContains(const QString& text) {
    for (const StartupMessage& m : g_startupMessages)
        if (m.text.contains(text))
            return true;
    return false;
}

std::string NoCompositorAt(const std::string& display) {
    return FillIn(TranslatedUtf8("no Wayland compositor answers at %s"), {display});
}

std::string WhyPlatformFailed(const std::string& name) {
    const QString quoted = QStringLiteral("\"%1\"").arg(QString::fromStdString(name));
    if (HeldMessageContains(QStringLiteral("Could not find the Qt platform plugin ") + quoted))
        return FillIn(TranslatedUtf8("Qt has no platform plugin '%s'"), {name});
    if (name == "xcb") {
        return g_xDisplay.empty() ? TranslatedUtf8("no X display named (DISPLAY is not set)")
                                  : FillIn(TranslatedUtf8("no X display at %s"), {g_xDisplay});
    }
    if (IsWaylandPlatform(name))
        return NoCompositorAt(WaylandDisplayToOpen());
    return FillIn(TranslatedUtf8("Qt could not start its platform plugin '%s'"), {name});
}

void WriteUnopenedDisplayLine() {
    std::string tried;
    for (PlatformTry& t : g_platformTries) {
        if (t.failure.empty())
            t.failure = WhyPlatformFailed(t.name);
        tried += (tried.empty() ? "" : "; ") + t.name + ": " + t.failure;
    }
    // TRANSLATORS: %s lists each window system tried with the reason it failed.
    const std::string line = FillIn(TranslatedUtf8("Horalux could not open a graphical display: "
                                                   "%s. Start Horalux from your desktop session "
                                                   "(its menu, or a terminal window on the "
                                                   "desktop)."),
                                    {tried});
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

[[noreturn]] void ReportUnopenedDisplay() {
    WriteUnopenedDisplayLine();
    _exit(1);
}

void HoldStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg)
        ReportUnopenedDisplay();
    g_startupMessages.push_back({type, context.category ? context.category : "", text});
}

void HoldMessagesWhileConnecting() {
    g_previousHandler = qInstallMessageHandler(HoldStartupMessage);
}

void ReleaseStartupMessages() {
    qInstallMessageHandler(g_previousHandler);
    std::vector<StartupMessage> held;
    held.swap(g_startupMessages);
    if (!g_previousHandler)
        return;
    for (const StartupMessage& m : held) {
        QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
        g_previousHandler(m.type, context, m.text);
    }
}

// A Wayland-only session that does not say so in XDG_SESSION_TYPE would otherwise
// get X11, Qt's first choice, and no window at all.
void PreferWaylandWithoutX11() {
    if (!PlatformArgument() && !NonEmptyEnv("QT_QPA_PLATFORM") && !NonEmptyEnv("DISPLAY") &&
        NonEmptyEnv("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "wayland");
}

// Qt waits without end for a compositor that takes the connection and never
// answers; ask it first, with a time limit.
constexpr int kCompositorAnswerMilliseconds = 5000;

// The platform list Qt reads, replaced: the value of the command line's last
// -platform, or else QT_QPA_PLATFORM.
std::string g_platformArgument;
void SetPlatformList(const std::string& list) {
    for (int i = g_argc - 2; i >= 1; --i) {
        const char* arg = g_argv[i][0] == '-' && g_argv[i][1] == '-' ? g_argv[i] + 1 : g_argv[i];
        if (std::strcmp(arg, "-platform") == 0) {
            g_platformArgument = list;
            g_argv[i + 1] = g_platformArgument.data();
            return;
        }
    }
    qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(list));
}

// Records the platforms Qt will try and leaves out the Wayland ones whose
// compositor does not answer. False when none is left to try.
bool ChoosePlatforms() {
    const std::vector<std::string> platforms = PlatformsToTry(g_argc, g_argv);
    g_xDisplay = XDisplayToOpen(g_argc, g_argv);
    std::string kept;
    int answers = -1; // not asked yet
    for (const std::string& name : platforms) {
        PlatformTry t{name, {}};
        if (IsWaylandPlatform(name)) {
            if (answers < 0)
                answers = WaylandCompositorAnswers(kCompositorAnswerMilliseconds) ? 1 : 0;
            if (answers == 0)
                t.failure = NoCompositorAt(WaylandDisplayToOpen());
        }
        if (t.failure.empty())
            kept += (kept.empty() ? "" : ";") + name;
        g_platformTries.push_back(std::move(t));
    }
    if (answers == 0 && !kept.empty())
        SetPlatformList(kept);
    return !kept.empty();
}

int ShowCommandFrom(const char* value) {
    if (!value || !*value)
        return SW_SHOWNORMAL;
    char* end = nullptr;
    long number = std::strtol(value, &end, 10);
    if (end && *end == '\0')
        return number >= 0 && number <= SW_RESTORE ? static_cast<int>(number) : SW_SHOWNORMAL;
    static const struct {
        const char* name;
        int command;
    } kNames[] = {{"hide", SW_HIDE},
                  {"normal", SW_SHOWNORMAL},
                  {"minimized", SW_SHOWMINIMIZED},
                  {"minimised", SW_SHOWMINIMIZED},
                  {"maximized", SW_SHOWMAXIMIZED},
                  {"maximised", SW_SHOWMAXIMIZED},
                  {"noactivate", SW_SHOWNOACTIVATE},
                  {"show", SW_SHOW},
                  {"minnoactive", SW_SHOWMINNOACTIVE},
                  {"na", SW_SHOWNA},
                  {"restore", SW_RESTORE}};
    for (const auto& n : kNames)
        if (EqualIgnoringCase(n.name, value))
            return n.command;
    return SW_SHOWNORMAL;
}

// The system colours of the classic look: white windows and fields (a dialog
// that gives no colours of its own is white, as the grey look's are not), light
// grey button faces, the bevels' white, dark grey and black, a dark blue
// selection.
QPalette ClassicPalette() {
    const QColor face(192, 192, 192), dark(128, 128, 128), white(255, 255, 255), black(0, 0, 0);
    QPalette p(face);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, white);
        p.setColor(group, QPalette::Button, face);
        p.setColor(group, QPalette::Light, white);
        p.setColor(group, QPalette::Midlight, face);
        p.setColor(group, QPalette::Mid, dark);
        p.setColor(group, QPalette::Dark, dark);
        p.setColor(group, QPalette::Shadow, black);
        p.setColor(group, QPalette::Base, white);
        p.setColor(group, QPalette::AlternateBase, face);
        p.setColor(group, QPalette::Highlight, QColor(0, 0, 128));
        p.setColor(group, QPalette::HighlightedText, white);
        const QColor text = group == QPalette::Disabled ? dark : black;
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        p.setColor(group, QPalette::ToolTipText, black);
    }
    return p;
}

} // namespace

void SetProgramArguments(int argc, char** argv) {
    if (argc < 1 || !argv || !argv[0])
        return;
    g_argc = argc;
    g_argv = argv;
}

TApplication* GetApplication() {
    return g_application;
}

HINSTANCE GetInstance() {
    static char tag;
    return reinterpret_cast<HINSTANCE>(&tag);
}

HTASK GetCurrentTask() {
    static char tag;
    return reinterpret_cast<HTASK>(&tag);
}

TApplication::TApplication(const char* name) : Name(name ? name : ""), hInstance(GetInstance()) {
    previous_ = g_application;
    g_application = this;
    nCmdShow = ShowCommandFrom(std::getenv("HORALUX_SHOW"));
    if (!QCoreApplication::instance()) {
        PreferWaylandWithoutX11();
        if (!DisplayAvailable()) {
            std::fprintf(stderr, "%s\n",
                         TranslatedUtf8("Horalux needs a graphical display and found none "
                                        "(DISPLAY and WAYLAND_DISPLAY are not set): start it "
                                        "from a desktop session, or over ssh with -X."));
            Status = 1;
        } else if (!ChoosePlatforms()) {
            WriteUnopenedDisplayLine();
            Status = 1;
        }
        if (Status != 0) {
            // The connection made anyway keeps every later call safe; Qt's own
            // warnings about it would only bury the one line above.
            SetPlatformList("offscreen");
            qputenv("QT_QPA_PLATFORM", "offscreen");
            qputenv("QT_LOGGING_RULES", "*.warning=false");
        }
        HoldMessagesWhileConnecting();
        g_qt = new LayerApplication(g_argc, g_argv);
        ReleaseStartupMessages();
        ownsConnection_ = true;
    }
    if (!ownsConnection_)
        return;
    // The desktop puts the windows with their desktop entry by these: the X11
    // window class (the entry's StartupWMClass) and, on Wayland, the application
    // id (the entry's file name).
    QGuiApplication::setApplicationName(QStringLiteral("horalux"));
    QGuiApplication::setDesktopFileName(QStringLiteral(HORALUX_APP_ID));
    QApplication::setStyle(
        WithDeferredIcons(WithWholePixelFrames(QStyleFactory::create(QStringLiteral("Windows")))));
    QApplication::setPalette(ClassicPalette());
    QApplication::setFont(wl::SystemFont());
    QApplication::setQuitOnLastWindowClosed(false);
    wl::InstallAccessibleFactory();
    wl::InstallMessageBoxPresenter();
    StartWinIniWatch();
}

TApplication::~TApplication() {
    delete MainWindow;
    MainWindow = nullptr;
    g_application = previous_;
    if (!ownsConnection_)
        return;
    StopWinIniWatch();
    CloseHelpWindow();
    wl::KillAllTimers();
    wl::DestroyAll();
    SetMessageBoxPresenter(nullptr);
    SetBeepPresenter(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete g_qt;
    g_qt = nullptr;
}

void TApplication::InitMainWindow() {}

void TApplication::InitInstance() {
    InitMainWindow();
    if (!MainWindow)
        return;
    // The main window stays MainWindow while it is made, so that its creation
    // leaves the showing to the start-up show command (a window shown and
    // activated first would be restored by the window manager again); one
    // that cannot be made is deleted, and its destructor clears MainWindow.
    TWindowsObject* window = MainWindow;
    if (!MakeWindow(window)) {
        MainWindow = nullptr;
        Status = -1;
        return;
    }
    HWND handle = window->HWindow;
    g_mainWindow = handle;
    InstanceLinkActions actions;
    actions.isIconic = [handle] { return IsIconic(handle); };
    actions.show = [handle](int command) { ShowWindow(handle, command); };
    actions.bringToTop = [handle] { BringWindowToTop(handle); };
    handle->listener = ListenForInstances(handle->className, std::move(actions));
    ShowWindow(handle, nCmdShow);
}

int TApplication::Run() {
    if (Status == 0)
        InitInstance();
    if (Status == 0 && MainWindow && wl::Live(g_mainWindow))
        MessageLoop();
    return Status;
}

void TApplication::MessageLoop() {
    if (!wl::Live(g_mainWindow))
        return;
    QEventLoop loop;
    g_mainLoop = &loop;
    loop.exec();
    g_mainLoop = nullptr;
}

TWindowsObject* TApplication::MakeWindow(TWindowsObject* window) {
    if (!window)
        return nullptr;
    if (!window->Create()) {
        delete window;
        return nullptr;
    }
    return window;
}

int TApplication::ExecDialog(TDialog* dialog) {
    if (!dialog)
        return -1;
    int result = dialog->Execute();
    if (result == -1 && dialog->Status != 0) {
        const std::string text =
            FillIn(Translated("The dialog \"%s\" could not be made."), {dialog->TemplateName()});
        HWND owner = dialog->Parent ? dialog->Parent->HWindow : nullptr;
        MessageBox(owner, text.c_str(), Name.c_str(), MB_OK);
    }
    delete dialog;
    return result;
}

void InstallExitHandler(ExitHandler handler) {
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(RunExitHandlers);
    }
    if (handler)
        g_exitHandlers.push_back(handler);
}

void RunExitHandlers() {
    while (!g_exitHandlers.empty()) {
        ExitHandler handler = g_exitHandlers.back();
        g_exitHandlers.pop_back();
        handler();
    }
}

namespace wl {

void SendWinIniChangeToTopLevelWindows(const char* section) {
    LPARAM param = WinIniSectionParam(section);
    for (HWND window : TopLevelWindows())
        if (Live(window) && window->kind == WindowKind::Dialog)
            SendMessage(window, WM_WININICHANGE, 0, param);
}

void WindowDestroyed(WindowObject* window) {
    if (window->object) {
        window->object->HWindow = nullptr;
        window->object = nullptr;
    }
    if (window == g_mainWindow) {
        g_mainWindow = nullptr;
        if (g_mainLoop)
            g_mainLoop->exit(0);
    }
}

QString CaptionText(const std::string& text) {
    QString caption = ToQ(text);
    caption.replace(QLatin1String("\r\n"), QLatin1String(" "));
    caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
    caption.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return caption;
}

} // namespace wl
